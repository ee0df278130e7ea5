# The input's form told by what it holds: a problem file piped in, or named
# as a deck would be, is read as a problem file, and a deck named .toml as a
# deck, each saying so where the name says the other; .TOML is a problem
# file's name too; --format still decides.
source "$(dirname "$0")/lib.bash"
"$PILEFOOT" "$EXAMPLES/pier3.deck" expected.report

# run_as NAME INPUT [OPTIONS...]: pilefoot on INPUT copied to NAME ("-":
# piped in); sets status, report and err.
run_as() {
  local name=$1 input=$2
  shift 2
  if [ "$name" = - ]; then
    "$PILEFOOT" "$@" - - <"$input" >report 2>err
    status=$?
    cat "$input" | "$PILEFOOT" "$@" - - >piped.report 2>piped.err
    cmp -s report piped.report || { echo "a pipe and a file differ"; status=99; }
  else
    cp "$input" "$name"
    "$PILEFOOT" "$@" "$name" - >report 2>err
    status=$?
  fi
}

while IFS='|' read -r name input note; do
  for jobs in 1 3; do
    run_as "$name" "$EXAMPLES/$input" --jobs $jobs
    check "$name from $input on $jobs thread(s): the example's report" \
      eval '[ $status -eq 0 ] && cmp -s report expected.report'
    check "$name from $input: says '$note'" [ "$(cat err)" = "$note" ]
  done
done <<'CASES'
-|pier3.toml|
-|pier3.deck|
pier.txt|pier3.toml|pier.txt: read as a problem file (it is TOML)
PIER.TOML|pier3.toml|
pier.toml|pier3.deck|pier.toml: read as a deck (it begins with a problem card, "*" in column 1)
pier.deck|pier3.deck|
CASES

# A problem file that begins with comments, piped in, and checked.
{ printf '# pier 3, from the office\n\n'; cat "$EXAMPLES/pier3.toml"; } >commented.toml
run_as - commented.toml
check "comments first, piped in: a problem file" eval '[ $status -eq 0 ] && cmp -s report expected.report'
"$PILEFOOT" --check - <commented.toml >check.out 2>&1
status=$?
check "--check of a problem file piped in" eval '[ $status -eq 0 ] && grep -q "length" check.out'

# --format is obeyed whatever the content: the old reading of TOML as cards.
run_as - "$EXAMPLES/pier3.toml" --format deck
check "--format deck reads TOML as cards" eval '[ $status -eq 0 ] && ! cmp -s report expected.report'
cp "$EXAMPLES/pier3.toml" pier.dat
"$PILEFOOT" convert pier.dat converted.deck 2>err
status=$?
check "convert reads a problem file by its content" \
  eval '[ $status -eq 0 ] && "$PILEFOOT" converted.deck | cmp -s - expected.report'
finish
