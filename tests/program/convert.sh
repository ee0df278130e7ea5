# pilefoot convert: on every test deck whose problems are all complete, and
# on random decks, the deck, its problem file and the deck converted back
# give the same report and CSV, byte for byte, and the page but for the
# input's name; converting the converted files again changes nothing.
source "$(dirname "$0")/lib.bash"
no_echo() { perl -0pe 's/<section class="input">.*?<\/section>//gs'; }
RANDOM_DECK=${3:?the random deck generator}

# round_trip NAME DECK [RULES]: false when DECK does not convert.
round_trip() {
  local name=$1 deck=$2
  cp "$deck" in.deck
  "$PILEFOOT" convert in.deck one.toml 2>convert.err || { rm -f one.toml; return 1; }
  "$PILEFOOT" convert one.toml two.deck 2>>convert.err
  check "$name: the problem file converts back" [ $? -eq 0 ]
  for f in in.deck one.toml two.deck; do
    "$PILEFOOT" --force --jobs 1 --csv "$f.csv" --html "$f.html" "$f" "$f.report" 2>"$f.err"
    echo $? >"$f.status"
  done
  # Piles on one line: the problem file analyses them as a line, where the
  # deck divides by zero; convert says so, and the file's report has numbers.
  local files="one.toml two.deck"
  if grep -q 'its problem file is analysed as a line' convert.err; then
    files=two.deck
    check "$name: one.toml, a line of piles, prints no NaN" bash -c '! grep -q NaN one.toml.report'
  fi
  for f in $files; do
    check "$name: $f gives the deck's report" cmp -s in.deck.report "$f.report"
    check "$name: $f gives the deck's CSV" cmp -s in.deck.csv "$f.csv"
    check "$name: $f gives the deck's status" cmp -s in.deck.status "$f.status"
    # But for the input's echo: a deck's live-load sets are read as the run
    # reaches them, and so are not echoed, where a problem file's are.
    check "$name: $f gives the deck's page" \
      cmp -s <(sed 's/in\.deck//g' in.deck.html | no_echo) <(sed "s/$f//g" "$f.html" | no_echo)
  done
  "$PILEFOOT" convert two.deck three.toml && "$PILEFOOT" convert three.toml four.deck
  check "$name: converting again changes nothing" cmp -s two.deck four.deck
  check "$name: converting again changes nothing (problem file)" \
    cmp -s <(grep -v '# deck line' three.toml) <(grep -v '# deck line' one.toml)
  rm -f one.toml* two.deck* three.toml four.deck in.deck*
  return 0
}

converted=0
for deck in "$TESTS"/golden/*.deck "$TESTS"/decks/*.deck "$EXAMPLES"/pier3.deck; do
  round_trip "$(basename "$deck")" "$deck" && converted=$((converted + 1))
done

check "most test decks convert ($converted)" [ "$converted" -ge 40 ]

random=0
for seed in $(seq 1 40); do
  "$RANDOM_DECK" "$seed" 1 >random.deck
  round_trip "random deck $seed" random.deck && random=$((random + 1))
done
echo "random decks converted: $random"
check "random decks convert ($random)" [ "$random" -ge 5 ]

# The example problem file gives the example deck's report.
"$PILEFOOT" "$EXAMPLES/pier3.deck" deck.report && "$PILEFOOT" "$EXAMPLES/pier3.toml" toml.report
check "examples/pier3.toml gives the report of examples/pier3.deck" cmp -s deck.report toml.report

# A problem that a run abandons or refuses does not convert, and nothing is written.
printf '*K47   1ONE\n1   10.    2.  0.5   0.   1.   0. 140. 0. 0. 1 0 0 0\n2 1    5.    0.\n5\n' >bad.deck
"$PILEFOOT" convert bad.deck bad.toml 2>err
check "an abandoned problem: status 65" [ $? -eq 65 ]
check "an abandoned problem: its line named" grep -q '^bad.deck:1:1: error: problem 1 (line 1) is abandoned' err
check "an abandoned problem: nothing written" [ ! -e bad.toml ]

# A value no field can carry is named with its problem and key.
cat >wide.toml <<'TOML'
[[problem]]
number = "7"
[problem.footing]
length = 123.4567
width = 2.0
thickness = 0.5
[[problem.column]]
x = 5.0
[[problem.row]]
x = 2.0
piles = [-0.5, 0.5]
TOML
"$PILEFOOT" convert wide.toml wide.deck 2>err
check "a value too wide for its field: status 65" [ $? -eq 65 ]
check "a value too wide for its field: named at its key" \
  grep -q "^wide.toml:4:10: error: problem 7: 'length' in \[problem.footing\] = 123.4567 .* fits no deck field of 6 columns" err
check "a value too wide: nothing written" [ ! -e wide.deck ]

# A problem file with every key a deck cannot hold, in metres and
# kilonewtons: written anew as a problem file it keeps its units and every
# key (the same CSV); as a deck it is refused, key by key, unless told to
# leave them out and to round what no field carries.
cp "$TESTS/inputs/every_key.toml" every.toml
"$PILEFOOT" convert every.toml again.toml 2>err
check "problem file to problem file" [ $? -eq 0 ]
check "problem file to problem file: its own units" grep -q '^units = "m-kN"$' again.toml
check "problem file to problem file: not said to come from a deck" [ -z "$(grep -i 'from a deck' again.toml)" ]
"$PILEFOOT" --csv every.csv every.toml every.report && "$PILEFOOT" --csv again.csv again.toml again.report
check "problem file to problem file: the same CSV (every capacity, size and combination kept)" \
  cmp -s every.csv again.csv
check "problem file to problem file: the same report" \
  cmp -s <(tail -n +3 every.report) <(tail -n +3 again.report)
"$PILEFOOT" convert again.toml third.toml
check "problem file to problem file again: nothing changes" \
  cmp -s <(grep -v '^#' again.toml) <(grep -v '^#' third.toml)
"$PILEFOOT" convert every.toml every.deck 2>err
check "file-only keys to a deck: status 65" [ $? -eq 65 ] && [ ! -e every.deck ]
for key in "'effective_depth' in \[problem.footing\]" "'size' in \[\[problem.column\]\] 2" \
    "'compression' in \[\[problem.row\]\] 1" "'lateral' in \[problem.piles\]" \
    "\[\[problem.combination\]\] 1 (STRENGTH I)"; do
  check "file-only keys to a deck: $key named at its place" \
    grep -q "^every.toml:[0-9]*:[0-9]*: error: problem M1: $key cannot be held by a deck" err
done
check "a metric length no field carries: named" \
  grep -q "^every.toml:6:10: error: problem M1: 'length' in \[problem.footing\] = 29.52756 .*fits no deck field of 6 columns (--round writes the nearest)" err
"$PILEFOOT" convert --drop-file-only --round every.toml every.deck 2>err
check "--drop-file-only --round: written" [ $? -eq 0 ] && [ -s every.deck ]
check "--drop-file-only: every key left out listed" \
  [ "$(grep -c 'left out: a deck cannot hold it' err)" -eq 9 ]
check "--round: every change listed with its size" \
  grep -q "warning: problem M1: 'length' in \[problem.footing\] = 29.52756 (in feet and pounds) written as 29.528, a change of" err
"$PILEFOOT" every.deck rounded.report
check "--round: the deck runs" [ $? -eq 0 ]

# Counts below zero: none, as a run reads them, but for a column count that
# a surcharge's area depends on; a carriage return in a title is refused.
printf '*K47   1NEG\n1   10.    2.  0.5   0.   1.   0. 140. 0. 0. 2 0 0 1\n2-1    5.    0.\n3 2    2.   -1.    1.\n3-2    8.   -1.    1.\n7\n' >neg.deck
"$PILEFOOT" convert neg.deck neg.toml 2>err && "$PILEFOOT" neg.deck neg1.report && "$PILEFOOT" neg.toml neg2.report
check "negative counts: the problem the run analyses" cmp -s <(head -n 7 neg1.report) <(head -n 7 neg2.report)
check "negative counts: one row left, a line of piles" \
  grep -q '^neg.deck:1:1: warning: problem 1 (line 1) has its piles on the line x = 2: ' err
sed 's/^1   10.    2.  0.5   0.   1.   0. 140. 0. 0./1   10.    2.  0.5   0.   1.   0. 140. 2.1.2/' neg.deck >negsur.deck
"$PILEFOOT" convert negsur.deck negsur.toml 2>err
check "a negative column count under a surcharge: refused with its line" \
  grep -q '^negsur.deck:1:1: error: problem 1 (line 1) has NCOL = -1 (line 3)' err
printf '*K47   1A\rB\tC\n1   10.    2.  0.5   0.   1.   0. 140. 0. 0. 2 0 0 0\n2 1    5.    0.\n3 2    2.   -1.    1.\n3 2    8.   -1.    1.\n4    20.\n' >cr.deck
"$PILEFOOT" convert cr.deck cr.toml 2>err
check "a carriage return in a title: refused with its line" \
  grep -q '^cr.deck:1:1: error: problem 1 (line 1) has a carriage return in its number or title' err
tr '\r' 'X' <cr.deck >tab.deck
"$PILEFOOT" convert tab.deck tab.toml && "$PILEFOOT" tab.deck tab1.report && "$PILEFOOT" tab.toml tab2.report
check "a tab in a title: written so that it reads back" \
  grep -q '^title = "AXB\\tC"$' tab.toml && cmp -s tab1.report tab2.report

# An existing output is replaced only with --force; standard streams need --to.
cp "$EXAMPLES/pier3.deck" p.deck
"$PILEFOOT" convert p.deck p.toml && "$PILEFOOT" convert p.deck p.toml 2>err
check "an existing output is kept without --force" [ $? -eq 2 ]
"$PILEFOOT" convert --force p.deck p.toml
check "--force replaces it" [ $? -eq 0 ]
"$PILEFOOT" convert --to toml - - <p.deck >s.toml
check "convert from standard input to standard output" cmp -s p.toml s.toml
"$PILEFOOT" convert - - <p.deck 2>err
check "standard streams without --to: a usage error" [ $? -eq 2 ]
# Every spelling the deck's reader takes converts to a problem file and
# back to a deck that reads the same: a D exponent, an exponent without its
# letter, an exponent in a three-column field, a sign before the point.
line=$(printf '4%7s%7s%7s%6s%6s%7s%7s%7s%6s%6s' '412000.' '0.' '.15D+5' '-.1-9' '0.' \
  '455000.' '0.' '1.5+4' '1.E-3' '+.5E2')
awk -v l="$line" 'NR == 2 { print substr($0, 1, 38) "1E1" "1+2" substr($0, 45); next }
  NR == 9 { print l; next } { print }' "$EXAMPLES/pier3.deck" >spell.deck
"$PILEFOOT" spell.deck spell.report
check "the spellings read" [ $? -eq 0 ]
"$PILEFOOT" convert spell.deck spell.toml && "$PILEFOOT" convert spell.toml spell-back.deck
check "the spellings convert and back" [ $? -eq 0 ]
"$PILEFOOT" spell.toml spell-toml.report
"$PILEFOOT" spell-back.deck spell-back.report
check "the spellings: the problem file's report is the deck's" cmp -s spell.report spell-toml.report
check "the spellings: the deck converted back gives the same report" cmp -s spell.report spell-back.report
finish
