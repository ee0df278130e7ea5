// A fuzz target that crashes on purpose at the input "BOOM": the check that
// fuzz/run.sh fails when its target crashes.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size >= 4 && std::memcmp(data, "BOOM", 4) == 0) std::abort();
  return 0;
}
