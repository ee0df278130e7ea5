# The Python module, with the Python it was built for: its results are the
# program's --json document and its tables the program's CSV, row for row,
# on the example files, whether given a file name or the text; errors raise
# pilefoot.Error with their place.
source "$(dirname "$0")/lib.bash"
if [ -z "${PILEFOOT_PYTHON_PATH-}" ]; then
  echo "skipped: the Python module was not built (pybind11-dev or python3-dev missing, or a sanitizer build)"
  exit 77
fi
export PYTHONPATH=$PILEFOOT_PYTHON_PATH
for input in pier3.deck pier3.toml pier3-limit-states.toml; do
  cp "$EXAMPLES/$input" .
  "$PILEFOOT" --pile-capacity 90000,20000,3000 --json "$input.json" --csv "$input.csv" "$input" "$input.report"
done

"$PILEFOOT_PYTHON" - >python.out 2>&1 <<'PY'
import csv, json, pathlib, sys
import pilefoot

failures = 0
def check(name, ok):
    global failures
    if not ok:
        failures += 1
        print("FAILED:", name)

def typed(row):
    # The CSV's cells as the module gives them: numbers, and None for empty numbers.
    ints = {"seq", "row", "pile", "column", "group", "load_group", "ll_case", "wl_case"}
    out = {}
    for k, v in row.items():
        if k in ints or k in {"value", "x", "y"}:
            out[k] = None if v == "" else (int(v) if k in ints else float(v))
        else:
            out[k] = v
    return out

for name in ["pier3.deck", "pier3.toml", "pier3-limit-states.toml"]:
    r = pilefoot.run(name, pile_capacity="90000,20000,3000")
    check(name + ": the data is the program's JSON", r.data == json.load(open(name + ".json")))
    rows = [typed(row) for row in csv.DictReader(open(name + ".csv", newline=""))]
    check(name + ": table('') is the program's CSV", r.table("") == rows)
    for t in ["pile", "row", "column", "design"]:
        check(name + ": table('" + t + "')", r.table(t) == [x for x in rows if x["table"] == t])
    text = pathlib.Path(name).read_text()
    by_text = pilefoot.run(text, pile_capacity="90000,20000,3000", name=name)
    check(name + ": its text gives the same", by_text.data == r.data and by_text.csv == r.csv)
    check(name + ": the report is the program's", r.report == open(name + ".report", newline="").read())

try:
    import pandas
    frame = pandas.DataFrame(pilefoot.run("pier3.deck").table("pile"))
    check("pandas takes a table as it is", list(frame.columns)[:3] == ["seq", "problem", "table"]
          and frame["value"].dtype.kind == "f")
except ImportError:
    pass

def error_of(source, **options):
    try:
        pilefoot.run(source, **options)
    except pilefoot.Error as e:
        return e
    return None
e = error_of('units = "ft-kip"\n[[problem]]\nnumber = 1\nnumbr = 1\n', name="bad.toml")
check("a problem file's errors", e is not None and (e.file, e.line, e.column) == ("bad.toml", 2, 1)
      and "footing" in e.message and len(e.errors) == 2 and e.errors[1][1] == 4)
e = error_of(b"*K47   1STOPS\n1   10.    2.  0.5   0.   1.   0. 140. 0. 0. 1 0 0 0\n2 1   5.0x\n")
check("a deck's fatal error", e is not None and (e.line, e.column) == (3, 10)
      and e.message.startswith("input conversion error"))
check("Error is an Exception", issubclass(pilefoot.Error, Exception))
try:
    pilefoot.run("no-such-pier.toml")
    check("a name of no file is refused", False)
except FileNotFoundError:
    pass
try:
    pilefoot.run("pier3.deck").table("piles")
    check("an unknown table is refused", False)
except ValueError:
    pass
try:
    pilefoot.run("pier3.deck", format="xml")
    check("an unknown format is refused", False)
except ValueError:
    pass
print("python:", failures, "failed")
sys.exit(1 if failures else 0)
PY
status=$?
cat python.out
check "the module's results are the program's" [ $status -eq 0 ]
finish
