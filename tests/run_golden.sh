#!/usr/bin/env bash
# Runs pilefoot on one deck through the console dialogue, as a user would
# (or with the names on the command line when one is longer than the 35
# characters the dialogue takes), and compares the report bytes, the first line of standard error and the
# exit status with the expected files NAME.report, NAME.stderr, NAME.status.
# With the rules "legacy" the archived reports' rules are asked for: through
# the environment in the dialogue, by the option on the command line.
# Usage: run_golden.sh PILEFOOT DIR NAME [default|legacy]
set -u
bin=$1 dir=$2 name=$3 rules=${4:-default}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$dir/$name.deck" "$work/"
cd "$work"
export SOURCE_DATE_EPOCH=1700000000 TZ=UTC
unset PILEFOOT_LEGACY_SECTIONS
option=()
if [ "$rules" = legacy ]; then
  export PILEFOOT_LEGACY_SECTIONS=1
  option=(--legacy-sections)
fi
if [ ${#name} -le 28 ]; then
  printf '%s\n%s\n' "$name.deck" "$name.report" | "$bin" >stdout 2>stderr
else
  unset PILEFOOT_LEGACY_SECTIONS
  "$bin" "${option[@]}" "$name.deck" "$name.report" </dev/null >stdout 2>stderr
fi
status=$?
fail=0
expected_status=$(cat "$dir/$name.status")
if [ "$status" != "$expected_status" ]; then
  echo "exit status $status, expected $expected_status"; fail=1
fi
if ! cmp -s "$name.report" "$dir/$name.report"; then
  echo "report differs:"; diff <(cat -A "$dir/$name.report") <(cat -A "$name.report") | head -20; fail=1
fi
# The first line is the diagnostic itself; a line after it may say where.
if ! cmp -s <(head -n 1 stderr) "$dir/$name.stderr"; then
  echo "standard error differs:"; diff "$dir/$name.stderr" stderr; fail=1
fi
exit $fail
