#!/usr/bin/env bash
# The cost of a case under load combinations against a case of the three
# groups: the benchmark's problems as a problem file, run once as they are
# (125 cases a problem: 5 Group II, 20 live-load sets of a Group I and 5
# Group III cases) and once under 6 combinations (20 + 5 + 100 + 1 + 20 + 5
# = 151 cases a problem); both runs read the same problem file, so the
# reading costs alike.  Prints the median times and the ratio of the times
# per case (the target: at most 1.5).
#   bench/combinations.sh [N]
set -euo pipefail
cd "$(dirname "$0")/.."
n=${1:-2000}
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DPILEFOOT_TESTS=OFF -DPILEFOOT_BENCH=ON >/dev/null
cmake --build build-bench -j2 >/dev/null
out=bench/out
mkdir -p "$out"
deck="$out/deck-$n.deck"
[ -s "$deck" ] || build-bench/bench/gen_deck "$n" >"$deck"
groups="$out/groups-$n.toml"
combos="$out/combinations-$n.toml"
build-bench/pilefoot convert --force "$deck" "$groups"
# The six combinations, after every problem's tables.
awk -v set='
[[problem.combination]]
name = "GROUP I AS FACTORS"
dead = 1.0
footing = 1.0
surcharge = 1.0
live = 1.0

[[problem.combination]]
name = "LATERAL"
dead = 0.8
footing = 0.8
surcharge = 0.8
group2 = 0.8

[[problem.combination]]
name = "LIVE AND WIND"
dead = 0.8
footing = 0.8
surcharge = 0.8
live = 0.8
group3 = 0.8

[[problem.combination]]
name = "DEAD ONLY"
dead = 1.0
footing = 1.0
surcharge = 1.0

[[problem.combination]]
name = "STRENGTH"
dead = 1.25
footing = 1.25
surcharge = 1.5
live = 1.75

[[problem.combination]]
name = "UPLIFT"
dead = 0.9
footing = 0.9
group2 = 1.4
' '/^\[\[problem\]\]/ && seen { print set } /^\[\[problem\]\]/ { seen = 1 } { print } END { print set }' \
  "$groups" >"$combos"

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
time_of() {
  for k in 1 2 3 4 5; do
    /usr/bin/time -f '%e' -o "$out/time" build-bench/pilefoot --force "$1" "$out/report" >/dev/null
    cat "$out/time"
  done | median
}
# The cases alone, without the reading: the microbenchmark of a problem's
# 125 group cases against its 151 combination cases.
build-bench/bench/micro_bench --benchmark_filter='GroupCases|CombinationCases' \
    --benchmark_repetitions=5 --benchmark_report_aggregates_only=true 2>/dev/null |
  awk '/_median/ { for (k = 1; k <= NF; ++k) if ($k ~ /items_per_second=/) { split($k, a, "="); v[$1] = a[2] } }
       END { g = v["BM_GroupCases_median"]; c = v["BM_CombinationCases_median"];
             printf "cases alone: groups %s, combinations %s a second; time per case, combinations / groups: %.2f\n", g, c, (g + 0) / (c + 0) }'
tg=$(time_of "$groups")
tc=$(time_of "$combos")
awk -v n="$n" -v tg="$tg" -v tc="$tc" 'BEGIN {
  printf "%d problems: groups %.2f s (125 cases a problem), combinations %.2f s (151)\n", n, tg, tc
  printf "time per case, combinations / groups: %.2f\n", (tc / 151) / (tg / 125)
}'
