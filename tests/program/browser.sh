# The page as a browser shows it (tests/browser/page_test.mjs in headless
# Chromium): the example's page, a page of markup, abandoned and refused
# problems, and a page of 1,000 problems.  Skipped, saying why, where
# Chromium, Node.js or the test's driver is missing.
source "$(dirname "$0")/lib.bash"

driver="$TESTS/browser/node_modules/playwright-core"
chromium=${CHROMIUM:-/usr/bin/chromium}
if [ ! -x "$chromium" ] || [ ! -d "$driver" ] || ! command -v node >/dev/null; then
  echo "skipped: the browser test needs $chromium (Debian's chromium), node and"
  echo "  tests/browser/node_modules; bash tools/install-test-tools --browser installs them"
  exit 77
fi
page_deck >page.deck
"$PILEFOOT" --csv page.csv --html page.html page.deck page.report
"$PILEFOOT" --csv example.csv --html example.html "$EXAMPLES/pier3.deck" example.report
node "$TESTS/browser/page_test.mjs" "$PWD/example.html" example.csv "${SCREENSHOT:-$PWD/example.png}" 4
check "the example's page in Chromium (its pier in at most 4 printed pages)" [ $? -eq 0 ]
# Capacities, design sections, combinations and metres: the fixed scale,
# the design sections' shear, values without a single's noise.
"$PILEFOOT" --csv every.csv --html every.html "$TESTS/inputs/every_key.toml" every.report
node "$TESTS/browser/page_test.mjs" "$PWD/every.html" every.csv "$PWD/every.png" 4
check "a metric page with capacities and design sections in Chromium" [ $? -eq 0 ]
node "$TESTS/browser/page_test.mjs" "$PWD/page.html" page.csv
check "the page of markup, abandoned and refused problems in Chromium" [ $? -eq 0 ]
# A page of 1,000 piers like the example's opens within 5 s.
for k in $(seq 500); do cat "$EXAMPLES/pier3.deck"; done >many.deck
"$PILEFOOT" --html many.html many.deck many.report
node "$TESTS/browser/page_test.mjs" "$PWD/many.html" - --load
check "a page of 1,000 problems opens in Chromium" [ $? -eq 0 ]
finish
