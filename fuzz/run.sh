#!/usr/bin/env bash
# Builds a fuzz target with libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs it for a while.
#   fuzz/run.sh deck|problem_file|page|check|fields|crash [SECONDS] [extra libFuzzer flags or corpus folders...]
# Seeds come from the test and example decks; a crash is written to
# fuzz/crash-* and the script fails with the fuzzer's status.  The target
# "crash" crashes on purpose, to show that a crash does fail the script.
set -uo pipefail
cd "$(dirname "$0")/.."
target=${1:?deck, problem_file, page, check, fields or crash}
seconds=${2:-60}
shift $(( $# < 2 ? $# : 2 ))
out=build-fuzz
mkdir -p "$out"
sources=$(ls recio/*.cc model/*.cc analysis/*.cc report/*.cc run/*.cc check/*.cc app/*.cc | grep -v -e _test.cc -e app/main.cc)
[ "$target" = crash ] && sources=""  # stands alone
bin="$out/${target}_fuzz"
if [ ! -x "$bin" ] || [ -n "$(find $sources fuzz/${target}_fuzz.cc -newer "$bin" 2>/dev/null)" ]; then
  # Eigen's headers live in a folder of their own.
  eigen=$(pkg-config --cflags eigen3 2>/dev/null || echo -I/usr/include/eigen3)
  clang++ -std=c++20 -O2 -g -I. $eigen -ffp-contract=off -fsanitize=fuzzer,address,undefined \
    -fno-sanitize-recover=all $sources "fuzz/${target}_fuzz.cc" -o "$bin" || exit 1
fi
corpus="$out/corpus-$target"
mkdir -p "$corpus"
seeds=()
dict=()
limits=(-timeout=10)  # seconds an input may take: no input may hang an output
max_len=${FUZZ_MAX_LEN:-4096}
case $target in
  # Decks long enough to be split across the threads.
  deck) seeds=(tests/golden tests/decks tests/legacy examples); dict=(-dict=fuzz/deck.dict)
        max_len=${FUZZ_MAX_LEN:-16384} ;;
  check) seeds=(tests/golden tests/decks examples); dict=(-dict=fuzz/deck.dict) ;;
  page) max_len=${FUZZ_MAX_LEN:-8192} ;;
  fields) seeds=(fuzz/fields_seeds) ;;
  problem_file) seeds=(examples); dict=(-dict=fuzz/problem_file.dict) ;;
esac
log="$out/$target.log"
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  "$bin" "$corpus" "${seeds[@]}" "${dict[@]}" -max_total_time="$seconds" \
  -max_len="$max_len" "${limits[@]}" -artifact_prefix=fuzz/ -print_final_stats=1 "$@" >"$log" 2>&1
status=$?
grep -E '^(#[0-9]+ +DONE|stat::number_of_executed_units|Done [0-9]+ runs|==[0-9]+==ERROR|SUMMARY|.*crash-|.*deadly signal)' "$log"
exit $status
