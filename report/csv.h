#ifndef PILEFOOT_REPORT_CSV_H_
#define PILEFOOT_REPORT_CSV_H_

// The results as comma-separated values (RFC 4180: CRLF line ends, fields
// quoted where they hold a comma, a quote or a line end), one row per value
// of the report's tables, for spreadsheets and scripts.  Reals are written as
// the shortest decimal that reads back to the same single, in the problems'
// unit system (the deck's pounds and feet unless a problem file names
// another), each row naming its unit.

#include <cstdio>
#include <string>
#include <string_view>
#include <unordered_map>

#include "analysis/envelopes.h"
#include "analysis/pile_use.h"
#include "model/outcome.h"
#include "model/problem.h"
#include "recio/unit_numbers.h"
#include "report/sink.h"
#include "report/text_output.h"

namespace pilefoot {

struct SectionPlan;

/// The label of the section of pile row `index` (or column): "R3", "C2",
/// or "R3+C2" where a row and a column share one position, as `plan`
/// walked them (without a plan, as if none did).
std::string section_label(const SectionPlan* plan, bool is_row, int index);

class CsvWriter : public OutputSink {
 public:
  static constexpr int kUnit = kCsvUnit;
  /// The first row: the columns' names.
  static const std::string& header();

  /// Writes to `stream`, which the program does not own; `name` is the file
  /// name diagnostics show.
  CsvWriter(std::FILE* stream, std::string name);
  /// Writes to the file `name`, opened by open().
  explicit CsvWriter(std::string name);
  /// Opens the file as a report is opened (OutputFile).  False, with errno
  /// set, on failure.
  bool open() { return file_.open(); }

  void analysed(const ProblemInput& in, const ProblemResults& r) override;
  void abandoned(const ProblemInput& in, Outcome why) override;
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

  /// The columns, in order: every row names what it sets by these.
  enum class Col {
    kSeq,
    kProblem,
    kTable,
    kRow,
    kPile,
    kColumn,
    kGroup,
    kQuantity,
    kValue,
    kLoadGroup,
    kLlCase,
    kWlCase,
    kMessage,
    kUnit,
    kCombination,
    kSection,
    kX,
    kY,
    kCase,        ///< the case in words
    kLimitState,  ///< the limit state a value is of, or its resistance
    kDirection,
    kColumns,
  };
  static constexpr int kColumns = static_cast<int>(Col::kColumns);
  static const char* const kColumnNames[];

 private:
  /// A row begun for problem `p`: its sequence number and problem number.
  void begin_row(const Problem& p);
  /// The next column set: the columns before it left empty.
  void set(Col c, std::string_view text);
  void set(Col c, int v);
  void set(Col c, float v);
  /// A case's three fields and its combination's name.
  void set_case(const CaseNames& names, int code);
  /// The case in words, and the row ended.
  void end_case_row(const CaseNames& names, int code, LimitState state = LimitState::kNone);
  /// A case in words, kept for the problem: a case governs many values.
  const std::string& words(const CaseNames& names, int code);
  /// Ends a row, its columns left out empty.
  void end_row();
  void pile_rows(const Problem& p, const ProblemResults& r, int i, int j);
  /// A pile's use rows (its lateral share and utilisations) in `table`.
  void use_rows(const Problem& p, const ProblemResults& r, const char* table, int i, int j,
                const PileUse& u, bool states);
  /// A pile's largest and smallest load in `table`, of set `set` (0: none).
  void load_rows(const Problem& p, const CaseNames& names, const char* table, int set_no,
                 const PileEnvelope& pe, int i, int j, LimitState state);
  void section_rows(const Problem& p, const ProblemResults& r, const char* table, int index);
  void design_rows(const Problem& p, const ProblemResults& r);
  /// The pile's x and y, the columns the row ends with.
  void pile_position(const Problem& p, int i, int j);
  /// The three-dimensional pile group's rows (report/csv_group3d.cc).
  void group3d_rows(const Problem& p, const ProblemResults& r);
  /// The cap's checks (report/csv_cap.cc).
  void cap_rows(const Problem& p, const ProblemResults& r);
  void field_text(std::string_view text);  ///< quoted where RFC 4180 asks
  /// A number's text: never quoted, never read as a formula.
  void number_text(Col c, std::string_view text);

  TextOutput file_;
  int problem_ = 0;
  UnitSystem units_ = UnitSystem::kFtLb;
  int fields_ = 0;                              ///< of the row being written
  std::unordered_map<int, std::string> words_;  ///< the problem's cases in words
};

}  // namespace pilefoot

#endif  // PILEFOOT_REPORT_CSV_H_
