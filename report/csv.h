#ifndef PILEFOOT_REPORT_CSV_H_
#define PILEFOOT_REPORT_CSV_H_

// The results as comma-separated values (RFC 4180: CRLF line ends, fields
// quoted where they hold a comma, a quote or a line end), one row per value
// of the report's tables, for spreadsheets and scripts.  Reals are written as
// the shortest decimal that reads back to the same single.

#include <cstdio>
#include <string>
#include <string_view>

#include "analysis/envelopes.h"
#include "model/outcome.h"
#include "model/problem.h"
#include "report/sink.h"

namespace pilefoot {

class CsvWriter : public ResultSink {
 public:
  static constexpr int kUnit = 7;
  static const char kHeader[];

  /// Writes to `file`; `name` is the file name diagnostics show.
  CsvWriter(std::FILE* file, std::string name);

  void analysed(const Problem& p, const Envelopes& e) override;
  void abandoned(const Problem& p, Outcome why) override;
  /// Writes what is buffered; throws RecordError on a refused write.
  void flush();

 private:
  void begin_row(const Problem& p);
  void section_rows(const Problem& p, const char* table, int row, int column,
                    const SectionEnvelope* by_group);
  void field(std::string_view text);
  void field(int v);
  void field(float v);
  void end_row() { out_ += "\r\n"; }

  std::FILE* file_;
  std::string name_;
  std::string out_;
  int problem_ = 0;
};

}  // namespace pilefoot

#endif  // PILEFOOT_REPORT_CSV_H_
