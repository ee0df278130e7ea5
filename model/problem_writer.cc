/*
 * Turns a filled Problem and its live-load sets into text, either card images or TOML tables. On
 * the deck side each real goes through field_text, which seeks a short text and proves it by
 * decoding it again; a value that fails becomes a Misfit and writing goes on, so one pass collects
 * them all. On the TOML side toml_real and toml_string do the formatting, and the line numbers of
 * the source deck can be added as comments. Both sides append to the caller's string and walk the
 * tables from index 1, while the live-load vector counts from 0.
 */
#include "model/problem_writer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "model/deck.h"
#include "recio/encode.h"
#include "recio/fields.h"

namespace pilefoot {
namespace {

/// A card image being filled: blanks, then each field right-justified in
/// its columns of the card's layout.
struct CardImage {
  char c[80];
  explicit CardImage(char type) {
    std::fill(std::begin(c), std::end(c), ' ');
    c[0] = type;
  }
  // Right-justifies by starting f.width - n characters into the field, whose column is an offset
  // from 0 into c: "30." in a field six wide takes its last three places.
  void put(const Layout::Field& f, std::string_view text) {
    const std::size_t n = std::min<std::size_t>(text.size(), f.width);
    std::copy_n(text.data(), n, c + f.column + (f.width - n));
  }
  void put_int(const Layout::Field& f, int v) { put(f, std::to_string(v)); }
  void end(std::string& deck) const {
    std::string_view s(c, 80);
    // The type in c[0] is not blank, so at least that character survives the trimming.
    s = s.substr(0, s.find_last_not_of(' ') + 1);
    deck += s;
    deck += '\n';
  }
};

// Holds references to the caller's deck and misfit list, so both must outlive the writer.
class DeckWriter {
 public:
  DeckWriter(std::string& deck, std::vector<Misfit>& misfits) : deck_(deck), misfits_(misfits) {}

  void real(CardImage& card, const Layout::Field& f, float v, const std::string& key) {
    std::string text;
    if (field_text(v, f.width, f.decimals, text)) {
      card.put(f, text);
    } else {
      // The field stays blank and the card is still written, so the deck text alone does not show
      // the failure; the caller has to look at the misfits.
      misfits_.push_back({key, v, f.width});
    }
  }

  /// A set of column loads on (NCOL+1)/2 cards of `type`.
  void loads(char type, int NCOL, const ColumnLoads& set, const std::string& key) {
    // The order must match both v below and the fields of the card, where HY comes before HX.
    static const char* const kNames[] = {"P", "MX", "MY", "HY", "HX"};
    // Two columns share a card, and the last card is half blank when NCOL is odd. With NCOL = 3,
    // card 2 has only j = 3, which starts at field 1; an even j starts at field 6. With no columns
    // no card is written.
    for (int n = 1; n <= (NCOL + 1) / 2; ++n) {
      CardImage card(type);
      for (int j = 2 * n - 1; j <= std::min(2 * n, NCOL); ++j) {
        const float v[] = {set.P[j], set.MX[j], set.MY[j], set.HY[j], set.HX[j]};
        for (int q = 0; q < 5; ++q)
          real(card, kColumnLoadCard.field(1 + 5 * (j - 2 * n + 1) + q), v[q],
               key + "." + kNames[q] + "[" + std::to_string(j) + "]");
      }
      card.end(deck_);
    }
  }

  std::string& deck_;
  std::vector<Misfit>& misfits_;
};

/// The digits and the decimal exponent of the shortest decimal of v > 0:
/// v = d1.d2d3... x 10^exponent.
void shortest_digits(float v, std::string& digits, int& exponent) {
  // to_chars without a precision gives the fewest digits that read back to v: 412000 becomes
  // "4.12e+05", hence digits "412" and exponent 5.
  char b[32];
  const auto r = std::to_chars(b, b + sizeof b, v, std::chars_format::scientific);
  const std::string_view s(b, r.ptr - b);
  const auto e = s.find('e');
  digits.clear();
  for (char c : s.substr(0, e))
    if (c != '.') digits += c;
  // from_chars accepts a minus sign but not a plus, so a plus is stepped over.
  std::from_chars(s.data() + e + 1 + (s[e + 1] == '+'), s.data() + s.size(), exponent);
}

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

// A text of blanks alone gives an empty string.
std::string trailing_trimmed(std::string_view s) {
  const auto last = s.find_last_not_of(' ');
  return std::string(last == std::string_view::npos ? std::string_view{} : s.substr(0, last + 1));
}

std::string lines_comment(std::pair<long, long> lines) {
  if (!lines.first) return "";
  if (lines.first == lines.second) return "  # deck line " + std::to_string(lines.first);
  return "  # deck lines " + std::to_string(lines.first) + "-" + std::to_string(lines.second);
}

void toml_loads(const char* header, const ColumnLoads& set, int NCOL, std::pair<long, long> lines,
                std::string& out) {
  out += header;
  out += lines_comment(lines);
  out += '\n';
  const struct {
    const char* key;
    const float* v;
  } arrays[] = {{"P", set.P}, {"MX", set.MX}, {"MY", set.MY}, {"HY", set.HY}, {"HX", set.HX}};
  for (const auto& a : arrays) {
    out += a.key;
    // Pads the key to three characters so that the equals signs of P and MX line up.
    out += std::string(3 - std::string_view(a.key).size(), ' ');
    out += "= [";
    for (int j = 1; j <= NCOL; ++j) {
      if (j > 1) out += ", ";
      out += toml_real(a.v[j]);
    }
    out += "]\n";
  }
}

}  // namespace

// Works in three steps: the shortest text with a point, then bare digits if that is too wide, then
// a check by decoding. On false, text may still hold a rejected attempt.
bool field_text(float v, int width, int decimals, std::string& text) {
  if (std::isnan(v)) return false;
  const std::string sign = std::signbit(v) ? "-" : "";
  if (std::isinf(v)) {
    text = sign + "1.E39";  // beyond the single range: read as an infinity
  } else if (v == 0) {
    text = sign + "0.";
  } else {
    std::string digits;
    int e = 0;
    shortest_digits(std::fabs(v), digits, e);
    const int n = static_cast<int>(digits.size());
    std::string best;
    // The plain form comes first: digits "412" with e = 5 give "412000.", "45" with e = 0 gives
    // "4.5", and "125" with e = -1 gives ".125" with no zero before the point.
    if (e >= n - 1)
      best = digits + std::string(e - n + 1, '0') + ".";
    else if (e >= 0)
      best = digits.substr(0, e + 1) + "." + digits.substr(e + 1);
    else
      best.append(1, '.').append(-e - 1, '0').append(digits);
    // The point after k digits, the exponent making up the rest.
    for (int k = 1; k <= n; ++k) {
      // Moving the point right lowers the exponent, which can save a character: 1.2345E10 takes
      // nine, 12.345E9 eight. Only a strictly shorter text replaces best, so 3100. stays plain
      // although 3.1E3 is as long.
      std::string s =
          digits.substr(0, k) + "." + digits.substr(k) + "E" + std::to_string(e - (k - 1));
      if (s.size() < best.size()) best = s;
    }
    text = sign + best;
  }
  // Where no text with a point fits, the digits alone with the field's
  // implied decimals: 120 in F3.0, 999999 for 999.999 in F6.3.
  if (static_cast<int>(text.size()) > width && std::isfinite(v) && v != 0) {
    // Zero and the infinities are kept out above because shortest_digits needs a finite value
    // above zero.
    std::string digits;
    int e = 0;
    shortest_digits(std::fabs(v), digits, e);
    // The digits must end exactly at the last implied decimal. For 999.999 with three decimals
    // this is 2 - 6 + 1 + 3 = 0 zeros; for 120 with none it is 2 - 2 + 1 + 0 = 1, giving "12" and
    // "0". A negative count means more decimals than the field implies.
    const int zeros = e - static_cast<int>(digits.size()) + 1 + decimals;
    if (zeros >= 0 && zeros <= width) text = sign + digits + std::string(zeros, '0');
  }
  if (static_cast<int>(text.size()) > width) return false;
  float back = 0;
  // The signs are compared separately because -0 and 0 are equal to ==.
  return decode_real(text, text.find('.') == std::string::npos ? decimals : 0, back) && back == v &&
         std::signbit(back) == std::signbit(v);
}

std::string toml_real(float v) {
  if (std::isnan(v)) return "nan";
  if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
  std::string s = shortest(v);
  // Without a point or an exponent TOML would read an integer, so "30" becomes "30.0".
  if (s.find_first_of(".e") == std::string::npos) s += ".0";
  return s;
}

bool toml_string(std::string_view text, std::string& out) {
  // Replaces what out held; on false a partial string is left in it.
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
    // Bytes from F5 up also pass the test for E0 and above, so the length of 3 they were given is
    // taken back.
    if (c >= 0xF5) n = 0;
    if (!n || k + n > text.size()) return false;
    // Strips the length bits from the lead byte: the mask is 1F for two bytes, 0F for three and 07
    // for four. C3 9C then gives 3 << 6 | 1C = DC.
    unsigned cp = c & (0x7F >> n);
    for (int m = 1; m < n; ++m) {
      const unsigned char t = static_cast<unsigned char>(text[k + m]);
      if ((t & 0xC0) != 0x80) return false;
      cp = cp << 6 | (t & 0x3F);
    }
    // Refuses code points written longer than needed, surrogates, and values past 10FFFF. Overlong
    // pairs are already out, as lead bytes C0 and C1 get no length.
    if ((n == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) || (n == 4 && cp < 0x10000) ||
        cp > 0x10FFFF)
      return false;
    out.append(text.substr(k, n));
    k += n;
  }
  out += '"';
  return true;
}

void write_deck_problem(const Problem& p, const std::vector<ColumnLoads>& LL, std::string& deck,
                        std::vector<Misfit>& misfits) {
  DeckWriter w(deck, misfits);
  {
    std::string card = "*K47";
    card += view(p.PROBNO);
    for (int k = 1; k <= 18; ++k) card += view(p.TITLE[k]);
    deck += trailing_trimmed(card);
    deck += '\n';
  }
  {
    CardImage card('1');
    // v, kKeys and fields 1 to 9 of the card run in the same order; a change to one needs the same
    // change in the others. The counts follow in fields 10 to 13.
    const float v[] = {p.FLEN, p.FWID, p.FTHK, p.XOFF, p.YOFF, p.HARM, p.GAMW, p.SDEP, p.SGAM};
    static const char* const kKeys[] = {"footing.length",
                                        "footing.width",
                                        "footing.thickness",
                                        "footing.x_offset",
                                        "footing.y_offset",
                                        "footing.lever_arm",
                                        "footing.water_unit_weight",
                                        "footing.surcharge_depth",
                                        "footing.surcharge_unit_weight"};
    for (int k = 0; k < 9; ++k) w.real(card, kFootingCard.field(1 + k), v[k], kKeys[k]);
    const int counts[] = {p.NROW, p.NG2, p.NG3, p.NLL};
    for (int k = 0; k < 4; ++k) card.put_int(kFootingCard.field(10 + k), counts[k]);
    card.end(deck);
  }
  {
    CardImage card('2');
    card.put_int(kColumnCard.field(1), p.NCOL);
    for (int j = 1; j <= p.NCOL; ++j) {
      const std::string key = "column[" + std::to_string(j) + "]";
      // Column j takes fields 2j and 2j + 1, after the count in field 1: column 3 has fields 6 and
      // 7.
      w.real(card, kColumnCard.field(2 * j), p.XCOL[j], key + ".x");
      w.real(card, kColumnCard.field(2 * j + 1), p.YCOL[j], key + ".y");
    }
    card.end(deck);
  }
  for (int i = 1; i <= p.NROW; ++i) {
    const std::string key = "row[" + std::to_string(i) + "]";
    CardImage card('3');
    card.put_int(kPileRowCard.field(1), p.NPILE[i]);
    w.real(card, kPileRowCard.field(2), p.XROW[i], key + ".x");
    for (int j = 1; j <= std::min(p.NPILE[i], 9); ++j)
      w.real(card, kPileRowCard.field(2 + j), p.YPILE[i][j],
             key + ".piles[" + std::to_string(j) + "]");
    card.end(deck);
    // Piles from the tenth on go to a second card that repeats the count but not the row's x, so
    // pile 10 takes field 2, where the first card has x. Pile 19 lands in field 11, as pile 9 does
    // on the first card.
    if (p.NPILE[i] >= 10) {
      CardImage more('3');
      more.put_int(kPileRowCard.field(1), p.NPILE[i]);
      for (int j = 10; j <= p.NPILE[i]; ++j)
        w.real(more, kPileRowCard.field(1 + j - 9), p.YPILE[i][j],
               key + ".piles[" + std::to_string(j) + "]");
      more.end(deck);
    }
  }
  w.loads('4', p.NCOL, p.DL, "dead");
  for (int c = 1; c <= p.NG2; ++c)
    w.loads('5', p.NCOL, p.G2[c], "group2[" + std::to_string(c) + "]");
  for (int c = 1; c <= p.NG3; ++c)
    w.loads('6', p.NCOL, p.G3[c], "group3[" + std::to_string(c) + "]");
  for (int s = 1; s <= p.NLL && s <= static_cast<int>(LL.size()); ++s)
    w.loads('7', p.NCOL, LL[s - 1], "live[" + std::to_string(s) + "]");
}

bool write_file_problem(const Problem& p, const std::vector<ColumnLoads>& LL,
                        const DeckLines* lines, std::string& out) {
  // With no lines given, the zeros and empty vectors of none suppress the comments, so the code
  // below needs no second path.
  const DeckLines none;
  const DeckLines& at = lines ? *lines : none;
  std::string number, title;
  // Both strings are converted before anything is appended, so a false return leaves out as it
  // was.
  if (!toml_string(trailing_trimmed(view(p.PROBNO)), number)) return false;
  std::string t;
  // The words are joined before trimming, so blanks inside the title are kept and only those at
  // its end go.
  for (int k = 1; k <= 18; ++k) t += view(p.TITLE[k]);
  if (!toml_string(trailing_trimmed(t), title)) return false;

  out += "[[problem]]" + lines_comment({at.problem, at.problem}) + "\n";
  out += "number = " + number + "\n";
  out += "title = " + title + "\n\n";
  out += "[problem.footing]" + lines_comment({at.footing, at.footing}) + "\n";
  const struct {
    const char* key;
    float v;
  } footing[] = {{"length", p.FLEN},
                 {"width", p.FWID},
                 {"thickness", p.FTHK},
                 {"x_offset", p.XOFF},
                 {"y_offset", p.YOFF},
                 {"lever_arm", p.HARM},
                 {"water_unit_weight", p.GAMW},
                 {"surcharge_depth", p.SDEP},
                 {"surcharge_unit_weight", p.SGAM}};
  for (const auto& f : footing) out += std::string(f.key) + " = " + toml_real(f.v) + "\n";
  for (int j = 1; j <= p.NCOL; ++j) {
    out += "\n[[problem.column]]" + lines_comment({at.columns, at.columns}) + "\n";
    out += "x = " + toml_real(p.XCOL[j]) + "\n";
    out += "y = " + toml_real(p.YCOL[j]) + "\n";
  }
  for (int i = 1; i <= p.NROW; ++i) {
    const auto l = i <= static_cast<int>(at.rows.size()) ? at.rows[i - 1] : std::pair<long, long>{};
    out += "\n[[problem.row]]" + lines_comment(l) + "\n";
    out += "x = " + toml_real(p.XROW[i]) + "\n";
    out += "piles = [";
    for (int j = 1; j <= p.NPILE[i]; ++j) {
      if (j > 1) out += ", ";
      out += toml_real(p.YPILE[i][j]);
    }
    out += "]\n";
  }
  // Gives entry k, counted from 1, or a pair of zeros, and so no comment, when the list is
  // shorter.
  const auto nth = [](const std::vector<std::pair<long, long>>& v, int k) {
    return k <= static_cast<int>(v.size()) ? v[k - 1] : std::pair<long, long>{};
  };
  if (p.NCOL > 0) {
    out += '\n';
    toml_loads("[problem.dead]", p.DL, p.NCOL, at.dead, out);
  }
  for (int c = 1; c <= p.NG2; ++c) {
    out += '\n';
    toml_loads("[[problem.group2]]", p.G2[c], p.NCOL, nth(at.group2, c), out);
  }
  for (int c = 1; c <= p.NG3; ++c) {
    out += '\n';
    toml_loads("[[problem.group3]]", p.G3[c], p.NCOL, nth(at.group3, c), out);
  }
  for (int s = 1; s <= p.NLL && s <= static_cast<int>(LL.size()); ++s) {
    out += '\n';
    toml_loads("[[problem.live]]", LL[s - 1], p.NCOL, nth(at.live, s), out);
  }
  return true;
}

}  // namespace pilefoot
