# The outputs of a run as one transaction: the report, the CSV and the page
# replace their old files all together or not at all; a file that cannot be
# replaced safely is refused before anything is written; a file too large
# for the process's limit is a refused write; two runs at once leave the set
# of one; a replaced file keeps its owner and group.
source "$(dirname "$0")/lib.bash"

cp "$EXAMPLES/pier3.deck" d.deck
for k in $(seq 40); do cat d.deck; done >big.deck

old() { for f in r.report c.csv p.html; do printf 'old %s\n' "$f" >"$1/$f"; done; }
# whole DIR: the three old files as they were and nothing else there.
whole() {
  for f in r.report c.csv p.html; do [ "$(cat "$1/$f")" = "old $f" ] || return 1; done
  [ "$(ls -A "$1" | wc -l)" -eq 3 ]
}

# A disk too small for the page: status 38, and the report and the CSV,
# which fitted, do not replace theirs either.
mounted=""
cleanup() { for m in $mounted; do umount "$m" 2>/dev/null; done; rm -rf "$WORK"; }
trap cleanup EXIT
small_disk() {  # small_disk DIR SIZE INODES: a tmpfs, or false where none can be made
  mkdir -p "$1"
  [ "$(id -u)" -eq 0 ] && mount -t tmpfs -o "size=$2,nr_inodes=$3" tmpfs "$1" 2>/dev/null || return 1
  mounted="$mounted $1"
}
if small_disk small 160k 100; then
  old small
  "$PILEFOOT" --force --csv small/c.csv --html small/p.html big.deck small/r.report 2>err
  check "a full disk: status 38 (got $?)" [ $? -eq 38 ]
  check "a full disk: every old file whole, no temporary left" whole small
  check "a full disk: the diagnostic" grep -q '^error during write, unit [678], file small/' err

  # No inode free for a temporary file: refused before anything is written.
  small_disk tight 1m 4 && {
    old tight
    "$PILEFOOT" --force --csv tight/c.csv --html tight/p.html d.deck tight/r.report 2>err
    check "no room for a temporary file: status 30 (got $?)" [ $? -eq 30 ]
    check "no room for a temporary file: every old file whole" whole tight
    check "no room for a temporary file: says why" grep -q 'cannot be replaced safely' err
  }
else
  echo "skipped: a small disk (a tmpfs needs root and a system that allows mounting)"
fi

# A folder the user may not write in: the old report is not opened at all.
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  command -v setpriv >/dev/null && as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
if [ "$(id -u)" -ne 0 ] || [ ${#as_user[@]} -gt 0 ]; then
  mkdir locked && old locked && chmod 755 . && chmod 555 locked && chmod 666 locked/*
  "${as_user[@]}" "$PILEFOOT" --force --csv locked/c.csv d.deck locked/r.report 2>err
  check "a folder without write permission: status 30 (got $?)" [ $? -eq 30 ]
  check "a folder without write permission: the old files whole" whole locked
  check "a folder without write permission: how to write elsewhere" \
    grep -q "write to a folder where you can create files, or to standard output ('-')" err
  chmod 755 locked
else
  echo "skipped: a folder without write permission (root without setpriv)"
fi

# The size limit of the process (SIGXFSZ): a refused write.
mkdir limit && old limit
(ulimit -f 64 && "$PILEFOOT" --force --csv limit/c.csv --html limit/p.html big.deck limit/r.report 2>err)
check "past the file size limit: status 38 (got $?)" [ $? -eq 38 ]
check "past the file size limit: every old file whole, no temporary left" whole limit

# convert writes through the same transaction: past the size limit the old
# file stays whole and a new one never appears, cut or not.
mkdir conv && printf 'old deck\n' >conv/old.deck
"$PILEFOOT" convert big.deck conv/big.toml
(ulimit -f 1 && "$PILEFOOT" convert --force conv/big.toml conv/old.deck 2>err)
check "convert past the size limit: status 38" [ $? -eq 38 ]
check "convert past the size limit: the old file whole" same conv/old.deck 'old deck\n'
(ulimit -f 1 && "$PILEFOOT" convert conv/big.toml conv/new.deck 2>err)
check "convert past the size limit: no new file" [ ! -e conv/new.deck ]
check "convert past the size limit: nothing left beside it" [ "$(ls -A conv)" = "$(printf 'big.toml\nold.deck')" ]

# A fatal stop after the report's first records: the three replaced, the
# report keeping what was written, the CSV and the page saying where it
# stopped.
mkdir stop && old stop
printf '*K47   1T\n1  12.O\n' >bad.deck
"$PILEFOOT" --force --csv stop/c.csv --html stop/p.html bad.deck stop/r.report 2>/dev/null
check "a fatal stop: status 64 (got $?)" [ $? -eq 64 ]
check "a fatal stop: the report replaced" grep -q 'PROB. NO.    1' stop/r.report
check "a fatal stop: the CSV replaced, its last row the stop" grep -q '^,,run,,,,,stopped,64' stop/c.csv
check "a fatal stop: the page replaced" grep -q 'class="stopped"' stop/p.html

# Owner and group kept where the process may set them.
if [ "$(id -u)" -eq 0 ]; then
  old .
  chown 65534:65534 r.report c.csv
  "$PILEFOOT" --force --csv c.csv d.deck r.report
  check "a replaced file keeps its owner and group" \
    [ "$(stat -c %u:%g r.report c.csv | sort -u)" = "65534:65534" ]
  check "a replaced file holds the new report" cmp -s r.report "$EXAMPLES/pier3.report"
fi

# Two runs on the same files: the report and the CSV always of one run.
sed 's/^\*K47 101/*K47 202/' big.deck >b.deck
mixed=0
for k in $(seq 15); do
  "$PILEFOOT" --force --jobs 1 --csv two.csv d.deck two.report &
  "$PILEFOOT" --force --jobs 1 --csv two.csv b.deck two.report
  wait
  r=$(grep -c 'PROB. NO.  202' two.report) c=$(grep -c '^1,202,' two.csv)
  { [ "$r" -eq 0 ] && [ "$c" -eq 0 ]; } || { [ "$r" -gt 0 ] && [ "$c" -gt 0 ]; } || mixed=$((mixed + 1))
done
check "two runs at once: never a report of one beside a CSV of the other ($mixed mixed)" [ $mixed -eq 0 ]
finish
