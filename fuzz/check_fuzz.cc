// Arbitrary bytes through --check, as a deck or (first byte odd) as a
// problem file: every finding located, nothing read or written outside a
// table, whatever the input.

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "check/check.h"

namespace {
std::FILE* null_file() {
  static std::FILE* f = std::fopen("/dev/null", "wb");
  return f;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("SOURCE_DATE_EPOCH", "1700000000", 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool toml = data[0] & 1;
  // The checker reads a file by its name: the input as a file in memory.
  const int fd = memfd_create("input", MFD_CLOEXEC);
  if (fd < 0) return 0;
  if (write(fd, data + 1, size - 1) == static_cast<ssize_t>(size - 1)) {
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    const int status =
        pilefoot::check_deck(path, pilefoot::Settings{}, toml ? "toml" : "deck", null_file());
    if (status < 0 || status > 255) std::abort();
  }
  close(fd);
  return 0;
}
