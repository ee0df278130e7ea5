# pilefoot convert: on every test deck whose problems are all complete, and
# on random decks, the deck, its problem file and the deck converted back
# give the same report and CSV, byte for byte, and the page but for the
# input's name; converting the converted files again changes nothing.
source "$(dirname "$0")/lib.bash"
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
  for f in one.toml two.deck; do
    check "$name: $f gives the deck's report" cmp -s in.deck.report "$f.report"
    check "$name: $f gives the deck's CSV" cmp -s in.deck.csv "$f.csv"
    check "$name: $f gives the deck's status" cmp -s in.deck.status "$f.status"
    check "$name: $f gives the deck's page" \
      cmp -s <(sed 's/in\.deck//g' in.deck.html) <(sed "s/$f//g" "$f.html")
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
finish
