# The cap's design checks from a problem file: the example's report, CSV and
# page as shipped, the CSV's rows, the same cap in three unit systems, the
# check's warnings, and the faults a run refuses.
source "$(dirname "$0")/lib.bash"

# Run beside a copy, as the page names its input.
mkdir examples && cp "$EXAMPLES/pier3-cap.toml" examples/
"$PILEFOOT" --csv ex.csv --html ex.html examples/pier3-cap.toml ex.report 2>err
check "the example runs" [ $? -eq 0 ]
check "the example's report" cmp -s ex.report "$EXAMPLES/pier3-cap.report"
check "the example's CSV" cmp -s ex.csv "$EXAMPLES/pier3-cap.csv"
check "the example's page" cmp -s ex.html "$EXAMPLES/pier3-cap.html"
check "nothing on standard error" same err ''
# The printed report is the pier's without the cap.
grep -v '^\(\[problem.cap\]\|concrete_strength\|steel_yield\|bottom_\|top_\|bar_spacing\|exposure\)' \
  "$EXAMPLES/pier3-cap.toml" >nocap.toml
"$PILEFOOT" nocap.toml nocap.report
check "the cap leaves the printed report as it is" cmp -s nocap.report ex.report
"$PILEFOOT" --csv nocap.csv nocap.toml /dev/null
check "no cap asked: no cap rows" bash -c "! grep -q ',cap,' nocap.csv"

tr -d '\r' <ex.csv >ex.txt
check "a cap row: the flexure ratio at C2's right face, along, with its case and clause" \
  grep -q '^1,101,cap,,,,,flexure_ratio,0\.448[0-9]*,1,2,0,"5\.6\.3\.2; bottom bars; strength: combination 1 STRENGTH, live-load set 2",ratio,STRENGTH,C2-right-face,15\.27[0-9]*,0\.5,"combination 1 STRENGTH, live-load set 2",strength,along$' ex.txt
check "two-way shear around a pile, named by the pile that governs, no direction" \
  grep -q '^1,101,cap,,,,,two_way_shear_ratio,[0-9.]*,[0-9]*,[0-9]*,[0-9]*,"5\.12\.8\.6\.3; strength: [^"]*",ratio,[A-Z]*,R[0-9]P[0-9]-punch,[0-9.]*,-\?[0-9.]*,"[^"]*",strength,$' ex.txt
check "a service case governs crack control" grep -q ',crack_control_demand,0\.5,2,.*,SERVICE,C2-left-face,' ex.txt
check "the strut-and-tie note" grep -q '^1,101,cap,,,,,note,12,,,,"5\.8\.2: piles closer' ex.txt
check "the page's cap design section" grep -q '<section class="cap-design">' ex.html
check "the page draws the perimeters" grep -q 'class="cap-punch"' ex.html

# The pier worked by hand in docs/cap-design.md, its two cases as two
# combinations (the dead load case 2's, a live-load set the rest of case
# 1's), in kips: every check's demand and ratio as the hand gives them (the
# resistances to fewer places: the file's depths are the hand's inches in feet).
cat >worked.toml <<'TOML'
units = "ft-kip"
[[problem]]
number = "1"
[problem.footing]
length = 30.0
width = 12.0
thickness = 4.5
x_offset = 1.5
y_offset = 6.0
surcharge_depth = 2.0
surcharge_unit_weight = 0.120
[[problem.column]]
x = 3.38
size = [3.5, 3.5]
[[problem.column]]
x = 13.5
size = [3.5, 3.5]
[[problem.column]]
x = 23.62
size = [3.5, 3.5]
[[problem.row]]
x = 0.0
piles = [-4.5, -1.5, 1.5, 4.5]
[[problem.row]]
x = 6.75
piles = [-4.5, -1.5, 1.5, 4.5]
[[problem.row]]
x = 13.5
piles = [-4.5, -1.5, 1.5, 4.5]
[[problem.row]]
x = 20.25
piles = [-4.5, -1.5, 1.5, 4.5]
[[problem.row]]
x = 27.0
piles = [-4.5, -1.5, 1.5, 4.5]
[problem.piles]
size = 1.1667
[problem.dead]
P = [520, 580, 520]
MY = [100, 0, 100]
[[problem.live]]
P = [200, 230, 200]
MY = [50, 0, 50]
[[problem.combination]]
name = "CASE 1"
limit_state = "strength"
dead = 1.0
live = 1.0
footing = 1.25
surcharge = 1.5
[[problem.combination]]
name = "CASE 2"
limit_state = "service"
dead = 1.0
footing = 1.0
surcharge = 1.0
[problem.cap]
concrete_strength = 4
steel_yield = 60
bottom_depth = [3.7033, 3.6092]
top_depth = [4.2033, 4.1092]
bottom_steel = [2.0, 1.3333]
top_steel = [1.0, 1.0]
bar_spacing = [0.5, 0.75]
top_spacing = [1.0, 1.0]
TOML
"$PILEFOOT" --csv worked.csv worked.toml /dev/null
cap_rows() {  # CSV [ratios]: each cap row's section, quantity and value (ratios given only)
  python3 -c 'import csv, sys
for r in csv.reader(sys.stdin):
    if len(r) > 15 and r[2] == "cap" and (len(sys.argv) < 2 or r[7].endswith("_ratio") and r[8]):
        print(r[15], r[7], r[8])' ${2:+"$2"} <"$1"
}
cap_rows worked.csv >worked.txt
hand() {  # SECTION QUANTITY VALUE PLACES: the program's value rounded to the hand's places
  awk -v s="$1" -v q="$2" -v v="$3" -v n="$4" '$1 == s && $2 == q { found = 1
    if (sprintf("%.*f", n, $3) != v) { print s, q, $3, "not", v; exit 1 } }
    END { if (!found) exit 1 }' worked.txt
}
while read -r section quantity value places; do
  check "by hand: $section $quantity $value" hand "$section" "$quantity" "$value" "$places"
done <<'HAND'
C2-right-face flexure_demand 1713.58 2
C2-right-face flexure_resistance 4640.7 1
C2-right-face flexure_ratio 0.369 3
C2-right-face min_steel_demand 2279.06 2
C2-right-face min_steel_ratio 0.491 3
C2-across-plus-face flexure_demand 1519.37 2
C2-across-plus-face flexure_resistance 7619 0
C2-across-plus-face flexure_ratio 0.199 3
C2-across-plus-face min_steel_ratio 0.265 3
C2-left-d one_way_shear_demand 226.16 2
C2-left-d one_way_shear_resistance 703.9 1
C2-left-d one_way_shear_ratio 0.321 3
C2-across-plus-d one_way_shear_ratio 0.015 3
C2-punch two_way_shear_demand 542.745 3
C2-punch two_way_shear_ratio 0.166 3
C1-punch two_way_shear_ratio 0.116 3
R1P1-punch two_way_shear_ratio 0.152 3
R1P2-punch two_way_shear_ratio 0.094 3
R2P2-punch two_way_shear_ratio 0.061 3
HAND
check "by hand: crack control at C2-right-face not required (uncracked)" \
  grep -q '^C2-right-face crack_control_ratio $' worked.txt

# The same cap in ft-lb, ft-kip and m-kN (each value converted by hand to
# seven figures): the same ratios.
write_cap() {  # UNITS LENGTH... in the order the file takes them
  cat <<TOML
units = "$1"
[[problem]]
number = "1"
[problem.footing]
length = $2
width = $3
thickness = $4
y_offset = $5
effective_depth = $6
[[problem.column]]
x = $7
size = [$8, $8]
[[problem.row]]
x = $9
piles = [-${10}, ${10}]
[[problem.row]]
x = ${11}
piles = [-${10}, ${10}]
[problem.dead]
P = [${12}]
[[problem.live]]
P = [${13}]
MX = [${14}]
[problem.piles]
size = ${15}
[problem.cap]
concrete_strength = ${16}
steel_yield = ${17}
bottom_steel = [${18}, ${18}]
bar_spacing = [${19}, ${19}]
TOML
}
write_cap ft-lb 10 4 2 2 1.6 5 2 2 1.5 8 100000 30000 20000 1 4000 60000 0.6 0.5 >lb.toml
write_cap ft-kip 10 4 2 2 1.6 5 2 2 1.5 8 100 30 20 1 4 60 0.6 0.5 >kip.toml
write_cap m-kN 3.048 1.2192 0.6096 0.6096 0.48768 1.524 0.6096 0.6096 0.4572 2.4384 \
  444.8222 133.4466 27.11636 0.3048 27.57903 413.6854 1270.000 0.1524 >kn.toml
for u in lb kip kn; do
  "$PILEFOOT" --csv $u.csv $u.toml /dev/null
  cap_rows $u.csv ratios >$u.ratios
done
check "ratios in ft-lb" [ "$(wc -l <lb.ratios)" -ge 10 ]
same_ratios() {
  paste -d' ' lb.ratios "$1" | awk '{ if ($1 != $4 || $2 != $5) exit 1
    d = $3 - $6; if (d < 0) d = -d; if (d > 1e-5 * ($3 > 0 ? $3 : -$3) + 1e-9) exit 1 }'
}
check "the same ratios in ft-kip" same_ratios kip.ratios
check "the same ratios in m-kN" same_ratios kn.ratios

# --check: a warning at the cap for every check over 100 %.
sed -e 's/^bottom_steel = .*/bottom_steel = [0.01, 0.01]/' lb.toml >weak.toml
"$PILEFOOT" --check weak.toml >out
check "--check: over 100 %: status 1" [ $? -eq 1 ]
check "--check: the warning at [problem.cap]" \
  grep -q '^weak.toml:26:1: warning: C1-left-face (flexure, bottom bars, along): .* lb-ft in Group I, live-load set 1 is [0-9]* % of its resistance .* lb-ft (5\.6\.3\.2)$' out
"$PILEFOOT" --check lb.toml >out
check "--check: within its resistance: the strut-and-tie note alone, status 0" [ $? -eq 0 ]
check "--check: the note at the column" grep -q '^lb.toml:10:1: note: column 1: 4 piles closer to its faces than twice' out

# Faults of the cap are read errors: nothing is written.
sed -e '/^size = 1$/d' lb.toml >nosize.toml
"$PILEFOOT" nosize.toml nosize.report 2>err
check "no piles' size: status 65" [ $? -eq 65 ]
check "no piles' size: said at the cap" grep -q "^nosize.toml:25:1: error: the cap's checks need the piles' size" err
check "no piles' size: no report" [ ! -e nosize.report ]

# A deck cannot hold a cap.
"$PILEFOOT" convert lb.toml lb.deck 2>err
check "convert refuses the cap: status 65" [ $? -eq 65 ]
check "convert refuses the cap: its keys named" grep -q "'concrete_strength' in \[problem.cap\]" err

# Both engines give the same checks.
PILEFOOT_ENGINE=plain "$PILEFOOT" --csv plain.csv "$EXAMPLES/pier3-cap.toml" /dev/null
check "both engines: the same CSV" cmp -s plain.csv ex.csv

# On the three-dimensional group the checks, the design sections and the
# diagrams take the group's pile forces: vertical pinned piles of equal
# stiffness carry what the rigid cap gives them, so every cap and design
# row is the rigid cap's to the sixth figure.
sed 's/^\[problem.piles\]$/[problem.piles]\naxial_stiffness = 1000000.0/' "$EXAMPLES/pier3-cap.toml" >g3.toml
"$PILEFOOT" --csv g3.csv --html g3.html g3.toml g3.report
check "the group in three dimensions: it ran so" grep -q "THREE-DIMENSIONAL PILE GROUP" g3.report
python3 - ex.csv g3.csv <<'PY'
import csv, sys
def rows(name):
    return {(r[2], r[15], r[7], r[20], r[6]): r[8] for r in csv.reader(open(name, newline=""))
            if len(r) > 20 and r[2] in ("cap", "design") and r[7] != "note"}
a, b = rows(sys.argv[1]), rows(sys.argv[2])
bad = [k for k in a if k not in b or (a[k] != "" and
       abs(float(a[k]) - float(b[k])) > 1e-5 * max(abs(float(a[k])), 1.0))]
print(len(a), "rows", bad[:3])
sys.exit(1 if bad or len(a) < 100 or len(a) != len(b) else 0)
PY
check "the group in three dimensions: the cap and design rows of the rigid cap" [ $? -eq 0 ]
check "the group in three dimensions: the page's diagrams" grep -q 'class="line g1 left"' g3.html
finish
