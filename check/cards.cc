/*
 * Follows a deck as it is read, echoing its values and reporting cards that look misread. For each
 * card the reader calls card(), which resets the per-card state, and then field(), which sends
 * problem-card fields to problem_field and the rest to value_field and count_field. A problem
 * opens at its problem card and closes through analysed() or abandoned(); cards skipped after an
 * analysed one are gathered and reported at the next problem card or at end(). Findings about a
 * card's fields are counted, so that wrong_type() or unread() can withdraw them.
 */
#include "check/cards.h"

#include <cctype>

#include "model/deck.h"
#include "model/field_table.h"
#include "recio/fields.h"
#include "recio/word.h"

namespace pilefoot {
namespace {

std::string trimmed(std::string_view s) { return std::string(trim_blanks(s)); }

/// The counts on cards 1 to 3: what every card after them follows from.
const About kCounts = {FieldId::kRowCount,  FieldId::kGroup2Count, FieldId::kGroup3Count,
                       FieldId::kLiveCount, FieldId::kColumnCount, FieldId::kPileCount};

// Layout columns count from 0 and messages from 1: column 4 with width 3 gives "columns 5-7".
std::string columns_of(const Layout::Field& f) {
  return f.width == 1
             ? "column " + std::to_string(f.column + 1)
             : "columns " + std::to_string(f.column + 1) + "-" + std::to_string(f.column + f.width);
}

/// A blank between two characters of a field: its characters are read
/// together, as a field shifted over its neighbour's digits reads.
bool blank_inside(std::string_view text) {
  // Leading and trailing blanks do not count: " 1 2 " is cut to "1 2", which still holds one. An
  // all-blank field has no first character and gives false.
  const std::size_t first = text.find_first_not_of(' '), last = text.find_last_not_of(' ');
  return first != std::string_view::npos &&
         text.substr(first, last - first + 1).find(' ') != std::string_view::npos;
}

/// What a count read as 0 leaves out.
const char* none_of(FieldId id) {
  // Other fields give null, which count_field takes as having nothing to report.
  switch (id) {
    case FieldId::kRowCount: return "no pile row: the problem is abandoned";
    case FieldId::kColumnCount: return "no column, and so no card of column loads";
    case FieldId::kPileCount: return "a row with no pile";
    default: return nullptr;
  }
}

}  // namespace

// Footing, column and pile-row cards are told apart by their card code, and a continuation counts
// as another card 3. The remaining cards are told apart by the table the reader is filling.
char DeckCards::due_type(const CardInput& in, std::uint8_t card) {
  switch (card) {
    case kFootingCardCode: return '1';
    case kColumnCardCode: return '2';
    case kPileRowCardCode:
    case kContinuationCardCode: return '3';
    default: break;
  }
  switch (static_cast<TableId>(in.table())) {
    case TableId::kDead: return '4';
    case TableId::kGroup2: return '5';
    case TableId::kGroup3: return '6';
    default: return '7';
  }
}

void DeckCards::count_field(const Layout::Field& f, const FieldName& name, std::string_view text,
                            std::string_view card) {
  const auto id = static_cast<FieldId>(name.field);
  const char* none = none_of(id);
  // Only a wholly blank field is reported; a typed 0 is taken as meant.
  if (!none || text.find_first_not_of(' ') != std::string_view::npos) return;
  std::string message =
      std::string(name.name) + " (" + columns_of(f) + ") is blank, so it reads as 0: " + none;
  // This is the 0-based index of the column just after the field, hence the + 1 in the message.
  // For column 4 with width 2 it is 6, shown as column 7. The size test covers a field that ends
  // the card.
  const std::size_t next = static_cast<std::size_t>(f.column + f.width);
  if (next < card.size() && card[next] != ' ')
    message += "; column " + std::to_string(next + 1) + " right after it holds '" +
               std::string(1, card[next]) +
               "': are the card's fields shifted a column to the right?";
  card_primary_ = true;
  // card_primary_ is set whatever primary() returns, but field_findings_ grows only when it
  // returns true, so that drop() is later given the right number.
  if (out_.primary({line_, f.column + 1}, Severity::kWarning, message, kCounts)) ++field_findings_;
}

void DeckCards::card(const CardInput& in) {
  sources_.card(in);
  // The previous card's echo and findings are flushed before its counters are cleared; from here
  // on, drop() concerns this card alone.
  out_.flush();
  field_findings_ = 0;
  card_primary_ = false;
  line_ = in.line();
  const std::string_view c = in.card();
  type_ = c[0];
  const CardReader& r = in.reader();
  if (line_ == 1 && c.substr(0, 3) == "\xEF\xBB\xBF")
    out_.add({1, 1}, Severity::kWarning,
             "the deck starts with a byte-order mark: column 1 of the first card is not '*'; "
             "save the deck as plain text");
  // A line that is blank up to the last column read but has text beyond it gets only the warning
  // about that text.
  if (c.find_first_not_of(' ') == std::string_view::npos && !r.text_past_columns())
    out_.add({line_, 1}, Severity::kWarning, "a blank line is read as a card whose type is blank");
  if (r.text_past_columns())
    out_.add({line_, CardReader::kColumns + 1}, Severity::kWarning,
             "text past column " + std::to_string(CardReader::kColumns) + " is not read");
}

void DeckCards::leftovers() {
  if (!leftover_first_) return;
  const std::string lines =
      leftover_first_ == leftover_last_
          ? "line " + std::to_string(leftover_first_)
          : "lines " + std::to_string(leftover_first_) + "-" + std::to_string(leftover_last_);
  out_.add({leftover_first_, 1}, Severity::kWarning,
           "cards left over after problem " + (probno_.empty() ? "(no number)" : probno_) + " (" +
               lines + ") are skipped up to the next problem card: do its counts ask for them?",
           kCounts);
  leftover_first_ = leftover_last_ = 0;
}

// Handles the fields of any card read as a problem card, including the cards skipped while the
// reader looks for the next problem. reading_ tells the two apart: it is set at the card type
// field, and the later fields are ignored without it.
void DeckCards::problem_field(const FieldName& name, Place at, std::string_view text) {
  switch (name.field) {
    case kCardTypeField:  // a card read as a problem card
      // The deck's first card opens a problem whatever its type, so that abandoned() can explain a
      // wrong one.
      if (type_ == '*' || line_ == 1) {
        // Leftovers are reported first because their message names the previous problem, whose
        // number is cleared just below.
        leftovers();
        out_.end_problem();
        problem_line_ = line_;
        probno_.clear();
        title_.clear();
        wrong_type_seen_ = false;
        reading_ = true;
        complete_ = false;
      } else if (complete_) {
        if (!leftover_first_) leftover_first_ = line_;
        leftover_last_ = line_;
      }
      return;
    case kDeckCodeField:
      if (!reading_) return;
      deck_code_ = std::string(text);
      deck_code_at_ = at;
      // Kept apart from type_, which later cards overwrite, because abandoned() needs the problem
      // card's own type.
      problem_type_ = type_;
      identity_ok_ = type_ == '*' && text == trim_blanks(view(kDeckCode));
      return;
  }
  if (!reading_) return;
  if (name.field == static_cast<std::uint16_t>(FieldId::kNumber)) probno_ = trimmed(text);
  if (name.field != static_cast<std::uint16_t>(FieldId::kTitle)) return;
  // Words are joined untrimmed, since a blank at the edge of one may separate two words of the
  // title. The line is echoed, trimmed, once the last word has arrived.
  title_ += text;
  if (name.index == kTitleWords)
    out_.echo("problem " + (probno_.empty() ? std::string("(no number)") : probno_) + " (line " +
              std::to_string(line_) + "): " + trimmed(title_));
}

void DeckCards::field(const CardInput& in, const Layout::Field& f, const FieldName* name,
                      std::string_view text) {
  // Sources get every field, named or not, before the returns below.
  sources_.field(in, f, name, text);
  if (!name) return;
  const Place at{line_, f.column + 1};
  if (name->card == kProblemCardCode) {
    problem_field(*name, at, text);
    return;
  }
  if (f.edit == Layout::Edit::A) {  // the card type opens the card's echo line
    due_ = due_type(in, name->card);
    out_.echo("  line " + std::to_string(line_) + ", card " + std::string(1, type_) + ":");
    return;
  }
  // value_field comes first: it stores the counts and extends the echo line that the card type
  // field opened.
  value_field(f, *name, text);
  if (f.edit == Layout::Edit::I) count_field(f, *name, text, in.card());
}

// Decodes the field again from its text to echo the value, then looks for signs that it was not
// meant. The echo line must already be open, since its last character decides the separator.
void DeckCards::value_field(const Layout::Field& f, const FieldName& name, std::string_view text) {
  float value = 0;
  int count = 0;
  if (f.edit == Layout::Edit::I)
    decode_int(text, count);
  else
    decode_real(text, f.decimals, value);
  const auto id = static_cast<FieldId>(name.field);
  const bool known = name.field < static_cast<std::uint16_t>(FieldId::kCount_);
  // The counts are stored before the slot tests below, which use them for the fields that follow:
  // with 3 piles, a fourth pile position is left out of the echo and of the findings.
  if (id == FieldId::kColumnCount) columns_ = count;
  if (id == FieldId::kPileCount) piles_ = count;
  // Pile slots beyond the row's count and column slots beyond NCOL are read
  // but never used: they stay out of the echo.
  if (id == FieldId::kPileY && name.index > piles_) return;
  if (known && field_def(id).table == TableId::kLoads && name.index > columns_) return;
  std::string& echo = out_.pending();
  // A colon means no value has been written yet, so the first one follows a blank and later ones a
  // comma.
  echo += echo.back() == ':' ? " " : ", ";
  echo += name.name;
  echo += ' ';
  echo += f.edit == Layout::Edit::I ? std::to_string(count) : check_number(value);
  if (*name.unit) echo += std::string(" ") + name.unit;
  const About wrong = known ? About{id} : About{};
  // A card with one field gone wrong (a shift, a point left out): what
  // its other fields then read follows from it.
  if (card_primary_ && known) out_.also_wrong(id);
  // With two implied decimals, "1250" reads as 12.5. Zero is left out because moving the point
  // does not change it, which also spares blank fields.
  if (f.edit == Layout::Edit::F && f.decimals > 0 && value != 0 &&
      text.find('.') == std::string_view::npos) {
    // The flag is set in the if's initializer, before primary() is called and whatever it returns;
    // only the count depends on the result.
    if (card_primary_ = true;
        out_.primary({line_, f.column + 1}, Severity::kWarning,
                     std::string(name.name) + " \"" + trimmed(text) +
                         "\" has no decimal point, so its last " + std::to_string(f.decimals) +
                         " digits are decimals (" + format_of(f) + "): it reads as " +
                         check_number(value) + "; write the point to mean otherwise",
                     wrong))
      ++field_findings_;
  } else if (blank_inside(text)) {
    // "1 2" reads as 12. A real that also lacks its point has been reported above and does not get
    // this second finding.
    const std::string read =
        f.edit == Layout::Edit::I ? std::to_string(count) : check_number(value);
    if (card_primary_ = true; out_.primary(
            {line_, f.column + 1}, Severity::kWarning,
            std::string(name.name) + " (" + columns_of(f) + ") holds \"" + std::string(text) +
                "\": the blanks inside it are ignored, so it reads as " + read +
                "; are the card's fields shifted a column?",
            wrong))
      ++field_findings_;
  }
}

void DeckCards::wrong_type(const CardInput& in, char expected) {
  // What the fields of a card of another type say is beside the point.
  out_.drop(field_findings_);
  // Cleared so that a later unread() does not withdraw the same findings twice. The warnings
  // card() made about the line itself were not counted and are not part of the drop.
  field_findings_ = 0;
  const char found = in.card()[0];
  std::string what = found == ' ' ? "a card of blank type" : std::string("card ") + found;
  if (found == '*') what = "a problem card";
  out_.add({in.line(), 1}, Severity::kWarning,
           what + " where card " + std::string(1, expected) + " is due: problem " +
               (probno_.empty() ? "(no number)" : probno_) +
               " is abandoned (CARD OUT OF ORDER); check the counts on its card 1 and 2",
           kCounts);
  // Keeps abandoned() from reporting the same problem a second time.
  wrong_type_seen_ = true;
}

// Clearing complete_ as well as reading_ keeps the cards skipped from here on from being called
// leftovers. A false return means that this class has not explained the outcome here, or that
// wrong_type() already has.
bool DeckCards::abandoned(const CheckContext& c, Outcome why) {
  reading_ = false;
  complete_ = false;
  if (why != Outcome::kOutOfOrder || wrong_type_seen_) return false;
  const std::string abandoned =
      ": problem " + c.problem_name() + " is abandoned (CARD OUT OF ORDER)";
  // The problem card itself was good, so the only cause told here is a pile-row count below 1.
  if (identity_ok_) {
    if (c.p().NROW >= 1) return false;
    out_.add({problem_line_, 1}, Severity::kWarning,
             "no pile row (NROW = " + std::to_string(c.p().NROW) + ")" + abandoned,
             {FieldId::kRowCount});
    return true;
  }
  const std::string identity(trim_blanks(view(kDeckCode)));
  std::string upper = deck_code_, what;
  // The cast to unsigned char is needed because toupper is undefined for negative values other
  // than EOF, which a plain char may hold.
  for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  // The order matters: a wrong column 1 is named before the code is looked at. An exact match
  // cannot reach the capitals test, as identity_ok_ would be set, so equality there means only the
  // case differs.
  if (problem_type_ != '*')
    what = "this card stands where a problem card is due, but column 1 holds '" +
           std::string(1, problem_type_) + "', not '*'";
  else if (upper == identity)
    what = "the deck code '" + deck_code_ + "' must be written in capitals, " + identity;
  else if (!deck_code_.empty() && deck_code_[0] == ' ')
    what = "the deck code must stand in columns 2-4, right after the '*'";
  else
    what = "the deck code '" + deck_code_ + "' is not " + identity;
  // The finding points at column 1 when the type is wrong, otherwise at the deck code.
  out_.add(problem_type_ != '*' ? Place{problem_line_, 1} : deck_code_at_, Severity::kWarning,
           what + abandoned);
  return true;
}

void DeckCards::unread() {
  out_.drop(field_findings_);
  field_findings_ = 0;
}

void DeckCards::end() {
  // No further problem card will trigger this report, and it has to be made before the last flush.
  leftovers();
  out_.flush();
}

void echo_file_problem(const CheckContext& c, Findings& out) {
  const Problem& p = c.p();
  std::string title;
  // Title words, like rows, are numbered from 1.
  for (int k = 1; k <= kTitleWords; ++k) title += view(p.TITLE[k]);
  int piles = 0;
  // Only rows up to NROW count towards the total.
  for (int i = 1; i <= p.NROW; ++i) piles += p.NPILE[i];
  const auto len = [&](float v) { return c.length(v); };
  out.echo("problem " + c.problem_name() + " (line " + std::to_string(c.at().problem().line) +
           "): " + trimmed(title));
  out.echo("  footing: length " + len(p.FLEN) + ", width " + len(p.FWID) + ", thickness " +
           len(p.FTHK) + ", x offset " + len(p.XOFF) + ", y offset " + len(p.YOFF) +
           ", lever arm " + len(p.HARM));
  out.echo("  " + std::to_string(p.NCOL) + " column(s), " + std::to_string(p.NROW) +
           " pile row(s) with " + std::to_string(piles) + " piles, " + std::to_string(p.NG2) +
           " Group II case(s), " + std::to_string(p.NG3) + " Group III case(s), " +
           std::to_string(p.NLL) + " live-load set(s)" +
           (c.in.loads.empty() ? "" : ", " + std::to_string(c.in.loads.size()) + " named load(s)"));
}

}  // namespace pilefoot
