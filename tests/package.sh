# The Debian package of the build in $1, made with cpack ($2): the program
# (stripped), its man page, the bash completion, the documents and examples,
# and the Python module where it is built ($3 is 1).
set -u
BUILD=$1 CPACK=$2 MODULE=$3
if ! command -v dpkg-deb >/dev/null; then
  echo "skipped: no dpkg-deb to build and read a Debian package"
  exit 77
fi
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
failures=0 checks=0
check() {
  local name=$1
  shift
  checks=$((checks + 1))
  "$@" || { echo "FAILED: $name"; failures=$((failures + 1)); }
}
"$CPACK" --config "$BUILD/CPackConfig.cmake" -B "$WORK" >"$WORK/cpack.log" 2>&1 ||
  { cat "$WORK/cpack.log"; echo "FAILED: cpack"; exit 1; }
deb=$(ls "$WORK"/*.deb)
check "one package, pilefoot_VERSION_ARCH.deb" [ "$(ls "$WORK"/*.deb | wc -l)" -eq 1 ]
case $(basename "$deb") in pilefoot_*.deb) ;; *) check "named pilefoot_..." false ;; esac
dpkg-deb -c "$deb" | awk '{ print $6 }' | sed 's|^\./|/|' >"$WORK/files"
for f in /usr/bin/pilefoot /usr/share/man/man1/pilefoot.1 \
  /usr/share/bash-completion/completions/pilefoot /usr/share/doc/pilefoot/README.md \
  /usr/share/doc/pilefoot/deck.md /usr/share/doc/pilefoot/problem-file.md \
  /usr/share/doc/pilefoot/results.schema.json /usr/share/doc/pilefoot/problem-file.schema.json \
  /usr/share/doc/pilefoot/pier3.deck /usr/share/doc/pilefoot/pier3.toml \
  /usr/share/doc/pilefoot/cap-design.md /usr/share/doc/pilefoot/pier3-lrfd.toml; do
  check "the package holds $f" grep -qx "$f" "$WORK/files"
done
if [ "$MODULE" = 1 ]; then
  check "the package holds the Python module" \
    grep -q '^/usr/lib/python3/dist-packages/pilefoot\..*\.so$' "$WORK/files"
fi
dpkg-deb -x "$deb" "$WORK/root"
check "the program in it is stripped" \
  bash -c "! readelf -S '$WORK/root/usr/bin/pilefoot' | grep -q '\.debug_info\|\.symtab'"
check "the program in it runs" "$WORK/root/usr/bin/pilefoot" --version
dpkg-deb -f "$deb" Package Version Depends
echo "$((checks - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
