#include "analysis/pile_line.h"

#include <gtest/gtest.h>

#include <cmath>

#include "testing/check_fixture.h"

namespace pilefoot {
namespace {

Problem rows(std::initializer_list<std::pair<float, std::vector<float>>> given) {
  Problem p;
  for (const auto& [x, ys] : given) {
    const int i = ++p.NROW;
    p.XROW[i] = x;
    for (float y : ys) p.YPILE[i][++p.NPILE[i]] = y;
  }
  return p;
}

TEST(PileLine, HowThePilesSpread) {
  const struct {
    Problem p;
    PileSpread spread;
    double ux, uy;
  } cases[] = {
      {rows({{2, {-1.5f, 1.5f}}, {8, {-1.5f, 1.5f}}}), PileSpread::kArea, 1, 0},
      // All at one y that no single holds exactly: the residue is no spread.
      {rows({{0, {0.1f}}, {6.75f, {0.1f}}, {13.5f, {0.1f}}}), PileSpread::kLine, 1, 0},
      {rows({{4, {-4.5f, -1.5f, 1.5f, 4.5f}}}), PileSpread::kLine, 0, 1},
      {rows({{0, {0}}, {1, {2}}, {2, {4}}}), PileSpread::kLine, 1 / std::sqrt(5.0),
       2 / std::sqrt(5.0)},
      {rows({{3, {1, 1}}}), PileSpread::kPoint, 1, 0},
      {rows({{3, {}}, {5, {}}}), PileSpread::kNone, 1, 0},
  };
  for (const auto& c : cases) {
    const PileLine l = pile_line(c.p);
    EXPECT_EQ(l.spread, c.spread) << c.p.NROW;
    EXPECT_NEAR(l.ux, c.ux, 1e-12);
    EXPECT_NEAR(l.uy, c.uy, 1e-12);
  }
}

/// Two piles on a diagonal, (2, 0) and (8, 3), under a footing 10 by 3 ft
/// whose centre (5, 1.5) is their centroid; the column there.
std::string diagonal(const std::string& dead) {
  return "units = \"ft-kip\"\n[[problem]]\nnumber = \"1\"\n[problem.footing]\nlength = 10.0\n"
         "width = 3.0\nthickness = 2.0\n[[problem.column]]\nx = 5.0\ny = 1.5\n"
         "[[problem.row]]\nx = 2.0\npiles = [0.0]\n[[problem.row]]\nx = 8.0\npiles = [3.0]\n"
         "[problem.dead]\n" +
         dead + "[[problem.live]]\nP = [0]\n";
}

// By hand: the piles at (-3, -1.5) and (3, 1.5) from the centroid, S = 2 *
// (9 + 2.25) = 22.5 ft2.  MX = 30 and MY = -60 kip-ft lie along the line
// (MX*2 + MY*1 = 0 for its direction (2, 1)), so each pile takes
// (MX*y - MY*x)/S = (30*1.5 + 60*3)/22.5 = 10 kip, up at (3, 1.5) and down
// at (-3, -1.5), beside PAVG = (100 + 10*3*2*0.15)/2 = 54.5 kip.
TEST(PileLine, ADiagonalLineCarriesItsMomentAlongIt) {
  const testing::CheckedFile f(diagonal("P = [100]\nMX = [30]\nMY = [-60]\n"));
  ASSERT_EQ(f.errors(), "");
  const ProblemResults r = f.results();
  ASSERT_NE(r.piles, nullptr);
  EXPECT_NEAR(r.piles->PMAX[1][1], 44500, 0.05);
  EXPECT_NEAR(r.piles->PMAX[2][1], 64500, 0.05);
  // Both ends in equilibrium with the moments, as the rigid cap is.
  EXPECT_NEAR(64500 * 1.5 - 44500 * 1.5, 30000, 1e-6);
  EXPECT_NEAR(64500 * 3 - 44500 * 3, 60000, 1e-6);
}

TEST(PileLine, AMomentAboutTheLineRefusesTheProblemAtItsKey) {
  const testing::CheckedFile f(diagonal("P = [100]\nMX = [30]\n"));
  const CheckContext c = f.context();
  EXPECT_NE(c.w.line_refusal.find("MX of column 1 in [problem.dead] (line 19) turns them"),
            std::string::npos)
      << c.w.line_refusal;
  const LineMoment m = line_moment(c.in, c.w.group, c.w.resultants, c.w.line);
  EXPECT_EQ(m.at.line, 19);
  EXPECT_NEAR(m.moment, 30000 * 2 / std::sqrt(5.0), 0.1);
}

}  // namespace
}  // namespace pilefoot
