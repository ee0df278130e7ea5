# The commit of a run's outputs against what goes wrong while it runs: a
# rename the system refuses, a kill at each of its steps, every signal that
# ends a run, two runs creating the same files, names of 248 to 255 bytes,
# a run that gives up beside another run's file.  The faults come from a
# shim preloaded into the program (fault_shim.c, built here); each case runs
# with unnamed new files (O_TMPFILE) and with the hidden names a file system
# without them gets.
source "$(dirname "$0")/lib.bash"

command -v cc >/dev/null || { echo "skipped: no C compiler to build the fault shim"; exit 77; }
cc -shared -fPIC -o shim.so "$TESTS/program/fault_shim.c" -ldl ||
  { echo "skipped: the fault shim does not build"; exit 77; }
SHIM=$PWD/shim.so
# A sanitized program wants its runtime first; the shim only passes calls on.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0
# shimmed MODE ENV... -- ARGS: pilefoot with the shim, MODE "named" for a
# file system without unnamed files.  Started in the background (&), its
# pid is the program's.
shimmed() {
  local mode=$1 env=()
  shift
  while [ "$1" != -- ]; do env+=("$1"); shift; done
  shift
  [ "$mode" = named ] && env+=(PILEFOOT_SHIM_NO_TMPFILE=1)
  if [[ $BASH_SUBSHELL -gt 0 ]]; then
    exec env LD_PRELOAD="$SHIM" "${env[@]}" "$PILEFOOT" "$@"
  fi
  env LD_PRELOAD="$SHIM" "${env[@]}" "$PILEFOOT" "$@"
}

cp "$EXAMPLES/pier3.deck" d.deck
sed 's/^\*K47 101/*K47 202/' d.deck >b.deck
mkdir new b
"$PILEFOOT" --csv new/c.csv --html new/p.html d.deck new/r.report
"$PILEFOOT" --csv b/c.csv --html b/p.html b.deck b/r.report
# B's outputs as the race below writes them, from a deck of that name.
mkdir b-race && cp b.deck race.fifo
"$PILEFOOT" --csv b-race/c.csv --html b-race/p.html race.fifo b-race/r.report && rm race.fifo
old() { for f in "$@"; do printf 'old %s\n' "${f##*/}" >"$f"; done; }
is_old() { [ "$(cat "$1")" = "old ${1##*/}" ]; }
is_new() { cmp -s "$1" "new/${1##*/}"; }
# reading PID: the run is bound and waits for its deck (a FIFO).
reading() {
  local t
  for t in $(seq 500); do
    grep -qs pipe_read /proc/$1/task/*/wchan && return 0
    grep -qs '^0 ' /proc/$1/task/*/syscall && return 0
    sleep 0.02
  done
  return 1
}
# only DIR NAME...: DIR holds these names and nothing else, hidden or not.
only() {
  local dir=$1
  shift
  [ "$(cd "$dir" && ls -A | sort | tr '\n' ' ')" = "$([ $# -eq 0 ] || printf '%s\n' "$@" | sort | tr '\n' ' ')" ]
}

# A rename refused: every old file back, the refusal naming the output's
# own unit.
for mode in unnamed named; do
  for row in "1 6 r.report" "2 7 c.csv" "3 8 p.html"; do
    read -r k unit name <<<"$row"
    dir=refused-$mode-$k
    mkdir $dir && old $dir/r.report $dir/c.csv $dir/p.html
    shimmed $mode PILEFOOT_SHIM_REFUSE_RENAME=$k -- --force --csv $dir/c.csv --html $dir/p.html \
      d.deck $dir/r.report 2>err
    status=$?
    what="rename $k refused ($mode)"
    check "$what: status 38 (got $status)" [ $status -eq 38 ]
    check "$what: every old file back" bash -c "$(declare -f is_old); is_old $dir/r.report &&
      is_old $dir/c.csv && is_old $dir/p.html"
    check "$what: nothing else left" only $dir r.report c.csv p.html
    check "$what: names unit $unit" [ "$(head -n 1 err)" = "error during write, unit $unit, file $dir/$name" ]
  done
done

# A kill before each step of the commit, until a run gets through: the old
# report and page with no CSV, or the new three, and no other file, once
# --recover (odd steps) or the next run (even steps, a deck that writes
# nothing) has been.  The CSV is created in a folder of its own.
for mode in unnamed named; do
  mixed=0 left=0 killed=0
  for k in $(seq 200); do
    rm -rf kill && mkdir -p kill/sub && old kill/r.report kill/p.html
    { shimmed $mode PILEFOOT_SHIM_KILL_AT=$k -- --force --csv kill/sub/c.csv --html kill/p.html \
      d.deck kill/r.report; } 2>/dev/null
    status=$?
    [ $status -eq 0 ] && break
    [ $status -eq 137 ] || { echo "step $k: status $status"; mixed=$((mixed + 1)); }
    killed=$((killed + 1))
    if [ $((k % 2)) -eq 1 ]; then
      "$PILEFOOT" --recover kill/r.report kill/sub/c.csv kill/p.html >/dev/null ||
        { echo "step $k: --recover failed"; mixed=$((mixed + 1)); }
      if is_old kill/r.report && is_old kill/p.html && [ ! -e kill/sub/c.csv ]; then :
      elif is_new kill/r.report && is_new kill/p.html && is_new kill/sub/c.csv; then :
      else echo "step $k ($mode): mixed"; mixed=$((mixed + 1)); fi
    else
      "$PILEFOOT" --force --csv kill/sub/c.csv --html kill/p.html /dev/null kill/r.report
      { is_old kill/r.report && is_old kill/p.html; } ||
        { is_new kill/r.report && is_new kill/p.html; } ||
        { echo "step $k ($mode): mixed"; mixed=$((mixed + 1)); }
    fi
    only kill r.report p.html sub && { [ ! -e kill/sub/c.csv ] && only kill/sub || only kill/sub c.csv; } ||
      { echo "step $k ($mode): left $(cd kill && ls -AR | tr '\n' ' ')"; left=$((left + 1)); }
  done
  check "a kill at each step ($mode): the run gets through after $killed kills" [ $status -eq 0 ]
  check "a kill at each step ($mode): never a mixed set ($mixed)" [ $mixed -eq 0 ]
  check "a kill at each step ($mode): nothing left behind ($left)" [ $left -eq 0 ]
done

# Every signal that ends a run, while it reads its deck: the old report
# whole, no new CSV, nothing left behind (after a kill, once --recover has
# been).  With job control a background run keeps SIGINT and SIGQUIT.
set -m
ignored=$(sed -n 's/^SigIgn:\t//p' /proc/$$/status)
for mode in unnamed named; do
  for sig in HUP INT QUIT USR1 USR2 PIPE ALRM TERM STKFLT XCPU VTALRM PROF IO PWR RTMIN+1 KILL; do
    n=$(kill -l $sig)
    if [ $(((0x$ignored >> (n - 1)) & 1)) -eq 1 ]; then
      echo "skipped: SIG$sig, which the tests were started with ignored"
      continue
    fi
    rm -rf s && mkdir s && old s/r.report && mkfifo s.fifo
    shimmed $mode -- --force --csv s/c.csv s.fifo s/r.report 2>/dev/null &
    pid=$!
    exec 3>s.fifo
    reading $pid
    kill -$sig $pid
    { wait $pid; } 2>/dev/null
    status=$?
    exec 3>&-
    rm -f s.fifo
    check "SIG$sig ($mode): ended by the signal (status $status)" [ $status -eq $((128 + n)) ]
    [ $sig = KILL ] && "$PILEFOOT" --recover s/r.report s/c.csv >/dev/null
    check "SIG$sig ($mode): the old report whole, nothing else" bash -c "$(declare -f is_old only); is_old s/r.report && only s r.report"
  done
done
set +m

# Another run's hidden files are its own while it lives: a run on the same
# files leaves them, and the first run still commits its own.
mkdir live && old live/r.report && mkfifo live.fifo
shimmed named -- --force live.fifo live/r.report &
pid=$!
exec 3>live.fifo
# Its first line tells the input's form; the run opens its files, then
# waits for the rest.
head -n 1 d.deck >&3
reading $pid
"$PILEFOOT" --force b.deck live/r.report
check "a live run's hidden file: another run leaves it" [ "$(ls -A live | grep -c '\.new$')" -eq 1 ]
tail -n +2 d.deck >&3
exec 3>&-
wait $pid
check "a live run's hidden file: the run still commits (status $?)" is_new live/r.report
check "a live run's hidden file: nothing left" only live r.report

# Two runs creating the same missing files.  B looks at them, then A makes
# them, then B opens them (A's deck pauses B); or B opens them, then A
# commits, then B does (B's deck is a FIFO).  Without --force B refuses and
# says why, A's files whole; with --force B's set takes their place.
for mode in unnamed named; do
  while IFS='|' read -r name force order b_status b_line set; do
    rm -rf race go paused && mkdir race
    if [ "$order" = looked ]; then
      shimmed $mode PILEFOOT_SHIM_PAUSE=b.deck PILEFOOT_SHIM_PAUSED=paused PILEFOOT_SHIM_GO=go -- \
        $force --csv race/c.csv --html race/p.html b.deck race/r.report 2>err &
      pid=$!
      for t in $(seq 500); do [ -e paused ] && break; sleep 0.02; done
    else
      mkfifo race.fifo
      shimmed $mode -- $force --csv race/c.csv --html race/p.html race.fifo race/r.report 2>err &
      pid=$!
      exec 3>race.fifo
      head -n 1 b.deck >&3  # the form told, B opens its files
      reading $pid
    fi
    "$PILEFOOT" $force --csv race/c.csv --html race/p.html d.deck race/r.report 2>/dev/null
    a_status=$?
    touch go
    [ "$order" = opened ] && { tail -n +2 b.deck >&3; exec 3>&-; rm -f race.fifo; }
    wait $pid
    status=$?
    what="two runs creating the files, $name ($mode)"
    check "$what: A's status 0 (got $a_status)" [ $a_status -eq 0 ]
    check "$what: B's status $b_status (got $status)" [ $status -eq "$b_status" ]
    check "$what: B says why" [ "$(sed -n 2p err)" = "$b_line" ]
    check "$what: the set of $set, whole" bash -c "cmp -s race/r.report $set/r.report && cmp -s race/c.csv $set/c.csv && cmp -s race/p.html $set/p.html"
    check "$what: nothing else" only race r.report c.csv p.html
  done <<'TABLE'
B looked first||looked|30|  another program created it after this run began; use --force to replace it|new
B opened first||opened|30|  another program created it while this run was writing it; use --force to replace it|new
B opened first, --force|--force|opened|0||b-race
TABLE
done

# Names of 248 to 255 bytes: created, then replaced, nothing left beside.
for mode in unnamed named; do
  for length in 248 255; do
    rm -rf long && mkdir long
    name=long/$(head -c $length /dev/zero | tr '\0' n)
    shimmed $mode -- d.deck "$name"
    check "a name of $length bytes ($mode): created (status $?)" cmp -s "$name" new/r.report
    shimmed $mode -- --force b.deck "$name"
    check "a name of $length bytes ($mode): replaced (status $?)" cmp -s "$name" b/r.report
    check "a name of $length bytes ($mode): nothing beside it" only long "${name#long/}"
  done
done

# A run that gives up (its page cannot be made) while another run puts a
# CSV where it was to make one: the other run's CSV stays.
for mode in unnamed named; do
  rm -rf give go paused && mkdir give
  shimmed $mode PILEFOOT_SHIM_PAUSE=nofolder PILEFOOT_SHIM_PAUSED=paused PILEFOOT_SHIM_GO=go -- \
    --force --csv give/c.csv --html give/nofolder/p.html d.deck give/r.report 2>err &
  pid=$!
  for t in $(seq 500); do [ -e paused ] && break; sleep 0.02; done
  "$PILEFOOT" --force --csv give/c.csv b.deck give/other.report
  touch go
  wait $pid
  check "a run that gives up ($mode): status 30 (got $?)" [ $? -eq 30 ]
  check "a run that gives up ($mode): the other run's CSV stays" cmp -s give/c.csv b/c.csv
  check "a run that gives up ($mode): nothing of its own left" only give c.csv other.report
done

finish
