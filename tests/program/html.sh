# The HTML page: self-contained, every text from the deck escaped, abandoned
# and refused problems shown with their message (the page in a browser:
# browser.sh).
source "$(dirname "$0")/lib.bash"

# A title holding markup, an abandoned problem, a refused one, the example.
page_deck >page.deck
"$PILEFOOT" --csv page.csv --html page.html page.deck page.report
check "status 0" [ $? -eq 0 ]
check "the report is the same with the page" \
  cmp -s page.report <("$PILEFOOT" page.deck)
check "one page, ended" [ "$(tail -n 1 page.html)" = "</html>" ]
check "no script from the deck" [ "$(grep -c '<script' page.html)" -eq 0 ]
check "the title escaped" grep -qF '&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt; &amp; &#39;q&#39; &lt;b&gt;bold&lt;/b&gt;' page.html
check "nothing fetched from outside" [ "$(grep -Eci '(src|href)="?(https?:|//)' page.html)" -eq 0 ]
check "the abandoned problem's message" grep -q '<p class="message">CARD OUT OF ORDER</p>' page.html
check "the refused problem's message" grep -q '<p class="message">NUMBER OF COLUMNS EXCEEDS 4</p>' page.html
check "five problems" [ "$(grep -c '<section class="problem"' page.html)" -eq 5 ]

# What an engineer designs from: a contents table linking every problem with
# its verdict, values grouped by thousands with their units, the plan's y
# axis and origin.
check "the contents link the five problems" \
  [ "$(grep -c '<td><a href="#problem-[1-5]">' page.html)" -eq 5 ]
check "the contents say why a problem has no results" \
  grep -q '<td class="message">CARD OUT OF ORDER</td>' page.html
check "thousands grouped" grep -q '<strong>108,674</strong>' page.html
check "units in the headings" grep -q '<th>Maximum load (lb)</th>' page.html
check "moments in lb-ft" grep -q '<th>Max moment (lb-ft)</th>' page.html
check "a y axis" grep -q 'class="dimension-y"' page.html
check "the deck's origin" grep -q '<g class="origin">' page.html
"$PILEFOOT" --html one.html "$TESTS/golden/walk_worked_case.deck" one.report
check "one problem: no contents" [ "$(grep -c '<nav class="contents">' one.html)" -eq 0 ]

# The input echoed from the field table, in the file's units as the file
# writes each value: every key of a file that carries them all is a heading
# of the echo, its values there as written (1.8, not 1.8000001).
"$PILEFOOT" --html every.html "$TESTS/inputs/every_key.toml" every.report
perl -0ne 'print $1 if /(<section class="input">.*?<\/section>)/s' every.html >echo.html
missing=
for key in $(sed -n 's/^\([a-zA-Z_0-9]*\) *=.*/\1/p' "$TESTS/inputs/every_key.toml" | sort -u); do
  case $key in units | number | title) continue ;; esac  # the page's header and heading
  grep -q "<th>$key\( (\|<\| \)" echo.html || missing="$missing $key"
done
check "every key of the file in the echo${missing:+ (missing:$missing)}" [ -z "$missing" ]
for value in '>1.8<' '>18.85<' '>0.9 × 1.2<' '>1,500<' '>1.25<' '>-1.2<' '>1,200<' '>STRENGTH I<'; do
  check "the echo writes $value" grep -qF -- "$value" echo.html
done
check "the echo's units" grep -q '<th>length (m) FLEN</th>' echo.html
check "the largest shear at a design section" \
  grep -q '<li class="governing" data-table="design"' every.html

# The page to standard output; the report and the page cannot both go there.
"$PILEFOOT" --html - page.deck out.report >stdout.html
check "the page to standard output" cmp -s stdout.html page.html
"$PILEFOOT" --html - page.deck - >/dev/null 2>err
check "report and page both to standard output: 2" [ $? -eq 2 ]

finish
