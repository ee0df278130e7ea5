#!/usr/bin/env bash
# The installed tree: the program runs, its man page is in place, and the
# README stands beside the documents it names, each of its links pointing at
# an installed file.
#   tests/install.sh CMAKE BUILD_DIR
set -u
cmake=$1
build=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
failures=0
checks=0
# check NAME CONDITION...: runs the condition, counts a failure if it fails.
check() {
  local name=$1
  shift
  checks=$((checks + 1))
  "$@" || { echo "FAILED: $name"; failures=$((failures + 1)); }
}

"$cmake" --install "$build" --prefix "$prefix" >/dev/null || { echo "FAILED: the install"; exit 1; }
check "the installed program tells its version" grep -q '^pilefoot ' <("$prefix/bin/pilefoot" --version)
check "the man page" test -f "$prefix/share/man/man1/pilefoot.1"
docs=$prefix/share/doc/pilefoot
check "the README" test -f "$docs/README.md"
# Its links, as [text](target); a web address is not looked at.
links=$(grep -o '](\([^)]*\))' "$docs/README.md" | sed 's/^](//; s/)$//')
check "the README has links to check" test -n "$links"
for link in $links; do
  case $link in
    http*) ;;
    *) check "the README's link $link" test -e "$docs/${link%%#*}" ;;
  esac
done
echo "$((checks - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
