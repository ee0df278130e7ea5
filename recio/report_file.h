#ifndef PILEFOOT_RECIO_REPORT_FILE_H_
#define PILEFOOT_RECIO_REPORT_FILE_H_

// The report unit: records whose first character is carriage control,
// translated into line ends through the pending-line flag.
//
//   c      first record      every later record
//   ' '    text CR           LF text CR
//   '0'    LF text CR        LF LF text CR
//   '1'    FF text CR        FF text CR
//   '+'    text CR           text CR
//
// Closing with a pending line writes its LF.  Output goes through one
// buffer; a write the system refuses throws the write-error condition.  An
// existing report is replaced only once a record has been written.

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>

#include "recio/encode.h"
#include "recio/layout.h"
#include "recio/output_file.h"
#include "recio/unit_numbers.h"

namespace pilefoot {

class ReportFile {
 public:
  ReportFile() = default;
  ReportFile(const ReportFile&) = delete;
  ReportFile& operator=(const ReportFile&) = delete;

  /// Opens the report `path`: a new file is created; an existing one is
  /// replaced when the report closes, if a record was written.  False, with
  /// errno set, on failure.
  bool open(const std::string& path) { return out_.open(path); }
  /// Writes to a stream the program does not own (standard output).
  void attach(std::FILE* stream) { out_.attach(stream); }
  /// The unit number and file name that diagnostics show.
  void name_for_diagnostics(int unit, std::string name) {
    unit_ = unit;
    shown_name_ = std::move(name);
  }

  void write(const Layout& layout, std::initializer_list<RecordValue> values = {}) {
    format_records(layout, values, [this](std::string_view r, bool) { record(r); });
  }
  /// The same for a layout known at compile time, unrolled (the lines
  /// written most).
  /// The record is formatted in place in the buffer, after its line ends.
  template <const Layout& L>
  void write_compiled(std::initializer_list<RecordValue> values) {
    static_assert(L[0].edit == Layout::Edit::Lit && L[0].text.size() == 1,
                  "a compiled record begins with its carriage control");
    constexpr char control = L[0].text[0];
    if (used_ + kLongestRecord + 4 > block_) flush();
    char* p = buffer_ + used_;
    p = line_ends(control, p);
    std::memset(p, ' ', kLongestRecord);  // what a skip passes over is blank
    p += compiled::record<L, 1>(p, values.begin(), std::make_integer_sequence<int, L.size() - 1>{});
    *p++ = '\r';
    used_ = p - buffer_;
    pending_ = true;
  }
  /// One record: carriage control, then the text.
  void record(std::string_view rec);
  int unit() const { return unit_; }
  const std::string& shown_name() const { return shown_name_; }
  /// Whether a record has been written.
  bool written() const { return pending_; }

  /// Writes the records into `bytes` instead of a file, as they would follow
  /// a report whose last record was written (`pending`) or none: a part of
  /// the report made apart from it, to be added with append().
  void to_memory(std::string* bytes, bool pending) {
    memory_ = bytes;
    pending_ = pending;
    block_ = kMemoryBlock;
  }
  /// Moves the records written so far into the memory of to_memory().
  void sync() { flush(); }
  /// Adds a part of the report made with to_memory(): its bytes, after which
  /// a record has been written if `records` (throws RecordError on a
  /// refused write).
  void append(std::string_view bytes, bool records);
  /// Completes the last line and flushes; closes the file if it is ours, in
  /// place of the one it replaces if a record was written.  Throws
  /// RecordError on a refused write.  Safe to call twice.
  void close();
  /// Removes a report this run created, when the run cannot start.
  void discard() { out_.discard(); }

 private:
  void flush();
  /// What carriage control `c` writes before a record's text, at `p`; the
  /// position after it.
  char* line_ends(char c, char* p) const {
    switch (c) {
      case '0':
        if (pending_) *p++ = '\n';
        *p++ = '\n';
        break;
      case '1': *p++ = '\f'; break;
      case '+': break;
      default:
        if (pending_) *p++ = '\n';
        break;
    }
    return p;
  }

  OutputFile out_;
  std::string* memory_ = nullptr;
  bool closed_ = false;
  bool pending_ = false;
  bool failed_ = false;
  int unit_ = kReportUnit;
  std::string shown_name_;
  std::size_t used_ = 0;
  /// Records reach a file in blocks of kFileBlock bytes: a few hundred
  /// large writes cost the system less than thousands of small ones.  The
  /// records of a part go to memory in smaller blocks.
  static constexpr std::size_t kFileBlock = 1 << 18, kMemoryBlock = 1 << 16;
  static constexpr std::size_t kDirectPart = 1 << 14;  ///< a part written without a copy
  std::size_t block_ = kFileBlock;
  char buffer_[kFileBlock];
};

}  // namespace pilefoot

#endif  // PILEFOOT_RECIO_REPORT_FILE_H_
