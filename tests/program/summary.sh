# --summary's one line and --strict's status on problems analysed, refused,
# abandoned and with NaN or asterisks, on one thread and several; the
# default run unchanged; the dialogue's PILEFOOT_SUMMARY=1; --csv - alone.
source "$(dirname "$0")/lib.bash"
page_deck >mixed.deck
cp "$TESTS/decks/robust_extreme_reals.deck" nan.deck
cp "$TESTS/decks/robust_rows_beyond_marker.deck" wide.deck
cp "$EXAMPLES/pier3.deck" clean.deck

# DECK|OPTIONS|STATUS|SUMMARY LINE
while IFS='|' read -r deck options expected line; do
  for jobs in 1 3; do
    "$PILEFOOT" --force --jobs $jobs $options "$deck" out.report 2>err
    status=$?
    check "$deck $options, $jobs thread(s): status $expected" [ $status -eq "$expected" ]
    check "$deck $options, $jobs thread(s): '$line'" [ "$(cat err)" = "$line" ]
  done
done <<'CASES'
mixed.deck|--summary|0|pilefoot: 5 problems: 3 analysed, 1 refused, 1 abandoned; wrote out.report
mixed.deck|--strict|3|
mixed.deck|--summary --strict --csv out.csv|3|pilefoot: 5 problems: 3 analysed, 1 refused, 1 abandoned; status 3 (--strict); wrote out.report, out.csv
nan.deck|--summary --strict|3|pilefoot: 2 problems: 2 analysed; 1 with NaN or Inf; status 3 (--strict); wrote out.report
wide.deck|--summary --strict|3|pilefoot: 2 problems: 2 analysed; 1 with asterisks; status 3 (--strict); wrote out.report
clean.deck|--summary --strict|0|pilefoot: 2 problems: 2 analysed; wrote out.report
clean.deck||0|
CASES

# The report is the same with and without them.
"$PILEFOOT" mixed.deck plain.report 2>plain.err
"$PILEFOOT" --summary --strict mixed.deck strict.report 2>/dev/null
check "the default run says nothing on standard error" [ ! -s plain.err ]
check "the report is the same under --summary --strict" cmp -s plain.report strict.report

# A run that stops keeps its own status; the problem file's errors are counted.
printf '*K47   1STOPS\n1   10.    2.  0.5   0.   1.   0. 140. 0. 0. 1 0 0 0\n2 1   5.0x\n' >stops.deck
"$PILEFOOT" --summary --strict stops.deck - >/dev/null 2>err
status=$?
check "a fatal status stays under --strict" [ $status -eq 64 ]
check "the summary says the run stopped" eval 'tail -n 1 err | grep -q "; stopped with status 64; wrote stdout$"'
printf 'units = "ft-kip"\n[[problem]]\nnumbr = 1\n' >bad.toml
"$PILEFOOT" --summary --strict bad.toml - >/dev/null 2>err
status=$?
check "a problem file with errors: status 65, nothing written" \
  eval '[ $status -eq 65 ] && tail -n 1 err | grep -q "^pilefoot: 0 problems; 3 errors in the input; stopped with status 65; nothing written$"'

# In a batch, the troubled deck shows in xargs' status.
printf '%s\n' clean.deck mixed.deck | xargs -n 1 "$PILEFOOT" --strict >/dev/null 2>&1
status=$?
check "xargs tells of a troubled deck" [ $status -eq 123 ]

# The dialogue, with the variable.
printf 'mixed.deck\ndialogue.report\n' | PILEFOOT_SUMMARY=1 "$PILEFOOT" >/dev/null 2>err
check "PILEFOOT_SUMMARY=1 in the dialogue" \
  [ "$(cat err)" = "pilefoot: 5 problems: 3 analysed, 1 refused, 1 abandoned; wrote dialogue.report" ]

# --csv - alone: the CSV on standard output, the report nowhere.
"$PILEFOOT" --force --csv expected.csv clean.deck /dev/null
"$PILEFOOT" --csv - clean.deck </dev/null >alone.csv 2>err
status=$?
check "--csv - alone writes the CSV to standard output" eval '[ $status -eq 0 ] && cmp -s alone.csv expected.csv'
"$PILEFOOT" --csv - clean.deck - >/dev/null 2>err
status=$?
check "--csv - with the report on standard output too is refused" [ $status -eq 2 ]
finish
