# The page's diagrams are computed along the footing: every problem that
# ran has a moment and a shear diagram (an abandoned or refused one, as the
# CSV tells, has its message instead), at the report's sections they pass
# through the report's values, the shear steps at every row and column, and
# a heavy footing's moment curves between the rows.
source "$(dirname "$0")/lib.bash"
command -v python3 >/dev/null || { echo "skipped: python3 reads the page's drawings"; exit 77; }

cat >check_page.py <<'PY'
import csv, re, sys
page = open(sys.argv[1], encoding="utf-8").read()
failures = 0
def fail(message):
    global failures
    failures += 1
    print("  " + message)
# Which problems ran, from the CSV: one that did not has a single row with
# its message and no table (a problem without piles ran, with no rows).
ran = {}
for row in csv.DictReader(open(sys.argv[2], encoding="utf-8")):
    if row["seq"]:  # not the run's own row, where it stopped
        ran[row["seq"]] = ran.get(row["seq"], True) and not (row["table"] == "" and row["message"])
# A problem's section runs to the next problem's (sections nest inside it).
starts = [(m.start(), m.group(1)) for m in re.finditer(r'<section class="problem" id="problem-(\d+)"', page)]
sections = {seq: page[at:(starts[k + 1][0] if k + 1 < len(starts) else len(page))]
            for k, (at, seq) in enumerate(starts)}
for seq in sorted(set(ran) - set(sections), key=int):
    fail(f"problem {seq} of the CSV is not on the page")
for seq, body in sections.items():
    kinds = re.findall(r'<svg class="diagram (moment|shear)"', body)
    message = re.search(r'<p class="message">', body)
    if ran.get(seq, True):
        if sorted(kinds) != ["moment", "shear"] or message:
            fail(f"problem {seq} ran: its diagrams are {kinds}, {'with' if message else 'no'} message")
    elif kinds or not message:
        fail(f"problem {seq} did not run: its diagrams are {kinds}, {'with' if message else 'no'} message")
charts = re.findall(r'<svg class="diagram (moment|shear)".*?</svg>', page, re.S)
bodies = re.findall(r'<svg class="diagram (?:moment|shear)".*?</svg>', page, re.S)
curved = False
for kind, body in zip(charts, bodies):
    paths = {}
    for cls, d in re.findall(r'<path class="line (g\d+ \w+)" d="([^"]*)"', body):
        pts = [tuple(map(float, p.split(","))) for p in re.findall(r'[-\d.e+]+,[-\d.e+]+', d)]
        paths[cls] = pts
    for m in re.finditer(r'<circle class="point" cx="([-\d.e+]+)" cy="([-\d.e+]+)"[^>]*data-group="(\d+)" data-kind="(\w+)"', body):
        cx, cy, g = float(m.group(1)), float(m.group(2)), m.group(3)
        near = [y for cls, pts in paths.items() if cls.startswith("g" + g + " ")
                for (x, y) in pts if abs(x - cx) < 0.006]
        if not any(abs(y - cy) < 0.006 for y in near):
            fail(f"{kind}: a report value at x={cx} y={cy} off the diagrams of set {g}")
    if kind == "shear":
        for cls, pts in paths.items():
            xs = [x for x, _ in pts]
            if len(xs) < 2 or not any(xs[i] == xs[i + 1] for i in range(len(xs) - 1)):
                fail(f"shear {cls}: no step")
    else:
        for cls, pts in paths.items():
            for a, b, c in zip(pts, pts[1:], pts[2:]):
                cross = (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])
                if abs(cross) > 50:
                    curved = True
if len(sys.argv) > 3 and sys.argv[3] == "curved" and not curved:
    fail("the moment of a heavy footing is not curved between the rows")
sys.exit(1 if failures else 0)
PY

page_deck >page.deck  # analysed, abandoned and refused problems
for deck in page.deck "$EXAMPLES/pier3.deck" "$TESTS"/golden/walk_*.deck \
            "$TESTS"/decks/robust_columns_out_of_order.deck; do
  name=$(basename "$deck")
  "$PILEFOOT" --force --html page.html --csv page.csv "$deck" /dev/null 2>/dev/null
  check "$name: the diagrams pass through the report's values and step" \
    python3 check_page.py page.html page.csv
done

# A heavy footing on two rows far apart: its own weight bends it visibly.
printf '*K47   1HEAVY\n1   40.   10.  8.0   0.   5.   0.   0. 0. 0. 2 0 0 1\n2 1   20.    0.\n' >heavy.deck
printf '3 2    2.   -3.    3.\n3 2   38.   -3.    3.\n4  1.E4     0.     0.    0.    0.\n7     0.     0.     0.    0.    0.\n' >>heavy.deck
"$PILEFOOT" --html heavy.html --csv heavy.csv heavy.deck heavy.report
check "a heavy footing: its moment curved between the rows" \
  python3 check_page.py heavy.html heavy.csv curved
finish
