# Pile capacities: utilisations known by hand (a pile exactly at capacity is
# not over; tension with and without a tension capacity), the lateral share
# against a hand sum, --check's warnings and status, for decks
# (--pile-capacity, PILEFOOT_PILE_CAPACITY) and problem files.
source "$(dirname "$0")/lib.bash"

# Four piles at the corners of a 6 ft square under one column at its centre:
# the footing 10 x 10 x 2 ft weighs 30,000 lb, with 400,000 lb of dead load
# every pile carries 107,500 lb.  The live-load set adds a moment that pulls
# on the piles at y = -3: MX = 1,000,000 lb-ft, M y / sum(y^2) = 1,000,000 x 3
# / 36 = 83,333.3 lb; and horizontal forces HX 3,000, HY 4,000 lb: 5,000 lb
# in all, 1,250 lb a pile.
cat >base.toml <<'TOML'
[[problem]]
number = "1"
title = "FOUR PILES"
[problem.footing]
length = 10.0
width = 10.0
thickness = 2.0
y_offset = 5.0
[[problem.column]]
x = 5.0
[[problem.row]]
x = 2.0
piles = [-3.0, 3.0]
[[problem.row]]
x = 8.0
piles = [-3.0, 3.0]
[problem.dead]
P = [400000]
[[problem.group2]]
HX = [3000]
HY = [4000]
[[problem.live]]
P = [-500000]
MX = [1000000]
TOML
"$PILEFOOT" convert base.toml base.deck

# The loads by hand: Group II, 0.8 x 430,000 / 4 = 86,000 lb, lateral 0.8 x
# 1,250 = 1,000 lb; Group I: (430,000 - 500,000) / 4 = -17,500 lb, -/+ 83,333
# (the piles at y = -3 are pulled: -100,833.3 lb; at y = 3: 65,833.3 lb).
"$PILEFOOT" --csv base.csv base.deck base.report && tr -d '\r' <base.csv >base.txt
check "the lateral share: 5,000 lb x 0.8 / 4 piles" grep -q '^1,1,pile,1,1,,,max_lateral,1000,2,0,1,,lb,,,,,$' base.txt
check "no utilisation rows without capacities" bash -c "! grep -q utilisation base.csv"

# Exactly at capacity is not over; a pound less is.
"$PILEFOOT" --check --pile-capacity 86000 base.deck >out
check "a pile exactly at its capacity: no warning about it" bash -c "! grep -q 'carries' out"
"$PILEFOOT" --check --pile-capacity 85999 base.deck >out
check "a pile over its capacity: status 1" [ $? -eq 1 ]
check "a pile over its capacity: the warning at its row card" \
  grep -q '^base.deck:4:1: warning: pile 2 of row 1 carries 86,000 lb in Group II, case 1: 100.001 % of its capacity 85,999 lb$' out
check "tension without a tension capacity" \
  grep -q '^base.deck:4:1: warning: pile 1 of row 1 is pulled up by 100,833 lb in Group I, live-load set 1, and has no tension capacity$' out

# A tension capacity and a lateral one.
"$PILEFOOT" --check --pile-capacity 90000,50000,800 base.deck >out
check "over the tension capacity" \
  grep -q 'warning: pile 1 of row 1 is pulled up by 100,833 lb in Group I, live-load set 1: 202 % of its tension capacity 50,000 lb$' out
check "over the lateral capacity" \
  grep -q 'warning: pile 1 of row 1 takes a horizontal load of 1,000 lb in Group II, case 1: 125 % of its lateral capacity 800 lb$' out
"$PILEFOOT" --force --pile-capacity 90000,50000,800 --csv cap.csv base.deck /dev/null
tr -d '\r' <cap.csv >cap.txt
check "the CSV's compression utilisation: 86,000 / 90,000" \
  grep -q '^1,1,pile,1,2,,,compression_utilisation,0.95555556,2,0,1,,ratio,,,,,$' cap.txt
check "the CSV's tension utilisation: 100,833.3 / 50,000, over" \
  grep -q '^1,1,pile,1,1,,,tension_utilisation,2.0166667,1,1,0,over capacity,ratio,,,,,$' cap.txt
check "the CSV's lateral utilisation: 1,000 / 800, over" \
  grep -q '^1,1,pile,1,1,,,lateral_utilisation,1.25,2,0,1,over capacity,ratio,,,,,$' cap.txt

# The environment variable, for the dialogue and any run.
PILEFOOT_PILE_CAPACITY=85999 "$PILEFOOT" --check base.deck >out
check "PILEFOOT_PILE_CAPACITY" grep -q 'carries 86,000 lb' out
"$PILEFOOT" --pile-capacity 0 base.deck x.report 2>err
check "a capacity of 0: a usage error" [ $? -eq 2 ]

# A problem file's own capacities, with a row's override, in kips.
sed -e 's/^\[problem.dead\]/[problem.piles]\ncompression = 90\nlateral = 2\n\n[problem.dead]/' \
    -e 's/^units.*//' base.toml | sed '1i units = "ft-kip"' |
  sed -e 's/^P = \[400000\]/P = [400]/' -e 's/^HX = \[3000\]/HX = [3]/' -e 's/^HY = \[4000\]/HY = [4]/' \
      -e 's/^P = \[-500000\]/P = [-500]/' -e 's/^MX = \[1000000\]/MX = [1000]/' >kips.toml
sed -i '0,/^piles = \[-3.0, 3.0\]$/s//piles = [-3.0, 3.0]\ncompression = 80/' kips.toml
"$PILEFOOT" --check kips.toml >out
check "a row's own capacity, in the file's units" \
  grep -q '^kips.toml:[0-9]*:1: warning: pile 2 of row 1 carries 86 kip in Group II, case 1: 108 % of its capacity 80 kip$' out
check "the other row's from [problem.piles]: not over" bash -c "! grep -q 'of row 2 carries' out"
finish
