# The console dialogue that binds the deck and the report.
source "$(dirname "$0")/lib.bash"

write_deck deck
run_dialogue 'deck\nrep\n'
check "prompts without line ends" same out ' ENTER INPUT FILE NAME: ENTER OUTPUT FILE NAME:'
check "new report written" cmp -s rep "$TESTS/golden/walk_worked_case.report"
check "status 0" [ "$status" -eq 0 ]

question=' ENTER INPUT FILE NAME: ENTER OUTPUT FILE NAME: OUTPUT FILE ALREADY EXISTS.  DO YOU WISH TO DELETE IT [DEFAULT IS N]? (Y/N) \r\n'
for answer in N n '' ' Y' 'x'; do
  printf 'old contents\n' >rep
  run_dialogue "deck\nrep\n$answer\n"
  check "answer '$answer' refuses" same out "$question EXITING PROGRAM\r\n"
  check "answer '$answer' keeps the file" same rep 'old contents\n'
  check "answer '$answer' status 0" [ "$status" -eq 0 ]
done
for answer in y Y yes 'Yes please'; do
  head -c 300000 /dev/zero >rep
  run_dialogue "deck\nrep\n$answer\n"
  check "answer '$answer' replaces the report" cmp -s rep "$TESTS/golden/walk_worked_case.report"
done

# CR LF line ends on the console are read as LF.
rm -f rep
run_dialogue 'deck\r\nrep\r\n'
check "CR LF names" cmp -s rep "$TESTS/golden/walk_worked_case.report"

# Only the first 35 characters name the file; trailing blanks are dropped.
long=abcdefghijklmnopqrstuvwxyz012345678
write_deck "$long"
run_dialogue "${long}EXTRA\nrep35   \ny\n"
check "35 characters" [ -s rep35 ] && check "35 status" [ "$status" -eq 0 ]

# A missing deck ends the run before the report is looked at.
printf 'old\n' >rep
run_dialogue 'missing\nrep\ny\n'
check "missing deck status 29" [ "$status" -eq 29 ]
check "missing deck diagnostic" same err 'file not found, unit 5, file missing\n'
check "missing deck: no question" same out ' ENTER INPUT FILE NAME: ENTER OUTPUT FILE NAME:'
check "missing deck: report untouched" same rep 'old\n'

# End of input at every read.
run_dialogue ''
check "end at the deck name" [ "$status" -eq 0 ] && check "nothing said" same err ''
run_dialogue 'deck\n'
check "end at the report name" [ "$status" -eq 0 ]
run_dialogue 'deck\nrep'
check "end at the answer: status 24" [ "$status" -eq 24 ]
check "end at the answer: diagnostic" same err 'end-of-file during read, unit 1, file stdin\n'
check "end at the answer: report untouched" same rep 'old\n'

# An empty deck: an empty report, nothing else.
: >empty
rm -f rep
run_dialogue 'empty\nrep\n'
check "empty deck status" [ "$status" -eq 0 ]
check "empty deck empty report" [ -f rep ] && check "empty deck: 0 bytes" same rep ''

# A replaced report that receives no record keeps its contents.
printf 'old\n' >rep
run_dialogue 'empty\nrep\ny\n'
check "no record: old report kept" same rep 'old\n'

# Files that cannot be opened.
mkdir dir
run_dialogue 'dir\nrep2\n'
check "deck is a directory: 30" [ "$status" -eq 30 ]
check "deck is a directory: diagnostic" same err 'open failure, unit 5, file dir\n  this is a folder\n'
run_dialogue 'deck\ndir\ny\n'
check "report is a directory: 30" [ "$status" -eq 30 ]
check "report is a directory: diagnostic" same err 'open failure, unit 6, file dir\n  this is a folder\n'
run_dialogue 'deck\n   \n'
check "empty report name: 30" [ "$status" -eq 30 ]
check "empty report name: diagnostic" same err 'open failure, unit 6, file \n  no file name was given\n'
if [ -w /dev/full ]; then
  run_dialogue 'deck\n/dev/full\ny\n'
  check "full device: 38" [ "$status" -eq 38 ]
  check "full device: diagnostic" same err 'error during write, unit 6, file /dev/full\n'
fi

# The deck named again as the report: refused, the deck intact.
cp deck same.deck
run_dialogue 'same.deck\nsame.deck\ny\n'
check "report is the deck: 30" [ "$status" -eq 30 ]
check "report is the deck: diagnostic" same err 'open failure, unit 6, file same.deck\n  this file is the deck itself\n'
check "report is the deck: deck intact" cmp -s same.deck deck

finish
