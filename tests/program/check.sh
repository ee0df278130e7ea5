# pilefoot --check: the findings and the status on small faulty decks, one
# mistake each, and on every golden deck the same stopping point as a run.
source "$(dirname "$0")/lib.bash"

# A clean problem: two rows of two piles, one column between them.
base() {
  printf '*K47   1BASE\n'
  printf '1   10.    2.  0.5   0.   1.   0. 140. 0. 0.%2d%2d%2d%2d\n' "${1:-2}" "${2:-0}" "${3:-0}" "${4:-1}"
}
rest() {
  printf '2 1    5.    0.\n3 2    2.   -1.    1.\n3 2    8.   -1.    1.\n'
  printf '4    20.     0.     0.    0.    0.\n7     0.     0.     0.    0.    0.\n'
}

# case NAME STATUS FINDINGS: checks t.deck; FINDINGS are the lines of
# findings expected (printf escapes), in order.
case_() {
  local name=$1 status=$2 expected=$3
  "$PILEFOOT" --check t.deck >out 2>err
  local got=$?
  check "$name: status $status (got $got)" [ "$got" -eq "$status" ]
  grep -a ': \(error\|warning\|note\): ' out >findings
  check "$name: findings" same findings "$expected"
  same findings "$expected" || { echo "  got:"; cat findings; }
}

{ base; rest; } >t.deck
case_ "a clean deck" 0 ''

{ printf '*K47   1BASE\n1   10     2.  0.5   0.   1.   0. 140. 0. 0. 2 0 0 1\n'; rest; } >t.deck
case_ "a real without a point" 1 't.deck:2:2: warning: footing length FLEN "10" has no decimal point, so its last 3 digits are decimals (F6.3): it reads as 0.01; write the point to mean otherwise (4 further findings follow from this)\n'

{ base; printf '2 1    5.    0.\n3 2    2.   -1.   1.5\n3 2   11.   -1.    1.\n'
  printf '4    20.     0.     0.    0.    0.\n7     0.     0.     0.    0.    0.\n'; } >t.deck
case_ "piles and rows outside the footing" 1 't.deck:4:16: warning: pile 2 of row 1 at y = 1.5 lies outside the footing (the footing runs from y = -1 to 1)\nt.deck:5:4: warning: pile row 2 at x = 11 lies outside the footing (the footing runs from x = 0 to 10)\n'

{ base; printf '2 1    9.    0.\n3 2    2.   -1.    1.\n3 2    8.   -1.    1.\n'
  printf '4    20.     0.     0.    0.    0.\n7     0.     0.     0.    0.    0.\n'; } >t.deck
case_ "a column beyond the outermost rows" 1 't.deck:3:4: warning: column 1 at x = 9 stands beyond the outermost pile rows (x = 2 to 8)\nt.deck:1:1: note: the report of problem 1 differs from an archived one (--legacy-sections): the sections along the footing are R1 R2 C1, where the original stepping took the sections R1 R2\n'

{ base 2 0 0 2; rest; printf '*K47   2NEXT\n'; } >t.deck
case_ "a live-load set missing" 64 't.deck:8:2: error: input conversion error, unit 5, file t.deck: line 8, columns 2-8 (P of column 1, F7.0): "K47   2"; the run stops here\nt.deck:8:1: note: this is a problem card: the counts of problem 1 ask for more cards than the deck gives it\n'

{ base; rest; printf '7     0.\n\n*K47   2NEXT\n'; } | head -c -13 >t.deck
case_ "cards left over, a blank line" 1 't.deck:9:1: warning: a blank line is read as a card whose type is blank\nt.deck:8:1: warning: cards left over after problem 1 (lines 8-9) are skipped up to the next problem card: do its counts ask for them?\n'

{ printf '*k47   1LOWER\n1\n'; } >t.deck
case_ "a lower-case deck code" 1 't.deck:1:2: warning: the deck code '"'"'k47'"'"' must be written in capitals, K47: problem 1 is abandoned (CARD OUT OF ORDER)\n'

{ printf '\357\273\277'; base; rest; } >t.deck
case_ "a byte-order mark" 1 't.deck:1:1: warning: the deck starts with a byte-order mark: column 1 of the first card is not '"'"'*'"'"'; save the deck as plain text\nt.deck:1:1: warning: this card stands where a problem card is due, but column 1 holds '"'"'\\xef'"'"', not '"'"'*'"'"': problem K47 is abandoned (CARD OUT OF ORDER)\n'

{ base; printf '2 1    5.    0.                                                                   9.\n'
  printf '3 2    2.   -1.    1.\n3 2    8.   -1.    1.\n4    20.\n7\n'; } >t.deck
case_ "text past column 80" 1 't.deck:3:81: warning: text past column 80 is not read\n'

{ base 2 1; rest | sed 's/^7/6/'; } >t.deck
case_ "a card of the wrong type" 1 't.deck:7:1: warning: card 6 where card 5 is due: problem 1 is abandoned (CARD OUT OF ORDER); check the counts on its card 1 and 2\n'

{ base; printf '2 5    1.    0.    2.    0.    3.    0.    4.    0.\n'; } >t.deck
case_ "five columns" 1 't.deck:3:2: warning: 5 columns, more than the 4 a footing may carry: problem 1 is refused\n'

{ base; printf '2 1    5.    0.\n3 2    8.   -1.    1.\n3 2    2.   -1.    1.\n4    20.\n7\n'; } >t.deck
case_ "rows out of order" 1 't.deck:1:1: warning: the pile rows or the columns are not given in order along the footing (sections C1 R1 R2): problem 1 is refused\n'

{ base; printf '2 1    5.    0.\n3 2    2.   -1.    1.\n'; } >t.deck
case_ "the deck ends early" 24 't.deck:5:1: error: end-of-file during read, unit 5, file t.deck: the deck ends where card 3 of problem 1 (the 1st problem of the deck) is due; the run stops here\n'

{ base; printf '2 1    5.    0.\n3 2    2.   -1.    1.\n3 2    8.   -1.    1.\n4 9.9E8\n7\n'; } >t.deck
case_ "values too wide for the report" 1 't.deck:1:1: note: problem 1 has piles whose loads all lie beyond 999,999: an archived report (--legacy-sections) prints the start value there with case 0 0 0\nt.deck:1:1: warning: 6 value(s) of problem 1 are too wide for their report fields and print as asterisks: are the units pounds and feet?\n'

# Places found by the fields the reader names: a pile on a continuation
# card, a column's y; 20 piles in a row, at the row's count.
{ base; printf '2 1    5.    2.\n311    2.    0.    0.    0.    0.    0.    0.    0.    0.    0.\n'
  printf '311    0.    3.\n3 2    8.   -1.    1.\n4    20.\n7\n'; } >t.deck
case_ "a pile on a continuation card, a column's y" 1 't.deck:5:10: warning: pile 11 of row 1 at y = 3 lies outside the footing (the footing runs from y = -1 to 1)\nt.deck:3:10: warning: column 1 at y = 2 lies outside the footing (the footing runs from y = -1 to 1)\nt.deck:4:16: warning: piles 1, 2, 3, 4, 5, 6, 7, 8, 9 and 10 of row 1 stand at one place (x = 2, y = 0): the group counts 10 piles where the ground holds one\n'
{ base; printf '2 1    5.    0.\n3 2    2.   -1.    1.\n320    8.\n320\n'; } >t.deck
case_ "twenty piles in a row" 1 't.deck:5:2: warning: 20 piles in row 2, more than 19: problem 1 is refused\n'

# Under the archived rules the run's sections are the archived ones: the
# note compares the same two plans.
{ base; printf '2 1    9.    0.\n3 2    2.   -1.    1.\n3 2    8.   -1.    1.\n'
  printf '4    20.     0.     0.    0.    0.\n7     0.     0.     0.    0.    0.\n'; } >t.deck
"$PILEFOOT" --check --legacy-sections t.deck >out 2>&1
check "--legacy-sections: the same note" grep -qF 'the sections along the footing are R1 R2 C1, where the original stepping took the sections R1 R2' out
check "--legacy-sections: the archived sections echoed" grep -qF 'sections from the left end: R1 R2' out

# The deck reference's worked example checks clean and echoes both problems.
"$PILEFOOT" --check "$EXAMPLES/pier3.deck" >out
check "the example deck: status 0" [ $? -eq 0 ]
check "the example deck: no finding" [ "$(grep -c ': \(error\|warning\|note\): ' out)" -eq 0 ]
check "the example deck: both problems echoed" [ "$(grep -c '^problem 10[12] ' out)" -eq 2 ]

# Every golden deck: no error where the run ends normally, the run's own
# status and stopping point where it does not.
for deck in "$TESTS"/golden/*.deck; do
  name=$(basename "$deck" .deck)
  cp "$deck" "$name.deck"
  status=$(cat "$TESTS/golden/$name.status")
  "$PILEFOOT" --check "$name.deck" >out 2>/dev/null
  got=$?
  if [ "$status" -eq 0 ]; then
    check "$name: no error" [ "$(grep -c ': error: ' out)" -eq 0 ] && [ "$got" -le 1 ]
  else
    check "$name: status $status" [ "$got" -eq "$status" ]
    "$PILEFOOT" "$name.deck" - >/dev/null 2>err
    where=$(sed -n '2s/^  line \([0-9]*\),.*/\1/p' err)
    first=$(head -n 1 err)
    check "$name: the run's diagnostic" grep -qF ": error: $first" out
    [ -n "$where" ] && check "$name: at the run's line $where" grep -q "^$name.deck:$where:[0-9]*: error:" out
  fi
  rm -f "$name.deck"
done

# What an input holds reaches the terminal escaped: a title, a load's and
# a combination's names with escape sequences that would retitle the
# terminal and clear it.
cat >esc.toml <<'TOML'
[[problem]]
number = "1"
title = "PIER\u001b]2;pwned\u0007\u001b[2J 3"
[problem.footing]
length = 8.0
width = 4.0
thickness = 2.0
x_offset = 1.0
y_offset = 2.0
[[problem.column]]
x = 3.0
[[problem.row]]
x = 0.0
piles = [0.0, 1.0]
[[problem.row]]
x = 6.0
piles = [0.0, 1.0]
[[problem.load]]
name = "D\u001b[31m"
kind = "DC"
P = [200000]
[[problem.combination]]
name = "C\u001b[2J"
DC = 1.0
TOML
"$PILEFOOT" --check esc.toml >out 2>&1
check "escapes: no control byte reaches the terminal" bash -c "! LC_ALL=C grep -q \$'[\x01-\x08\x0b-\x1f\x7f]' out"
check "escapes: the title shown escaped" grep -qF 'PIER\x1b]2;pwned\x07\x1b[2J 3' out
check "escapes: the combination's name shown escaped" grep -qF 'combination 1 (C\x1b[2J)' out
# What a run gets wrong, a row each: the deck's mistakes at their card.
{ base; printf '2 1    5.    0.\n3 0    2.\n3 2    8.   -1.    1.\n4    20.\n7     0.\n'; } >t.deck
case_ "a row with no pile, the rest on one line" 1 't.deck:4:2: warning: pile row 1 has no pile (NPILE = 0): it takes no load, and the footing spans over it\nt.deck:4:2: warning: the 2 piles of problem 1 all stand on the line x = 8: the group has no moment of inertia about it, and the rigid-cap formula divides by it; the report prints 5 values as NaN or Inf (a problem file analyses such a group as a line)\n'
{ base | sed 's/  0.5   0./ -0.5   0./'; rest; } >t.deck
case_ "a thickness below zero" 1 't.deck:2:14: warning: the footing'"'"'s thickness FTHK is -0.5, below zero: the footing'"'"'s weight becomes an uplift on the piles\n'
{ base; printf '2 1    5.    0.\n3 1    2.    0.\n3 1    8.    0.\n4    20.\n7     0.\n'; } >t.deck
case_ "piles on one line" 1 't.deck:4:2: warning: the 2 piles of problem 1 all stand on the line y = 0: the group has no moment of inertia about it, and the rigid-cap formula divides by it; the report prints 13 values as NaN or Inf (a problem file analyses such a group as a line)\n'
{ base 2 0 0 0; rest | head -n 4; } >t.deck
case_ "dead load only" 1 't.deck:2:51: warning: no load case runs: problem 1 has no live-load set and no Group II case (the dead load runs only with one of them, and a Group III case with a live-load set): the report prints -999999. and 999999. with case 0 0 0 for every pile, and 0 for every moment and shear\n'
{ base; printf '2 1    5.    0.\n3 2    2.    1.    1.\n3 2    8.   -1.    1.\n4    20.\n7     0.\n'; } >t.deck
case_ "two piles at one place" 1 't.deck:4:16: warning: piles 1 and 2 of row 1 stand at one place (x = 2, y = 1): the group counts 2 piles where the ground holds one\n'
{ base; printf '2  1    5.    0.\n3 2    2.   -1.    1.\n3 2    8.   -1.    1.\n4    20.\n7     0.\n'; } >t.deck
case_ "a card shifted a column: its blank count, the cascade folded" 1 't.deck:3:2: warning: columns NCOL (columns 2-3) is blank, so it reads as 0: no column, and so no card of column loads; column 4 right after it holds '"'"'1'"'"': are the card'"'"'s fields shifted a column to the right? (1 further finding follows from this)\n'
{ base 1; rest; } >t.deck
case_ "a count too small: a card 3 read as card 4" 64 't.deck:5:1: warning: card 3 where card 4 is due: read as a card 4, it does not convert; do the counts of problem 1 ask for fewer cards than the deck gives (NROW = 1)?\nt.deck:5:9: error: input conversion error, unit 5, file t.deck: line 5, columns 9-15 (MX of column 1, F7.0): ".   -1."; the run stops here\n'
check "the summary line ends the output" [ "$(tail -n 1 out)" = "t.deck: 1 warning, 1 error" ]
{ base; rest; } >t.deck
"$PILEFOOT" --check t.deck >out
check "a clean deck: no findings" [ "$(tail -n 1 out)" = "t.deck: no findings" ]

{ base; printf '2 1    5.    0.\n3 2    2.   -1.    1.\n3 2    8.   -1.    1.\n4 3.E38     0.     0.    0.    0.\n7 3.E38     0.     0.    0.    0.\n'; } >t.deck
case_ "loads whose sum passes the single range: NaN said" 1 't.deck:1:1: note: problem 1 has piles whose loads all lie beyond 999,999: an archived report (--legacy-sections) prints the start value there with case 0 0 0\nt.deck:1:1: warning: 10 value(s) of problem 1 are too wide for their report fields and print as asterisks: are the units pounds and feet?\nt.deck:1:1: warning: 7 value(s) of problem 1 print as NaN or Inf: the report holds values that are not numbers\n'

# And a problem file's, at their keys, its values as written.
file_() {  # file_ NAME STATUS FINDINGS [OPTIONS]: checks t.toml
  local name=$1 status=$2 expected=$3
  "$PILEFOOT" --check ${4:-} t.toml >out 2>err
  local got=$?
  check "$name: status $status (got $got)" [ "$got" -eq "$status" ]
  grep -a ': \(error\|warning\|note\): ' out >findings
  check "$name: findings" same findings "$expected"
  same findings "$expected" || { echo "  got:"; cat findings; }
}
toml() {  # toml UNITS ROWS REST [FOOTING]
  printf 'units = "%s"\n[[problem]]\nnumber = "7"\n[problem.footing]\nlength = 10.0\nwidth = 4.0\n' "$1"
  printf 'thickness = 2.0\ny_offset = 2.0\n%s[[problem.column]]\nx = 5.0\n%s[problem.dead]\nP = [100]\n[[problem.live]]\nP = [50]\n%s' "${4:-}" "$2" "$3"
}
rows='[[problem.row]]\nx = 2.0\npiles = [-1.5, 1.5]\n[[problem.row]]\nx = 8.0\npiles = [-1.5, 1.5]\n'
line='[[problem.row]]\nx = 2.0\npiles = [0.0]\n[[problem.row]]\nx = 8.0\npiles = [0.0]\n'
toml ft-kip "$(printf "$line")
" '' >t.toml
file_ "a line of piles, analysed as a line" 0 't.toml:13:10: note: the piles of problem 7 all stand on the line y = 0 ft: analysed as a line, no load turning them about it\n'
"$PILEFOOT" --force t.toml t.report
check "a line of piles: its report has numbers" grep -q '^                        1     1       81000\.' t.report
toml ft-kip "$(printf "$line")
" $'[[problem.group2]]\nMX = [10]\n' >t.toml
file_ "a line of piles turned about itself: refused at the key" 1 't.toml:22:7: warning: the piles all stand on the line y = 0 ft, which carries no moment about itself, but MX of column 1 in [[problem.group2]] 1 (line 22) turns them about it: problem 7 is refused\n'
toml ft-kip '[[problem.row]]
x = 2.0
piles = []
[[problem.row]]
x = 8.0
piles = [-1.5, 1.5]
' '' >t.toml
file_ "piles = []" 1 't.toml:11:1: warning: pile row 1 has no pile (piles = []): it takes no load, and the footing spans over it\nt.toml:18:6: warning: the piles all stand on the line x = 8 ft, which carries no moment about itself, but P of column 1 in [problem.dead] (line 18) turns them about it (the column stands off the line): problem 7 is refused\n'
toml m-kN "$(printf "$rows")
" '' $'effective_depth = 2.05\n' | sed 's/^thickness = 2.0/thickness = -1.80/' >t.toml
file_ "a thickness below zero, an effective depth past it, as written" 1 't.toml:7:13: warning: the footing'"'"'s thickness FTHK is -1.80 m, below zero: the footing'"'"'s weight becomes an uplift on the piles (1 further finding follows from this)\n'
toml ft-kip "$(printf "$rows")
" $'[problem.piles]\ncompression = 80000\n' >t.toml
file_ "capacities in pounds in a kip file" 1 't.toml:22:15: warning: the piles'"'"' compression capacity 80,000 kip is 1975 times their largest compression load, 40.5 kip: is it in pounds? the input'"'"'s forces are in kip\n'
toml ft-kip "$(printf "$rows")
" '' >t.toml
file_ "--pile-capacity in pounds on a kip file, the piles over it folded" 1 't.toml:2:1: warning: the piles'"'"' compression capacity 0.08 kip is 1/506 of their largest compression load, 40.5 kip: --pile-capacity and PILEFOOT_PILE_CAPACITY are in pounds, whatever the input'"'"'s units (4 further findings follow from this)\n' '--pile-capacity 80'

finish
