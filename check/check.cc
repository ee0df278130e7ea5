#include "check/check.h"

#include <string_view>

#include "check/archived.h"
#include "check/cap.h"
#include "check/capacities.h"
#include "check/capacity_units.h"
#include "check/cards.h"
#include "check/context.h"
#include "check/design.h"
#include "check/findings.h"
#include "check/footing.h"
#include "check/geometry.h"
#include "check/group3d.h"
#include "check/loads.h"
#include "check/pile_group.h"
#include "model/problem_file.h"
#include "recio/fatal.h"
#include "recio/report_file.h"
#include "report/sink.h"
#include "run/cycle.h"
#include "run/file_input.h"
#include "run/files.h"
#include "run/sniff.h"

namespace pilefoot {
namespace {

/// Told of every problem the run ends, as the CSV and the page are: each
/// concern of the check on what was read and what the run made of it.
class Checker : public ResultSink {
 public:
  Checker(const Rules& rules, const Workspace& w, Findings& out)
      : rules_(rules), w_(w), out_(out) {}

  /// The input is a problem file in `units`, else a deck read by `cards`.
  void file(UnitSystem units) { units_ = units, file_ = true; }
  void deck(DeckCards& cards) { cards_ = &cards; }

  /// A problem file's problem, read whole: its echo and what the reading
  /// alone shows.
  void begin(const ProblemInput& in) {
    const CheckContext c = context(in);
    echo_file_problem(c, out_);
    check_combinations(c, out_);
    check_case_formation(c, out_);
    check_design(c, out_);
  }

  void analysed(const ProblemInput& in, const ProblemResults& r) override {
    const CheckContext c = context(in);
    if (cards_) cards_->analysed();
    check_geometry(c, out_);
    check_footing_values(c, out_);
    check_effective_depth(c, out_);
    check_pile_rows(c, out_);
    check_pile_line(c, r, out_);
    check_cases_run(c, r, out_);
    check_units(c, out_);
    check_lever_arm(c, out_);
    check_capacity_units(c, r, out_);
    check_capacities(c, r, out_);
    check_group3d(c, r, out_);
    check_cap(c, r, out_);
    if (!r.combinations) check_archived(c, r, out_);
    check_wide_values(c, r, out_);
    check_not_numbers(c, r, out_);
    out_.echo("  sections from the left end: " + sections_text(w_.plan));
    out_.flush();
  }

  void abandoned(const ProblemInput& in, Outcome why) override;

 private:
  CheckContext context(const ProblemInput& in) const {
    return CheckContext{in, w_, rules_, file_ ? units_ : UnitSystem::kFtLb, file_};
  }

  const Rules& rules_;
  const Workspace& w_;
  Findings& out_;
  DeckCards* cards_ = nullptr;
  UnitSystem units_ = UnitSystem::kFtLb;
  bool file_ = false;
};

void Checker::abandoned(const ProblemInput& in, Outcome why) {
  const CheckContext c = context(in);
  if (cards_ && cards_->abandoned(c, why)) return;
  const std::string refused = ": problem " + c.problem_name() + " is refused";
  const Problem& p = in.problem;
  switch (why) {
    case Outcome::kTooManyColumns:
      out_.add(in.sources.place(FieldId::kColumnCount), Severity::kWarning,
               std::to_string(p.NCOL) + " columns, more than the " + std::to_string(kMaxCols) +
                   " a footing may carry" + refused);
      break;
    case Outcome::kTooManyPiles: {
      // The last row read is the one with too many.
      int i = 0;
      Place at{in.sources.problem().line, 2};
      for (const Source& s : in.sources.list)
        if (s.field == FieldId::kPileCount && s.i >= i) i = s.i, at = s.at;
      out_.add(at, Severity::kWarning,
               std::to_string(i ? p.NPILE[i] : 0) + " piles in row " + std::to_string(i) +
                   ", more than " + std::to_string(kMaxPiles) + refused);
      break;
    }
    case Outcome::kRowsColumnsOutOfOrder:
      // The run planned the sections before it refused them.
      out_.add(in.sources.problem(), Severity::kWarning,
               "the pile rows or the columns are not given in order along the footing "
               "(sections " +
                   sections_text(w_.plan) + ")" + refused);
      check_geometry(c, out_);
      break;
    case Outcome::kGroupCannotCarry:
      check_pile_rows(c, out_);
      if (!check_pile_line_refused(c, out_)) check_group3d_refused(c, out_);
      break;
    default: break;
  }
}

/// The condition that stops the run, at its place.
void fatal(Findings& out, const RecordError& e, bool problem_card_due) {
  std::string message = e.diagnostic;
  const std::string where(trim_blanks(e.where));
  if (!where.empty()) message += ": " + where;
  out.add({e.line, e.column ? e.column : 1}, Severity::kError, message + "; the run stops here");
  (void)problem_card_due;
}

/// The count whose cards a card of type `type` is one of.
std::string count_of(char type, const Problem& p) {
  switch (type) {
    case '3': return "NROW = " + std::to_string(p.NROW);
    case '4': return "NCOL = " + std::to_string(p.NCOL);
    case '5': return "NG2 = " + std::to_string(p.NG2);
    case '6': return "NG3 = " + std::to_string(p.NG3);
    case '7': return "NLL = " + std::to_string(p.NLL);
    default: return "";
  }
}

/// A numeric card of another type than the one due, which stops the run
/// as it does not convert before its type is tested: the count too small
/// that brought it there.
bool wrong_type_unread(const CardInput& in, char due, const Problem& p, const RecordError& e,
                       Findings& out, DeckCards& cards) {
  const std::string_view card = in.card();
  if (e.status != kConversionError || card.empty() || !due || card[0] == due || card[0] == '*' ||
      e.line != in.line())
    return false;
  cards.unread();
  const std::string count = count_of(card[0], p);
  const std::string number(trim_blanks(view(p.PROBNO)));
  out.add({e.line, 1}, Severity::kWarning,
          "card " + std::string(1, card[0]) + " where card " + std::string(1, due) +
              " is due: read as a card " + std::string(1, due) +
              ", it does not convert; do the counts of problem " +
              (number.empty() ? "(no number)" : number) +
              " ask for fewer cards than the deck gives" +
              (count.empty() ? std::string("?") : " (" + count + ")?"));
  return true;
}

int check_file(DeckFile& deck, const std::string& name, const Settings& settings, Workspace& w,
               Findings& out, ReportFile& report) {
  ProblemFile file;
  if (const int status = load_problem_file(deck.file, name, file, stdout)) return status;
  Checker checker(settings.rules, w, out);
  checker.file(file.units);
  for (const ProblemInput& in : file.problems) {
    checker.begin(in);
    run_file_problem(in, settings.stamp, settings.rules, w, report, &checker);
    out.end_problem();
  }
  out.summary();
  return out.warnings() ? 1 : 0;
}

int check_cards(DeckFile& deck, const std::string& name, const Settings& settings, Workspace& w,
                Findings& out, ReportFile& report) {
  DeckCards cards(w.input.sources, out);
  Checker checker(settings.rules, w, out);
  checker.deck(cards);
  CardInput in(deck.file, name);
  in.watch(&cards);
  try {
    run_problems(in, settings.stamp, settings.rules, w, report, &checker);
    cards.end();
    out.summary();
    return out.warnings() ? 1 : 0;
  } catch (const RecordError& e) {
    const bool unread = wrong_type_unread(in, cards.due(), w.input.problem, e, out, cards);
    cards.end();
    if (unread) out.end_problem();
    fatal(out, e, false);
    // A problem card read where a numeric card is due: its deck code does
    // not convert.
    if (e.status == kConversionError && !in.card().empty() && in.card()[0] == '*' &&
        e.line == in.line())
      out.add({e.line, 1}, Severity::kNote,
              "this is a problem card: the counts of problem " +
                  std::string(trim_blanks(view(w.input.problem.PROBNO)).empty()
                                  ? "(no number)"
                                  : trim_blanks(view(w.input.problem.PROBNO))) +
                  " ask for more cards than the deck gives it");
    out.summary();
    return e.status;
  }
}

}  // namespace

int check_deck(const std::string& path, const Settings& settings, const std::string& format,
               std::FILE* out) {
  DeckFile deck;
  const std::string name = path == "-" ? "stdin" : path;
  Findings findings(name, out);
  try {
    if (path == "-")
      attach_deck(deck, stdin, "stdin");
    else
      open_deck(deck, path);
  } catch (const RecordError& e) {
    fatal(findings, e, false);
    findings.summary();
    return e.status;
  }
  // The run's reports go nowhere: the check reads only what the run made.
  ReportFile report;
  std::FILE* null = std::fopen("/dev/null", "wb");
  if (!null) return 30;
  report.attach(null);
  auto w = new_workspace(settings.rules);
  const bool file = decide_form(deck, format, stderr) == InputForm::kProblemFile;
  const int status = file ? check_file(deck, name, settings, *w, findings, report)
                          : check_cards(deck, name, settings, *w, findings, report);
  std::fclose(null);
  return status;
}

}  // namespace pilefoot
