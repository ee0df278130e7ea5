# Several threads give the bytes of one: the report, the CSV, the page, the
# JSON, the diagnostics and the status, on every test deck and on decks made to break
# the split into problems (cards that run into the next problem card, a fatal
# error in the middle, a line too long to split at, the deck on a pipe).
source "$(dirname "$0")/lib.bash"
RANDOM_DECK=${3:?the random deck generator}

# same_run NAME DECK: --jobs 1 against --jobs 2 and 3.
same_run() {
  local name=$1 deck=$2 j
  rm -f one.* many.*
  "$PILEFOOT" --jobs 1 --csv one.csv --html one.html --json one.json "$deck" one.report \
    >/dev/null 2>one.err
  local want=$?
  for j in 2 3; do
    rm -f many.*
    "$PILEFOOT" --jobs $j --csv many.csv --html many.html --json many.json "$deck" \
      many.report >/dev/null 2>many.err
    local got=$?
    local ok=1
    [ "$got" -eq "$want" ] || ok=0
    for f in report csv html json err; do cmp -s one.$f many.$f || ok=0; done
    check "$name, $j threads: the bytes of one thread" [ $ok -eq 1 ]
  done
}

for deck in "$TESTS"/golden/*.deck "$TESTS"/decks/*.deck "$TESTS"/legacy/*.deck \
            "$EXAMPLES"/pier3.deck; do
  same_run "$(basename "$deck")" "$deck"
done

one="$TESTS/golden/walk_worked_case.deck"
ex="$EXAMPLES/pier3.deck"
# examples N: the example deck N times.  A thread takes some 24 kB of whole
# problems at a time, ten examples or so: each case below falls inside such
# a part, with problems before it in the same part and parts before and after.
examples() { for k in $(seq 1 "$1"); do cat "$ex"; done; }
# Live-load sets running into a problem card that reads as a card 7 (no deck
# code, so no conversion error): it is consumed, the problems after it are
# counted one fewer than their "*" lines, and the deck ends inside the last,
# whose message names its place in the deck.
{ examples 15; head -n 7 "$one" | sed 's/ 0 0 1$/ 0 0 2/'; printf '*      1\n'; examples 15
  cat "$one"; head -n 4 "$one"; } >spill.deck
same_run "cards that run into the next problem card" spill.deck
# A fatal error in the middle of many problems.
{ examples 15; printf '*K47   9BAD\n1  12.O\n'; examples 15; } >fatal.deck
same_run "a conversion error in the middle" fatal.deck
# The deck ends inside the last problem.
{ examples 15; head -n 4 "$one"; } >eof.deck
same_run "the deck ends inside a problem" eof.deck
# A line too long to split at, in the middle.
{ examples 15; printf '*K47   1LONG '; head -c 600000 /dev/zero | tr '\0' 'X'; printf '\n'
  tail -n +2 "$one"; examples 15; } >long.deck
same_run "a line of 600 kB" long.deck
# Random decks of every shape, hostile values among them, one after another.
for seed in 1 2 3 4 5 6; do "$RANDOM_DECK" "$seed" 40; done >random.deck
same_run "random decks" random.deck
# Many problems, the deck on a pipe.
for k in $(seq 1 300); do cat "$ex"; done >many.deck
"$PILEFOOT" --jobs 1 many.deck >one.out
cat many.deck | "$PILEFOOT" --jobs 2 - - >two.out
check "300 problems on a pipe, 2 threads" cmp -s one.out two.out
# Lines without a final line end, CR line ends.
{ examples 15; printf '*K47   2CR\r\n'; tail -n +2 "$one" | sed 's/$/\r/'; printf '*K47   3 LAST'; } >cr.deck
same_run "CR line ends, no final line end" cr.deck

# Memory bounded whatever the deck: a deck of problem cards only, and many
# small problems, on 4 threads with the CSV and the page, within a fixed
# amount per thread of one thread's peak.
yes '*' | head -n 400000 >stars.deck
for k in $(seq 2000); do cat "$one"; done >small.deck
if [ -x /usr/bin/time ]; then
  peak() { /usr/bin/time -f %M -o peak "$PILEFOOT" --force --jobs "$1" --csv o.csv --html o.html "$2" o.report 2>/dev/null; cat peak; }
  for deck in stars small; do
    p1=$(peak 1 $deck.deck) p4=$(peak 4 $deck.deck)
    check "$deck: peak memory on 4 threads ($p4 kB) within 4 x 16 MB of one thread's ($p1 kB)" \
      [ "$p4" -le $((p1 + 4 * 16384)) ]
  done
else
  echo "skipped: peak memory (no /usr/bin/time; tools/install-test-tools installs it)"
fi
# Under a limit of address space (each thread's malloc arena reserves 64 MB
# of it and its stack 8 MB; AddressSanitizer reserves terabytes: no limit
# under it).
if ! grep -q __asan_init "$PILEFOOT"; then
  (ulimit -v 1200000; "$PILEFOOT" --force --jobs 8 --csv o.csv --html o.html stars.deck o.report)
  check "400,000 problem cards on 8 threads under a 1.2 GB limit (status $?)" [ $? -eq 0 ]
  (ulimit -v 1200000; "$PILEFOOT" --force --jobs 8 --csv o.csv --html o.html small.deck o.report)
  check "2,000 problems on 8 threads under a 1.2 GB limit (status $?)" [ $? -eq 0 ]
fi
finish
