/*
 * Reads and analyses an input as a run does, discards the report, and prints what was read
 * together with findings about it. check_deck() starts the run with a Checker that listens at both
 * ends: it is called for the cards and fields while a deck is read, and again when a problem has
 * been analysed or abandoned. A problem file has no cards, so begin_file_problem() prints its echo
 * instead. Findings about a card's fields wait in a list until the card's echo line is out.
 * Warnings make the status 1, unless the run fails with a status of its own.
 */
#include "check/check.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string_view>
#include <tuple>
#include <vector>

#include "analysis/design_sections.h"
#include "analysis/geometry.h"
#include "analysis/pile_use.h"
#include "analysis/walk.h"
#include "model/deck.h"
#include "model/problem_file.h"
#include "model/units.h"
#include "recio/card_input.h"
#include "recio/clock.h"
#include "recio/encode.h"
#include "recio/fatal.h"
#include "recio/fields.h"
#include "recio/report_file.h"
#include "recio/word.h"
#include "report/combination_results.h"
#include "report/figures.h"
#include "report/results.h"
#include "report/sink.h"
#include "run/cycle.h"
#include "run/file_input.h"
#include "run/files.h"

namespace pilefoot {
namespace {

// The value is narrowed to a single first, so a difference worked out in double, such as FLEN -
// XOFF, is shown with the precision of the input.
std::string number(double v) {
  if (v == 0) return "0";  // -0 too
  return shortest(static_cast<float>(v));
}

std::string trimmed(std::string_view s) { return std::string(trim_blanks(s)); }

/// A whole number grouped by thousands: "803,000".
std::string grouped(double v) {
  // The test is negated so that NaN also takes the plain form. Otherwise the size is rounded first
  // and the sign put back only if something is left: -0.4 gives "0" and -803000.2 gives
  // "-803,000".
  if (!(std::fabs(v) < 1e15)) return number(v);  // past what a long long rounds to
  const long long whole = std::llround(std::fabs(v));
  return group_thousands((v < 0 && whole ? "-" : "") + std::to_string(whole));
}

/// Whether the report prints `v` in its Fw.0 field as asterisks.
bool overflows(float v, int w) {
  // Encodes the value as the report does and looks at the first character, since a value too wide
  // fills its field with asterisks. The buffer holds fields of up to 16 columns.
  char field[16];
  encode_real(field, w, v);
  return field[0] == '*';
}

/// The sections of a plan, as "R1 C1 R2+C2".
std::string sections_text(const SectionPlan& plan) {
  std::string s;
  for (int k = 0; k < plan.count; ++k) {
    const Section& c = plan.at[k];
    if (k) s += ' ';
    // Two tests cover the three kinds: a row alone prints R, a column alone C, and a row with a
    // column on it both, joined by "+".
    if (c.KIND != kColumn) s.append("R").append(std::to_string(c.IROW));
    if (c.KIND == kRowAndColumn) s += '+';
    if (c.KIND != kRow) s.append("C").append(std::to_string(c.JCOL));
  }
  return s;
}

// Keeps the places of the fields that later checks may complain about, because the analysed
// Problem carries values but no positions. file_ tells the two kinds of input apart: it is null
// for a deck, whose places are collected here, and else points to the problem whose own places are
// used. The workspace is held by reference, so it must outlive the checker, and what it contains
// belongs to the problem the run handled last.
class Checker : public CardWatcher, public ResultSink {
 public:
  /// `w` is the workspace the run analyses every problem in: the check
  /// reads the problem's geometry, resultants and sections there.
  Checker(std::string deck, const Rules& rules, const Workspace& w, std::FILE* out)
      : deck_(std::move(deck)), rules_(rules), w_(w), out_(out) {}

  void card(const CardInput& in) override;
  void field(const CardInput& in, const Layout::Field& f, const FieldName* name,
             std::string_view text) override;
  void wrong_type(const CardInput& in, char expected) override;
  void analysed(const Problem& p, const Envelopes& e) override;
  void analysed_combinations(const Problem& p, const std::vector<Combination>& c,
                             const CombinationEnvelopes& e) override;
  /// A problem of a problem file, read whole: its echo, and the problem
  /// every later finding is about.
  void begin_file_problem(const FileProblem& fp, UnitSystem units);
  void abandoned(const Problem& p, Outcome why) override;

  /// The condition that stops the run.
  void fatal(const RecordError& e);
  void end();
  int status() const { return warnings_ ? 1 : 0; }

 private:
  void finding(long line, int column, const char* severity, const std::string& message);
  /// A field of a problem card.
  void problem_field(const FieldName& name, Place at, std::string_view text);
  /// Where a field of cards 1 to 3 stands, kept for the findings about it.
  void keep_place(const FieldName& name, Place at);
  void flush_echo();
  void flush_leftovers();
  void check_geometry(const Problem& p);
  void check_units(const Problem& p);
  void check_combinations(const FileProblem& fp);
  void check_design(const FileProblem& fp);
  /// A warning for every pile over a capacity, and for every pile in tension
  /// without a tension capacity; `words(code)` names a case.
  void check_piles(const Problem& p, const PileEnvelope& piles, const LateralEnvelope& lateral,
                   const Capacities& capacities, const std::function<std::string(int)>& words);
  void finding(Place at, const char* severity, const std::string& message) {
    finding(at.line, at.column ? at.column : 1, severity, message);
  }
  // Rows are numbered from 1, while both lists of rows count from 0. A deck's pile places count
  // from 1 but a problem file's from 0, hence the j - 1 in just one branch of pile_place().
  Place row_place(int i) const { return file_ ? file_->row_x[i - 1] : rows_[i - 1].x; }
  Place pile_place(int i, int j) const {
    return file_ ? file_->pile_y[i - 1][j - 1] : rows_[i - 1].y[j];
  }
  Place column_place(int j, bool y) const {
    if (file_) return y ? file_->column_y[j] : file_->column_x[j];
    return y ? column_y_[j] : column_x_[j];
  }
  /// A length as the input writes it: feet, or the problem file's unit.
  std::string length(double v) const {
    if (!file_) return number(v);
    // The problem is held in deck units whatever the file uses, so a length is converted back
    // before it is shown.
    return number(from_deck_units(static_cast<float>(v), units_, Quantity::kLength)) + " " +
           unit_name(units_, Quantity::kLength);
  }
  void compare_with_archived(const Problem& p, const Envelopes& e);
  std::string problem_name() const { return probno_.empty() ? "(no number)" : probno_; }

  std::string deck_;
  Rules rules_;
  const Workspace& w_;
  const FileProblem* file_ = nullptr;  ///< the problem being checked, in a problem file
  UnitSystem units_ = UnitSystem::kFtLb;
  // Line of the problem's first dead-load card ('4'), or 0 if none was read; check_units() points
  // there.
  long dead_line_ = 0;
  std::FILE* out_;
  // Counts errors as well. Notes are left out, so a check that gives nothing but notes still ends
  // with status 0.
  int warnings_ = 0;

  // The card being read.
  long line_ = 0;
  char type_ = 0;
  std::string echo_;
  std::vector<std::string> findings_;  ///< printed after the card's echo line
  int field_findings_ = 0;             ///< of them, about the card's fields

  // The problem being read.
  long problem_line_ = 0;
  std::string probno_;
  std::string title_;
  bool wrong_type_seen_ = false;
  bool problem_complete_ = false;  ///< the last problem was analysed
  // True from a problem card until that problem is analysed or abandoned. Cards skipped after that
  // are read as problem cards too, and this keeps their text out of the number, code and title.
  bool reading_problem_ = false;
  // Whether the problem card had its '*' and the exact deck code; abandoned() starts from this
  // when it looks for the reason.
  bool identity_ok_ = false;
  char problem_type_ = 0;
  std::string deck_code_;
  Place deck_code_at_;
  Place length_at_, width_at_;                             ///< FLEN, FWID
  Place column_count_at_;                                  ///< NCOL
  Place column_x_[kMaxCols + 1], column_y_[kMaxCols + 1];  ///< XCOL(j), YCOL(j)
  int columns_ = 0;                                        ///< NCOL, for the echo
  int piles_ = 0;                                          ///< the count of the pile row being read
  /// The pile rows read, and where their fields stand.
  struct RowPlaces {
    Place card, count, x;
    Place y[kMaxPiles + 1];  ///< YPILE(j), on the row's card or its continuation
  };
  std::vector<RowPlaces> rows_;

  // Cards skipped after an analysed problem.
  long leftover_first_ = 0;
  long leftover_last_ = 0;
};

// A line of 0 is left out of the text, for a finding with no line to point at. The severity
// decides whether the finding counts towards the status.
void Checker::finding(long line, int column, const char* severity, const std::string& message) {
  if (std::string_view(severity) != "note") ++warnings_;
  std::string text = deck_ + ":";
  if (line > 0) text += std::to_string(line) + ":" + std::to_string(column) + ":";
  text += " ";
  text += severity;
  text += ": " + message;
  findings_.push_back(text);
  if (echo_.empty()) flush_echo();  // else after the card's echo line
}

void Checker::flush_echo() {
  if (!echo_.empty()) std::fprintf(out_, "%s\n", echo_.c_str());
  echo_.clear();
  for (const std::string& f : findings_) std::fprintf(out_, "%s\n", f.c_str());
  findings_.clear();
}

void Checker::flush_leftovers() {
  if (!leftover_first_) return;
  const std::string lines =
      leftover_first_ == leftover_last_
          ? "line " + std::to_string(leftover_first_)
          : "lines " + std::to_string(leftover_first_) + "-" + std::to_string(leftover_last_);
  finding(leftover_first_, 1, "warning",
          "cards left over after problem " + problem_name() + " (" + lines +
              ") are skipped up to the next problem card: do its counts ask for them?");
  leftover_first_ = leftover_last_ = 0;
}

void Checker::card(const CardInput& in) {
  // Prints what is left of the card before. With no echo pending, the findings below come out at
  // once, ahead of this card's own line, and are not among those that wrong_type() takes back.
  flush_echo();
  field_findings_ = 0;
  line_ = in.line();
  const std::string_view c = in.card();
  type_ = c[0];
  const CardReader& r = in.reader();
  // The mark takes up the first three bytes and pushes the '*' out of column 1, so the first card
  // would not be recognised as a problem card.
  if (line_ == 1 && c.substr(0, 3) == "\xEF\xBB\xBF")
    finding(1, 1, "warning",
            "the deck starts with a byte-order mark: column 1 of the first card is not '*'; "
            "save the deck as plain text");
  if (c.find_first_not_of(' ') == std::string_view::npos && !r.text_past_columns())
    finding(line_, 1, "warning", "a blank line is read as a card whose type is blank");
  if (r.text_past_columns())
    finding(line_, CardReader::kColumns + 1, "warning",
            "text past column " + std::to_string(CardReader::kColumns) + " is not read");
}

void Checker::problem_field(const FieldName& name, Place at, std::string_view text) {
  switch (name.role) {
    case kCardTypeRole:  // a card read as a problem card
      if (type_ == '*' || line_ == 1) {
        flush_leftovers();
        problem_line_ = line_;
        probno_.clear();
        title_.clear();
        wrong_type_seen_ = false;
        reading_problem_ = true;
        dead_line_ = 0;
        length_at_ = width_at_ = column_count_at_ = Place{};
        rows_.clear();
      } else if (problem_complete_) {
        if (!leftover_first_) leftover_first_ = line_;
        leftover_last_ = line_;
      }
      break;
    case kDeckCodeRole:
      if (!reading_problem_) break;
      deck_code_ = std::string(text);
      deck_code_at_ = at;
      problem_type_ = type_;
      // The text is compared as it stands in its columns, so a code shifted by a blank or written
      // in small letters does not match.
      identity_ok_ = type_ == '*' && text == trim_blanks(view(kDeckCode));
      break;
    case kProblemNumberRole:
      if (reading_problem_) probno_ = trimmed(text);
      break;
    case kTitleRole:
      if (!reading_problem_) break;
      title_ += text;
      // The title arrives word by word, so the echo line can be made only when the last word is
      // in. By then the problem number has been stored as well.
      if (name.index == kTitleWords)
        echo_ = "problem " + problem_name() + " (line " + std::to_string(line_) +
                "): " + trimmed(title_);
      break;
  }
}

void Checker::keep_place(const FieldName& name, Place at) {
  const int j = name.index;
  switch (name.role) {
    case kCardTypeRole:
      // A pile-row card opens a new entry, so rows_[i - 1] belongs to row i, and the count, x and
      // y fields that follow go to the last entry.
      if (name.card == kPileRowCardCode) rows_.push_back({at, {}, {}, {}});
      if (name.card == kColumnLoadCardCode && type_ == '4' && !dead_line_) dead_line_ = line_;
      break;
    case kLengthRole: length_at_ = at; break;
    case kWidthRole: width_at_ = at; break;
    case kColumnCountRole: column_count_at_ = at; break;
    case kColumnXRole:
      // The index comes from the field's name entry, so it is checked against the array before it
      // is used.
      if (j <= kMaxCols) column_x_[j] = at;
      break;
    case kColumnYRole:
      if (j <= kMaxCols) column_y_[j] = at;
      break;
    case kPileCountRole:
      if (!rows_.empty()) rows_.back().count = at;
      break;
    case kRowXRole:
      if (!rows_.empty()) rows_.back().x = at;
      break;
    case kPileYRole:
      if (!rows_.empty() && j <= kMaxPiles) rows_.back().y[j] = at;
      break;
  }
}

void Checker::field(const CardInput& /*in*/, const Layout::Field& f, const FieldName* name,
                    std::string_view text) {
  if (!name) return;
  // Layout columns count from 0, the columns in findings from 1.
  const Place at{line_, f.column + 1};
  if (name->card == kProblemCardCode) {
    problem_field(*name, at, text);
    return;
  }
  keep_place(*name, at);
  // Pile slots beyond the row's count and column slots beyond NCOL are read
  // but never used: they stay out of the echo.
  bool used = true;
  // piles_ and columns_ are set further down when the count fields arrive, so a count has to be
  // read before the slots it limits.
  if (name->role == kPileYRole) used = name->index <= piles_;
  if (name->role == kColumnLoadRole) used = name->index <= columns_;
  if (f.edit == Layout::Edit::A) {  // the card type opens the card's echo line
    echo_ = "  line " + std::to_string(line_) + ", card " + std::string(1, type_) + ":";
    return;
  }

  float value = 0;
  int count = 0;
  if (f.edit == Layout::Edit::I)
    decode_int(text, count);
  else
    decode_real(text, f.decimals, value);
  if (name->role == kColumnCountRole) columns_ = count;
  if (name->role == kPileCountRole) piles_ = count;
  if (!used) return;
  // The echo ends in ":" until its first value is added, so that value gets a blank and later ones
  // a comma. This relies on the card-type field coming first, as back() needs a string that is not
  // empty.
  echo_ += echo_.back() == ':' ? " " : ", ";
  echo_ += name->name;
  echo_ += ' ';
  echo_ += f.edit == Layout::Edit::I ? std::to_string(count) : number(value);
  if (*name->unit) echo_ += std::string(" ") + name->unit;

  // Digits without a point take the field's implied decimals: "2250" with three decimals reads as
  // 2.25. Zero is passed over because it is the same either way.
  if (f.edit == Layout::Edit::F && f.decimals > 0 && value != 0 &&
      text.find('.') == std::string_view::npos) {
    ++field_findings_;
    finding(line_, f.column + 1, "warning",
            std::string(name->name) + " \"" + trimmed(text) +
                "\" has no decimal point, so its last " + std::to_string(f.decimals) +
                " digits are decimals (" + format_of(f) + "): it reads as " + number(value) +
                "; write the point to mean otherwise");
  }
}

void Checker::wrong_type(const CardInput& in, char expected) {
  // What the fields of a card of another type say is beside the point.
  findings_.resize(findings_.size() - field_findings_);
  warnings_ -= field_findings_;
  field_findings_ = 0;
  const char found = in.card()[0];
  std::string what = found == ' ' ? "a card of blank type" : std::string("card ") + found;
  if (found == '*') what = "a problem card";
  finding(in.line(), 1, "warning",
          what + " where card " + std::string(1, expected) + " is due: problem " + problem_name() +
              " is abandoned (CARD OUT OF ORDER); check the counts on its card 1 and 2");
  // Tells abandoned() that the reason has been given, so that it does not report the problem a
  // second time.
  wrong_type_seen_ = true;
}

/// The sizes of a footing that the check takes as plausible, in feet.
constexpr double kLeastFooting = 0.1, kLargestFooting = 10000;

void Checker::check_geometry(const Problem& p) {
  // A length or width no footing has: a point in the wrong column, or a
  // value the plan and the diagrams cannot draw to scale.
  for (const auto& [v, what, at] : {std::tuple{p.FLEN, "length FLEN", length_at_},
                                    std::tuple{p.FWID, "width FWID", width_at_}}) {
    // Written as a test for the plausible range, so that NaN, which fails both comparisons, is
    // reported too.
    if (v >= kLeastFooting && v <= kLargestFooting) continue;
    finding(file_ ? file_->footing_at : at, "warning",
            std::string("the footing's ") + what + " is " + length(v) + ", outside " +
                length(kLeastFooting) + " to " + length(kLargestFooting) +
                ": not the size of a footing (the page cannot draw it to scale)");
  }
  // The footing spans x from -XOFF to FLEN-XOFF and y from -YOFF to FWID-YOFF.
  const double x0 = -static_cast<double>(p.XOFF), x1 = static_cast<double>(p.FLEN) - p.XOFF;
  const double y0 = -static_cast<double>(p.YOFF), y1 = static_cast<double>(p.FWID) - p.YOFF;
  // The bounds themselves count as inside. With FLEN 46 and XOFF 2 the footing runs from x = -2 to
  // 44, and a row at exactly 44 gives no warning.
  const auto outside = [](double v, double a, double b) { return v < a || v > b; };
  const std::string along = " (the footing runs from x = " + length(x0) + " to " + length(x1) + ")";
  const std::string across =
      " (the footing runs from y = " + length(y0) + " to " + length(y1) + ")";
  const int rows_known =
      file_ ? static_cast<int>(file_->row_x.size()) : static_cast<int>(rows_.size());
  double first_row = 0, last_row = 0;
  // Places are looked up by row number, so the loop stops at the last row that has one, even if
  // NROW asks for more.
  for (int i = 1; i <= p.NROW && i <= rows_known; ++i) {
    if (outside(p.XROW[i], x0, x1))
      finding(row_place(i), "warning",
              "pile row " + std::to_string(i) + " at x = " + length(p.XROW[i]) +
                  " lies outside the footing" + along);
    for (int j = 1; j <= std::min(p.NPILE[i], kMaxPiles); ++j) {
      if (!outside(p.YPILE[i][j], y0, y1)) continue;
      finding(pile_place(i, j), "warning",
              "pile " + std::to_string(j) + " of row " + std::to_string(i) +
                  " at y = " + length(p.YPILE[i][j]) + " lies outside the footing" + across);
    }
    // The rows may be out of order, as this is also called for a problem refused for that reason.
    // The extremes are therefore searched for, not taken from the first and last row.
    if (i == 1 || p.XROW[i] < first_row) first_row = p.XROW[i];
    if (i == 1 || p.XROW[i] > last_row) last_row = p.XROW[i];
  }
  for (int j = 1; j <= std::min(p.NCOL, kMaxCols) && (file_ || column_count_at_.line); ++j) {
    if (outside(p.XCOL[j], x0, x1))
      finding(column_place(j, false), "warning",
              "column " + std::to_string(j) + " at x = " + length(p.XCOL[j]) +
                  " lies outside the footing" + along);
    else if (p.NROW >= 1 && (p.XCOL[j] < first_row || p.XCOL[j] > last_row))
      finding(column_place(j, false), "warning",
              "column " + std::to_string(j) + " at x = " + length(p.XCOL[j]) +
                  " stands beyond the outermost pile rows (x = " + length(first_row) + " to " +
                  length(last_row) + ")");
    if (outside(p.YCOL[j], y0, y1))
      finding(column_place(j, true), "warning",
              "column " + std::to_string(j) + " at y = " + length(p.YCOL[j]) +
                  " lies outside the footing" + across);
  }
}

void Checker::check_units(const Problem& p) {
  double dead = 0;
  for (int j = 1; j <= std::min(p.NCOL, kMaxCols); ++j) dead += p.DL.P[j];
  const double weight = w_.resultants.WFTG;
  // Loads given in kips where pounds are due come out a thousand times too small. With a footing
  // of 650,000 pounds the limit is 32,500: four columns of 400 add up to 1,600 and are reported,
  // while 400,000 each are not. A total of zero or less is passed over.
  if (!(dead > 0 && weight > 0 && dead < weight / 20)) return;
  const UnitSystem u = file_ ? units_ : UnitSystem::kFtLb;
  const char* lb = unit_name(u, Quantity::kForce);
  const auto force = [&](double v) {
    return grouped(from_deck_units(static_cast<float>(v), u, Quantity::kForce)) + " " + lb;
  };
  std::string message = "the dead column loads of problem " + problem_name() + " add up to " +
                        force(dead) + ", less than a twentieth of the footing's own weight (" +
                        force(weight) + "): are the loads in ";
  if (!file_)
    message += "kips? the deck is in pounds and feet";
  else if (u == UnitSystem::kFtKip)
    message += "pounds? the file's units are ft-kip";
  else if (u == UnitSystem::kMkN)
    message += "newtons? the file's units are m-kN";
  else
    message +=
        "kips? the file's units are ft-lb (pounds and feet); write units = \"ft-kip\" to give kips";
  // In a deck this points at the first dead-load card, or at the problem card when no such card
  // was read.
  finding(file_ ? file_->dead_at : Place{dead_line_ ? dead_line_ : problem_line_, 1}, "warning",
          message);
}

void Checker::compare_with_archived(const Problem& p, const Envelopes& e) {
  // The run's sections are one of the two; the other is planned here.
  SectionPlan other;
  plan_sections(p, w_.group, Rules{!rules_.legacy_sections, {}}, other);
  // Whichever rule the run used, `now` is the current stepping and `archived` the legacy one, so
  // the message below needs no further case for it.
  const SectionPlan& now = rules_.legacy_sections ? other : w_.plan;
  const SectionPlan& archived = rules_.legacy_sections ? w_.plan : other;
  const std::string a = sections_text(now), b = sections_text(archived);
  // Equal section texts are not enough: if the legacy plan fails the order check, the legacy rule
  // refuses the problem, and that is a difference too.
  if (a != b || check_section_order(archived) != Outcome::kComplete) {
    std::string how = check_section_order(archived) != Outcome::kComplete
                          ? "refused it as out of order"
                          : "took the sections " + b;
    finding(problem_line_, 1, "note",
            "the report of problem " + problem_name() +
                " differs from an archived one (--legacy-sections): the sections along the "
                "footing are " +
                a + ", where the original stepping " + how);
  }
  // The legacy envelopes start at -999,999 and 999,999, so a load beyond the start never replaces
  // it. A pile whose largest load is -1,200,000 is such a case. KMAX is tested first, which passes
  // over a pile with no case recorded. One pile is enough, and the loops stop there.
  bool beyond = false;
  for (int i = 1; i <= p.NROW && !beyond; ++i)
    for (int j = 1; j <= p.NPILE[i] && !beyond; ++j)
      beyond = e.piles.KMAX[i][j] &&
               (e.piles.PMAX[i][j] < kPMAXStart || e.piles.PMIN[i][j] > kPMINStart);
  if (beyond)
    finding(problem_line_, 1, "note",
            "problem " + problem_name() +
                " has piles whose loads all lie beyond 999,999: an archived report "
                "(--legacy-sections) prints the start value there with case 0 0 0");
}

void Checker::analysed_combinations(const Problem& p, const std::vector<Combination>& c,
                                    const CombinationEnvelopes& e) {
  reading_problem_ = false;
  problem_complete_ = true;
  check_geometry(p);
  check_units(p);
  check_piles(p, e.piles, e.lateral, e.capacities,
              [&](int code) { return combination_case_words(p, c, code); });
  // Counts the values that would print as asterisks, from the largest and smallest load of each
  // pile and the four extremes of each section, so that the problem gets one warning and not one
  // for each value.
  int wide = 0;
  for (int i = 1; i <= p.NROW; ++i)
    for (int j = 1; j <= p.NPILE[i]; ++j)
      wide += overflows(e.piles.PMAX[i][j], kPileLoadColumns) +
              overflows(e.piles.PMIN[i][j], kPileLoadColumns);
  for (std::size_t k = 0; k < c.size(); ++k) {
    for (int i = 1; i <= p.NROW; ++i) {
      const SectionEnvelope& s = e.row[k][i];
      for (float v : {s.MMAX, s.MMIN, s.VLMAX, s.VRMAX}) wide += overflows(v, kSectionValueColumns);
    }
  }
  if (wide)
    finding(problem_line_, 1, "warning",
            std::to_string(wide) + " value(s) of problem " + problem_name() +
                " are too wide for their report fields and print as asterisks");
  // The line below is written straight to the output, so a pending echo and its findings have to
  // go first.
  flush_echo();
  std::fprintf(out_, "  sections from the left end: %s\n", sections_text(w_.plan).c_str());
}

void Checker::check_piles(const Problem& p, const PileEnvelope& piles,
                          const LateralEnvelope& lateral, const Capacities& capacities,
                          const std::function<std::string(int)>& words) {
  // With no capacity given at all there is nothing to compare with, and piles in tension are not
  // reported either.
  if (!capacities.any(p.NROW)) return;
  const UnitSystem u = file_ ? units_ : UnitSystem::kFtLb;
  const auto force = [&](float v) {
    return grouped(from_deck_units(v, u, Quantity::kForce)) + " " + unit_name(u, Quantity::kForce);
  };
  // Whole percents, but never "100 %" for a pile over its capacity: as many
  // decimals as show that it is over.
  const auto percent = [](float ratio) {
    // An infinite or undefined ratio has no percentage that could be printed.
    if (!std::isfinite(ratio)) return std::string("over 100 %");
    const double v = d(ratio) * 100;
    char b[32];
    std::snprintf(b, sizeof b, "%.0f %%", v);
    // A ratio of 1.004 first gives "100 %", so one decimal is tried and gives "100.4 %". atof()
    // reads the number and stops at the blank. The limit of nine decimals ends the loop for a
    // ratio still closer to 1.
    for (int decimals = 1; v > 100 && std::atof(b) <= 100 && decimals <= 9; ++decimals)
      std::snprintf(b, sizeof b, "%.*f %%", decimals, v);
    return std::string(b);
  };
  for (int i = 1; i <= p.NROW; ++i) {
    const Place at =
        file_ ? Place{file_->row_x[i - 1].line, 1}
              : Place{i <= static_cast<int>(rows_.size()) ? rows_[i - 1].card.line : 0, 1};
    for (int j = 1; j <= p.NPILE[i]; ++j) {
      const PileUse use = pile_use(piles, lateral, capacities, i, j);
      const std::string pile = "pile " + std::to_string(j) + " of row " + std::to_string(i);
      // The tests below do not exclude one another by their form, so one pile may bring several
      // warnings, each naming its own case.
      if (use.over_compression)
        finding(at, "warning",
                pile + " carries " + force(use.compression) + " in " + words(use.KC) + ": " +
                    percent(use.UC) + " of its capacity " + force(use.capacity.compression));
      if (use.over_tension)
        finding(at, "warning",
                pile + " is pulled up by " + force(use.tension) + " in " + words(use.KT) + ": " +
                    percent(use.UT) + " of its tension capacity " + force(use.capacity.tension));
      if (use.tension_without_capacity)
        finding(at, "warning",
                pile + " is pulled up by " + force(use.tension) + " in " + words(use.KT) +
                    ", and has no tension capacity");
      if (use.over_lateral)
        finding(at, "warning",
                pile + " takes a horizontal load of " + force(use.lateral) + " in " +
                    words(use.KL) + ": " + percent(use.UL) + " of its lateral capacity " +
                    force(use.capacity.lateral));
    }
  }
}

void Checker::check_combinations(const FileProblem& fp) {
  const Problem& p = fp.problem;
  for (std::size_t k = 0; k < fp.combinations.size(); ++k) {
    const Combination& c = fp.combinations[k];
    const Place at = fp.combination_at[k];
    const std::string name = "combination " + std::to_string(k + 1) + " (" + c.name + ")";
    // Collects the factors that are not 0, as in "dead 0.8, live 0.8". If the text is still empty
    // after the loop, the combination has none.
    std::string factors;
    const struct {
      const char* kind;
      float f;
    } kinds[] = {{"dead", c.dead}, {"footing", c.footing}, {"surcharge", c.surcharge},
                 {"live", c.live}, {"group2", c.group2},   {"group3", c.group3}};
    for (const auto& x : kinds)
      if (x.f != 0)
        factors += std::string(factors.empty() ? "" : ", ") + x.kind + " " + number(x.f);
    const int cases = case_count(p, c);
    std::fprintf(out_, "  %s: %s; %d case%s\n", name.c_str(),
                 factors.empty() ? "no factor" : factors.c_str(), cases, cases == 1 ? "" : "s");
    if (factors.empty())
      finding(at, "warning", name + " has no factor at all: its one case carries no load");
    // Reports a factor on a kind of load that the problem does not have. The remark about running
    // no case is added only when case_count() gave 0 for the combination.
    const auto missing = [&](float f, int count, const char* kind, const char* tables) {
      if (f != 0 && count < 1)
        finding(at, "warning",
                name + " has a " + kind + " factor, but the problem has no " + tables +
                    (cases == 0 ? ": the combination runs no case" : ""));
    };
    missing(c.live, p.NLL, "live", "live-load set ([[problem.live]])");
    missing(c.group2, p.NG2, "group2", "Group II case ([[problem.group2]])");
    missing(c.group3, p.NG3, "group3", "Group III case ([[problem.group3]])");
    if (c.surcharge != 0 && (p.SDEP == 0 || p.SGAM == 0))
      finding(at, "warning", name + " has a surcharge factor, but the footing has no surcharge");
    if (c.dead != 0 && p.NCOL < 1)
      finding(at, "warning", name + " has a dead factor, but the problem has no column");
    // Looks at earlier combinations only and stops at the first match, so of three equal ones the
    // second and the third both point to the first.
    for (std::size_t before = 0; before < k; ++before)
      if (fp.combinations[before].same_factors(c)) {
        finding(at, "warning",
                name + " repeats the factors of combination " + std::to_string(before + 1) + " (" +
                    fp.combinations[before].name + ")");
        break;
      }
  }
}

void Checker::analysed(const Problem& p, const Envelopes& e) {
  reading_problem_ = false;
  // From here until the next problem card, the cards of a deck count as left over.
  problem_complete_ = true;
  check_geometry(p);
  check_units(p);
  check_piles(p, e.piles, e.lateral, e.capacities, case_words);
  compare_with_archived(p, e);
  int wide = 0;
  for (int i = 1; i <= p.NROW; ++i)
    for (int j = 1; j <= p.NPILE[i]; ++j)
      wide += overflows(e.piles.PMAX[i][j], kPileLoadColumns) +
              overflows(e.piles.PMIN[i][j], kPileLoadColumns);
  // Sections at rows and sections at columns have separate envelopes in each group, so both are
  // gone through.
  for (int g = 1; g <= kGroups; ++g) {
    for (int i = 1; i <= p.NROW; ++i) {
      const SectionEnvelope& s = e.sections.row[g][i];
      for (float v : {s.MMAX, s.MMIN, s.VLMAX, s.VRMAX}) wide += overflows(v, kSectionValueColumns);
    }
    for (int j = 1; j <= p.NCOL; ++j) {
      const SectionEnvelope& s = e.sections.col[g][j];
      for (float v : {s.MMAX, s.MMIN, s.VLMAX, s.VRMAX}) wide += overflows(v, kSectionValueColumns);
    }
  }
  if (wide)
    finding(problem_line_, 1, "warning",
            std::to_string(wide) + " value(s) of problem " + problem_name() +
                " are too wide for their report fields and print as asterisks: are the units "
                "pounds and feet?");
  // The plan along the footing, in text.
  flush_echo();
  std::fprintf(out_, "  sections from the left end: %s\n", sections_text(w_.plan).c_str());
}

void Checker::abandoned(const Problem& p, Outcome why) {
  reading_problem_ = false;
  // The remaining cards of an abandoned problem are skipped as a matter of course, so they must
  // not be reported as left over.
  problem_complete_ = false;
  const std::string abandoned = ": problem " + problem_name() + " is abandoned (CARD OUT OF ORDER)";
  const std::string refused = ": problem " + problem_name() + " is refused";
  switch (why) {
    case Outcome::kOutOfOrder:
      if (wrong_type_seen_) break;
      if (!identity_ok_) {
        std::string what;
        const std::string identity(trim_blanks(view(kDeckCode)));
        const std::string code = deck_code_;
        std::string upper = code;
        // toupper() is defined for the values of an unsigned char and EOF, and a plain char may be
        // negative.
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // The causes are tried in order: a wrong card type, a code that is right but for its
        // capitals, a code that begins with a blank, and last any other code. The first two would
        // be hidden if the general case came earlier.
        if (problem_type_ != '*')
          what = "this card stands where a problem card is due, but column 1 holds '" +
                 std::string(1, problem_type_) + "', not '*'";
        else if (upper == identity)
          what = "the deck code '" + code + "' must be written in capitals, " + identity;
        else if (!code.empty() && code[0] == ' ')
          what = "the deck code must stand in columns 2-4, right after the '*'";
        else
          what = "the deck code '" + code + "' is not " + identity;
        finding(problem_type_ != '*' ? Place{problem_line_, 1} : deck_code_at_, "warning",
                what + abandoned);
      } else if (p.NROW < 1) {
        finding(problem_line_, 1, "warning",
                "no pile row (NROW = " + std::to_string(p.NROW) + ")" + abandoned);
      }
      break;
    case Outcome::kTooManyColumns:
      finding(column_count_at_, "warning",
              std::to_string(p.NCOL) + " columns, more than the " + std::to_string(kMaxCols) +
                  " a footing may carry" + refused);
      break;
    case Outcome::kTooManyPiles: {
      // The row being read is the last entry of rows_, so its number is the size of the list. With
      // no row at all, the finding points at the problem card.
      const int i = static_cast<int>(rows_.size());
      finding(rows_.empty() ? Place{problem_line_, 2} : rows_.back().count, "warning",
              std::to_string(i ? p.NPILE[i] : 0) + " piles in row " + std::to_string(i) +
                  ", more than " + std::to_string(kMaxPiles) + refused);
      break;
    }
    case Outcome::kRowsColumnsOutOfOrder: {
      // The run planned the sections before it refused them.
      finding(problem_line_, 1, "warning",
              "the pile rows or the columns are not given in order along the footing "
              "(sections " +
                  sections_text(w_.plan) + ")" + refused);
      // One misplaced row or column can be the very reason for the refusal, so the positions are
      // checked here as well.
      check_geometry(p);
      break;
    }
    case Outcome::kComplete: break;
  }
}

void Checker::begin_file_problem(const FileProblem& fp, UnitSystem units) {
  flush_echo();
  const Problem& p = fp.problem;
  // Only a pointer is kept, so the problem must stay in place until its analysis has been
  // reported.
  file_ = &fp;
  units_ = units;
  problem_line_ = fp.at.line;
  probno_ = trimmed(view(p.PROBNO));
  std::string title;
  for (int k = 1; k <= kTitleWords; ++k) title += view(p.TITLE[k]);
  title_ = trimmed(title);
  reading_problem_ = true;
  // A problem file has no deck code to get wrong, so abandoned() must not look for the cause
  // there.
  identity_ok_ = true;
  wrong_type_seen_ = false;
  int piles = 0;
  for (int i = 1; i <= p.NROW; ++i) piles += p.NPILE[i];
  const auto len = [&](float v) { return length(v); };
  std::fprintf(out_, "problem %s (line %ld): %s\n", problem_name().c_str(), fp.at.line,
               title_.c_str());
  std::fprintf(out_,
               "  footing: length %s, width %s, thickness %s, x offset %s, y offset %s, lever "
               "arm %s\n",
               len(p.FLEN).c_str(), len(p.FWID).c_str(), len(p.FTHK).c_str(), len(p.XOFF).c_str(),
               len(p.YOFF).c_str(), len(p.HARM).c_str());
  std::fprintf(out_,
               "  %d column(s), %d pile row(s) with %d piles, %d Group II case(s), %d Group III "
               "case(s), %d live-load set(s)\n",
               p.NCOL, p.NROW, piles, p.NG2, p.NG3, p.NLL);
  // These checks need just the input, so they run before the analysis. Their findings appear right
  // below the echo, since no card's line is pending.
  check_combinations(fp);
  check_design(fp);
}

void Checker::check_design(const FileProblem& fp) {
  const Problem& p = fp.problem;
  DesignInput in;
  std::copy(std::begin(fp.BX), std::end(fp.BX), std::begin(in.BX));
  in.DEPTH = fp.DEPTH;
  const double x0 = -static_cast<double>(p.XOFF), x1 = static_cast<double>(p.FLEN) - p.XOFF;
  for (const DesignSection& s : design_sections(p, in)) {
    const Place at = fp.column_at[s.JCOL];
    const std::string what = "design section " + s.label + " at x = " + length(s.X);
    // A section off the footing gets this one warning; the comparison with the other columns is
    // then skipped.
    if (s.X < x0 || s.X > x1) {
      finding(at, "warning",
              what + " lies outside the footing (the footing runs from x = " + length(x0) + " to " +
                  length(x1) + ")");
      continue;
    }
    const float xj = p.XCOL[s.JCOL];
    for (int m = 1; m <= std::min(p.NCOL, kMaxCols); ++m) {
      if (m == s.JCOL) continue;
      const float xm = p.XCOL[m];
      // Looks for another column between the section and its own. For a column at 16.5 with
      // another at 4.5, a section on its left at x = 4 is reported and one at x = 6 is not. A
      // section exactly at the other column counts as beyond it.
      if (s.left ? (xm >= s.X && xm < xj) : (xm <= s.X && xm > xj)) {
        finding(at, "warning",
                what + " lies beyond column " + std::to_string(m) + " (x = " + length(xm) + ")");
        break;
      }
    }
  }
}

void Checker::fatal(const RecordError& e) {
  std::string message = e.diagnostic;
  const std::string where = trimmed(e.where);
  if (!where.empty()) message += ": " + where;
  finding(e.line, e.column ? e.column : 1, "error", message + "; the run stops here");
  // The conversion failed on the card read last, and that card is a problem card: it was read as a
  // card of numbers because the counts asked for one more. The note explains an error that would
  // otherwise seem to be about the problem card itself.
  if (e.status == kConversionError && type_ == '*' && e.line == line_)
    finding(e.line, 1, "note",
            "this is a problem card: the counts of problem " + problem_name() +
                " ask for more cards than the deck gives it");
}

void Checker::end() {
  // The finding about leftover cards may have to wait behind the last card's echo line, so it is
  // added before that line is flushed.
  flush_leftovers();
  flush_echo();
}

}  // namespace

// Findings go to `out`, and the result is the exit status: the checker's 0 or 1, or the status of
// whatever stopped the opening, the reading or the run.
int check_deck(const std::string& path, const Settings& settings, const std::string& format,
               std::FILE* out) {
  const Rules& rules = settings.rules;
  DeckFile deck;
  const std::string name = path == "-" ? "stdin" : path;
  // The run and the checker share this workspace, which is how the checker gets at the resultants
  // and sections of the problem just analysed.
  auto w = new_workspace(rules);
  Checker checker(name, rules, *w, out);
  try {
    if (path == "-")
      attach_deck(deck, stdin, "stdin");
    else
      open_deck(deck, path);
  } catch (const RecordError& e) {
    checker.fatal(e);
    return e.status;
  }
  ReportFile report;
  // The run needs a report to write to. With the null device behind it, the records are written as
  // usual but leave no file.
  std::FILE* null = std::fopen("/dev/null", "wb");
  if (!null) return 30;
  report.attach(null);
  // Standard input goes by the name "stdin", which does not end in .toml, so without a format it
  // is read as a deck.
  if (format.empty() ? is_problem_file_name(name) : format == "toml") {
    // A problem file: its reading's findings, then each problem analysed.
    ProblemFile file;
    const int status = load_problem_file(deck.file, name, file, out);
    // Any status but 0 ends the check here, before a single problem is analysed. The messages of
    // the reading have gone to `out`.
    if (status) {
      std::fclose(null);
      return status;
    }
    const RunStamp& stamp = settings.stamp;
    for (const FileProblem& fp : file.problems) {
      checker.begin_file_problem(fp, file.units);
      run_file_problem(fp, stamp, rules, *w, report, &checker);
    }
    checker.end();
    std::fclose(null);
    return checker.status();
  }
  CardInput in(deck.file, name);
  // Has to be set before the first card is read, or that card would get no echo and no place for
  // its fields.
  in.watch(&checker);
  int status = 0;
  try {
    run_problems(in, settings.stamp, rules, *w, report, &checker);
    checker.end();
    status = checker.status();
  } catch (const RecordError& e) {
    // What is still pending concerns cards before the failure, so it is printed ahead of the
    // error. The status of the error then replaces the 0 or 1 of the findings.
    checker.end();
    checker.fatal(e);
    status = e.status;
  }
  std::fclose(null);
  return status;
}

}  // namespace pilefoot
