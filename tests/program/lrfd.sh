# Loads by kind and LRFD combinations through the program: the example as
# shipped, its two values worked by hand (docs/problem-file.md), each limit
# state's resistances, the warnings at their lines, and the refusal of a
# problem that forms too many cases.
source "$(dirname "$0")/lib.bash"

"$PILEFOOT" --csv ex.csv --html ex.html "$EXAMPLES/pier3-lrfd.toml" ex.report
check "the example runs" [ $? -eq 0 ]
check "the example's report" cmp -s ex.report "$EXAMPLES/pier3-lrfd.report"
check "the example's CSV" cmp -s ex.csv "$EXAMPLES/pier3-lrfd.csv"
PILEFOOT_ENGINE=plain "$PILEFOOT" --csv plain.csv "$EXAMPLES/pier3-lrfd.toml" /dev/null
check "both engines: the same CSV" cmp -s plain.csv ex.csv
tr -d '\r' <ex.csv >ex.txt

# By hand: pile 1 of row 1 (x = -13.5 ft, y = -4.5 ft from the centroid)
# under Strength I with every permanent kind at its maximum, lane 1 and
# braking toward -y: 134.81699 kip; the moment at R3+C2 under lane 2:
# 2165.2285 kip-ft by hand, 2165.2288 in single precision.
case1='"Strength I: DC max, DW max, EV max, LL ""lane 1"", BR ""braking -y"""'
check "by hand: pile (1,1), Strength I, its case in words" \
  grep -qF "1,101,pile,1,1,,,max_load,134.81699,1,6,0,,kip,Strength I,,0,-4.5,$case1,," ex.txt
check "by hand: R3+C2's largest moment, Strength I, lane 2" \
  grep -qF '1,101,row,3,,,1,max_moment,2165.2288,1,7,0,,kip-ft,Strength I,R3+C2,13.5,,"Strength I: DC max, DW max, EV max, LL ""lane 2""",strength,' ex.txt

# Each limit state held to its own resistances: 134.81699 / 380 at the
# strength limit state, 108.968704 / 460 at the extreme event.
check "the strength utilisation against the strength resistance" \
  grep -qF "1,101,pile_by_limit_state,1,1,,,compression_utilisation,0.35478154,1,6,0,,ratio,Strength I,,0,-4.5,$case1,strength," ex.txt
check "the extreme event's utilisation against its own resistance" \
  grep -q '^1,101,pile_by_limit_state,1,1,,,compression_utilisation,0.23688848,5,4,0,,ratio,Extreme Event I,.*,extreme,$' ex.txt
check "each combination's own pile loads" \
  [ "$(grep -c '^1,101,pile_by_combination,1,1,,[1-5],max_load,' ex.txt)" -eq 5 ]
check "the page: a pile table per limit state" grep -q 'data-limit-state="extreme"' ex.html
check "the report lists what each case number means" grep -q '1/6       Strength I: DC max, DW max, EV max, LL "lane 1", BR "braking -y"' ex.report

"$PILEFOOT" --check "$EXAMPLES/pier3-lrfd.toml" >out
check "--check: the example is clean" [ $? -eq 0 ]
check "--check: the named loads counted" grep -q ', 17 named load(s)$' out
check "--check: a combination by kind echoed with its factors and cases" \
  grep -q '^  combination 3 (Strength V), strength: DC 1.25/0.9, DW 1.5/0.65, EV 1.35/1, LL 1.35, BR 1.35, WS 1, WL 1; 1248 cases$' out

# The warnings an engineer needs, each at its key's line.
cat >bad.toml <<'TOML'
units = "ft-kip"
[[problem]]
number = "7"
[problem.footing]
length = 12.0
width = 6.0
thickness = 3.0
x_offset = 1.0
y_offset = 3.0
[[problem.column]]
x = 5.0
[[problem.row]]
x = 2.0
piles = [-2.0, 2.0]
[[problem.row]]
x = 8.0
piles = [-2.0, 2.0]
[[problem.load]]
name = "deck"
kind = "DC"
P = [400.0]
[[problem.load]]
name = "lane"
kind = "LL"
P = [100.0]
HX = [5.0]
[[problem.load]]
name = "ice"
kind = "IC"
HY = [20.0]
[[problem.combination]]
name = "Strength I"
limit_state = "strength"
DC = [1.25, 0.5]
LL = 1.75
[[problem.combination]]
name = "live only"
limit_state = "service"
LL = 1.0
TOML
"$PILEFOOT" --check bad.toml >out
check "--check: warnings: status 1" [ $? -eq 1 ]
check "a load no combination takes" grep -q '^bad.toml:27:1: warning: load "ice" (IC) is in no case' out
check "an unusual factor: a note at its key" grep -q '^bad.toml:34:6: note: Strength I: DC min 0.50 is below 0.90' out
check "a combination without DC" grep -q "^bad.toml:36:1: warning: live only has no DC factor: the footing's own weight" out
check "horizontal forces with no lever arm" grep -q '^bad.toml:4:1: warning: horizontal forces (HX, HY) are given but the lever arm is 0' out

# Past the limit of cases a problem is refused, saying how to form fewer.
{
  sed -n '1,17p' bad.toml
  for k in LL BR WS WL EQ; do
    for n in 1 2 3 4 5 6 7 8 9 10; do printf '[[problem.load]]\nname = "%s %d"\nkind = "%s"\nP = [%d.0]\n' $k $n $k $n; done
  done
  printf '[[problem.load]]\nname = "deck"\nkind = "DC"\nP = [400.0]\n'
  printf '[[problem.combination]]\nname = "all"\nDC = 1.0\nLL = 1.0\nBR = 1.0\nWS = 1.0\nWL = 1.0\nEQ = 1.0\n'
} >many.toml
"$PILEFOOT" --check many.toml >out
check "too many cases: --check warns" [ $? -eq 1 ]
check "too many cases: counted, and how to form fewer" \
  grep -q 'the combinations form 161,051 cases, more than the 100,000 a problem may form; "all" forms 161,051 (LL: 10 loads, .*give loads that act together a pair tag' out
"$PILEFOOT" --strict many.toml many.report 2>err
check "too many cases: refused (--strict: status 3)" [ $? -eq 3 ]
check "too many cases: the report says so" grep -q 'COMBINATIONS FORM TOO MANY LOAD CASES' many.report
finish
