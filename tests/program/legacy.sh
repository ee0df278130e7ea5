# The default and the legacy rules side by side: on each layout that the
# original section stepping walked otherwise, the two reports differ in the
# lines of the sections concerned and in no other line.
source "$(dirname "$0")/lib.bash"

# The report's lines by what they show: P<row>.<pile> a pile line, R<n> a
# row line, C<n> a column line, M the message of a refused problem, and the
# headings by their text.
labels() {
  tr -d '\r' <"$1" | awk '
    /^ *$/ { next }
    /^   ROW   MOMENT/ { table = "R"; print "H"; next }
    /^   COL$/ { table = "C"; print "H"; next }
    /^ [A-Z]/ { print "M"; next }
    table == "" && /^ +[0-9]+ +[0-9]+ / { print "P" $1 "." $2 " " $0; next }
    table != "" && /^ +[0-9]+ / { print table $1 " " $0; next }
    { print "H" }'
}

# differing REPORT1 REPORT2: the labels of the lines that differ, in order.
differing() {
  diff <(labels "$1") <(labels "$2") | sed -n 's/^[<>] \([^ ]*\).*/\1/p' | sort -u | xargs
}

# A layout the original stepping refused differs in every line after the title.
while read -r deck expected; do
  cp "$TESTS/golden/$deck.deck" .
  "$PILEFOOT" "$deck.deck" default.report 2>/dev/null
  "$PILEFOOT" --legacy-sections "$deck.deck" legacy.report 2>/dev/null
  got=$(differing default.report legacy.report)
  check "$deck differs in: $expected(got: $got)" [ "$got" = "$expected" ]
  rm -f default.report legacy.report
done <<'TABLE'
walk_col_over_row1 C1 C2 R1 R2
walk_col_on_last_row_after_col C3 R3
walk_col_beyond_last_row C2
walk_all_cols_beyond_rows C1 C2
walk_two_cols_one_span C1 C2 H M P1.1 P1.2 P1.3 P2.1 P2.2 P2.3 P3.1 P3.2 P3.3 R1 R2 R3
walk_col_before_row1 C1 C2 H M P1.1 P1.2 P1.3 P2.1 P2.2 P2.3 P3.1 P3.2 P3.3 R1 R2 R3
walk_worked_case
TABLE

# The environment variable asks the dialogue for the legacy rules.
cp "$TESTS/golden/walk_col_beyond_last_row.deck" deck
printf 'deck\nlegacy.report\n' | PILEFOOT_LEGACY_SECTIONS=1 "$PILEFOOT" >/dev/null
check "the environment variable selects the legacy rules" \
  cmp -s <(tr -d '\r' <legacy.report | sed 1,2d) \
         <(tr -d '\r' <"$TESTS/legacy/walk_col_beyond_last_row.report" | sed 1,2d)
finish
