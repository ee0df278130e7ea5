# File safety: how the deck, the report and the CSV are bound to files.  Each
# case runs one command in a folder of known files and checks the exit
# status, the first line of standard error, and the bytes of every file
# afterwards: those the case names as written must hold what it says, every
# other file must be as it was, and no file may appear that it does not name.
source "$(dirname "$0")/lib.bash"

cp "$EXAMPLES/pier3.deck" d.deck
expected_report="$EXAMPLES/pier3.report"
expected_csv="$EXAMPLES/pier3.csv"
printf 'old report\n' >old.report
printf 'old csv\n' >old.csv
ln -s d.deck link.deck
ln d.deck hard.deck
ln -s nowhere dangling
mkdir folder
# The expected contents, named in the table.
ln -s "$expected_report" EXPECTED_REPORT
ln -s "$expected_csv" EXPECTED_CSV

# snapshot: name and checksum of every file (links as links).
snapshot() { find . -maxdepth 1 ! -name . ! -name 'stderr.txt' -printf '%f %y %l ' -exec sh -c 'test -f "$1" && cksum <"$1" || echo -' _ {} \; | sort; }

# case NAME STATUS STDERR WRITTEN -- COMMAND: WRITTEN is "file=expected-file
# ..." (or "-"); COMMAND runs in bash with $PILEFOOT set.
case_() {
  local name=$1 status=$2 stderr=$3 written=$4
  shift 5
  local before after got
  before=$(snapshot)
  bash -c "$*" >/dev/null 2>stderr.txt
  got=$?
  check "$name: status $status (got $got)" [ "$got" -eq "$status" ]
  check "$name: stderr '$stderr'" [ "$(head -n 1 stderr.txt)" = "$stderr" ]
  local kept=$before
  if [ "$written" != - ]; then
    for pair in $written; do
      local file=${pair%%=*} want=${pair#*=}
      check "$name: $file holds $want" cmp -s "$file" "$want"
      kept=$(grep -v "^$file " <<<"$kept")
    done
  fi
  after=$(snapshot)
  for pair in ${written/#-/}; do after=$(grep -v "^${pair%%=*} " <<<"$after"); done
  check "$name: every other file as it was" [ "$after" = "$kept" ]
  [ "$after" = "$kept" ] || diff <(echo "$kept") <(echo "$after")
  for pair in ${written/#-/}; do rm -f "${pair%%=*}"; done
  printf 'old report\n' >old.report
  printf 'old csv\n' >old.csv
}
export PILEFOOT
full_ok=0; [ -w /dev/full ] && full_ok=1

while IFS='|' read -r name status stderr written command; do
  [ -z "$name" ] && continue
  case_ "$name" "$status" "$stderr" "$written" -- "$command"
done <<'TABLE'
the deck's own name through ./|30|open failure, unit 6, file ./d.deck|-|"$PILEFOOT" --force d.deck ./d.deck
the deck through a symbolic link|30|open failure, unit 6, file link.deck|-|"$PILEFOOT" --force d.deck link.deck
the deck through a hard link|30|open failure, unit 6, file hard.deck|-|"$PILEFOOT" --force d.deck hard.deck
the deck on standard input as the report|30|open failure, unit 6, file d.deck|-|"$PILEFOOT" --force - d.deck <d.deck
the deck on standard input as the CSV|30|open failure, unit 7, file d.deck|-|"$PILEFOOT" --force --csv d.deck - r.report <d.deck
the deck on standard input through /proc|30|open failure, unit 6, file /proc/self/fd/0|-|"$PILEFOOT" --force - /proc/self/fd/0 <d.deck
the deck as standard output|30|open failure, unit 6, file stdout|-|"$PILEFOOT" - <d.deck >>d.deck
the report and the CSV one new file|30|open failure, unit 7, file out|-|"$PILEFOOT" --csv out d.deck out
the report and the CSV one old file|30|open failure, unit 7, file old.report|-|"$PILEFOOT" --force --csv old.report d.deck old.report
the CSV as standard output's file|30|open failure, unit 7, file /dev/stdout|-|"$PILEFOOT" --force --csv /dev/stdout d.deck >>old.report
an existing report without --force|2|pilefoot: 'old.report' exists; use --force to replace it (try 'pilefoot --help')|-|"$PILEFOOT" d.deck old.report
an existing CSV without --force|2|pilefoot: 'old.csv' exists; use --force to replace it (try 'pilefoot --help')|-|"$PILEFOOT" --csv old.csv d.deck r.report
a dangling link as the report|2|pilefoot: 'dangling' exists; use --force to replace it (try 'pilefoot --help')|-|"$PILEFOOT" d.deck dangling
a dangling link as the CSV|2|pilefoot: 'dangling' exists; use --force to replace it (try 'pilefoot --help')|-|"$PILEFOOT" --csv dangling d.deck r.report
a dangling link with --force|30|open failure, unit 7, file dangling|-|"$PILEFOOT" --force --csv dangling d.deck r.report
a folder as the report|30|open failure, unit 6, file folder|-|"$PILEFOOT" --force d.deck folder
a CSV that cannot be opened leaves no report|30|open failure, unit 7, file folder/none/c.csv|-|"$PILEFOOT" --csv folder/none/c.csv d.deck r.report
both replaced with --force|0||old.report=EXPECTED_REPORT old.csv=EXPECTED_CSV|"$PILEFOOT" --force --csv old.csv d.deck old.report
a deck that writes no record keeps both|0||-|"$PILEFOOT" --force --csv old.csv /dev/null old.report
a new report and CSV|0||r.report=EXPECTED_REPORT c.csv=EXPECTED_CSV|"$PILEFOOT" --csv c.csv d.deck r.report
the report written into a FIFO|0||-|mkfifo f && { cat f >got.report & } && "$PILEFOOT" d.deck f && wait && cmp -s got.report EXPECTED_REPORT && rm f got.report
TABLE

# A full disk: the old report stays whole.
if [ "$full_ok" = 1 ]; then
  case_ "a full disk as the report" 38 "error during write, unit 6, file /dev/full" - -- \
    '"$PILEFOOT" d.deck /dev/full'
  case_ "--help to a full disk" 38 "error during write, unit 1, file stdout" - -- \
    '"$PILEFOOT" --help >/dev/full'
  case_ "--version to a full disk" 38 "error during write, unit 1, file stdout" - -- \
    '"$PILEFOOT" --version >/dev/full'
fi

# Closed standard descriptors: the report never takes their place, so that
# neither the CSV nor a diagnostic lands in it.
"$PILEFOOT" --csv - d.deck closed.report >&- 2>/dev/null
check "standard output closed: status 0" [ $? -eq 0 ]
check "standard output closed: the report alone in the report" cmp -s closed.report EXPECTED_REPORT
printf '*K47   1T\n1  12.O\n' >bad.deck
"$PILEFOOT" bad.deck bad.report 2>&-
check "standard error closed: status 64" [ $? -eq 64 ]
check "standard error closed: no diagnostic in the report" [ "$(grep -c 'conversion' bad.report)" -eq 0 ]
rm -f closed.report bad.deck bad.report

# A reader that goes away ends the run; it does not hang.
for k in 1 2 3 4 5 6 7 8; do cat d.deck; done >big.deck
timeout 20 bash -c '"$PILEFOOT" --force big.deck /dev/stdout | head -c 100 >/dev/null'
check "a pipe closed early ends the run (status $?)" [ $? -ne 124 ]

# The dialogue keeps what it uses of a line: an endless line does not grow.
# (AddressSanitizer reserves terabytes of address space: no limit under it.)
limit=300000
grep -q __asan_init "$PILEFOOT" && limit=unlimited
( ulimit -v $limit; { head -c 50000000 /dev/zero; printf '\nnone\n'; } | "$PILEFOOT" >/dev/null 2>err )
check "a 50 MB name line: no memory error (status $?)" same err 'file not found, unit 5, file \0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\n'

# An interrupted replacement leaves the old report whole and no file behind:
# the run is stopped while it waits for the rest of its deck.  With job
# control on, a background run takes Ctrl-C (SIGINT) as a terminal would.
set -m
for sig in INT TERM; do
  cp old.report keep.report
  mkfifo deck.fifo
  before=$(ls -a | sort)
  "$PILEFOOT" --force deck.fifo old.report &
  pid=$!
  exec 3>deck.fifo
  cat d.deck >&3
  sleep 0.5
  kill -$sig $pid
  wait $pid
  status=$?
  exec 3>&-
  check "SIG$sig: killed by the signal (status $status)" [ $status -eq $((128 + $(kill -l $sig))) ]
  check "SIG$sig: the old report whole" cmp -s old.report keep.report
  check "SIG$sig: no file left behind" [ "$(ls -a | sort)" = "$before" ]
  rm -f deck.fifo keep.report
done
set +m

# Two runs replacing one report at once: the report is one run's, whole.
"$PILEFOOT" --force big.deck old.report & p1=$!
"$PILEFOOT" --force d.deck old.report & p2=$!
wait $p1; wait $p2
for k in 1 2 3 4 5 6 7 8; do cat EXPECTED_REPORT; done >big.expected
check "two runs at once: one run's report whole" \
  bash -c 'cmp -s old.report EXPECTED_REPORT || cmp -s old.report <("$PILEFOOT" big.deck)'

finish
