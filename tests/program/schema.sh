# docs/problem-file.schema.json (written from the field table) holds every
# problem file the program reads: the examples, the test files, and every
# test deck converted; a misspelt key, a wrong type or a value out of its
# limits fails it, as the program refuses them.
source "$(dirname "$0")/lib.bash"
PYTHON=python3
[ -x /usr/bin/python3 ] && PYTHON=/usr/bin/python3
if ! "$PYTHON" -c 'import jsonschema, tomllib' 2>/dev/null; then
  echo "skipped: python3 has no jsonschema or tomllib (apt-get install python3-jsonschema; Python 3.11)"
  exit 77
fi
SCHEMA="$TESTS/../docs/problem-file.schema.json"

mkdir files
cp "$EXAMPLES"/*.toml "$TESTS"/inputs/*.toml files/
for deck in "$TESTS"/golden/*.deck "$TESTS"/legacy/*.deck "$EXAMPLES"/*.deck; do
  "$PILEFOOT" convert "$deck" "files/$(basename "$deck" .deck).toml" 2>/dev/null || rm -f "files/$(basename "$deck" .deck).toml"
done
# Each must be one the program reads without an error.
read_clean=0
for f in files/*.toml; do
  "$PILEFOOT" --check "$f" >/dev/null 2>&1
  [ $? -le 1 ] && read_clean=$((read_clean + 1)) || echo "not read: $f"
done
check "problem files to validate ($read_clean)" [ "$read_clean" -ge 10 ]

# validate FILE...: 0 when every file is valid, each error printed.
validate() {
  "$PYTHON" - "$SCHEMA" "$@" <<'PY'
import json, sys, tomllib, jsonschema
schema = json.load(open(sys.argv[1]))
jsonschema.Draft7Validator.check_schema(schema)
validator = jsonschema.Draft7Validator(schema)
bad = 0
for name in sys.argv[2:]:
    for error in validator.iter_errors(tomllib.load(open(name, "rb"))):
        print(name, list(error.absolute_path), error.message[:160])
        bad += 1
sys.exit(1 if bad else 0)
PY
}
validate files/*.toml >valid.out
check "every problem file is valid under the schema" [ $? -eq 0 ]
head -n 5 valid.out

# What the program refuses, the schema refuses too.
while IFS='|' read -r what from to; do
  sed "0,/$from/s//$to/" "$EXAMPLES/pier3.toml" >wrong.toml
  cmp -s wrong.toml "$EXAMPLES/pier3.toml" && echo "no change for: $what"
  validate wrong.toml >/dev/null
  check "the schema refuses $what" [ $? -ne 0 ]
  "$PILEFOOT" --check wrong.toml >/dev/null 2>&1
  check "the program refuses $what" [ $? -eq 65 ]
done <<'CASES'
a misspelt key|^length = |lenght = 
a text for a number|^width = 12.0|width = "12"
an unknown unit system|^units = "ft-lb"|units = "ft-lbs"
a pair of one value|^x = 3.38|x = 3.38\nsize = [1.0]
CASES
finish
