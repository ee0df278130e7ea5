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
// buffer; a write the system refuses throws the write-error condition.

#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>

#include "recio/encode.h"
#include "recio/layout.h"

namespace pilefoot {

class ReportFile {
 public:
  ReportFile() = default;
  ~ReportFile();
  ReportFile(const ReportFile&) = delete;
  ReportFile& operator=(const ReportFile&) = delete;

  /// Creates the file `path`, which must not exist yet.  False on failure.
  bool create(const std::string& path);
  /// Opens the existing file `path` to be replaced: its old contents stay
  /// until the first record is written.  False on failure.
  bool replace(const std::string& path);
  /// Writes to a stream the program does not own (standard output).
  void attach(std::FILE* stream);
  /// The unit number and file name that diagnostics show.
  void name_for_diagnostics(int unit, std::string name) {
    unit_ = unit;
    shown_name_ = std::move(name);
  }

  void write(const Layout& layout, std::initializer_list<RecordValue> values = {}) {
    format_records(layout, values, [this](std::string_view r, bool) { record(r); });
  }
  /// One record: carriage control, then the text.
  void record(std::string_view rec);
  /// Completes the last line and flushes; closes the file if it is ours.
  /// Throws RecordError on a refused write.  Safe to call twice.
  void close();

 private:
  void flush();
  void start();

  std::FILE* file_ = nullptr;
  bool owned_ = false;
  bool cut_before_first_record_ = false;
  bool pending_ = false;
  bool failed_ = false;
  std::string path_;
  int unit_ = 6;
  std::string shown_name_;
  std::size_t used_ = 0;
  char buffer_[1 << 16];
};

}  // namespace pilefoot

#endif  // PILEFOOT_RECIO_REPORT_FILE_H_
