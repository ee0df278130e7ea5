# Outputs that hold on hostile input: a tiny footing drawn without a hang,
# a wide footing's plan not cut, CSV text cells a spreadsheet would take for
# formulas written as text, a fatal stop marked in the CSV and the page,
# --check to a full disk a write error.
source "$(dirname "$0")/lib.bash"

deck() {  # deck LENGTH WIDTH NUMBER: two rows of two piles, one column
  printf '*K47%-4s HOSTILE\n' "$3"
  printf '1%6s%6s  0.5   0.%5s   0. 140. 0. 0. 2 0 0 1\n' "$1" "$2" "$(awk "BEGIN { print $2 / 2 }")."
  printf '2 1    0.    0.\n3 2    0.   -1.    1.\n3 2    0.   -1.    1.\n'
  printf '4    20.     0.     0.    0.    0.\n7     0.     0.     0.    0.    0.\n'
}
deck 1.E-20 2. 1 >tiny.deck
timeout 20 "$PILEFOOT" --html tiny.html tiny.deck tiny.report
check "a footing 1e-20 long: the page, no hang" [ $? -eq 0 ]

"$PILEFOOT" --check tiny.deck >tiny.check
check "a footing 1e-20 long: --check says so" \
  grep -q "^tiny.deck:2:2: warning: the footing's length FLEN is 1e-20" tiny.check

# Degenerate footings: drawn without a hang, or marked as not drawable.
for size in "0. 2." "-5. 2." "1.E38 2." "1.E99 2." "10. 0." "10. -3." "1.E30 1.E30"; do
  set -- $size
  deck 10. 2. 1 | sed "2s/^1   10\.    2\./1$(printf '%6s%6s' "$1" "$2")/" >odd.deck
  timeout 20 "$PILEFOOT" --force --html odd.html odd.deck odd.report
  status=$?
  check "a footing $size: the page (status $status)" [ $status -eq 0 ]
  check "a footing $size: marked as not drawable" grep -q 'class="message not-drawable"' odd.html
done

# A footing far wider than long: every pile inside the drawing.
printf '*K47   2WIDE\n1    2.  60.  0.5   0.  30.   0. 140. 0. 0. 2 0 0 1\n2 1    1.    0.\n' >wide.deck
printf '3 2   .5  -29.   29.\n3 2  1.5  -29.   29.\n4    20.     0.     0.    0.    0.\n7     0.     0.     0.    0.    0.\n' >>wide.deck
"$PILEFOOT" --html wide.html wide.deck wide.report
height=$(grep -o '<svg class="plan" viewBox="0 0 [0-9.]* [0-9.]*"' wide.html | awk '{ print $NF }' | tr -d '"')
bottom=$(grep -o '<circle class="pile[^>]*cy="[0-9.]*"' wide.html | sed 's/.*cy="//; s/"//' | sort -n | tail -n 1)
check "a wide footing: its piles inside the plan ($bottom < $height)" awk "BEGIN { exit !($bottom < $height) }"

# Text cells that begin like a formula, as text; numbers as they are.
printf '*K47=1+1FORMULA\n' >formula.deck
tail -n +2 tiny.deck | sed 's/1.E-20/   10./' >>formula.deck
printf '*K47 -12NEGATIVE\n' >>formula.deck
tail -n +2 tiny.deck | sed 's/1.E-20/   10./' >>formula.deck
"$PILEFOOT" --csv formula.csv formula.deck formula.report
check "a number that reads as a formula: a leading apostrophe" grep -q "^1,'=1+1,pile," formula.csv
check "a negative number stays a number" grep -q '^2,-12,pile,' formula.csv

# A fatal stop leaves its mark.
{ head -n 6 tiny.deck | sed 's/1.E-20/   10./'; printf '*K47   3NEXT\n1   1X.\n'; } >fatal.deck
"$PILEFOOT" --csv fatal.csv --html fatal.html fatal.deck fatal.report 2>err
check "a fatal stop: its status" [ $? -eq 64 ]
check "a fatal stop: the CSV's last row says so" \
  bash -c "tail -n 1 fatal.csv | grep -q '^,,run,,,,,stopped,64,,,,\"input conversion error'"
check "a fatal stop: the page's closing section says so" grep -q 'class="stopped" data-status="64"' fatal.html

if [ -w /dev/full ]; then
  "$PILEFOOT" --check tiny.deck >/dev/full 2>err
  check "--check to a full disk: status 38" [ $? -eq 38 ]
fi
finish
