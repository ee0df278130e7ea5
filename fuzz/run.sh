#!/usr/bin/env bash
# Builds a fuzz target with CMake (-DPILEFOOT_FUZZ=ON: clang, libFuzzer,
# AddressSanitizer and UndefinedBehaviorSanitizer, the program's layer
# libraries) in build-fuzz, and runs it for a while.
#   fuzz/run.sh deck|problem_file|page|check|fields|crash [SECONDS] [extra libFuzzer flags or corpus folders...]
# Seeds come from every deck and problem file of the tests and examples; a
# crash is written to fuzz/crash-* and the script fails with the fuzzer's
# status.  The target "crash" crashes on purpose, to show that a crash does
# fail the script.
set -uo pipefail
cd "$(dirname "$0")/.."
target=${1:?deck, problem_file, page, check, fields or crash}
seconds=${2:-60}
shift $(($# < 2 ? $# : 2))
[ -f "fuzz/${target}_fuzz.cc" ] || { echo "no fuzz target $target" >&2; exit 2; }
out=build-fuzz
mkdir -p "$out"
targets=("${target}_fuzz")
case $target in problem_file | check) targets+=(pilefoot) ;; esac  # converts the decks
# Asserts kept: RelWithDebInfo's flags less its -DNDEBUG.
if ! cmake -S . -B "$out" -DPILEFOOT_FUZZ=ON -DPILEFOOT_TESTS=OFF -DCMAKE_CXX_COMPILER=clang++ \
       -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g" \
       >"$out/configure.log" 2>&1 ||
   ! cmake --build "$out" --target "${targets[@]}" -j "$(nproc)" >"$out/build.log" 2>&1; then
  cat "$out/configure.log" "$out/build.log" 2>/dev/null | grep -E -A3 'error|Error' | head -n 40
  exit 1
fi
bin="$out/fuzz/${target}_fuzz"

# seeds NAME PREFIX FILE...: a fresh folder $out/seeds-NAME of the files,
# each with PREFIX (printf escapes) before its bytes.
seeds() {
  local dir="$out/seeds-$1" prefix=$2 f
  shift 2
  rm -rf "$dir"
  mkdir -p "$dir"
  for f in "$@"; do
    { printf "$prefix"; cat "$f"; } >"$dir/${f//\//_}"
  done
}
deck_files() { find examples tests -name '*.deck' -type f | sort; }
# The problem files of the tests and examples: the files, the ones the test
# scripts write out of their own text (<<'TOML' ... TOML), and every deck
# that converts to one.
toml_files() {
  local made="$out/toml-made" d
  rm -rf "$made"
  mkdir -p "$made"
  awk -v dir="$made" '
    FNR == 1 { inside = 0 }
    inside && /^TOML$/ { inside = 0; close(file); next }
    inside { print > file; next }
    /<<.?TOML.?$/ { inside = 1; file = sprintf("%s/script-%03d.toml", dir, ++n) }
  ' tests/program/*.sh
  for d in "${decks[@]}"; do
    "$out/pilefoot" convert "$d" "$made/${d//\//_}.toml" >/dev/null 2>&1
  done
  find examples tests "$made" -name '*.toml' -type f | sort
}

corpus="$out/corpus-$target"
mkdir -p "$corpus"
inputs=()
dict=()
limits=(-timeout=10)  # seconds an input may take: no input may hang an output
max_len=${FUZZ_MAX_LEN:-4096}
mapfile -t decks < <(deck_files)
case $target in
  # Decks long enough to be split across the threads.
  deck) seeds deck '' "${decks[@]}"; inputs=("$out/seeds-deck"); dict=(-dict=fuzz/deck.dict)
        max_len=${FUZZ_MAX_LEN:-16384} ;;
  # The first byte says how the rest is read: even a deck, odd a problem
  # file; room for keys and tables nested deep.
  check) mapfile -t tomls < <(toml_files)
         seeds check-decks '\0' "${decks[@]}"
         seeds check-toml '\1' "${tomls[@]}"
         inputs=("$out/seeds-check-decks" "$out/seeds-check-toml")
         cat fuzz/deck.dict fuzz/problem_file.dict >"$out/check.dict"
         dict=(-dict="$out/check.dict")
         max_len=${FUZZ_MAX_LEN:-65536} ;;
  page) max_len=${FUZZ_MAX_LEN:-8192} ;;
  fields) inputs=(fuzz/fields_seeds) ;;
  problem_file) mapfile -t tomls < <(toml_files)
                seeds problem_file '' "${tomls[@]}"; inputs=("$out/seeds-problem_file")
                dict=(-dict=fuzz/problem_file.dict)
                max_len=${FUZZ_MAX_LEN:-65536} ;;
esac
log="$out/$target.log"
# A small stack: a recursion as deep as the input is long overflows it at
# the sizes the fuzzer reaches, where the program's 8 MB would take inputs
# of hundreds of kilobytes.
(
  ulimit -s "${FUZZ_STACK_KB:-512}"
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    exec "$bin" "$corpus" "${inputs[@]}" "${dict[@]}" -max_total_time="$seconds" \
    -max_len="$max_len" "${limits[@]}" -artifact_prefix=fuzz/ -print_final_stats=1 "$@"
) >"$log" 2>&1
status=$?
grep -E '^(#[0-9]+ +DONE|stat::number_of_executed_units|Done [0-9]+ runs|==[0-9]+==ERROR|SUMMARY|.*crash-|.*deadly signal)' "$log"
exit $status
