# The three-dimensional pile group through the program: a battered pair
# worked by hand (docs/pile-group.md), the battered example, the keys'
# units and errors, convert, --check, and a group that cannot carry a case.
source "$(dirname "$0")/lib.bash"

# Two pinned piles at x = -3 and +3 ft from their centroid, battered outward
# 1 in 4, 1,200,000 lb/ft axially and 120,000 lb/ft square to the axis,
# under 200,000 lb down and HX 20,000 lb at the heads (no weight: the water
# takes the concrete's 150 pcf).  By hand: axial 104,862.77 and 100,012.05
# lb, shears 7,140.49 and 12,262.36 lb, the cap down 0.0879917 ft, along x
# -0.0789216 ft, turned -0.0058824 rad; both piles' vertical forces 100,000
# lb, the moment at the column 100,000 x 3 = 300,000 lb-ft.
cat >pair.toml <<'TOML'
[[problem]]
number = "1"
title = "A BATTERED PAIR"
[problem.footing]
length = 8.0
width = 4.0
thickness = 2.0
x_offset = 1.0
y_offset = 2.0
water_unit_weight = 150.0
[[problem.column]]
x = 3.0
[[problem.row]]
x = 0.0
piles = [0.0]
batter = [-0.25, 0.0]
[[problem.row]]
x = 6.0
piles = [0.0]
batter = [0.25, 0.0]
[problem.piles]
axial_stiffness = 1200000.0
lateral_stiffness = 120000.0
[problem.dead]
P = [200000]
[[problem.live]]
HX = [20000]
TOML
"$PILEFOOT" --csv pair.csv --html pair.html pair.toml pair.report
check "the pair runs" test $? -eq 0
tr -d '\r' <pair.csv >pair.txt
check "the report says which analysis ran" grep -q "THREE-DIMENSIONAL PILE GROUP" pair.report
check "the report's pile table: the axial forces" \
  grep -Eq '^ +1 +1 +104863\. +1 +1 +0 +104863\.' pair.report
check "the walk: 300,000 lb-ft at the column" grep -Eq '^ +1 +300000\. +300000\. +100000\. -100000\.' pair.report
# Each pile's rows end with its x and y, and the case in words.
for row in "1,1,,,max_axial,104862.766,1,1,0,,lb,,,0,0" "2,1,,,max_axial,100012.05,1,1,0,,lb,,,6,0" \
  "1,1,,,max_shear_along,7140.4897,1,1,0,,lb,,,0,0" "2,1,,,max_shear_along,12262.36,1,1,0,,lb,,,6,0" \
  "1,1,,,max_lateral,7140.4897,1,1,0,,lb,,,0,0" "2,1,,,max_lateral,12262.36,1,1,0,,lb,,,6,0"; do
  check "the CSV's pile row $row" grep -q "^1,1,pile,$row,\"Group I, live-load set 1\",,\$" pair.txt
done
check "the CSV's cap motion: uz" grep -q '^1,1,cap_motion,,,,1,max_uz,0.08799172,1,1,0,,ft,,,,,"Group I, live-load set 1",,$' pair.txt
check "the CSV's cap motion: ry in rad" grep -q '^1,1,cap_motion,,,,1,min_ry,-0.005882353,1,1,0,,rad,,,,,"Group I, live-load set 1",,$' pair.txt
check "the CSV's passes" grep -q '^1,1,group3d,,,,,most_passes,1,1,1,0,at most 1 a case; 1 over 1 cases,passes,,,,,"Group I, live-load set 1",,$' pair.txt
check "the page's section" grep -q 'class="group3d"' pair.html
check "the page draws the batters" grep -q 'data-batter="-0.25,0"' pair.html
check "the page's cap movement" grep -q 'class="cap-motion"' pair.html

# The same in kips, with fixed heads: each stiffness in the file's units
# (kip/ft, kip-ft/rad, kip/rad) gives the same forces in kips.
sed -e 's/^axial_stiffness = .*/axial_stiffness = 1200.0/' \
  -e 's/^lateral_stiffness = .*/lateral_stiffness = 120.0\nhead = "fixed"\nrotational_stiffness = 3000.0\ncoupling_stiffness = 150.0/' \
  -e 's/^water_unit_weight = .*/water_unit_weight = 0.15/' -e 's/^P = \[200000\]/P = [200]/' -e 's/^HX = \[20000\]/HX = [20]/' pair.toml >kip.toml
sed -i '1i units = "ft-kip"' kip.toml
sed -e 's/^axial_stiffness = .*/axial_stiffness = 1200000.0/' \
  -e 's/^lateral_stiffness = .*/lateral_stiffness = 120000.0\nhead = "fixed"\nrotational_stiffness = 3000000.0\ncoupling_stiffness = 150000.0/' \
  pair.toml >fixed.toml
"$PILEFOOT" --csv kip.csv kip.toml kip.report && "$PILEFOOT" --csv fixed.csv fixed.toml fixed.report
moment() { grep "^1,1,pile,$2,1,,,max_head_moment_along," "$1" | cut -d, -f9; }
same_moment() {
  local a b
  a=$(moment kip.csv "$1") b=$(moment fixed.csv "$1")
  python3 -c "import sys; a, b = $a * 1000, $b; sys.exit(not (b != 0 and abs(a - b) <= 1e-5 * abs(b)))"
}
check "kips and pounds: the same head moment, row 1" same_moment 1
check "kips and pounds: the same head moment, row 2" same_moment 2

# convert: the keys back to a problem file, the same report; a deck cannot
# hold them.
"$PILEFOOT" convert pair.toml back.toml && "$PILEFOOT" back.toml back.report
check "convert writes the keys back: the same report" cmp <(tail -n +3 pair.report) <(tail -n +3 back.report)
"$PILEFOOT" convert pair.toml pair.deck 2>err
check "a deck cannot hold them" test $? -eq 65
check "convert names each" grep -q "'axial_stiffness' in \[problem.piles\] cannot be held by a deck" err

# The example: its end rows battered, no pile taking tension; the flood
# lifts row 5 off in Group II case 4.
"$PILEFOOT" --csv ex.csv "$EXAMPLES/pier3-battered.toml" ex.report
tr -d '\r' <ex.csv >ex.txt
check "the example's dropped piles in the CSV" grep -q '^1,101,dropped,,,,,dropped,4,2,0,4,"dropped: pile 1 of row 5, pile 2 of row 5, pile 3 of row 5, pile 4 of row 5",piles,,,,,"Group II, case 4",,$' ex.txt
check "the lifted piles carry nothing then" grep -q '^1,101,pile,5,1,,,min_axial,0,2,0,4,,lb,,,27,-4.5,"Group II, case 4",,$' ex.txt
"$PILEFOOT" --check "$EXAMPLES/pier3-battered.toml" >out
check "--check lists them" grep -q 'note: in Group II, case 4, .*dropped: pile 1 of row 5, pile 2 of row 5' out
check "--check: notes alone, status 0" test $? -eq 0

# Errors at their keys.
bad() {
  sed "s/^$1/$2/" pair.toml >bad.toml
  "$PILEFOOT" bad.toml bad.report 2>err
  [ $? -eq 65 ] && grep -q "$3" err
}
check "a pair a pile, one short" bad 'batter = \[0.25, 0.0\]' 'batter = [[0.25, 0.0], [0.1, 0.0]]' "has 2 pairs; the row has 1 pile"
check "a negative stiffness" bad 'axial_stiffness = .*' 'axial_stiffness = -1.0' "'axial_stiffness' in \[problem.piles\] of problem 1 must not be negative"
check "a head of no kind" bad 'lateral_stiffness = .*' 'head = "clamped"' "is not one of pinned or fixed"
check "takes_tension a boolean" bad 'lateral_stiffness = .*' 'takes_tension = "no"' "must be true or false"

# A group that cannot carry a case: every head on one line, a moment about it.
sed 's/^HX = \[20000\]/MX = [5000]/' pair.toml >line.toml
"$PILEFOOT" line.toml line.report
check "the problem is abandoned, why in the report" grep -q "NO STIFFNESS AGAINST A ROTATION ABOUT THE LINE ALONG X" line.report
"$PILEFOOT" --check line.toml >out
check "--check names the missing stiffness" grep -q "warning: in Group I, live-load set 1, the piles give no stiffness against a rotation about the line along x through y = 0.00 ft: a moment about that line cannot be carried: problem 1 is refused" out

finish
