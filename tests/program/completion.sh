# The bash completion: each mode's options as the usage text (written from
# the options table) gives them, so an option added to the table without
# its completion fails; the values of --format and --to; the files.
source "$(dirname "$0")/lib.bash"
source "$TESTS/../tools/pilefoot.bash-completion"

# offer WORD...: what the completion offers for the last word, sorted.
offer() {
  COMP_WORDS=(pilefoot "$@")
  COMP_CWORD=$#
  _pilefoot
  [ ${#COMPREPLY[@]} -eq 0 ] || printf '%s\n' "${COMPREPLY[@]}" | sort -u | tr '\n' ' '
}
# words WORD...: sorted, on one line, as offer writes them.
words() { printf '%s\n' "$@" | sort -u | tr '\n' ' '; }

# The usage text's synopsis, a line a mode, and its options, a line each:
# "--force -f", "--csv - FILE".
"$PILEFOOT" --help >help.txt
sed '/^$/q' help.txt | sed 's/^usage: //; s/ *(asks .*//; /^$/d' |
  awk '{ first = $1 == "pilefoot"; sub(/^ +/, "") }
       first { if (NR > 1) print line; line = $0; next } { line = line " " $0 }
       END { print line }' >synopsis.txt
sed -En 's/^  -([a-z]), (--[a-z-]+)( ([^ ]+))?.*/\2 -\1 \4/p; s/^      (--[a-z-]+)( ([^ ]+))?.*/\1 - \3/p' \
  help.txt >table.txt
check "the usage text lists options ($(wc -l <table.txt))" [ "$(wc -l <table.txt)" -ge 10 ]

# of_mode LINE: the options of the synopsis line that begins so, and those
# of no synopsis (--help, --version), each with its letter.
of_mode() {
  local line long letter value
  line=$(grep -m1 -- "^$1" synopsis.txt)
  while read -r long letter value; do
    if [[ $line == *"[$long]"* || $line == *"[$long "* ]] || ! grep -q -- "$long\b" synopsis.txt; then
      echo "$long"
      [ "$letter" = - ] || echo "$letter"
    fi
  done <table.txt
}
check "a run's options" [ "$(offer -)" = "$(words $(of_mode 'pilefoot \[') --check)" ]
check "--check's options" [ "$(offer --check -)" = "$(words $(of_mode 'pilefoot --check'))" ]
check "convert's options" [ "$(offer convert -)" = "$(words $(of_mode 'pilefoot convert'))" ]
check "the options that take a value" \
  [ "$(words $_pilefoot_valued)" = "$(words $(awk '$3 != "" { print $1; if ($2 != "-") print $2 }' table.txt))" ]
check "the forms of --format and --to" \
  [ "$(words $_pilefoot_forms)" = "$(words $(awk '$1 == "--format" || $1 == "--to" { print $3 }' table.txt | tr '|' ' '))" ]

# What is offered where: problem files and decks for INPUT (and convert's
# OUTPUT), any file for REPORT and the other outputs, nothing for a number.
mkdir -p files/sub && cd files
touch a.toml b.deck c.txt
while IFS='|' read -r words offered; do
  check "pilefoot $words<TAB>: $offered" [ "$(eval offer $words)" = "$offered" ]
done <<'CASES'
''|a.toml b.deck convert sub 
a.toml ''|a.toml b.deck c.txt sub 
--check --leg -- ''|a.toml b.deck sub 
--ch --l|--legacy-sections 
--c|--check --csv 
--csv ''|a.toml b.deck c.txt sub 
--json ''|a.toml b.deck c.txt sub 
--csv c.txt ''|a.toml b.deck sub 
--csv = c.txt ''|a.toml b.deck sub 
--html = c|c.txt 
--form ''|deck toml 
--to =|deck toml 
-fj ''|
-fj2 ''|a.toml b.deck sub 
convert a.toml ''|a.toml b.deck sub 
-- -f ''|a.toml b.deck c.txt sub 
CASES
finish
