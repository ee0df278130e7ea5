# The manual page and the usage text tell of the same options: every option
# of the table (which writes the usage text) has its entry in the man page's
# OPTIONS, with the same one-letter form, and the man page none more.
source "$(dirname "$0")/lib.bash"
MAN="$TESTS/../docs/pilefoot.1"

# "f force", "- check": an option's letter (or -) and its name.
"$PILEFOOT" --help | sed -n 's/^  -\([a-z]\), --\([a-z-]*\).*/\1 \2/p; s/^      --\([a-z-]*\).*/- \1/p' |
  sort >usage.txt
sed -n '/^\.SH OPTIONS/,/^\.SH /p' "$MAN" | grep -A1 '^\.TP' | grep '^\.B' |
  sed 's/\\-/-/g' |
  sed -n 's/^\.B[IR]* -\([a-z]\) *", " *--\([a-z-]*\).*/\1 \2/p; s/^\.B[IR]* --\([a-z-]*\).*/- \1/p' |
  sort >manual.txt
check "the usage text lists options ($(wc -l <usage.txt))" [ "$(wc -l <usage.txt)" -ge 10 ]
check "the man page documents the options of the usage text, and no other" cmp -s usage.txt manual.txt
cmp -s usage.txt manual.txt || diff usage.txt manual.txt
# The synopsis of the man page names every option too.
for name in $(awk '{ print $2 }' usage.txt); do
  sed -n '/^\.SH SYNOPSIS/,/^\.SH /p' "$MAN" | sed 's/\\-/-/g' | grep -q -- "--$name\b" ||
    { [ "$name" = help ] || [ "$name" = version ] || check "the man page's synopsis names --$name" false; }
done
finish
