# The cap's design sections in a problem file: the faces of a column of
# given size and the sections at the effective depth beyond them, in the
# CSV (by hand), on the page, and --check's warnings.
source "$(dirname "$0")/lib.bash"

cat >ds.toml <<'TOML'
[[problem]]
number = "5"
title = "DESIGN SECTIONS"
[problem.footing]
length = 20.0
width = 6.0
thickness = 3.0
y_offset = 3.0
lever_arm = 2.0
effective_depth = 2.5
[[problem.column]]
x = 10.0
size = [3.0, 3.0]
[[problem.row]]
x = 3.0
piles = [-2.0, 2.0]
[[problem.row]]
x = 17.0
piles = [-2.0, 2.0]
[problem.dead]
P = [150000]
MY = [20000]
HX = [2500]
[[problem.live]]
P = [40000]
TOML
"$PILEFOOT" --csv ds.csv --html ds.html ds.toml ds.report
check "a problem with design sections runs" [ $? -eq 0 ]
tr -d '\r' <ds.csv >ds.txt
# Row 1 carries 123,785.71 lb in Group I (see the unit test); at x = 6 ft
# the shear is 123,785.71 - 2,700 x 6 and the moment 123,785.71 x 3 - 48,600.
check "C1-left-d: its shear by hand" \
  grep -q '^1,5,design,,,1,1,left_shear,107585.71,1,1,0,,lb,,C1-left-d,6,,$' ds.txt
check "C1-left-d: its moment by hand" \
  grep -q '^1,5,design,,,1,1,max_moment,322757.1[0-9]*,1,1,0,,lb-ft,,C1-left-d,6,,$' ds.txt
check "the four sections" bash -c "grep -c ',C1-\(left\|right\)-\(face\|d\),' ds.txt | grep -qx 48"
check "the page lists them" grep -q 'data-section="C1-right-face"' ds.html
check "the page draws the columns to their size" grep -q '<g class="column sized"' ds.html
check "the diagrams mark the design sections" \
  [ "$(grep -c '<g class="design-section" data-section="C1-left-d">' ds.html)" -eq 2 ]
# On the shear diagram, the section's Group I value by hand (the CSV's).
check "the diagrams carry the design sections' values" \
  grep -q 'class="design-point".*data-group="1" data-value="107585.71"' ds.html
"$PILEFOOT" --check ds.toml >out
check "--check: sections inside the footing, clean" [ $? -eq 0 ]

# A critical section outside the footing, and one beyond another column.
sed -e 's/^effective_depth = 2.5/effective_depth = 9.0/' ds.toml >far.toml
"$PILEFOOT" --check far.toml >out
check "--check: a section outside the footing" \
  grep -q '^far.toml:11:1: warning: design section C1-left-d at x = -0.5 ft lies outside the footing (the footing runs from x = 0 ft to 20 ft)$' out
# Column 1 at 7 ft, column 2 (the sized one) at 10 ft: C2-left-d at 6 ft.
sed -e 's/^x = 10.0$/x = 7.0\n\n[[problem.column]]\nx = 10.0/' \
    -e 's/^P = \[150000\]/P = [1000, 150000]/' -e 's/^MY = \[20000\]/MY = [0, 20000]/' \
    -e 's/^HX = \[2500\]/HX = [0, 2500]/' -e 's/^P = \[40000\]/P = [0, 40000]/' ds.toml >two.toml
"$PILEFOOT" --check two.toml >out
check "--check: a section beyond another column" \
  grep -q 'warning: design section C2-left-d at x = 6 ft lies beyond column 1 (x = 7 ft)$' out
finish
