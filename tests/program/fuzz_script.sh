# fuzz/run.sh fails when its target crashes, so that CI cannot pass over a
# crash.  Skipped (status 77) where clang has no libFuzzer.
source "$(dirname "$0")/lib.bash"
ROOT=$(cd "$TESTS/.." && pwd)

echo 'int main() {}' >probe.cc
if ! clang++ -fsanitize=fuzzer -x c++ - -o probe </dev/null >/dev/null 2>&1 &&
   ! printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n' |
     clang++ -fsanitize=fuzzer -x c++ - -o probe >/dev/null 2>&1; then
  echo "skipped: clang++ with libFuzzer is not installed"
  exit 77
fi

mkdir seeds
printf 'BOOM' >seeds/boom
rm -rf "$ROOT/build-fuzz/corpus-crash"
bash "$ROOT/fuzz/run.sh" crash 30 "$WORK/seeds" -artifact_prefix="$WORK/" >log 2>&1
status=$?
check "a crashing target fails the script (status $status)" [ $status -ne 0 ]
check "the crash is saved" ls "$WORK"/crash-* >/dev/null
rm -f seeds/boom
printf 'calm' >seeds/calm
rm -rf "$ROOT/build-fuzz/corpus-crash"
# Only the seeds: left to mutate, the fuzzer soon finds the crash.
bash "$ROOT/fuzz/run.sh" crash 2 "$WORK/seeds" -artifact_prefix="$WORK/" -runs=0 >log 2>&1
status=$?
check "a target that does not crash passes (status $status)" [ $status -eq 0 ]
finish
