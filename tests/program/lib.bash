# Helpers for the whole-program scripts: each script is run as
#   bash SCRIPT PILEFOOT TESTS_DIR
# in a fresh temporary folder, and fails if any check fails.
set -u
PILEFOOT=$1
TESTS=$2
EXAMPLES=$(cd "$TESTS/../examples" && pwd)
export SOURCE_DATE_EPOCH=1700000000 TZ=UTC
failures=0
checks=0
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
cd "$WORK"

# check NAME CONDITION...: runs the condition, counts a failure if it fails.
check() {
  local name=$1
  shift
  checks=$((checks + 1))
  if ! "$@"; then
    echo "FAILED: $name"
    failures=$((failures + 1))
  fi
}

# same FILE TEXT: the file holds exactly TEXT (printf escapes allowed).
same() { cmp -s "$1" <(printf "$2"); }

# run_dialogue INPUT: pilefoot with INPUT on standard input; sets status.
run_dialogue() {
  printf "$1" | "$PILEFOOT" >out 2>err
  status=$?
}

# A small deck of one analysed problem.
write_deck() {
  cp "$TESTS/golden/walk_worked_case.deck" "${1:-deck}"
}

# The page's test deck: a title holding markup, an abandoned problem, a
# refused one, the example.
page_deck() {
  printf '*K47   1<script>alert("x")</script> & '"'"'q'"'"' <b>bold</b>\n'
  tail -n +2 "$TESTS/golden/walk_worked_case.deck"
  printf '*K47   2ABANDONED\n1   10.    2.  0.5   0.   1.   0. 140. 0. 0. 2 0 0 1\n5\n'
  printf '*K47   3REFUSED\n1   10.    2.  0.5   0.   1.   0. 140. 0. 0. 1 0 0 0\n2 5\n'
  cat "$EXAMPLES/pier3.deck"
}

finish() {
  echo "$((checks - failures)) passed, $failures failed"
  [ "$failures" -eq 0 ]
}
