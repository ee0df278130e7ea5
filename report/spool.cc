/*
 * Moves text from memory into a temporary file made on first need, so that drain() can replay the
 * file first and the memory last.
 */
#include "report/spool.h"

#include <fcntl.h>
#include <unistd.h>

namespace pilefoot {
namespace {

constexpr std::size_t kBlock = 1 << 16;

/// An unnamed file that disappears when closed, whatever ends the run.
std::FILE* unnamed_file(const std::string& folder) {
  if (!folder.empty()) {
    const int fd = open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0) {
      // fdopen failed, so the descriptor is still this function's to close.
      if (std::FILE* f = fdopen(fd, "w+b")) return f;
      close(fd);
    }
  }
  return std::tmpfile();
}

}  // namespace

Spool::~Spool() {
  if (file_) std::fclose(file_);
}

bool Spool::spill() {
  if (text_.size() < kBlock || no_file_) return true;
  if (!file_) file_ = unnamed_file(folder_);
  if (!file_) {
    no_file_ = true;
    return true;
  }
  const bool ok = std::fwrite(text_.data(), 1, text_.size(), file_) == text_.size();
  text_.clear();
  return ok;
}

}  // namespace pilefoot
