#ifndef PILEFOOT_REPORT_CSV_H_
#define PILEFOOT_REPORT_CSV_H_

// The results as comma-separated values (RFC 4180: CRLF line ends, fields
// quoted where they hold a comma, a quote or a line end), one row per value
// of the report's tables, for spreadsheets and scripts.  Reals are written as
// the shortest decimal that reads back to the same single, in the problems'
// unit system (the deck's pounds and feet unless a problem file names
// another), each row naming its unit.

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

#include "analysis/envelopes.h"
#include "model/outcome.h"
#include "model/problem.h"
#include "recio/unit_numbers.h"
#include "report/sink.h"
#include "report/text_output.h"

namespace pilefoot {

class CsvWriter : public OutputSink {
 public:
  static constexpr int kUnit = kCsvUnit;
  static const char kHeader[];

  /// Writes to `stream`, which the program does not own; `name` is the file
  /// name diagnostics show.
  CsvWriter(std::FILE* stream, std::string name);
  /// Writes to the file `name`, opened by open().
  explicit CsvWriter(std::string name);
  /// Opens the file as a report is opened (OutputFile).  False, with errno
  /// set, on failure.
  bool open() { return file_.open(); }

  void analysed(const Problem& p, const Envelopes& e) override;
  void abandoned(const Problem& p, Outcome why) override;
  void analysed_combinations(const Problem& p, const std::vector<Combination>& c,
                             const CombinationEnvelopes& e) override;
  void set_units(UnitSystem units) override { units_ = units; }
  /// A last row: table "run", quantity "stopped", the status as the value
  /// and the diagnostic as the message.
  void stopped(int status, const std::string& why) override;
  /// Writes what is buffered; throws RecordError on a refused write.
  void flush() { file_.flush(); }
  /// Ends the CSV: with `keep` (the report got its records) it is written
  /// out and takes the place of a file it replaces; without, a file it
  /// replaces stays as it was, so that the report and the CSV agree.
  /// Throws RecordError on a refused write.
  void finish(bool keep) override { file_.finish(keep); }
  /// Removes a CSV file this run created, when the run cannot start.
  void discard() override { file_.discard(); }

  std::unique_ptr<OutputSink> part_writer(int before) const override;
  PartText take_part() override { return {std::move(file_.text()), {}}; }
  void append_part(const PartText& part, int problems) override;

 private:
  void begin_row(const Problem& p);
  /// The rows of the design sections: every section's four quantities for
  /// each group or combination.
  void design_rows(const Problem& p, const DesignEnvelopes& design,
                   const std::function<std::string(int)>& case_fields);
  /// The rows of what pile (i, j) takes besides its loads: its largest
  /// horizontal share, and its utilisations where capacities are given.
  /// `case_fields(code)` writes a case's three fields and gives the name of
  /// its combination ("" for the groups).
  void pile_use_rows(const Problem& p, int i, int j, const PileEnvelope& pe,
                     const LateralEnvelope& lateral, const Capacities& capacities,
                     const std::function<std::string(int)>& case_fields);
  void section_rows(const Problem& p, const char* table, int row, int column,
                    const SectionEnvelope* by_group);
  void field(std::string_view text);
  void field_text(std::string_view text);  ///< quoted where RFC 4180 asks
  void field(int v);
  void field(float v);
  /// Ends a row, its columns left out empty.
  void end_row();

  TextOutput file_;
  int problem_ = 0;
  UnitSystem units_ = UnitSystem::kFtLb;
  int fields_ = 0;  ///< of the row being written
  static constexpr int kColumns = 17;
};

}  // namespace pilefoot

#endif  // PILEFOOT_REPORT_CSV_H_
