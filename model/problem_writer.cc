/*
 * Turns a ProblemInput into text in two forms, both driven by the field table: DeckWriter fills
 * card images and appends them as deck lines, FileWriter appends the TOML tables of a [[problem]].
 * A real bound for a card goes through field_text, which takes the shortest digits of the single,
 * tries ways of writing them in the field's width, and accepts a text if decode_real gives the
 * same bits back. What a card cannot carry exactly becomes a Misfit and the writing goes on, so
 * the caller has to read that list before using the cards.
 */
#include "model/problem_writer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "model/deck.h"
#include "model/field_table.h"
#include "model/load_kinds.h"
#include "recio/encode.h"
#include "recio/fields.h"

namespace pilefoot {
namespace {

/// The digits and the decimal exponent of the shortest decimal of v > 0:
/// v = d1.d2d3... x 10^exponent.
void shortest_digits(float v, std::string& digits, int& exponent) {
  // The digits come out of to_chars' scientific form with the point dropped: 999.999 prints as
  // 9.99999e+02, which gives "999999" and exponent 2.
  char b[32];
  const auto r = std::to_chars(b, b + sizeof b, v, std::chars_format::scientific);
  const std::string_view s(b, r.ptr - b);
  const auto e = s.find('e');
  digits.clear();
  for (char c : s.substr(0, e))
    if (c != '.') digits += c;
  // from_chars takes a leading minus but no plus, so the plus of "e+02" is stepped over first.
  std::from_chars(s.data() + e + 1 + (s[e + 1] == '+'), s.data() + s.size(), exponent);
}

/// `v`'s digits rounded to `n` significant ones, with their exponent.
void rounded_digits(float v, int n, std::string& digits, int& exponent) {
  char b[48];
  // One digit stands before the point, so n - 1 after it make n in all. The exponent must be read
  // from this text and not from v, as rounding can carry: 9.996 to three digits is 1.00e+01.
  std::snprintf(b, sizeof b, "%.*e", n - 1, static_cast<double>(v));
  const std::string_view s(b);
  const auto e = s.find('e');
  digits.clear();
  for (char c : s.substr(0, e))
    if (c != '.') digits += c;
  std::from_chars(s.data() + e + 1 + (s[e + 1] == '+'), s.data() + s.size(), exponent);
}

/// An exponent as the reader takes it: with the letter, or where it is
/// negative by its sign alone (shorter).
std::string exponent_text(int x, bool letterless) {
  // Without the letter the sign is what marks the exponent, so a plus has to be written too: 1+39.
  if (letterless) return (x < 0 ? "-" : "+") + std::to_string(std::abs(x));
  return "E" + std::to_string(x);
}

/// The shortest text of `digits` x 10^(e - n + 1) with a written point.
std::string with_point(const std::string& digits, int e) {
  const int n = static_cast<int>(digits.size());
  std::string best;
  // Plain forms first. With digits "12": exponent 3 gives "1200.", exponent 1 gives "12.",
  // exponent 0 gives "1.2" and exponent -3 gives ".0012".
  if (e >= n - 1)
    best = digits + std::string(e - n + 1, '0') + ".";
  else if (e >= 0)
    best = digits.substr(0, e + 1) + "." + digits.substr(e + 1);
  else
    best.append(1, '.').append(-e - 1, '0').append(digits);
  // The point after k digits, the exponent making up the rest.
  for (int k = 1; k <= n; ++k) {
    // Moving the point right by one digit lowers the exponent by one: "12" with e = 12 is 1.2E12
    // or 12.E11.
    std::string s =
        digits.substr(0, k) + "." + digits.substr(k) + "E" + std::to_string(e - (k - 1));
    // A tie keeps the earlier text, so plain beats exponent at equal length: 100 stays "100."
    // against "1.E2", while 1000 becomes "1.E3".
    if (s.size() < best.size()) best = s;
  }
  return best;
}

/// The texts without a point, read with the field's implied decimals, and
/// the letterless exponents: the shortest that fits `width`, or "".
std::string other_forms(const std::string& digits, int e, int width, int decimals) {
  const int n = static_cast<int>(digits.size());
  std::vector<std::string> forms;
  // The digits alone, padded with the zeros the implied decimals take.
  const int zeros = e - n + 1 + decimals;
  if (zeros >= 0 && zeros <= width) forms.push_back(digits + std::string(zeros, '0'));
  for (bool letterless : {false, true}) {
    // The exponent is raised by `decimals` to cancel the implied ones: 1e9 with three decimals is
    // 1E12, read as 0.001 x 10^12.
    forms.push_back(digits + exponent_text(e - n + 1 + decimals, letterless));
    // k runs from 0 so that the point may also stand before the first digit, as in .12E-8 for
    // 1.2e-9.
    for (int k = 0; k <= n; ++k)
      forms.push_back(digits.substr(0, k) + "." + digits.substr(k) +
                      exponent_text(e - (k - 1), letterless));
  }
  std::string best;
  // The first of equally short forms wins, so the order of building is the order of preference:
  // digits alone, then the exponents with their letter, then those without. Dropping the letter
  // therefore counts where it saves a character, which is with negative exponents.
  for (const std::string& f : forms)
    if (static_cast<int>(f.size()) <= width && (best.empty() || f.size() < best.size())) best = f;
  return best;
}

// A written point overrides the field's implied decimals, so they are passed on just for a text
// that has none. The bits are compared because == would take -0.0 for 0.0.
bool reads_back(const std::string& text, int decimals, float v) {
  float back = 0;
  return decode_real(text, text.find('.') == std::string::npos ? decimals : 0, back) &&
         std::memcmp(&back, &v, sizeof v) == 0;
}

/// The text of `digits` x 10^e in `width`: with a point where it fits, else
/// another form the reader takes.
std::string text_of(const std::string& sign, const std::string& digits, int e, int width,
                    int decimals) {
  // Where no form fits, the pointed text comes back although it is too long; callers must check
  // its size against the width themselves. The sign takes a column, so the other forms are
  // searched in what it leaves.
  std::string text = sign + with_point(digits, e);
  if (static_cast<int>(text.size()) <= width) return text;
  const std::string other = other_forms(digits, e, width - static_cast<int>(sign.size()), decimals);
  return other.empty() ? text : sign + other;
}

}  // namespace

// `text` is overwritten even when the answer is false, so use it only on true. Whatever branch
// built it, the last line decides: it must fit and must read back to v's own bits, the sign of
// zero included.
bool field_text(float v, int width, int decimals, std::string& text) {
  if (std::isnan(v)) return false;
  const std::string sign = std::signbit(v) ? "-" : "";
  if (std::isinf(v)) {
    text = sign + "1.E39";  // beyond the single range: read as an infinity
    // Dropping both the point and the letter saves a column, so an infinity still goes into a
    // field of four, or of five with its sign.
    if (static_cast<int>(text.size()) > width) text = sign + "1+39";
  } else if (v == 0) {
    text = sign + "0.";
  } else {
    std::string digits;
    int e = 0;
    shortest_digits(std::fabs(v), digits, e);
    text = text_of(sign, digits, e, width, decimals);
  }
  return static_cast<int>(text.size()) <= width && reads_back(text, decimals, v);
}

// Gives up one significant digit at a time until a text fits. 123.456 in F5.0: six digits need
// "123.456", five need "123.46", four give "123.5", which is taken. `text` and `written` count
// only when this returns true.
bool nearest_field_text(float v, int width, int decimals, std::string& text, float& written) {
  if (field_text(v, width, decimals, text)) {
    written = v;
    return true;
  }
  // An infinity that does not fit has no digits to round, and a NaN has no text at all.
  if (!std::isfinite(v)) return false;
  const std::string sign = std::signbit(v) ? "-" : "";
  // Nine significant digits tell any two singles apart and the exact text has already failed, so
  // the search starts at eight.
  for (int n = 8; n >= 1; --n) {
    std::string digits;
    int e = 0;
    rounded_digits(std::fabs(v), n, digits, e);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    const std::string t = text_of(sign, digits, e, width, decimals);
    float back = 0;
    // No comparison with v here: the text differs from it by design. `written` is the value
    // decoded from the text, so it is what a reader of the field will get.
    if (static_cast<int>(t.size()) <= width &&
        decode_real(t, t.find('.') == std::string::npos ? decimals : 0, back)) {
      text = t;
      written = back;
      return true;
    }
  }
  return false;
}

std::string toml_real(float v) {
  if (std::isnan(v)) return "nan";
  if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
  std::string s = shortest(v);
  // TOML takes a bare "30" for an integer; a point or an exponent makes it a float.
  if (s.find_first_of(".e") == std::string::npos) s += ".0";
  return s;
}

std::string toml_real(float v, UnitSystem u, Quantity q) {
  // With a factor of one there is nothing to convert. Zero, infinities and NaN have no use for a
  // factor either, and the plain form keeps the sign of -0.0.
  if (deck_units_per(u, q) == 1.0L || !std::isfinite(v) || v == 0) return toml_real(v);
  std::string s = decimal_in(v, u, q);
  if (s.find_first_of(".e") == std::string::npos) s += ".0";
  return s;
}

namespace {

void append_escaped(std::string& out, unsigned char c) {
  switch (c) {
    case '"': out += "\\\""; return;
    case '\\': out += "\\\\"; return;
    case '\t': out += "\\t"; return;
    default: break;
  }
  if (c < 0x20 || c == 0x7F) {
    char b[8];
    std::snprintf(b, sizeof b, "\\u%04X", c);
    out += b;
  } else {
    out += static_cast<char>(c);
  }
}

}  // namespace

// `out` is replaced, not appended to, and holds an unfinished string when this returns false.
bool toml_string(std::string_view text, std::string& out) {
  out.assign(1, '"');
  for (std::size_t k = 0; k < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[k]);
    if (c < 0x80) {
      append_escaped(out, c);
      ++k;
      continue;
    }
    // One UTF-8 sequence, whole and shortest, or the text is not UTF-8.
    int n = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 0;
    // Bytes from 0xF5 up passed the three-byte test above, yet they begin no UTF-8 sequence.
    if (c >= 0xF5) n = 0;
    // Zero marks a byte that cannot lead: a stray continuation byte, or 0xC0 and 0xC1, which could
    // only begin overlong forms. The second test catches a sequence cut off by the end of the
    // text.
    if (!n || k + n > text.size()) return false;
    // Masks off the length bits of the lead byte, leaving 0x1F, 0x0F or 0x07 of it for two, three
    // or four bytes.
    unsigned cp = c & (0x7F >> n);
    for (int m = 1; m < n; ++m) {
      const unsigned char t = static_cast<unsigned char>(text[k + m]);
      if ((t & 0xC0) != 0x80) return false;
      cp = cp << 6 | (t & 0x3F);
    }
    // Refuses overlong forms, surrogates and code points past the last one. E0 80 80, for
    // instance, decodes to 0, below the 0x800 where three bytes begin.
    if ((n == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) || (n == 4 && cp < 0x10000) ||
        cp > 0x10FFFF)
      return false;
    out.append(text.substr(k, n));
    k += n;
  }
  out += '"';
  return true;
}

namespace {

std::string trailing_trimmed(std::string_view s) {
  // Only blanks go; a tab or a carriage return at the end stays. Text that is all blanks becomes
  // empty.
  const auto last = s.find_last_not_of(' ');
  return std::string(last == std::string_view::npos ? std::string_view{} : s.substr(0, last + 1));
}

/// A card image being filled: blanks, then each field right-justified in
/// its columns of the card's layout.
struct CardImage {
  char c[80];
  explicit CardImage(char type) {
    std::fill(std::begin(c), std::end(c), ' ');
    c[0] = type;
  }
  void put(const Layout::Field& f, std::string_view text) {
    // The copy is bounded by the field's width, so a text cannot spill into the neighbouring
    // field. A shorter one leaves the blanks on its left: "30." in six columns starts three
    // columns in.
    const std::size_t n = std::min<std::size_t>(text.size(), f.width);
    std::copy_n(text.data(), n, c + f.column + (f.width - n));
  }
  void end(std::string& deck) const {
    deck += trailing_trimmed({c, 80});
    deck += '\n';
  }
};

/// A value of a table as the messages name it: "'length' in
/// [problem.footing]", "'x' in [[problem.row]] 2", "'P' in
/// [problem.dead] (column 3)".
std::string key_of(const FieldDef& f, TableId t, int i, int j) {
  // Instances, columns and piles count from 1; an `i` or `j` of 0 means a single table or the
  // whole value, and leaves its part of the name out.
  std::string s = "'" + std::string(f.key) + "' in " + table_header(table_def(t));
  if (i) s += " " + std::to_string(i);
  if (j && f.shape == Shape::kPerColumn) s += " (column " + std::to_string(j) + ")";
  if (j && f.shape == Shape::kPerPile) s += " (pile " + std::to_string(j) + ")";
  if (j && f.shape == Shape::kPair) s += j == 1 ? " (along)" : " (across)";
  return s;
}

// Writes the cards of one problem in deck order and lists what did not go onto them as it was. The
// deck and the misfit list are appended to, so the caller may gather several problems in them.
class DeckWriter {
 public:
  DeckWriter(const ProblemInput& in, const DeckWriting& how, std::string& deck,
             std::vector<Misfit>& misfits)
      : in_(in), how_(how), deck_(deck), misfits_(misfits) {}

  // file_only runs last, so values that missed their field are listed in card order, ahead of the
  // keys a deck has no place for.
  void write() {
    problem_card();
    one_card('1', kFootingCard, TableId::kFooting, 0);
    one_card('2', kColumnCard, TableId::kColumn, 0);
    for (int i = 1; i <= in_.problem.NROW; ++i) row_cards(i);
    load_cards('4', TableId::kDead, 0);
    for (int c = 1; c <= in_.problem.NG2; ++c) load_cards('5', TableId::kGroup2, c);
    for (int c = 1; c <= in_.problem.NG3; ++c) load_cards('6', TableId::kGroup3, c);
    for (int s = 1; s <= count_of(in_, TableId::kLive); ++s) load_cards('7', TableId::kLive, s);
    file_only();
  }

 private:
  // One real into its field, with three outcomes: its exact text; with how_.round the nearest
  // text, listed as kRounded; otherwise the field stays blank and the value is listed as kNoField.
  void real(CardImage& card, const Layout::Field& f, float v, const FieldDef& def, TableId t, int i,
            int j) {
    std::string text;
    if (field_text(v, f.width, f.decimals, text)) {
      card.put(f, text);
      return;
    }
    // The fields of kLoads serve several load tables, so the field's id alone does not find the
    // source; the table actually being written has to go along.
    const auto table = static_cast<std::uint8_t>(def.table == TableId::kLoads ? t : TableId::kFile);
    Misfit m{Misfit::kNoField, key_of(def, t, i, j), in_.sources.place(def.id, i, j, table), v, v,
             f.width};
    if (how_.round && nearest_field_text(v, f.width, f.decimals, text, m.written)) {
      card.put(f, text);
      m.kind = Misfit::kRounded;
    }
    misfits_.push_back(m);
  }

  // The problem card is free text, not fields, so it bypasses CardImage and its 80 columns. PROBNO
  // and the title words, which count from 1, are joined as they are, with nothing between them.
  void problem_card() {
    std::string card = "*K47";
    card += view(in_.problem.PROBNO);
    for (int k = 1; k <= kTitleWords; ++k) card += view(in_.problem.TITLE[k]);
    card = trailing_trimmed(card);
    // A carriage return ending the card would be read as part of its end.
    if (!card.empty() && card.back() == '\r') card += ' ';
    deck_ += card + '\n';
  }

  /// The fields of table `t` (table `i`) on one card: card 1, card 2.
  void one_card(char type, const Layout& layout, TableId t, int i) {
    CardImage card(type);
    const CardCode code = table_def(t).card;
    for (const FieldDef& f : fields()) {
      if (f.card != code) continue;
      // FieldDef::at wants a mutable problem because its slots point into it; the cast is sound as
      // long as the writers only read through them.
      const Slot s0 = f.at(const_cast<ProblemInput&>(in_), t, i, 0);
      if (f.kind == ValueKind::kCount) {
        card.put(layout.field(f.field), std::to_string(*s0.count));
        continue;
      }
      // All columns share this card, so the loop's j takes the place of the table instance, and
      // deck_place finds the field that belongs to that column.
      if (t == TableId::kColumn) {  // a pair of fields a column
        for (int j = 1; j <= std::min(in_.problem.NCOL, kMaxCols); ++j)
          real(card, layout.field(deck_place(f, j, 0).field), real_of(in_, f, t, j, 0), f, t, j, 0);
        continue;
      }
      real(card, layout.field(f.field), *s0.real, f, t, i, 0);
    }
    card.end(deck_);
  }

  void row_cards(int i) {
    const Problem& p = in_.problem;
    const int n = p.NPILE[i];
    // Two images are filled side by side, since deck_place's part says which of them takes a pile.
    // Both carry the pile count; XROW goes on the first alone.
    CardImage card('3'), more('3');
    card.put(kPileRowCard.field(1), std::to_string(n));
    more.put(kPileRowCard.field(1), std::to_string(n));
    const FieldDef& x = field_def(FieldId::kRowX);
    real(card, kPileRowCard.field(x.field), p.XROW[i], x, TableId::kRow, i, 0);
    const FieldDef& y = field_def(FieldId::kPileY);
    for (int j = 1; j <= std::min(n, kMaxPiles); ++j) {
      const DeckPlace at = deck_place(y, i, j);
      real(at.part == 1 ? card : more, kPileRowCard.field(at.field), p.YPILE[i][j], y,
           TableId::kRow, i, j);
    }
    card.end(deck_);
    // The second image becomes a line only from ten piles on; below that it is dropped.
    if (n >= 10) more.end(deck_);
  }

  /// A set of column loads on (NCOL+1)/2 cards of `type`.
  void load_cards(char type, TableId t, int i) {
    const int NCOL = in_.problem.NCOL;
    // Card n carries columns 2n - 1 and 2n. Three columns make two cards, the second with column 3
    // alone; no columns make no card.
    for (int n = 1; n <= (NCOL + 1) / 2; ++n) {
      CardImage card(type);
      for (const FieldDef* f : fields_of(TableId::kLoads))
        for (int j = 2 * n - 1; j <= std::min(2 * n, NCOL); ++j)
          real(card, kColumnLoadCard.field(deck_place(*f, i, j).field), real_of(in_, *f, t, i, j),
               *f, t, i, j);
      card.end(deck_);
    }
  }

  /// Whether field `f` of table `i` holds anything.
  bool given(const FieldDef& f, TableId t, int i) const {
    // The first thing the slot offers decides: an explicit given flag, then a choice at or above
    // its base, then a real that differs from its initial value, then a text that is not empty. A
    // real without a flag therefore counts as not given when it equals its initial value.
    for (int j = 0; j <= (f.shape == Shape::kPair ? 2 : 0); ++j) {
      const Slot s = f.at(const_cast<ProblemInput&>(in_), t, i, j);
      if (s.given    ? *s.given
          : s.choice ? *s.choice >= f.choice_base
          : s.real   ? *s.real != f.initial
                     : s.text && !s.text->empty())
        return true;
    }
    return false;
  }

  Place place_of(FieldId f, int i) const {
    // Falls back to the place of the problem itself when no source was recorded for the field.
    const Source* s = in_.sources.find_any(f, i);
    return s ? s->at : in_.sources.problem();
  }

  /// What a deck cannot hold: every value of a problem file's own keys.
  void file_only() {
    for (const TableDef& td : tables()) {
      if (td.id == TableId::kProblem || !*td.name) continue;  // the file, and the key groups
      // A table inside a row has no count of its own: there is one per row, so the rows are
      // counted and k is the row.
      const TableDef& outer = td.parent == TableId::kRow ? table_def(TableId::kRow) : td;
      const int n = outer.array ? count_of(in_, outer.id) : 1;
      for (int k = 1; k <= n; ++k) {
        const int i = outer.array ? k : 0;
        // Such a table is listed once per instance under its header; the continue keeps its keys
        // from being listed again one by one. The names come from vectors, which count from 0
        // where k counts from 1.
        if (td.card == 0 && td.array) {  // a table no card has
          std::string key = table_header(td) + " " + std::to_string(k);
          if (td.id == TableId::kCombination) key += " (" + in_.combinations[k - 1].name + ")";
          if (td.id == TableId::kLoad) key += " (" + in_.loads[k - 1].name + ")";
          misfits_.push_back({Misfit::kFileOnly, key, in_.sources.place(td.field, i)});
          continue;
        }
        for (const FieldDef* f : table_fields(td))
          if (f->card == 0 && f->kind != ValueKind::kTable && f->kind != ValueKind::kCount &&
              given(*f, td.id, i))
            misfits_.push_back({Misfit::kFileOnly, key_of(*f, td.id, i, 0), place_of(f->id, i)});
      }
    }
  }

  const ProblemInput& in_;
  const DeckWriting& how_;
  std::string& deck_;
  std::vector<Misfit>& misfits_;
};

/// A comment naming the deck lines a table came from.
std::string lines_comment(const Sources& at, FieldId table, int i) {
  const Source* s = at.find(table, i);
  if (!s && i) s = at.find(table, 0);  // the columns share one card
  if (!s || !s->at.line) return "";
  if (s->last_line == s->at.line) return "  # deck line " + std::to_string(s->at.line);
  return "  # deck lines " + std::to_string(s->at.line) + "-" + std::to_string(s->last_line);
}

// Writes one [[problem]] by walking the field table down from kProblem: table() writes a header
// and its keys, then calls itself for the tables inside, and key() makes the text of one key or ""
// to leave it out.
class FileWriter {
 public:
  FileWriter(const ProblemInput& in, UnitSystem u, bool deck_lines, std::string& out)
      : in_(in), u_(u), deck_lines_(deck_lines), out_(out) {}

  bool write() {
    std::string number, title, t;
    // Number and title are both checked before anything is appended, so a false return leaves out_
    // as it was.
    if (!toml_string(trailing_trimmed(view(in_.problem.PROBNO)), number)) return false;
    for (int k = 1; k <= kTitleWords; ++k) t += view(in_.problem.TITLE[k]);
    if (!toml_string(trailing_trimmed(t), title)) return false;
    out_ += "[[problem]]" + comment(FieldId::kProblemTable, 0) + "\n";
    out_ += "number = " + number + "\n";
    out_ += "title = " + title + "\n";
    for (const TableDef* td : child_tables(TableId::kProblem)) {
      const int n = td->array ? count_of(in_, td->id) : 1;
      for (int k = 1; k <= n; ++k) table(*td, td->array ? k : 0);
    }
    return true;
  }

 private:
  std::string comment(FieldId f, int i) const {
    return deck_lines_ ? lines_comment(in_.sources, f, i) : "";
  }

  /// Table `td` (its instance `i`), then the tables in it.
  void table(const TableDef& td, int i) {
    // The keys are gathered before the header is written, because whether the header is needed
    // depends on there being any.
    std::string body;
    for (const FieldDef* f : table_fields(td)) {
      if (f->kind == ValueKind::kTable || f->kind == ValueKind::kCount) continue;
      body += key(*f, td.id, i);
    }
    // A single table with nothing to say is left out; the footing and the
    // dead load of the columns always stand.
    if (!body.empty() || td.array || td.id == TableId::kFooting ||
        (td.id == TableId::kDead && in_.problem.NCOL > 0))
      out_ += "\n" + table_header(td) + comment(td.field, i) + "\n" + body;
    // The inner tables must follow at once: TOML puts [problem.row.x] into the latest
    // [[problem.row]], so writing all rows first would hang every inner table on the last one.
    // They share the row's number i.
    for (const TableDef* child : child_tables(td.id)) table(*child, i);
  }

  /// `key = value` of field `f` in table `i`, or "" where a key of a
  /// problem file's own is not given.
  std::string key(const FieldDef& f, TableId t, int i) {
    ProblemInput& in = const_cast<ProblemInput&>(in_);
    if (f.kind == ValueKind::kText) {
      const Slot s = f.at(in, t, i, 0);
      std::string v;
      // A required text is written even when empty, as "".
      if (!f.required && (!s.text || s.text->empty())) return "";
      toml_string(s.text ? *s.text : "", v);
      return std::string(f.key) + " = " + v + "\n";
    }
    if (f.kind == ValueKind::kChoice) {
      const Slot s = f.at(in, t, i, 0);
      // A value below choice_base means nothing was chosen. The base is also the offset into the
      // names: with base 1, the value 2 is choices[1].
      if (!s.choice || *s.choice < f.choice_base) return "";
      return std::string(f.key) + " = \"" + f.choices[*s.choice - f.choice_base] + "\"\n";
    }
    if (f.kind == ValueKind::kFlag) {
      const Slot s = f.at(in, t, i, 0);
      if (!s.flag || (s.given && !*s.given)) return "";
      return std::string(f.key) + " = " + (*s.flag ? "true" : "false") + "\n";
    }
    // This one field gives several lines, one for each load kind with a factor, keyed by the
    // kind's name. Equal bounds are written as one number, others as [max, min].
    if (f.kind == ValueKind::kKindFactors) {
      const Combination* c = f.at(in, t, i, 0).combination;
      std::string text;
      for (int k = 0; c && k < kKindCount; ++k) {
        const KindFactor& kf = c->factor[k];
        if (!kf.given) continue;
        // Narrowed to a single first, so that the shortest digits are those of the single.
        const auto single = [](double v) { return toml_real(static_cast<float>(v)); };
        text += std::string(load_kinds()[k].name) + " = " +
                (kf.max == kf.min ? single(kf.max)
                                  : "[" + single(kf.max) + ", " + single(kf.min) + "]") +
                "\n";
      }
      return text;
    }
    const auto value = [&](int j) {
      const float v = real_of(in_, f, t, i, j);
      // A factor has no unit and is written as it stands; other reals are converted to the file's
      // system.
      return f.kind == ValueKind::kFactor ? toml_real(v) : toml_real(v, u_, f.quantity);
    };
    std::string text;
    switch (f.shape) {
      case Shape::kOne: {
        const Slot s = f.at(in, t, i, 0);
        const bool deck = f.card != 0;
        // A value that has a card is written even at its initial value. A key of the file's own is
        // left out when its flag says not given or, lacking a flag, when it is at its initial
        // value.
        if (!deck && (s.given ? !*s.given : *s.real == f.initial)) return "";
        text = value(0);
        break;
      }
      case Shape::kPair:
        // A pair of zeros is the same as no pair.
        if (real_of(in_, f, t, i, 1) == 0 && real_of(in_, f, t, i, 2) == 0) return "";
        text = "[" + value(1) + ", " + value(2) + "]";
        break;
      case Shape::kPerColumn:
      case Shape::kPerPile: {
        const int n = f.shape == Shape::kPerColumn ? std::min(in_.problem.NCOL, kMaxCols)
                                                   : std::min(in_.problem.NPILE[i], kMaxPiles);
        if (n <= 0 && f.shape == Shape::kPerColumn) return "";  // no column: nothing to give
        text = "[";
        for (int j = 1; j <= n; ++j) text += (j > 1 ? ", " : "") + value(j);
        text += "]";
        break;
      }
      case Shape::kPairs: {
        // Entries 1 and 2 hold one pair for the whole row; from 3 on each pile has its own two, at
        // 2j + 1 and 2j + 2, so pile 1 is at 3 and 4 and pile 2 at 5 and 6. Pairs per pile win
        // where both are given.
        const Slot whole = f.at(in, t, i, 1), own = f.at(in, t, i, 3);
        const int n = t == TableId::kRow ? std::min(in_.problem.NPILE[i], kMaxPiles) : 0;
        if (own.given && *own.given && n > 0) {  // one pair a pile
          text = "[";
          for (int j = 1; j <= n; ++j)
            text += (j > 1 ? ", [" : "[") + value(2 * j + 1) + ", " + value(2 * j + 2) + "]";
          text += "]";
        } else if (whole.given && *whole.given) {
          text = "[" + value(1) + ", " + value(2) + "]";
        } else {
          return "";
        }
        break;
      }
      case Shape::kCount: return "";
    }
    std::string k = f.key;
    if (t == TableId::kDead || t == TableId::kGroup2 || t == TableId::kGroup3 ||
        t == TableId::kLive)
      k.resize(std::max<std::size_t>(k.size(), 2), ' ');  // the load arrays aligned
    return k + " = " + text + "\n";
  }

  const ProblemInput& in_;
  UnitSystem u_;
  bool deck_lines_;
  std::string& out_;
};

}  // namespace

void write_deck_problem(const ProblemInput& in, const DeckWriting& how, std::string& deck,
                        std::vector<Misfit>& misfits) {
  DeckWriter(in, how, deck, misfits).write();
}

bool write_file_problem(const ProblemInput& in, UnitSystem u, bool deck_lines, std::string& out) {
  return FileWriter(in, u, deck_lines, out).write();
}

}  // namespace pilefoot
