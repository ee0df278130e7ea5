# Inputs too large to keep as files, generated here.
source "$(dirname "$0")/lib.bash"

good="$TESTS/decks/robust_single_pile.deck"

# A title of a megabyte and a skipped card of a megabyte: only 80 columns count.
{ printf '*K47   1LONG '; head -c 1048576 /dev/zero | tr '\0' 'X'; printf '\n'
  tail -n +2 "$good"; } >mega.deck
"$PILEFOOT" mega.deck mega.report 2>err
check "megabyte line: status 0" [ $? -eq 0 ]
"$PILEFOOT" "$good" small.report
check "megabyte line: the title's 72 columns" \
  grep -q "^ \{24\}LONG X\{67\}"$'\r'"\$" mega.report
check "megabyte line: the rest as for a short title" \
  cmp -s <(grep -av 'LONG' mega.report) <(grep -av 'ONE PILE' small.report)

# Two thousand problems of one pile each (two page headers a problem): the
# run streams through them.
for k in $(seq 1 2000); do cat "$good"; done >many.deck
"$PILEFOOT" many.deck many.report
check "many problems: status 0" [ $? -eq 0 ]
check "many problems: every page header" [ "$(grep -c 'PROB. NO.' many.report)" -eq 4000 ]

finish
