# --json: every output of the test decks and problem files valid under
# docs/results.schema.json; the same bytes on any number of threads; its
# values those of the CSV, row for row; a run that stops says so.
source "$(dirname "$0")/lib.bash"
PYTHON=python3
[ -x /usr/bin/python3 ] && PYTHON=/usr/bin/python3
if ! "$PYTHON" -c 'import jsonschema' 2>/dev/null; then
  echo "skipped: python3 has no jsonschema (apt-get install python3-jsonschema)"
  exit 77
fi
SCHEMA="$TESTS/../docs/results.schema.json"

# Every test input, each run with capacities too so that utilisations show.
mkdir outs
n=0
for input in "$TESTS"/golden/*.deck "$TESTS"/decks/*.deck "$TESTS"/legacy/*.deck \
  "$EXAMPLES"/*.toml "$EXAMPLES"/*.deck "$TESTS"/inputs/*.toml; do
  n=$((n + 1))
  options=""
  case $input in */legacy/*) options=--legacy-sections ;; esac
  "$PILEFOOT" $options --json outs/$n.json "$input" /dev/null 2>/dev/null
  "$PILEFOOT" $options --pile-capacity 90000,20000,3000 --json outs/$n-cap.json "$input" /dev/null 2>/dev/null
done
# A problem file with what only a problem file holds: named loads, a
# combination by kind with its limit state, resistances by limit state.
awk '/^\[\[problem\]\]/ { n++ } n <= 1' "$EXAMPLES/pier3.toml" | sed '/^\[\[problem.group2\]\]/,$d' >kinds.toml
cat >>kinds.toml <<'TOML'
[problem.piles.strength]
compression = 200000
[[problem.row]]
x = 28.5
piles = [-4.5, 4.5]
strength = { compression = 150000 }
[[problem.load]]
name = "LL1"
kind = "LL"
P = [95000, 95000, 95000]
[[problem.combination]]
name = "STR I"
limit_state = "strength"
DC = [1.25, 0.9]
LL = 1.75
TOML
"$PILEFOOT" --json outs/kinds.json kinds.toml /dev/null
check "the problem file's own tables echoed" \
  grep -q '"combination":\[{"name":"STR I","limit_state":"strength","DC":\[1.25,0.9\],"LL":1.75}\]' outs/kinds.json
page_deck >page.deck
"$PILEFOOT" --json outs/page.json page.deck /dev/null
printf '*K47   1STOPS\n1   10.    2.  0.5   0.   1.   0. 140. 0. 0. 1 0 0 0\n2 1   5.0x\n' >stops.deck
"$PILEFOOT" --json outs/stops.json stops.deck /dev/null 2>/dev/null
check "a JSON for every input ($(ls outs | wc -l))" [ "$(ls outs | wc -l)" -ge $((2 * n)) ]
"$PYTHON" - "$SCHEMA" outs/*.json >validate.out 2>&1 <<'PY'
import json, sys, jsonschema
schema = json.load(open(sys.argv[1]))
jsonschema.Draft202012Validator.check_schema(schema)
validator = jsonschema.Draft202012Validator(schema)
bad = 0
for name in sys.argv[2:]:
    for error in validator.iter_errors(json.load(open(name))):
        print(name, list(error.absolute_path), error.message[:200])
        bad += 1
sys.exit(1 if bad else 0)
PY
check "every JSON is valid under the schema" [ $? -eq 0 ]
head -n 5 validate.out
"$PYTHON" -c '
import json, sys
d = json.load(open("outs/stops.json"))
sys.exit(0 if d["stopped"]["status"] == 64 and "conversion" in d["stopped"]["message"] else 1)'
check "a run that stops says why, last" [ $? -eq 0 ]
"$PYTHON" -c '
import json, sys
d = json.load(open("outs/page.json"))
sys.exit(0 if [p["status"] for p in d["problems"]] == ["analysed", "abandoned", "refused", "analysed", "analysed"] else 1)'
check "analysed, abandoned and refused problems" [ $? -eq 0 ]

# The same bytes whatever the threads, on a deck long enough to be split.
for k in $(seq 40); do page_deck; done >long.deck
for jobs in 1 2 3; do "$PILEFOOT" --jobs $jobs --json long-$jobs.json --csv long-$jobs.csv long.deck /dev/null; done
check "--jobs 2: the same JSON as one thread" cmp -s long-1.json long-2.json
check "--jobs 3: the same JSON as one thread" cmp -s long-1.json long-3.json

# Every value of the CSV is the JSON's, with its case, on the examples.
for input in "$EXAMPLES/pier3.deck" "$EXAMPLES/pier3-limit-states.toml"; do
  "$PILEFOOT" --force --pile-capacity 90000,20000,3000 --json ex.json --csv ex.csv "$input" /dev/null
  "$PYTHON" - ex.json ex.csv <<'PY'
import csv, json, sys
doc = json.load(open(sys.argv[1]))
problems = {p["seq"]: p for p in doc["problems"]}
rows = list(csv.DictReader(open(sys.argv[2], newline="")))
def same(got, row):
    value = got["value"] if "value" in got else got["ratio"]
    case = got.get("case")
    ok = (value is None and row["value"] == "") or (value is not None and float(row["value"]) == value)
    if case is not None:
        ok = ok and [case["load_group"], case["ll_case"], case["wl_case"]] == \
            [int(row["load_group"]), int(row["ll_case"]), int(row["wl_case"])]
        ok = ok and case["combination"] == row["combination"]
    return ok
checked = bad = 0
for row in rows:
    p = problems[int(row["seq"])]
    q = row["quantity"]
    if row["table"] == "pile":
        pile = next(x for x in p["piles"] if x["row"] == int(row["row"]) and x["pile"] == int(row["pile"]))
        got = pile[q] if q in pile else pile["utilisation"][q.split("_")[0]]
        ok = same(got, row) and float(row["x"]) == pile["x"] and float(row["y"]) == pile["y"]
    else:
        s = p["sets"][int(row["group"]) - 1]
        if row["table"] == "design":
            section = next(x for x in s["design"] if x["section"] == row["section"])
        else:
            key = row["table"]
            section = s[key + "s"][int(row[key]) - 1]
        ok = same(section[q], row) and section["section"] == row["section"] and float(row["x"]) == section["x"]
    checked += 1
    if not ok:
        bad += 1
        if bad < 5: print("differs:", row)
print(checked, "rows checked")
sys.exit(1 if bad or checked < 100 else 0)
PY
  check "$(basename "$input"): the JSON's values are the CSV's" [ $? -eq 0 ]
done
finish
