# A problem file read as it is run, a few problems a part: the report of
# its deck whatever the threads, the file or a pipe, and the outputs of one
# thread; a file with an error anywhere writes nothing, its errors as the
# full reader places them; a part cut inside a string or before a problem
# of its own is the full reader's to read.
source "$(dirname "$0")/lib.bash"

# The example's problems 150 times over: some 60 parts.
{
  sed -n '/^\[\[problem\]\]/,$!p' "$EXAMPLES/pier3.toml"
  body=$(sed -n '/^\[\[problem\]\]/,$p' "$EXAMPLES/pier3.toml")
  for k in $(seq 150); do printf '%s\n' "$body"; done
} >many.toml
for k in $(seq 150); do cat "$EXAMPLES/pier3.deck"; done >many.deck
"$PILEFOOT" --jobs 1 many.deck deck.report 2>/dev/null

"$PILEFOOT" --jobs 1 --csv one.csv --html one.html --json one.json many.toml one.report 2>one.err
check "one thread: the deck's report" cmp -s one.report deck.report
for j in 2 5; do
  rm -f n.*
  "$PILEFOOT" --jobs $j --csv n.csv --html n.html --json n.json many.toml n.report 2>n.err
  status=$?
  ok=1
  for f in report csv html json err; do cmp -s one.$f n.$f || ok=0; done
  [ $status -eq 0 ] || ok=0
  check "$j threads: the bytes of one" [ $ok -eq 1 ]
done
cat many.toml | "$PILEFOOT" --jobs 3 - >pipe.report 2>pipe.err
check "on a pipe: the deck's report" cmp -s pipe.report deck.report

# expect_errors NAME FILE TEXT: no report, status 65, the diagnostics TEXT.
expect_errors() {
  rm -f e.report
  for j in 1 4; do
    "$PILEFOOT" --jobs $j "$2" e.report 2>e.err
    status=$?
    check "$1, $j threads: status 65" [ $status -eq 65 ]
    check "$1, $j threads: nothing written" [ ! -e e.report ]
    check "$1, $j threads: the errors" same e.err "$3"
  done
}
line=$(grep -n '^length' many.toml | tail -n 1 | cut -d: -f1)
sed "${line}s/^length = [0-9.]*/length = x/" many.toml >late.toml
expect_errors "an error in the last problem" late.toml \
  "late.toml:$line:10: error: TOML syntax: Error while parsing value: could not determine value type\nlate.toml: 1 error: nothing written\n"
line=$(grep -n '^width' many.toml | sed -n 50p | cut -d: -f1)
table=$(head -n "$line" many.toml | grep -n '^\[problem.footing\]' | tail -n 1 | cut -d: -f1)
sed "${line}s/^width/widht/" many.toml >key.toml
expect_errors "an unknown key in problem 50" key.toml \
  "key.toml:$table:1: error: missing key 'width' in [problem.footing] of problem 50\nkey.toml:$line:1: error: unknown key 'widht' in [problem.footing] of problem 50; did you mean 'width'?\nkey.toml: 2 errors: nothing written\n"
line=$(grep -n '^title' many.toml | sed -n 30p | cut -d: -f1)
sed "${line}s/^title = \".*\"/title = \"\"\"A\n[[problem]]\nB\"\"\"/" many.toml >cut.toml
expect_errors "a header line inside a string" cut.toml \
  "cut.toml:$line:9: error: 'title' in [[problem]] 30 holds a line end, which a card cannot\ncut.toml: 1 error: nothing written\n"
{ printf '[problem.footing]\nlength = 1.0\n'; cat many.toml; } >before.toml
line=$(grep -n '^\[\[problem\]\]' before.toml | head -n 1 | cut -d: -f1)
expect_errors "a problem's table before any problem" before.toml \
  "before.toml:$line:1: error: TOML syntax: Error while parsing table header: cannot redefine existing table 'problem' as array-of-tables\nbefore.toml: 1 error: nothing written\n"
finish
