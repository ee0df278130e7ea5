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
  const std::string rest =
      "[problem.piles]\ntakes_tension = false\n[problem.dead]\nP = [100000]\n"
      "[[problem.group2]]\nP = [0]\nMY = [900000]\n";
  const CheckedFile two(rows + rest);
  EXPECT_EQ(
      two.findings([](const CheckContext& c, Findings& out) { check_group3d_refused(c, out); }),
      "t.toml:17:1: warning: in Group II, case 1, with piles 3 and 4 out of the group in "
      "tension, the piles left give no stiffness against a rotation about the line along y "
      "through x = -3.00 ft: a moment about that line cannot be carried: problem 8 is "
      "refused\n");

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
  EXPECT_NE(notes.find("at most 2 passes a case (2 over 1 cases; the bound is 7)"),
            std::string::npos)
      << notes;
}

}  // namespace
}  // namespace pilefoot
