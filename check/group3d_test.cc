/*
 * Runs the group's checks on whole problem files written out as text, since the findings depend on
 * row positions, loads and stiffnesses together. The first test compares a group that fails once a
 * row lifts off with one that still stands on two rows. The second looks at which table or row a
 * missing stiffness is reported for. Line numbers in the expected text count the joined strings,
 * so adding a line to one of them moves the positions.
 */
#include "check/group3d.h"

#include <gtest/gtest.h>

#include "testing/check_fixture.h"

namespace pilefoot {
namespace {

using testing::CheckedFile;

// A whole row lifted off leaves one row that no moment about y stands on:
// the warning names the case, the piles out and the missing stiffness, at
// [problem.piles]; with a third row the case is carried and the dropped
// piles are noted.
TEST(CheckGroup3d, RefusedAndDropped) {
  const std::string rows =
      "units = \"ft-lb\"\n[[problem]]\nnumber = \"8\"\n[problem.footing]\nlength = 16.0\n"
      "width = 4.0\nthickness = 2.0\ny_offset = 2.0\n[[problem.column]]\nx = 8.0\n"
      "[[problem.row]]\nx = 2.0\npiles = [-1.5, 1.5]\n[[problem.row]]\nx = 8.0\n"
      "piles = [-1.5, 1.5]\n";
  // 900000 over 100000 lb shifts the dead load 9 ft from the column at x = 8, to x = -1. That is
  // beyond the row at 2, so the row at 8 lifts; the footing's weight lessens the shift but does
  // not bring it back between the rows.
  const std::string rest =
      "[problem.piles]\ntakes_tension = false\n[problem.dead]\nP = [100000]\n"
      "[[problem.group2]]\nP = [0]\nMY = [900000]\n";
  // Piles are numbered through the rows, so 3 and 4 are the two of row 2. The x = -3.00 ft in the
  // message fits row 1 measured from the middle of the two rows: 2 less 5.
  const CheckedFile two(rows + rest);
  EXPECT_EQ(
      two.findings([](const CheckContext& c, Findings& out) { check_group3d_refused(c, out); }),
      "t.toml:17:1: warning: in Group II, case 1, with piles 3 and 4 out of the group in "
      "tension, the piles left give no stiffness against a rotation about the line along y "
      "through x = -3.00 ft: a moment about that line cannot be carried: problem 8 is "
      "refused\n");

  // Here the shift is 500000 / 100000 = 5 ft, to x = 3, between the rows at 2 and 8, which can
  // carry it. The outer row still lifts: the moment pulls each of its piles by 500000 x 6 / (4 x
  // 36) = 20,833 lb against 16,667 lb of dead load.
  const CheckedFile three(rows + "[[problem.row]]\nx = 14.0\npiles = [-1.5, 1.5]\n" +
                          "[problem.piles]\ntakes_tension = false\n[problem.dead]\nP = [100000]\n"
                          "[[problem.group2]]\nP = [0]\nMY = [500000]\n");
  const ProblemResults r = three.results();
  const std::string notes =
      three.findings([&](const CheckContext& c, Findings& out) { check_group3d(c, r, out); });
  EXPECT_NE(notes.find("note: in Group II, case 1, a case that governs, the piles that take no "
                       "tension were pulled and left the group: dropped: pile 1 of row 3, pile 2 "
                       "of row 3\n"),
            std::string::npos)
      << notes;
  // One pass finds the pulled piles and the second solves the group without them.
  EXPECT_NE(notes.find("at most 2 passes a case (2 over 1 cases; the bound is 7)"),
            std::string::npos)
      << notes;
}

// Battered or fixed-head piles without both stiffnesses: said once for the
// table whose batter or head it is, at that key; none where both are given.
TEST(CheckGroup3d, BatterWithoutStiffness) {
  const std::string head =
      "[[problem]]\nnumber = \"1\"\n[problem.footing]\nlength = 8.0\nwidth = 4.0\n"
      "thickness = 2.0\nx_offset = 1.0\ny_offset = 2.0\n[[problem.column]]\nx = 3.0\n";
  const std::string rows =
      "[[problem.row]]\nx = 0.0\npiles = [0.0]\n[[problem.row]]\nx = 6.0\npiles = [0.0]\n";
  const std::string loads = "[problem.dead]\nP = [200000]\n[[problem.live]]\nHX = [20000]\n";
  const auto said = [&](const std::string& piles, const std::string& row_batter = "") {
    std::string text = head + rows;
    // Inserted just ahead of the second row's header, the line still belongs to the first row's
    // table.
    if (!row_batter.empty()) text.insert(text.find("[[problem.row]]\nx = 6.0"), row_batter);
    const CheckedFile f(text + piles + loads);
    // The problem has to run first, as check_group3d takes its results as well as the context.
    const ProblemResults r = f.results();
    return f.findings([&](const CheckContext& c, Findings& out) { check_group3d(c, r, out); });
  };
  const std::string piles = said("[problem.piles]\nbatter = [0.25, 0.0]\n");
  EXPECT_NE(piles.find("t.toml:18:11: warning: the piles are battered but give no axial_stiffness "
                       "nor lateral_stiffness: 1 lb/ft is taken"),
            std::string::npos)
      << piles;
  // The axial stiffness comes from the table and the batter from row 1, so only the lateral one is
  // missing and the finding sits at the row's key.
  const std::string row =
      said("[problem.piles]\naxial_stiffness = 1200000.0\n", "batter = [-0.25, 0.0]\n");
  EXPECT_NE(row.find("t.toml:14:11: warning: the piles of row 1 are battered but give no "
                     "lateral_stiffness"),
            std::string::npos)
      << row;
  // Row 2 is vertical with no fixed head, so the missing stiffness does not concern it.
  EXPECT_EQ(row.find("row 2"), std::string::npos) << row;
  EXPECT_EQ(said("[problem.piles]\nbatter = [0.25, 0.0]\naxial_stiffness = 1200000.0\n"
                 "lateral_stiffness = 120000.0\n")
                .find("give both"),
            std::string::npos);
}

}  // namespace
}  // namespace pilefoot
