/*
 * Prints the results of the load combinations as fixed-column records. One call writes four parts
 * in turn: the list of combinations with their factors, a legend of governing cases, the pile
 * table and the section tables. Records are built in a Line, field by field, and handed to the
 * ReportFile once complete. The legend and the tables read the same envelopes, so a case code kept
 * beside a value in the tables can be looked up in the legend. Combination numbers are printed
 * from 1 while the vectors count from 0; rows, piles and columns count from 1 throughout.
 */
#include "report/combination_results.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "analysis/case_names.h"
#include "recio/encode.h"

namespace pilefoot {
namespace {

/// The text of a record being built: blanks, then fields put at columns
/// (1-based, after the carriage control), as a layout would place them.
class Line {
 public:
  explicit Line(char control) : text_(1, control) {}
  // The control character holds index 0, so a column is also its index in text_. The record grows
  // with blanks only as far as needed, and a later field overwrites an earlier one where they
  // overlap.
  Line& at(std::size_t column, std::string_view s) {
    if (text_.size() < column + s.size()) text_.resize(column + s.size(), ' ');
    std::memcpy(&text_[column], s.data(), s.size());
    return *this;
  }
  Line& integer(std::size_t column, int w, int v) {
    // The field is read back as w characters of f, so w may not exceed 16 here, nor 32 in real().
    char f[16];
    encode_int(f, w, v);
    return at(column, {f, static_cast<std::size_t>(w)});
  }
  Line& real(std::size_t column, int w, float v) {
    char f[32];
    encode_real(f, w, v);
    return at(column, {f, static_cast<std::size_t>(w)});
  }
  void write(ReportFile& out) { out.record(text_); }

 private:
  std::string text_;
};

// Cuts a longer text to w. An odd blank goes to the right: 5 characters in 28 get 11 before and 12
// after.
std::string centred(const std::string& s, std::size_t w) {
  if (s.size() >= w) return s.substr(0, w);
  const std::size_t left = (w - s.size()) / 2;
  return std::string(left, ' ') + s + std::string(w - s.size() - left, ' ');
}

/// A factor in `width` columns: in full where it fits, else as many digits
/// as fit, in exponent form where that is shorter.
std::string fitted(float f, std::size_t width) {
  std::string s = factor_text(f);
  // One third in 9 columns: eight digits give 0.33333334, ten characters, so seven are tried and
  // 0.3333333 fits.
  for (int digits = 8; s.size() > width && digits >= 1; --digits) {
    char b[32];
    std::snprintf(b, sizeof b, "%.*g", digits, static_cast<double>(f));
    s = b;
  }
  return s;
}

/// A combination keyed by kind: its limit state and each kind's factor,
/// on the lines under its name.
void kind_factors(ReportFile& out, const Combination& c) {
  std::string text;
  if (c.state != LimitState::kNone) text = std::string(limit_state_name(c.state)) + ":";
  for (int k = 0; k < kKindCount; ++k) {
    const KindFactor& f = c.factor[k];
    if (!f.given) continue;
    std::string item =
        std::string(load_kinds()[k].name) + " " + fitted(static_cast<float>(f.max), 12);
    // The larger factor comes first, as in 1.25/0.9; equal ones are printed once.
    if (f.max != f.min) item += "/" + fitted(static_cast<float>(f.min), 12);
    if (text.size() + 1 + item.size() > 84) {
      // The full line goes out before the item is added, so a factor is never split from its
      // kind's name. Continuation lines don't repeat the limit state.
      Line(' ').at(15, text).write(out);
      text.clear();
    }
    text += (text.empty() ? "" : "  ") + item;
  }
  if (!text.empty()) Line(' ').at(15, text).write(out);
}

void write_combination_list(ReportFile& out, const ProblemInput& in,
                            const CombinationCases* cases) {
  const Problem& p = in.problem;
  // The first six heads follow the order of factors[] below; the two must change together.
  static const char* const kHeads[] = {"DEAD",     "FOOTING",   "SURCHARGE", "LIVE",
                                       "GROUP II", "GROUP III", "CASES"};
  Line heading('0');
  heading.at(10, "NO.  COMBINATION");
  // Heads are set flush right in ten-column fields from column 39, as the numbers are: DEAD takes
  // columns 45 to 48, where the first factor also ends.
  for (int q = 0; q < 7; ++q) heading.at(39 + 10 * q + 10 - std::strlen(kHeads[q]), kHeads[q]);
  heading.write(out);
  for (std::size_t k = 0; k < in.combinations.size(); ++k) {
    const Combination& c = in.combinations[k];
    Line line('0');
    line.integer(10, 3, static_cast<int>(k + 1)).at(15, c.name);
    if (c.by_kind()) {
      const std::uint64_t n = cases ? cases->cases(static_cast<int>(k + 1)) : 0;
      // The count is 64 bits wide; the cap keeps it within an int and within nine digits, leaving
      // a blank in the ten-column field. Without cases it prints as 0.
      line.integer(99, 10, static_cast<int>(std::min<std::uint64_t>(n, 999999999))).write(out);
      kind_factors(out, c);
      continue;
    }
    const float factors[] = {c.dead, c.footing, c.surcharge, c.live, c.group2, c.group3};
    for (int q = 0; q < 6; ++q) {
      // Nine columns of ten: a space always stands between two factors.
      const std::string f = fitted(factors[q], 9);
      // The subtraction is unsigned, so a text longer than ten characters would wrap to a huge
      // column; the width of 9 given to fitted() prevents that.
      line.at(39 + 10 * q + (10 - f.size()), f);
    }
    line.integer(99, 10, case_count(p, c)).write(out);
  }
}

/// Where a combination is keyed by kind: every case that governs a value of
/// the tables, its numbers as the tables print them and its words.
void write_case_legend(ReportFile& out, const ProblemInput& in, const CombinationEnvelopes& e,
                       const CaseNames& names) {
  bool by_kind = false;
  for (const Combination& c : in.combinations) by_kind = by_kind || c.by_kind();
  if (!by_kind) return;
  std::vector<int> codes;
  const Problem& p = in.problem;
  for (int i = 1; i <= p.NROW; ++i)
    for (int j = 1; j <= p.NPILE[i]; ++j)
      codes.push_back(e.piles.KMAX[i][j]), codes.push_back(e.piles.KMIN[i][j]);
  const auto sections = [&](const SectionEnvelope& s) {
    for (int code : {s.KMMAX, s.KMMIN, s.KVLMAX, s.KVRMAX}) codes.push_back(code);
  };
  for (std::size_t k = 0; k < e.row.size(); ++k) {
    for (int i = 1; i <= p.NROW; ++i) sections(e.row[k][i]);
    for (int j = 1; j <= std::min(p.NCOL, kMaxCols); ++j) sections(e.col[k][j]);
  }
  // One case often governs several values; sorting brings equal codes together so that unique()
  // leaves each once, in rising order.
  std::sort(codes.begin(), codes.end());
  codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
  Line('0').at(10, "THE CASES THAT GOVERN (COMB. / CASE):").write(out);
  for (int code : codes) {
    const int k = combination_of(code);
    // Code 0 stands for no case here. The range is tested before the index k - 1 is used, and
    // combinations not keyed by kind get no entry.
    if (!code || k < 1 || k > static_cast<int>(in.combinations.size()) ||
        !in.combinations[k - 1].by_kind())
      continue;
    const CaseFields f = names.fields(code);
    Line(' ')
        .integer(10, 3, f.group)
        .at(13, "/")
        .at(14, std::to_string(f.set))
        .at(22, names.words(code))
        .write(out);
  }
}

// Each pile's two case codes are split into group, set and kase, printed beside the load they
// belong to. The minimum half repeats the widths of the maximum half 32 columns further right.
void write_pile_table(ReportFile& out, const Problem& p, const PileEnvelope& pe,
                      const CaseNames& names) {
  Line('0').at(38, "MAXIMUM   LOAD    LL    WL      MINIMUM   LOAD    LL    WL").write(out);
  Line('0')
      .at(24, "ROW  PILE    PILE LOAD  COMB.  CASE  CASE    PILE LOAD  COMB.  CASE  CASE")
      .write(out);
  for (int i = 1; i <= p.NROW; ++i)
    for (int j = 1; j <= p.NPILE[i]; ++j) {
      const CaseFields hi = names.fields(pe.KMAX[i][j]);
      const CaseFields lo = names.fields(pe.KMIN[i][j]);
      Line('0')
          .integer(20, 6, i)
          .integer(26, 6, j)
          .real(35, 10, pe.PMAX[i][j])
          .integer(45, 6, hi.group)
          .integer(51, 7, hi.set)
          .integer(58, 6, hi.kase)
          .real(67, 10, pe.PMIN[i][j])
          .integer(77, 6, lo.group)
          .integer(83, 7, lo.set)
          .integer(90, 6, lo.kase)
          .write(out);
    }
}

void write_section_tables(ReportFile& out, const Problem& p,
                          const std::vector<Combination>& combinations,
                          const CombinationEnvelopes& e) {
  const int n = static_cast<int>(combinations.size());
  // Three combinations stand side by side, each 36 columns wide: four values of nine, from column
  // 8. Seven combinations make blocks of 3, 3 and 1, and each block repeats the rows and columns
  // of the footing.
  for (int first = 0; first < n; first += 3) {
    const int count = std::min(3, n - first);
    Line banner('0'), heading('0'), units('0');
    units.at(1, "   ROW");
    for (int k = 0; k < count; ++k) {
      const std::string name = std::to_string(first + k + 1) + " " + combinations[first + k].name;
      banner.at(10 + 36 * k, "* *" + centred(name, 28) + "* *");
      heading.at(10 + 36 * k, "MAXIMUM  MINIMUM  MAXIMUM  MAXIMUM");
      units.at(8 + 36 * k, "   MOMENT   MOMENT    V LT     V RT");
    }
    banner.write(out);
    heading.write(out);
    units.write(out);
    // Rows and columns share this line layout; the envelope argument picks the entry for a 0-based
    // combination. The callers spell out a reference return type, without which each entry would
    // be copied.
    const auto section_line = [&](int index, auto&& envelope) {
      Line line('0');
      line.integer(1, 5, index);
      for (int k = 0; k < count; ++k) {
        const SectionEnvelope& s = envelope(first + k);
        const float v[] = {s.MMAX, s.MMIN, s.VLMAX, s.VRMAX};
        for (int q = 0; q < 4; ++q) line.real(8 + 36 * k + 9 * q, 9, v[q]);
      }
      line.write(out);
    };
    for (int i = 1; i <= p.NROW; ++i)
      section_line(i, [&](int k) -> const SectionEnvelope& { return e.row[k][i]; });
    Line('0').at(1, "   COL").write(out);
    for (int j = 1; j <= std::min(p.NCOL, kMaxCols); ++j)
      section_line(j, [&](int k) -> const SectionEnvelope& { return e.col[k][j]; });
  }
}

}  // namespace

// Negative zero would otherwise show its sign in the factor columns.
std::string factor_text(float f) {
  std::string s = shortest(f);
  if (s == "-0") s = "0";
  return s;
}

void write_combination_results(ReportFile& out, const ProblemInput& in,
                               const CombinationEnvelopes& e, const CombinationCases& cases,
                               const CaseNames& names) {
  write_combination_list(out, in, &cases);
  write_case_legend(out, in, e, names);
  write_pile_table(out, in.problem, e.piles, names);
  write_section_tables(out, in.problem, in.combinations, e);
}

}  // namespace pilefoot
