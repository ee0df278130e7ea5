#ifndef PILEFOOT_REPORT_TEXT_OUTPUT_H_
#define PILEFOOT_REPORT_TEXT_OUTPUT_H_

// The file of an output beside the report (the CSV, the HTML page): its text
// built in a buffer and written out in blocks, a refused write being the
// write-error condition of the output's unit.

#include <cstdio>
#include <string>

#include "recio/output_file.h"

namespace pilefoot {

class TextOutput {
 public:
  /// The file `name`, opened by open(); `unit` names it in diagnostics.
  TextOutput(int unit, std::string name) : unit_(unit), name_(std::move(name)) {}
  /// A stream the program does not own (standard output).
  TextOutput(int unit, std::FILE* stream, std::string name) : TextOutput(unit, std::move(name)) {
    file_.attach(stream);
  }

  const std::string& name() const { return name_; }
  /// Opens the file as a report is opened.  False, with errno set, on failure.
  bool open() { return file_.open(name_); }
  /// The text not yet written.
  std::string& text() { return text_; }
  /// Writes the text out once it holds a block.
  void flush_if_full() {
    if (text_.size() > (1 << 16)) flush();
  }
  /// Writes the text out; throws RecordError on a refused write.
  void flush();
  /// Ends the file: with `keep` the text is written out and the file takes
  /// the place of one it replaces; without, a file it replaces stays as it
  /// was (a new file or a stream is written all the same).  Throws
  /// RecordError on a refused write.
  void finish(bool keep);
  /// Whether finish(false) leaves an old file as it was.
  bool replaces() const { return file_.replaces(); }
  /// Removes what this run created, when the run cannot start.
  void discard() { file_.discard(); }

 private:
  int unit_;
  std::string name_;
  OutputFile file_;
  std::string text_;
};

}  // namespace pilefoot

#endif  // PILEFOOT_REPORT_TEXT_OUTPUT_H_
