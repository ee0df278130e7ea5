#ifndef PILEFOOT_REPORT_JSON_H_
#define PILEFOOT_REPORT_JSON_H_

// Every result of a run as one JSON document (docs/results.schema.json):
// the run's input and units, then for every problem its number and title,
// its inputs echoed from the field table with their units, the piles'
// envelopes with their positions and utilisations, the sections of every
// group or combination with the governing cases in words, what the report
// cannot show as a number, and the message of a problem without results;
// last, why the run stopped where it did.  One problem a line, so that a
// part of the run written apart is a run of lines.

#include <cstdio>
#include <string>

#include "recio/unit_numbers.h"
#include "report/sink.h"
#include "report/text_output.h"

namespace pilefoot {

class JsonWriter : public OutputSink {
 public:
  static constexpr int kUnit = kJsonUnit;
  /// The document's "format" and "version": a reader checks them.
  static constexpr const char* kFormat = "pilefoot-results";
  static constexpr int kVersion = 1;

  /// Writes to `stream`, which the program does not own.
  JsonWriter(std::FILE* stream, std::string name);
  /// Writes to the file `name`, opened by open(); "" for memory only
  /// (take_part() gives the text).
  explicit JsonWriter(std::string name);
  bool open() { return file_.open(); }

  void begin_run(const std::string& input, const RunStamp& stamp) override;
  void set_units(UnitSystem units) override { units_ = units; }
  void analysed(const ProblemInput& in, const ProblemResults& r) override;
  void abandoned(const ProblemInput& in, Outcome why) override;
  void stopped(int status, const std::string& why) override;
  void finish(bool keep) override;
  void discard() override { file_.discard(); }

  std::unique_ptr<OutputSink> part_writer(int before) const override;
  PartText take_part() override { return {std::move(file_.text()), {}}; }
  void append_part(const PartText& part, int problems) override;

  /// The whole document, ended, for a writer to memory.
  std::string document();

 private:
  /// The document's head, once, before its first problem.
  void head();
  /// The problem's members common to both outcomes; the object left open.
  void begin_problem(const ProblemInput& in, const char* status);
  void end_document();

  TextOutput file_;
  bool part_ = false;  ///< a part writer: problems only
  bool headed_ = false, ended_ = false;
  int problem_ = 0;
  UnitSystem units_ = UnitSystem::kFtLb;
  std::string input_, date_, time_;
  int stop_status_ = 0;
  std::string stop_why_;
};

}  // namespace pilefoot

#endif  // PILEFOOT_REPORT_JSON_H_
