#!/usr/bin/env bash
# Every path against the deck's: the benchmark deck of N problems (1,000 by
# default: its problem file, 9.5 MB, is within the 16 MiB a problem file
# may be) run as a deck, as its problem file, with --csv, with --html,
# --check of both, and convert of both, each in interleaved pairs with the
# plain deck run at the same thread count (one thread, and the default).
# Prints each path's median wall time, its median ratio to the deck's pair
# by pair, and its peak memory.
#   bench/paths.sh [N] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
n=${1:-1000}
runs=${2:-7}

cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DPILEFOOT_TESTS=OFF -DPILEFOOT_BENCH=ON >/dev/null
cmake --build build-bench -j2 >/dev/null
p=build-bench/pilefoot
out=bench/out
mkdir -p "$out"
deck="$out/deck-$n.deck"
toml="$out/deck-$n.toml"
[ -s "$deck" ] || build-bench/bench/gen_deck "$n" >"$deck"
[ -s "$toml" ] || "$p" convert "$deck" "$toml"
export SOURCE_DATE_EPOCH=1700000000 TZ=UTC

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
# one FILE COMMAND...: a run's "seconds peak_kb" appended to FILE (the
# wall time to the microsecond, time's own to the hundredth).
one() {
  local file=$1
  shift
  local t0=$EPOCHREALTIME
  /usr/bin/time --quiet -f '%M' -o "$out/time" "$@" >/dev/null 2>&1 || true
  local t1=$EPOCHREALTIME
  echo "$(awk -v a="$t0" -v b="$t1" 'BEGIN { print b - a }') $(cat "$out/time")" >>"$file"
}
# pair LABEL COMMAND...: COMMAND and the deck's plain run (with the
# thread options in j) in turn.
pair() {
  local label=$1
  shift
  : >"$out/a" && : >"$out/b"
  one "$out/a" "$@" # warm-up
  : >"$out/a"
  for ((k = 0; k < runs; k++)); do
    one "$out/a" "$@"
    one "$out/b" "$p" "${j[@]}" --force "$deck" "$out/report"
  done
  local t r m
  t=$(awk '{ print $1 }' "$out/a" | median)
  r=$(paste "$out/a" "$out/b" | awk '{ print ($3 > 0 ? $1 / $3 : 0) }' | median)
  m=$(awk '{ print $2 }' "$out/a" | sort -n | tail -n 1)
  printf "%-28s %8.3f %9.2f %9.1f\n" "$label" "$t" "$r" "$(awk -v k="$m" 'BEGIN { print k / 1024 }')"
}

echo "$n problems: deck $(stat -c %s "$deck") bytes, problem file $(stat -c %s "$toml") bytes"
printf "%-28s %8s %9s %9s\n" "" "median s" "/ deck" "peak MB"
for jobs in 1 default; do
  j=()
  if [ "$jobs" = 1 ]; then
    j=(--jobs 1)
    echo "-- one thread"
  else
    echo "-- the default threads ($(($(nproc) < 8 ? $(nproc) : 8)))"
  fi
  pair "deck" "$p" "${j[@]}" --force "$deck" "$out/r1"
  pair "problem file" "$p" "${j[@]}" --force "$toml" "$out/r1"
  pair "deck --csv" "$p" "${j[@]}" --force --csv "$out/c.csv" "$deck" "$out/r1"
  pair "deck --html" "$p" "${j[@]}" --force --html "$out/p.html" "$deck" "$out/r1"
  pair "problem file --csv --html" "$p" "${j[@]}" --force --csv "$out/c.csv" --html "$out/p.html" "$toml" "$out/r1"
  pair "--check deck" "$p" --check "$deck"
  pair "--check problem file" "$p" --check "$toml"
  pair "convert problem file" "$p" convert --force "$toml" "$out/c.deck"
  pair "convert deck" "$p" convert --force "$deck" "$out/c.toml"
done
rm -f "$out"/r1 "$out"/c.csv "$out"/p.html "$out"/c.deck "$out"/c.toml "$out"/a "$out"/b
