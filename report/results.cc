/*
 * Prints an analysed problem's envelopes as tables: a line for each pile, then a line for each row
 * and each column with the three load groups side by side. Pile extremes carry case codes, split
 * into digits just before printing, while the section tables show values alone. Indices start at 1
 * and the problem's own counts bound the loops.
 */
#include "report/results.h"

#include "recio/layout.h"

namespace pilefoot {
namespace {

constexpr Layout kPileHeading1{
    R"(("0", 37X, "MAXIMUM   LOAD    LL    WL", 6X, "MINIMUM   LOAD    LL    WL", 24X))"};
constexpr Layout kPileHeading2{
    R"(("0", 23X, "ROW  PILE    PILE LOAD  GROUP  CASE  CASE", "    PILE LOAD  GROUP  CASE  CASE", 23X))"};
constexpr Layout kPileLine{R"(("0", 19X, 2I6, 3X, F10.0, I6, I7, I6, 3X, F10.0, I6, I7, I6, 24X))"};
constexpr Layout kGroupBanner{
    R"(("0", 9X, "* * * * * *  GROUP I   * * * * * *", 15X, "GROUP II", 15X, "* * * * * *  GROUP III * * * * * *", 4X))"};
constexpr Layout kGroupHeading2{
    R"(("0", 9X, "MAXIMUM  MINIMUM  MAXIMUM  MAXIMUM  MAXIMUM ", " MINIMUM  MAXIMUM  MAXIMUM  MAXIMUM  MINIMUM ", " MAXIMUM  MAXIMUM    "))"};
constexpr Layout kGroupHeading3{
    R"(("0   ROW   MOMENT   MOMENT    V LT     V ", "RT    MOMENT   MOMENT    V LT     V RT  ", "  MOMENT   MOMENT    V LT     V RT      "))"};
constexpr Layout kSectionLine{R"(("0", I5, 2X, 12F9.0, 4X))"};
constexpr Layout kColumnHeading{R"(("0   COL"))"};

// Fields count from 0, with repeats expanded and skips and literals left out: 2I6 takes 0 and 1,
// so the two F10.0 loads are 2 and 6.
static_assert(kPileLine.field(2).width == kPileLoadColumns &&
              kPileLine.field(6).width == kPileLoadColumns);
static_assert(kSectionLine.field(1).width == kSectionValueColumns);

}  // namespace

void write_results(ReportFile& out, const Problem& p, const Envelopes& e) {
  const PileEnvelope& pe = e.piles;
  out.write(kPileHeading1);
  out.write(kPileHeading2);
  for (int i = 1; i <= p.NROW; ++i) {
    // Rows may differ in their number of piles, and a row with none prints no line here.
    for (int j = 1; j <= p.NPILE[i]; ++j) {
      // Code 231 gives group 3, set 2, case 1, printed in that order under LOAD, LL and WL.
      const DecodedCase hi = decode_case(pe.KMAX[i][j]);
      const DecodedCase lo = decode_case(pe.KMIN[i][j]);
      out.write_compiled<kPileLine>({i, j, pe.PMAX[i][j], hi.group, hi.set, hi.kase, pe.PMIN[i][j],
                                     lo.group, lo.set, lo.kase});
    }
  }

  out.write(kGroupBanner);
  out.write(kGroupHeading2);
  out.write(kGroupHeading3);
  // Thirteen items, the line number and four values for each group, match I5 and 12F9.0; their
  // order must follow the group headings.
  const auto section_line = [&out](int n, const SectionEnvelope* g1, const SectionEnvelope* g2,
                                   const SectionEnvelope* g3) {
    out.write_compiled<kSectionLine>({n, g1->MMAX, g1->MMIN, g1->VLMAX, g1->VRMAX, g2->MMAX,
                                      g2->MMIN, g2->VLMAX, g2->VRMAX, g3->MMAX, g3->MMIN, g3->VLMAX,
                                      g3->VRMAX});
  };
  const SectionEnvelopes& s = e.sections;
  for (int i = 1; i <= p.NROW; ++i) section_line(i, &s.row[1][i], &s.row[2][i], &s.row[3][i]);
  // The value columns are those of the row table, so only the first heading changes.
  out.write(kColumnHeading);
  for (int j = 1; j <= p.NCOL; ++j) section_line(j, &s.col[1][j], &s.col[2][j], &s.col[3][j]);
}

}  // namespace pilefoot
