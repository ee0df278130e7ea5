#ifndef PILEFOOT_REPORT_SPOOL_H_
#define PILEFOOT_REPORT_SPOOL_H_

// Text kept aside until it can be written in its place: in memory up to a
// block, then in an unnamed temporary file (beside the output where the
// system allows, else in the temporary folder), so that a page of any
// number of problems takes a fixed amount of memory.  Where no temporary
// file can be made, the text stays in memory.

#include <cstdio>
#include <string>
#include <string_view>

namespace pilefoot {

class Spool {
 public:
  /// `folder`: where to make the temporary file ("" for the temporary
  /// folder).
  explicit Spool(std::string folder = "") : folder_(std::move(folder)) {}
  ~Spool();
  Spool(const Spool&) = delete;
  Spool& operator=(const Spool&) = delete;

  /// The text being added to; spill() moves it aside once it holds a block.
  std::string& text() { return text_; }
  /// False if the system refused a write to the temporary file.
  bool spill();
  /// Hands everything kept, in order, to `write` in blocks; false if the
  /// system refused a read.  The spool is empty after it.
  template <class Write>
  bool drain(Write write) {
    if (file_) {
      if (std::fflush(file_) != 0) return false;
      std::rewind(file_);
      char block[1 << 16];
      std::size_t n;
      while ((n = std::fread(block, 1, sizeof block, file_)) > 0) write(std::string_view(block, n));
      const bool ok = !std::ferror(file_);
      std::fclose(file_);
      file_ = nullptr;
      if (!ok) return false;
    }
    write(std::string_view(text_));
    text_.clear();
    return true;
  }

 private:
  std::string folder_;
  std::string text_;
  std::FILE* file_ = nullptr;
  bool no_file_ = false;  ///< none could be made: the text stays in memory
};

}  // namespace pilefoot

#endif  // PILEFOOT_REPORT_SPOOL_H_
