# Batch use: file names as arguments, standard streams, CSV, usage errors.
source "$(dirname "$0")/lib.bash"

cp "$EXAMPLES/pier3.deck" deck
expected="$EXAMPLES/pier3.report"

"$PILEFOOT" deck rep 2>err
check "DECK REPORT: status 0" [ $? -eq 0 ]
check "DECK REPORT: same bytes as the dialogue" cmp -s rep "$expected"
check "DECK REPORT: no prompt, nothing on stderr" same err ''

"$PILEFOOT" deck >out
check "DECK alone writes to standard output" cmp -s out "$expected"
"$PILEFOOT" deck - >out
check "DECK - writes to standard output" cmp -s out "$expected"
cat deck | "$PILEFOOT" - - | cat >out
check "standard input to standard output in a pipe" cmp -s out "$expected"
"$PILEFOOT" - rep2 <deck
check "- REPORT reads standard input" cmp -s rep2 "$expected"

# An existing report is replaced only with --force.
printf 'keep\n' >rep
"$PILEFOOT" deck rep 2>err
check "existing report: status 2" [ $? -eq 2 ]
check "existing report: untouched" same rep 'keep\n'
check "existing report: one-line message" same err "pilefoot: 'rep' exists; use --force to replace it (try 'pilefoot --help')\n"
"$PILEFOOT" --force deck rep
check "--force replaces" cmp -s rep "$expected"
printf 'keep\n' >rep
"$PILEFOOT" deck rep -fj2
check "-fj2 after the names replaces" cmp -s rep "$expected"

# The deck itself is never replaced, even with --force.
cp deck keep.deck
"$PILEFOOT" --force keep.deck ./keep.deck 2>err
check "report is the deck: 30" [ $? -eq 30 ]
check "report is the deck: deck intact" cmp -s keep.deck deck
"$PILEFOOT" --force --csv keep.deck keep.deck rep5 2>err
check "CSV is the deck: 30" [ $? -eq 30 ]
check "CSV is the deck: deck intact" cmp -s keep.deck deck

# CSV to standard output, the report to a file.
"$PILEFOOT" --csv - deck rep6 >stdout.csv
check "CSV to standard output" cmp -s stdout.csv "$EXAMPLES/pier3.csv"
"$PILEFOOT" --csv - deck - >out 2>err
check "CSV and report both to standard output: 2" [ $? -eq 2 ]

# File names of any length.
long=$(printf 'n%.0s' $(seq 1 120))
cp deck "$long.deck"
"$PILEFOOT" "$long.deck" "$long.report"
check "long names" cmp -s "$long.report" "$expected"

# CSV of the results.
"$PILEFOOT" --csv out.csv deck rep3
check "CSV" cmp -s out.csv "$EXAMPLES/pier3.csv"
check "CSV leaves the report as it is" cmp -s rep3 "$expected"
"$PILEFOOT" --csv out.csv deck rep4 2>err
check "existing CSV needs --force" [ $? -eq 2 ]
check "existing CSV: report not written" [ ! -e rep4 ]

# Help, version and usage errors.
"$PILEFOOT" --help >out
check "--help" grep -q '^usage: pilefoot' out
check "--help example" grep -q '^example: ' out
"$PILEFOOT" --version >out
check "--version" grep -q '^pilefoot [0-9]' out
# An option outside its mode is refused before anything is read or written.
for args in "--bogus deck" "--csv" "-f" "a b c" "-x deck" "--check --csv x.csv --html x.html --jobs 3 --force deck" \
  "convert --legacy-sections --pile-capacity 1000 deck x.toml"; do
  "$PILEFOOT" $args >out 2>err
  st=$?
  check "'$args': status 2" [ $st -eq 2 ]
  check "'$args': one line, with the usage hint" [ "$(grep -c "(try 'pilefoot --help')$" err) $(wc -l <err)" = "1 1" ]
  check "'$args': nothing on standard output" same out ''
done
check "refused: nothing written" [ ! -e x.csv -a ! -e x.html -a ! -e x.toml ]

# The fatal conditions keep their texts and statuses, with a line that says where.
printf '*K47   1T\n1  12.O   6.   3.   2.   3.   5. 62.4 2.120 3 1 1 1\n' >bad
"$PILEFOOT" bad - >out 2>err
check "conversion error: 64" [ $? -eq 64 ]
check "conversion error: where" same err 'input conversion error, unit 5, file bad\n  line 2, columns 2-7 (footing length FLEN, F6.3): "  12.O"\n'
printf '*K47   1T\n1  1\0002.   6.\n' >nul.deck
"$PILEFOOT" nul.deck - >out 2>err
check "NUL in a field: shown whole" same err 'input conversion error, unit 5, file nul.deck\n  line 2, columns 2-7 (footing length FLEN, F6.3): "  1\0002."\n'
cp "$TESTS/golden/cycle_eof_in_card3.deck" eof.deck
"$PILEFOOT" eof.deck eof.report 2>err
check "end of deck: 24" [ $? -eq 24 ]
check "end of deck: where" same err 'end-of-file during read, unit 5, file eof.deck\n  the deck ends where card 3 of problem 61 (the 1st problem of the deck) is due\n'
check "end of deck: report kept" cmp -s eof.report "$TESTS/golden/cycle_eof_in_card3.report"
"$PILEFOOT" missing - 2>err
check "missing deck: 29" [ $? -eq 29 ]
check "missing deck: unit 5" same err 'file not found, unit 5, file missing\n'
if [ -w /dev/full ]; then
  "$PILEFOOT" deck >/dev/full 2>err
  check "standard output full: 38" [ $? -eq 38 ]
  check "standard output full: diagnostic" same err 'error during write, unit 6, file stdout\n'
fi

finish
