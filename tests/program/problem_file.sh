# Problem files run: the same report in ft-kip as in ft-lb where the values
# scale exactly; errors with their place, every one, and no output touched;
# the dialogue; --check on a problem file; the units warning on a deck.
source "$(dirname "$0")/lib.bash"

# write_problem UNITS SCALE FILE: one problem, forces given divided by SCALE.
write_problem() {
  local units=$1 k=$2
  cat >"$3" <<TOML
units = "$units"

[[problem]]
number = "12"
title = "TWO ROWS, ONE COLUMN"

[problem.footing]
length = 10.0
width = 4
thickness = 2.5
y_offset = 2.0
lever_arm = 2.0
surcharge_depth = 2
surcharge_unit_weight = $(awk "BEGIN { print 0.12 * 1000 / $k }")

[[problem.column]]
x = 5.0

[[problem.row]]
x = 2.0
piles = [-1.5, 1.5]

[[problem.row]]
x = 8.0
piles = [-1.5, 1.5]

[problem.dead]
P  = [$(awk "BEGIN { print 250000 / $k }")]
MY = [$(awk "BEGIN { print 12500 / $k }")]

[[problem.group2]]
P  = [$(awk "BEGIN { print 10000 / $k }")]
HX = [$(awk "BEGIN { print 2250 / $k }")]

[[problem.live]]
P  = [$(awk "BEGIN { print 80000 / $k }")]
MX = [$(awk "BEGIN { print 4000 / $k }")]
TOML
}

write_problem ft-lb 1 lb.toml
write_problem ft-kip 1000 kip.toml
"$PILEFOOT" --csv lb.csv lb.toml lb.report 2>err
check "a problem file runs" [ $? -eq 0 ]
"$PILEFOOT" --csv kip.csv kip.toml kip.report
check "ft-kip gives the report of ft-lb byte for byte" cmp -s lb.report kip.report
check "the CSV of ft-lb is in lb" grep -q '^1,12,pile,1,1,,,max_load,[0-9.]*,1,1,0,,lb' lb.csv
check "the CSV of ft-kip is in kips" grep -q '^1,12,pile,1,1,,,max_load,[0-9.]*,1,1,0,,kip' kip.csv
lb=$(grep -m1 'max_load' lb.csv | cut -d, -f9)
kip=$(grep -m1 'max_load' kip.csv | cut -d, -f9)
check "the CSV's kips are its pounds / 1000 ($lb, $kip)" \
  awk "BEGIN { exit !(($lb / 1000 - $kip)^2 < 1e-6) }"
"$PILEFOOT" --html kip.html kip.toml kip2.report
check "the page of ft-kip speaks kips" grep -q 'loads in kip, moments in kip-ft' kip.html
largest=$(grep ',max_load,' kip.csv | cut -d, -f9 | sort -g | tail -n 1)
check "the page's pile loads in kips, with their decimals" \
  grep -q "Largest pile load: <strong>$(printf '%.3f' "$largest")</strong>" kip.html
"$PILEFOOT" --format toml - stdin.report <lb.toml
check "--format toml reads a problem file on standard input" \
  cmp -s <(tail -n +4 lb.report) <(tail -n +4 stdin.report)

# Errors: every one with its place, status 65, nothing created or touched.
sed -e 's/^length/lenght/' -e 's/^MY = \[12500\]/MY = [12500, 0]/' \
    -e 's/^width = 4/width = "4"/' lb.toml >bad.toml
echo "old report" >old.report
"$PILEFOOT" --force --csv bad.csv --html bad.html bad.toml old.report 2>err
check "errors: status 65" [ $? -eq 65 ]
check "errors: each with its line and column" same err \
  'bad.toml:7:1: error: missing key '"'"'length'"'"' in [problem.footing] of problem 1\nbad.toml:8:1: error: unknown key '"'"'lenght'"'"' in [problem.footing] of problem 1; did you mean '"'"'length'"'"'?\nbad.toml:9:9: error: '"'"'width'"'"' in [problem.footing] of problem 1 must be a number, not a string\nbad.toml:29:6: error: '"'"'MY'"'"' in [problem.dead] of problem 1 has 2 values; the problem has 1 column\nbad.toml: 4 errors: nothing written\n'
check "errors: the old report untouched" same old.report 'old report\n'
check "errors: no CSV or page created" [ ! -e bad.csv ] && [ ! -e bad.html ]
"$PILEFOOT" bad.toml new.report 2>/dev/null
check "errors: no report created" [ ! -e new.report ]
printf 'bad.toml\nnew.report\n' | "$PILEFOOT" >out 2>err
check "errors through the dialogue: status 65, no report" [ $? -eq 65 ] && [ ! -e new.report ]

# The dialogue takes a problem file as it takes a deck.
printf 'lb.toml\ndialogue.report\n' | "$PILEFOOT" >out 2>err
check "the dialogue runs a problem file" cmp -s lb.report dialogue.report

# --check on a problem file: the findings at the lines of the keys.
sed -e 's/^piles = \[-1.5, 1.5\]$/piles = [-1.5, 2.5]/' lb.toml >warn.toml
"$PILEFOOT" --check warn.toml >out
check "--check: status 1 for a warning" [ $? -eq 1 ]
check "--check: a pile outside the footing at its value" \
  grep -q '^warn.toml:21:16: warning: pile 2 of row 1 at y = 2.5 ft lies outside the footing' out
"$PILEFOOT" --check lb.toml >out
check "--check: a clean problem file" [ $? -eq 0 ]
check "--check: the echo of the problem" grep -q '^problem 12 (line 3): TWO ROWS, ONE COLUMN' out

# Loads typed in kips into a deck or an ft-lb file: a warning.
sed -e 's/^P  = \[250000\]/P  = [250]/' lb.toml >kips.toml
"$PILEFOOT" --check kips.toml >out
check "--check: loads in kips in an ft-lb file" \
  grep -q "^kips.toml:27:1: warning: the dead column loads of problem 12 add up to 250 lb, less than a twentieth of the footing's own weight (.*): are the loads in kips?" out
"$PILEFOOT" convert kips.toml kips.deck
"$PILEFOOT" --check kips.deck >out
check "--check: loads in kips in a deck" \
  grep -q "^kips.deck:6:1: warning: .*are the loads in kips? the deck is in pounds and feet" out
finish
