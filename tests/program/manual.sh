# The manual page and the usage text (written from the options table) tell
# of the same command line: each mode's synopsis with the same options in
# the same order, and every option of the table in the man page's OPTIONS,
# with its one-letter form and its value, and none more.
source "$(dirname "$0")/lib.bash"
MAN="$TESTS/../docs/pilefoot.1"

# A roff request as it reads: its macro dropped, the alternating-font ones'
# arguments run together, the others' spaced.
roff_text() {
  awk '{
    gsub(/\\-/, "-"); gsub(/\\f[BIRP]/, "")
    macro = $1; rest = substr($0, length($1) + 2); n = 0; arg = ""; quoted = 0; has = 0
    for (i = 1; i <= length(rest); i++) {
      c = substr(rest, i, 1)
      if (c == "\"") { quoted = !quoted; has = 1; continue }
      if (c == " " && !quoted) { if (has) { args[++n] = arg; arg = ""; has = 0 }; continue }
      arg = arg c; has = 1
    }
    if (has) args[++n] = arg
    sep = (macro == ".B" || macro == ".I") ? " " : ""; out = ""
    for (i = 1; i <= n; i++) out = out (i > 1 ? sep : "") args[i]
    print out
  }'
}

"$PILEFOOT" --help >help.txt

# Each mode's synopsis on one line: "pilefoot --check [--legacy-sections] ... INPUT".
sed '/^$/q' help.txt | sed 's/^usage: //; s/ *(asks .*//; /^$/d' |
  awk '{ first = $1 == "pilefoot"; sub(/^ +/, "") }
       first { if (NR > 1) print line; line = $0; next } { line = line " " $0 }
       END { print line }' >usage-synopsis.txt
sed -n '/^\.SH SYNOPSIS/,/^\.SH /{/^\.SH/d;p}' "$MAN" | sed 's/^\.br$//' | roff_text |
  awk 'BEGIN { RS = ""; FS = "\n" } { line = $1; for (i = 2; i <= NF; i++) line = line " " $i; print line }' \
  >manual-synopsis.txt
check "the usage text has a synopsis for each mode and the dialogue" [ "$(wc -l <usage-synopsis.txt)" -eq 5 ]
check "the man page's synopsis is the usage text's, mode by mode" cmp -s usage-synopsis.txt manual-synopsis.txt
cmp -s usage-synopsis.txt manual-synopsis.txt || diff usage-synopsis.txt manual-synopsis.txt

# Every option as "-f, --force" or "--csv FILE".
sed -En 's/^  (-[a-z], --[a-z-]+( [^ ]+)?).*/\1/p; s/^      (--[a-z-]+( [^ ]+)?).*/\1/p' help.txt |
  sort >usage.txt
sed -n '/^\.SH OPTIONS/,/^\.SH /p' "$MAN" | grep -A1 '^\.TP' | grep '^\.B' | roff_text |
  grep '^-' | sort >manual.txt
check "the usage text lists options ($(wc -l <usage.txt))" [ "$(wc -l <usage.txt)" -ge 10 ]
check "the man page documents the options of the usage text, and no other" cmp -s usage.txt manual.txt
cmp -s usage.txt manual.txt || diff usage.txt manual.txt
finish
