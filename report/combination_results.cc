#include "report/combination_results.h"

#include <algorithm>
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
  Line& at(std::size_t column, std::string_view s) {
    if (text_.size() < column + s.size()) text_.resize(column + s.size(), ' ');
    std::memcpy(&text_[column], s.data(), s.size());
    return *this;
  }
  Line& integer(std::size_t column, int w, int v) {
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

std::string centred(const std::string& s, std::size_t w) {
  if (s.size() >= w) return s.substr(0, w);
  const std::size_t left = (w - s.size()) / 2;
  return std::string(left, ' ') + s + std::string(w - s.size() - left, ' ');
}

void write_combination_list(ReportFile& out, const Problem& p,
                            const std::vector<Combination>& combinations) {
  static const char* const kHeads[] = {"DEAD",     "FOOTING",   "SURCHARGE", "LIVE",
                                       "GROUP II", "GROUP III", "CASES"};
  Line heading('0');
  heading.at(10, "NO.  COMBINATION");
  for (int q = 0; q < 7; ++q) heading.at(39 + 10 * q + 10 - std::strlen(kHeads[q]), kHeads[q]);
  heading.write(out);
  for (std::size_t k = 0; k < combinations.size(); ++k) {
    const Combination& c = combinations[k];
    Line line('0');
    line.integer(10, 3, static_cast<int>(k + 1)).at(15, c.name);
    const float factors[] = {c.dead, c.footing, c.surcharge, c.live, c.group2, c.group3};
    for (int q = 0; q < 6; ++q) {
      const std::string f = factor_text(factors[q]);
      line.at(39 + 10 * q + (10 - std::min<std::size_t>(f.size(), 10)), f.substr(0, 10));
    }
    line.integer(99, 10, case_count(p, c)).write(out);
  }
}

void write_pile_table(ReportFile& out, const Problem& p,
                      const std::vector<Combination>& combinations, const PileEnvelope& pe) {
  const CombinationCaseNames names(p, combinations);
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

std::string factor_text(float f) {
  std::string s = shortest(f);
  if (s == "-0") s = "0";
  return s;
}

void write_combination_results(ReportFile& out, const Problem& p,
                               const std::vector<Combination>& combinations,
                               const CombinationEnvelopes& e) {
  write_combination_list(out, p, combinations);
  write_pile_table(out, p, combinations, e.piles);
  write_section_tables(out, p, combinations, e);
}

}  // namespace pilefoot
