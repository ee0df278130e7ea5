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

# Every value of the CSV is the JSON's, with its case, on the examples: a
# row of a table the comparison does not know fails.
for input in "$EXAMPLES/pier3.deck" "$EXAMPLES"/pier3-*.toml; do
  "$PILEFOOT" --force --pile-capacity 90000,20000,3000 --json ex.json --csv ex.csv "$input" /dev/null
  "$PYTHON" - ex.json ex.csv <<'PY'
import csv, json, sys
doc = json.load(open(sys.argv[1]))
problems = {p["seq"]: p for p in doc["problems"]}
rows = list(csv.DictReader(open(sys.argv[2], newline="")))
def same_case(case, row):
    return [case["load_group"], case["ll_case"], case["wl_case"]] == \
        [int(row["load_group"] or 0), int(row["ll_case"] or 0), int(row["wl_case"] or 0)] and \
        case["combination"] == row["combination"] and case["words"] == row["case"]
def same(got, row):
    value = got["value"] if "value" in got else got["ratio"]
    if isinstance(value, dict):
        value = value["value"]
    ok = (value is None and row["value"] == "") or (value is not None and float(row["value"]) == value)
    case = got.get("case")
    return ok and (case is None or same_case(case, row))
def at(items, row, *keys):
    return next(x for x in items if all(x[k] == int(row[k]) for k in keys))
def pile_value(pile, q):
    return pile[q] if q in pile else pile["utilisation"][q.split("_")[0]]
def placed(x, row):
    return float(row["x"]) == x["x"] and float(row["y"]) == x["y"]
checked = bad = 0
for row in rows:
    p = problems[int(row["seq"])]
    table, q = row["table"], row["quantity"]
    if table == "pile" and "group3d" in p and q in p["group3d"]["piles"][0]:
        pile = at(p["group3d"]["piles"], row, "row", "pile")
        ok = same(pile[q], row) and placed(pile, row)
    elif table == "pile":
        pile = at(p["piles"], row, "row", "pile")
        ok = same(pile_value(pile, q), row) and placed(pile, row)
    elif table == "pile_by_combination":
        pile = at(p["sets"][int(row["group"]) - 1]["piles"], row, "row", "pile")
        ok = same(pile[q], row)
    elif table == "pile_by_limit_state":
        state = next(x for x in p["limit_states"] if x["limit_state"] == row["limit_state"])
        pile = at(state["piles"], row, "row", "pile")
        ok = same(pile_value(pile, q), row) and placed(pile, row)
    elif table in ("row", "column", "design"):
        s = p["sets"][int(row["group"]) - 1]
        if table == "design":
            section = next(x for x in s["design"] if x["section"] == row["section"])
        else:
            section = s[table + "s"][int(row[table]) - 1]
        ok = same(section[q], row) and section["section"] == row["section"] and float(row["x"]) == section["x"]
    elif table == "cap" and q == "note":
        note = next(x for x in p["cap"]["notes"] if x["section"] == row["section"])
        ok = (row["value"] == "" and note["piles"] == 0) or int(row["value"]) == note["piles"]
    elif table == "cap":
        check = next(x for x in p["cap"]["checks"] if x["section"] == row["section"] and
                     (x["direction"] or "") == row["direction"] and q.startswith(x["check"] + "_") or
                     q == "steel_required" and x["check"] == "flexure" and x["section"] == row["section"] and
                     x["direction"] == row["direction"])
        part = q[len(check["check"]) + 1:] if q != "steel_required" else q
        got = check[part]
        got = {"value": got, "case": check["case"]} if not isinstance(got, dict) else dict(got, case=check["case"])
        ok = same(got, row) and check["limit_state"] == row["limit_state"] and placed(check, row)
    elif table == "cap_motion":
        motion = p["group3d"]["cap_motion"][int(row["group"]) - 1][q]
        ok = same(motion, row) and motion["unit"] == row["unit"]
    elif table == "dropped":
        d = next(x for x in p["group3d"]["dropped"] if same_case(x["case"], row))
        ok = int(row["value"]) == len(d["piles"])
    elif table == "group3d":
        ok = same(p["group3d"][q], row)
    else:
        ok = False
        print("a table the comparison does not know:", table)
    checked += 1
    if not ok:
        bad += 1
        if bad < 5: print("differs:", row)
print(checked, "rows checked")
sys.exit(1 if bad or checked < 100 else 0)
PY
  status=$?  # before the name's own command substitution resets it
  check "$(basename "$input"): the JSON's values are the CSV's" [ $status -eq 0 ]
done
finish
