# The batched engine (the default where the processor has AVX2) gives the
# bytes of the plain engine (PILEFOOT_ENGINE=plain): report, CSV, page,
# diagnostics and status, on every test deck, on random decks of every shape
# with hostile values, and on a deck of many problems with rows of every
# length.
source "$(dirname "$0")/lib.bash"
RANDOM_DECK=${3:?the random deck generator}
# Without AVX2 the default engine is the plain one: nothing to compare.
if [ "$(uname -m)" != x86_64 ] || ! grep -qw avx2 /proc/cpuinfo; then
  echo "skipped: the batched engine needs AVX2, which this processor lacks"
  exit 77
fi

# same_bytes NAME DECK: every engine's outputs for DECK are the plain one's.
same_bytes() {
  local name=$1 deck=$2 engine
  for engine in plain default; do
    PILEFOOT_ENGINE=$engine "$PILEFOOT" --jobs 1 --csv "$engine.csv" --html "$engine.html" \
      "$deck" "$engine.report" >/dev/null 2>"$engine.err"
    echo $? >"$engine.status"
  done
  check "$name: the default engine gives the plain engine's bytes" bash -c "
    for f in report csv html err status; do cmp -s plain.\$f default.\$f || exit 1; done"
  rm -f plain.* default.*
}

for deck in "$TESTS"/golden/*.deck "$TESTS"/decks/*.deck "$TESTS"/legacy/*.deck \
            "$EXAMPLES"/pier3.deck; do
  same_bytes "$(basename "$deck")" "$deck"
done
for seed in $(seq 1 24); do
  "$RANDOM_DECK" "$seed" 40 >random.deck
  same_bytes "random deck $seed" random.deck
done
PILEFOOT_LEGACY_SECTIONS=1 same_bytes "random deck 1, legacy sections" random.deck

# Rows of 1 to 19 piles (every remainder of four), loads of every size, many
# cases: a pile row card and its continuation card per row.
{
  for n in $(seq 1 19); do
    printf '*K47%4d ROWS OF %d PILES\n' "$n" "$n"
    printf '1   40.   20.  3.0  0.  10.  4.0 62.4 2.120 3 3 2 4\n'
    printf '2 2   10.   0.5   30.  -0.5\n'
    for x in 5 20 35; do
      printf '3%2d%6.2f' "$n" "$x"
      for j in $(seq 1 9); do [ "$j" -le "$n" ] && printf '%6.2f' "$(( j * 2 - n - 1 )).$(( (j * 7) % 10 ))" || printf '      '; done
      printf '\n'
      if [ "$n" -ge 10 ]; then
        printf '3%2d' "$n"
        for j in $(seq 10 "$n"); do printf '%6.2f' "$(( j * 2 - n - 1 )).$(( (j * 3) % 10 ))"; done
        printf '\n'
      fi
    done
    printf '4%7s%7s%7s%6s%6s%7s%7s%7s%6s%6s\n' 350000. 1000. 2000. 30. 40. 360000. -900. -1500. 20. -35.
    for c in 1 2 3; do printf '5%7s%7s%7s%6s%6s%7s%7s%7s%6s%6s\n' $((c * 1000)). 42000. $((c * 6000)). 3100. 800. -2000. 45000. 0. 3300. $((c * 100)).; done
    for c in 1 2; do printf '6%7s%7s%7s%6s%6s%7s%7s%7s%6s%6s\n' -6000. 14000. $((c * 2000)). 1000. 300. -1000. 15000. 0. 1100. 0.; done
    for s in 1 2 3 4; do printf '7%7s%7s%7s%6s%6s%7s%7s%7s%6s%6s\n' $((s * 41000)). 22000. 9000. 0. 0. $((200000 - s * 30000)). 13000. 0. 0. 0.; done
  done
} >rows.deck
"$PILEFOOT" --check rows.deck >/dev/null
check "the deck of every row length reads" [ $? -le 1 ]
same_bytes "rows of 1 to 19 piles" rows.deck
"$PILEFOOT" --jobs 1 rows.deck rows.report
check "rows of 1 to 19 piles: analysed" [ "$(grep -c 'PILE LOAD' rows.report)" -eq 19 ]
finish
