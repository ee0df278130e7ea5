#!/usr/bin/env bash
# The speed benchmark: builds in Release, generates the deck of N problems
# (10,000 by default) once, runs pilefoot on it five times and prints the
# median wall time, problems and report megabytes per second and the peak
# resident memory, beside the same figures for the I/O floor (cat of the deck
# and a write of a file of the report's size) measured in the same run.
# With --page, the run with the CSV and the page on one thread and on two.
#   bench/run.sh [N] [--micro] [--callgrind] [--page]
set -euo pipefail
cd "$(dirname "$0")/.."
n=10000
micro=0 callgrind=0 page=0
for a in "$@"; do
  case $a in
    --micro) micro=1 ;;
    --page) page=1 ;;
    --callgrind) callgrind=1 ;;
    *) n=$a ;;
  esac
done

cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DPILEFOOT_TESTS=OFF -DPILEFOOT_BENCH=ON >/dev/null
cmake --build build-bench -j2 >/dev/null
out=bench/out
mkdir -p "$out"
deck="$out/deck-$n.deck"
[ -s "$deck" ] || build-bench/bench/gen_deck "$n" >"$deck"
report="$out/report"
deck_mb=$(awk -v b="$(stat -c %s "$deck")" 'BEGIN { printf "%.1f", b / 1e6 }')

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
# run LABEL COMMAND...: five timed runs; prints "seconds peak_kb" of the median.
run() {
  local label=$1
  shift
  for k in 1 2 3 4 5; do
    rm -f "$report"
    /usr/bin/time -f '%e %M' -o "$out/time" "$@" >/dev/null
    cat "$out/time"
  done >"$out/$label.times"
  echo "$(awk '{ print $1 }' "$out/$label.times" | median) $(awk '{ print $2 }' "$out/$label.times" | sort -n | tail -n 1)"
}

read -r t_one rss_one < <(run one build-bench/pilefoot --jobs 1 "$deck" "$report")
report_bytes=$(stat -c %s "$report")
read -r t_prog rss_prog < <(run program build-bench/pilefoot "$deck" "$report")
read -r t_floor rss_floor < <(run floor bash -c "cat '$deck' >/dev/null && head -c $report_bytes /dev/zero >'$report'")

awk -v n="$n" -v t1="$t_one" -v tp="$t_prog" -v tf="$t_floor" -v rb="$report_bytes" \
    -v dmb="$deck_mb" -v r1="$rss_one" -v rp="$rss_prog" -v rf="$rss_floor" \
    -v jobs="$(nproc)" 'BEGIN {
  printf "deck: %d problems, %s MB; report %.1f MB\n", n, dmb, rb / 1e6
  printf "%-22s %8s %14s %12s %10s\n", "", "median s", "problems/s", "report MB/s", "peak MB"
  printf "%-22s %8.2f %14.0f %12.1f %10.1f\n", "pilefoot --jobs 1", t1, n / t1, rb / 1e6 / t1, r1 / 1024
  printf "%-22s %8.2f %14.0f %12.1f %10.1f\n", "pilefoot (" jobs " cores)", tp, n / tp, rb / 1e6 / tp, rp / 1024
  printf "%-22s %8.2f %14s %12.1f %10.1f\n", "I/O floor", tf, "-", rb / 1e6 / tf, rf / 1024
  printf "one thread / floor: %.2f; default / floor: %.2f\n", t1 / tf, tp / tf
}'

if [ "$page" = 1 ]; then
  outputs=(--force --csv "$out/page.csv" --html "$out/page.html")
  read -r t_p1 rss_p1 < <(run page1 build-bench/pilefoot --jobs 1 "${outputs[@]}" "$deck" "$report")
  read -r t_p2 rss_p2 < <(run page2 build-bench/pilefoot --jobs 2 "${outputs[@]}" "$deck" "$report")
  awk -v t1="$t_p1" -v t2="$t_p2" -v r1="$rss_p1" -v r2="$rss_p2" 'BEGIN {
    printf "with --csv and --html: one thread %.2f s (%.1f MB), two %.2f s (%.1f MB): %.2f times as fast\n",
      t1, r1 / 1024, t2, r2 / 1024, t1 / t2
  }'
  rm -f "$out/page.csv" "$out/page.html"
fi

if [ "$callgrind" = 1 ]; then
  small="$out/deck-200.deck"
  [ -s "$small" ] || build-bench/bench/gen_deck 200 >"$small"
  # One thread, then two (callgrind counts every thread's).
  for jobs in 1 2; do
    valgrind --tool=callgrind --callgrind-out-file="$out/callgrind-$jobs.out" \
      build-bench/pilefoot --jobs "$jobs" "$small" - >/dev/null 2>"$out/callgrind-$jobs.log"
    refs[jobs]=$(grep -o 'refs: *[0-9,]*' "$out/callgrind-$jobs.log" | tr -dc 0-9)
  done
  awk -v one="${refs[1]}" -v two="${refs[2]}" 'BEGIN {
    printf "instructions per problem (callgrind, 200 problems): %.0f on one thread, %.0f on two (%+.1f %%)\n",
      one / 200, two / 200, (two / one - 1) * 100 }'
fi

if [ "$micro" = 1 ]; then
  build-bench/bench/micro_bench
fi
