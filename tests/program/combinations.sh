# Load combinations in a problem file: the report lists them and tables
# them like the groups, combinations equal to the groups give the groups'
# values, the CSV names each value's combination, --check echoes and warns,
# convert refuses them a deck, and both engines give the same bytes.
source "$(dirname "$0")/lib.bash"

# The example's first problem under combinations equal to its groups.
awk '/^\[\[problem\]\]/ { n++ } n <= 1' "$EXAMPLES/pier3.toml" >groups.toml
cp groups.toml combos.toml
cat >>combos.toml <<'TOML'

[[problem.combination]]
name = "AS GROUP I"
dead = 1.0
footing = 1.0
surcharge = 1.0
live = 1.0

[[problem.combination]]
name = "AS GROUP II"
dead = 0.8
footing = 0.8
surcharge = 0.8
group2 = 0.8

[[problem.combination]]
name = "AS GROUP III"
dead = 0.8
footing = 0.8
surcharge = 0.8
live = 0.8
group3 = 0.8

[[problem.combination]]
name = "UPLIFT"
dead = 0.9
footing = 0.9
TOML
"$PILEFOOT" --csv groups.csv groups.toml groups.report
"$PILEFOOT" --csv combos.csv combos.toml combos.report 2>err
check "a problem with combinations runs" [ $? -eq 0 ]
tr -d '\r' <combos.report >combos.txt
check "the report lists the combinations" grep -q '^           4  UPLIFT  *0.9  *0.9  *0  *0  *0  *0  *1$' combos.txt
check "the section tables name them" grep -q '\* \*  *1 AS GROUP I  *\* \*  \* \*  *2 AS GROUP II' combos.txt
check "a fourth combination has a table of its own" grep -q '\* \*  *4 UPLIFT  *\* \*$' combos.txt
# Every pile's largest and smallest load within a unit of the groups'.
paste -d, <(grep ',pile,' groups.csv | cut -d, -f9) <(grep ',pile,' combos.csv | cut -d, -f9) >pairs
check "piles as the groups' (within a unit in the sixth figure)" \
  awk -F, '{ d = $1 - $2; if (d < 0) d = -d; m = $1 < 0 ? -$1 : $1; if (d > 1e-5 * m + 1e-3) exit 1 }' pairs
check "the CSV names the combination" grep -q '^1,101,pile,1,1,,,max_load,[0-9.]*,1,1,0,,lb,AS GROUP I' combos.csv
check "the CSV's section rows carry the combination's number" grep -q '^1,101,row,1,,,4,max_moment,.*,UPLIFT' combos.csv

# --check: the combinations echoed, the warnings.
cp combos.toml warn.toml
cat >>warn.toml <<'TOML'

[[problem.combination]]
name = "NOTHING"

[[problem.combination]]
name = "AGAIN"
dead = 0.9
footing = 0.9
TOML
"$PILEFOOT" --check combos.toml >out
check "--check: clean combinations" [ $? -eq 0 ]
check "--check: each combination with its factors and cases" \
  grep -q '^  combination 3 (AS GROUP III): dead 0.8, footing 0.8, surcharge 0.8, live 0.8, group3 0.8; 8 cases$' out
"$PILEFOOT" --check warn.toml >out
check "--check: warnings, status 1" [ $? -eq 1 ]
check "--check: no factor at all" grep -q 'warning: combination 5 (NOTHING) has no factor at all' out
check "--check: a repeated combination" grep -q 'warning: combination 6 (AGAIN) repeats the factors of combination 4 (UPLIFT)' out
sed -e '/^\[\[problem.live\]\]/,/^$/d' combos.toml >nolive.toml
"$PILEFOOT" --check nolive.toml >out
check "--check: a live factor without a live-load set" \
  grep -q "warning: combination 1 (AS GROUP I) has a live factor, but the problem has no live-load set" out

# convert: no deck can hold a combination.
"$PILEFOOT" convert combos.toml combos.deck 2>err
check "convert refuses combinations: status 65" [ $? -eq 65 ]
check "convert refuses combinations: a line naming each, at its table" \
  grep -q '^combos.toml:[0-9]*:1: error: problem 101: \[\[problem.combination\]\] 1 (.*) cannot be held by a deck (--drop-file-only leaves it out)$' err
check "convert refuses combinations: nothing written" [ ! -e combos.deck ]

# Both engines alike, report, CSV and page.
for engine in plain default; do
  PILEFOOT_ENGINE=$engine "$PILEFOOT" --csv "$engine.csv" --html "$engine.html" "$EXAMPLES/pier3-limit-states.toml" "$engine.report"
done
check "both engines: the same report" cmp -s plain.report default.report
check "both engines: the same CSV" cmp -s plain.csv default.csv
check "both engines: the same page" cmp -s plain.html default.html
# Every factor in the list of combinations stands in its column apart from
# the next, however many digits it has: in full where it fits, else in as
# many as fit, in exponent form where that is shorter.
cat >tiny.toml <<'TOML'
[[problem]]
number = "7"
[problem.footing]
length = 10.0
width = 2.0
thickness = 0.5
[[problem.column]]
x = 5.0
[[problem.row]]
x = 2.0
piles = [-0.5, 0.5]
[[problem.row]]
x = 8.0
piles = [-0.5, 0.5]
[problem.dead]
P = [1000]
[[problem.live]]
P = [5]
[[problem.combination]]
name = "A"
dead = -1.2345678e-12
footing = 123.456789
live = 0.000012345
TOML
"$PILEFOOT" tiny.toml tiny.report
check "factors: each in its column, a space between" \
  grep -q '^           1  A                        -1.23e-12 123.45679         0 1.234e-05         0         0         1' tiny.report
finish
