#include "report/results.h"

#include "recio/layout.h"

namespace pilefoot {
namespace {

constexpr Layout kPileHeading1{
    R"(("0", 37X, "MAXIMUM   LOAD    LL    WL", 6X, "MINIMUM   LOAD    LL    WL", 24X))"};
constexpr Layout kPileHeading2{
    R"(("0", 23X, "ROW  PILE    PILE LOAD  GROUP  CASE  CASE", "    PILE LOAD  GROUP  CASE  CASE", 23X))"};
constexpr Layout kPileLine{
    R"(("0", 19X, 2I6, 3X, F10.0, I6, I7, I6, 3X, F10.0, I6, I7, I6, 24X))"};
constexpr Layout kGroupBanner{
    R"(("0", 9X, "* * * * * *  GROUP I   * * * * * *", 15X, "GROUP II", 15X, "* * * * * *  GROUP III * * * * * *", 4X))"};
constexpr Layout kGroupHeading2{
    R"(("0", 9X, "MAXIMUM  MINIMUM  MAXIMUM  MAXIMUM  MAXIMUM ", " MINIMUM  MAXIMUM  MAXIMUM  MAXIMUM  MINIMUM ", " MAXIMUM  MAXIMUM    "))"};
constexpr Layout kGroupHeading3{
    R"(("0   ROW   MOMENT   MOMENT    V LT     V ", "RT    MOMENT   MOMENT    V LT     V RT  ", "  MOMENT   MOMENT    V LT     V RT      "))"};
constexpr Layout kSectionLine{R"(("0", I5, 2X, 12F9.0, 4X))"};
constexpr Layout kColumnHeading{R"(("0   COL"))"};

}  // namespace

void write_results(ReportFile& out, const Model& m) {
  out.write(kPileHeading1);
  out.write(kPileHeading2);
  for (int i = 1; i <= m.NROW; ++i) {
    for (int j = 1; j <= m.NPILE[i]; ++j) {
      const DecodedCase hi = decode_case(m.KMAX[i][j]);
      const DecodedCase lo = decode_case(m.KMIN[i][j]);
      out.write(kPileLine, {i, j, m.PMAX[i][j], hi.group, hi.set, hi.kase,
                            m.PMIN[i][j], lo.group, lo.set, lo.kase});
    }
  }

  out.write(kGroupBanner);
  out.write(kGroupHeading2);
  out.write(kGroupHeading3);
  for (int i = 1; i <= m.NROW; ++i) {
    out.write(kSectionLine,
              {i,
               m.RMMAX[1][i], m.RMMIN[1][i], m.RVLMAX[1][i], m.RVRMAX[1][i],
               m.RMMAX[2][i], m.RMMIN[2][i], m.RVLMAX[2][i], m.RVRMAX[2][i],
               m.RMMAX[3][i], m.RMMIN[3][i], m.RVLMAX[3][i], m.RVRMAX[3][i]});
  }
  out.write(kColumnHeading);
  for (int j = 1; j <= m.NCOL; ++j) {
    out.write(kSectionLine,
              {j,
               m.CMMAX[1][j], m.CMMIN[1][j], m.CVLMAX[1][j], m.CVRMAX[1][j],
               m.CMMAX[2][j], m.CMMIN[2][j], m.CVLMAX[2][j], m.CVRMAX[2][j],
               m.CMMAX[3][j], m.CMMIN[3][j], m.CVLMAX[3][j], m.CVRMAX[3][j]});
  }
}

}  // namespace pilefoot
