#include "analysis/group3d_run.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>

#include "analysis/real.h"
#include "testing/check_fixture.h"

namespace pilefoot {
namespace {

using testing::CheckedFile;

std::string num(double v) {
  char b[40];
  std::snprintf(b, sizeof b, "%.6g", v);
  std::string s = b;
  if (s.find_first_of(".e") == std::string::npos) s += ".0";
  return s;
}

std::string array(const std::vector<double>& v) {
  std::string s = "[";
  for (std::size_t k = 0; k < v.size(); ++k) s += (k ? ", " : "") + num(v[k]);
  return s + "]";
}

/// A problem file of a footing on `rows` rows of piles symmetric about
/// y = 0, columns on y = 0, loads whose horizontal forces are along x alone
/// (no torsion); `piles` is put in [problem.piles].
std::string generated(std::mt19937& rng, const std::string& piles) {
  std::uniform_real_distribution<double> u(0, 1);
  const int rows = 2 + static_cast<int>(u(rng) * 6), cols = 1 + static_cast<int>(u(rng) * 4);
  const double length = 4.0 * rows + 4;
  std::string s = "[[problem]]\nnumber = \"1\"\n[problem.footing]\nlength = " + num(length) +
                  "\nwidth = 14.0\nthickness = 4.0\nx_offset = 2.0\ny_offset = 7.0\n"
                  "lever_arm = " +
                  num(u(rng) * 5) + "\n";
  for (int j = 0; j < cols; ++j)
    s += "[[problem.column]]\nx = " + num((j + 0.5) * (length - 4) / cols) + "\n";
  for (int i = 0; i < rows; ++i) {
    std::vector<double> y;
    const int half = 1 + static_cast<int>(u(rng) * 4);
    for (int k = 0; k < half; ++k) {
      const double a = 0.5 + 1.5 * k + u(rng);
      y.insert(y.begin(), -a);
      y.push_back(a);
    }
    s += "[[problem.row]]\nx = " + num(4.0 * i + u(rng)) + "\npiles = " + array(y) + "\n";
  }
  s += piles;
  const auto loads = [&](const char* table, double scale) {
    std::vector<double> P, MX, MY, HX, HY(cols, 0.0);
    for (int j = 0; j < cols; ++j) {
      P.push_back(scale * (2e5 * u(rng) - 5e4));
      MX.push_back(scale * (4e5 * u(rng) - 2e5));
      MY.push_back(scale * (4e5 * u(rng) - 2e5));
      HX.push_back(scale * (2e4 * u(rng) - 1e4));
    }
    return std::string(table) + "\nP = " + array(P) + "\nMX = " + array(MX) +
           "\nMY = " + array(MY) + "\nHY = " + array(HY) + "\nHX = " + array(HX) + "\n";
  };
  s += loads("[problem.dead]", 2);
  for (int k = 0; k < 2; ++k) s += loads("[[problem.group2]]", 1);
  for (int k = 0; k < 2; ++k) s += loads("[[problem.group3]]", 1);
  for (int k = 0; k < 2; ++k) s += loads("[[problem.live]]", 1);
  return s;
}

// Vertical pinned piles of equal stiffness under loads without torsion:
// the whole program gives today's pile loads, section envelopes and
// horizontal shares, whatever the stiffness.
TEST(Group3dRun, ClassicalPileLoadsThroughTheProgram) {
  std::mt19937 rng(20240611);
  for (int trial = 0; trial < 40; ++trial) {
    std::mt19937 again = rng;
    const std::string rigid = generated(rng, "");
    const std::string stiff =
        generated(again, "[problem.piles]\naxial_stiffness = " + num(1e5 + 1e6 * trial) +
                             "\nlateral_stiffness = " + num(3e4 + 1e4 * trial) + "\n");
    const CheckedFile a(rigid), b(stiff);
    ASSERT_EQ(a.errors(), "");
    ASSERT_EQ(b.errors(), "");
    const ProblemResults ra = a.results(), rb = b.results();
    ASSERT_EQ(ra.group3d, nullptr);
    ASSERT_NE(rb.group3d, nullptr);
    const Problem& p = a.in().problem;
    double largest = 0, share = 0;
    for (int i = 1; i <= p.NROW; ++i)
      for (int j = 1; j <= p.NPILE[i]; ++j)
        largest = std::max(
            {largest, std::fabs(d(ra.piles->PMAX[i][j])), std::fabs(d(ra.piles->PMIN[i][j]))});
    share = ra.lateral->HPILE;
    for (int i = 1; i <= p.NROW; ++i)
      for (int j = 1; j <= p.NPILE[i]; ++j) {
        EXPECT_NEAR(rb.piles->PMAX[i][j], ra.piles->PMAX[i][j], 1e-5 * largest) << trial;
        EXPECT_NEAR(rb.piles->PMIN[i][j], ra.piles->PMIN[i][j], 1e-5 * largest) << trial;
        EXPECT_NEAR(rb.lateral->piles->H[i][j], share, 1e-5 * share + 1e-9) << trial;
      }
    // The walk from the axial forces: the rigid walk's moments and shears.
    // The rigid walk rounds to single at every step: within 1e-5 of the
    // set's largest moment.
    for (int g = 0; g < 3; ++g) {
      double scale = 1;
      for (int i = 1; i <= p.NROW; ++i)
        scale = std::max(
            {scale, std::fabs(d(ra.sets[g].row[i].MMAX)), std::fabs(d(ra.sets[g].row[i].MMIN))});
      for (int i = 1; i <= p.NROW; ++i) {
        const SectionEnvelope &x = ra.sets[g].row[i], &y = rb.sets[g].row[i];
        EXPECT_NEAR(y.MMAX, x.MMAX, 1e-5 * scale) << trial << " set " << g << " row " << i;
        EXPECT_NEAR(y.MMIN, x.MMIN, 1e-5 * scale) << trial;
        EXPECT_NEAR(y.VRMAX, x.VRMAX, 1e-5 * largest * p.NPILE[i]) << trial;
      }
    }
  }
}

/// A footing on battered, fixed-head piles under one Group II case: the walk
/// ends at the free right end in equilibrium only with every pile's vertical
/// force and head moment in it.
TEST(Group3dRun, WalkEndsInEquilibrium) {
  const std::string file =
      "[[problem]]\nnumber = \"1\"\n[problem.footing]\nlength = 16.0\nwidth = 8.0\n"
      "thickness = 3.0\nx_offset = 2.0\ny_offset = 4.0\nlever_arm = 3.0\n"
      "[[problem.column]]\nx = 6.0\n"
      "[[problem.row]]\nx = 0.0\npiles = [-2.5, 2.5]\nbatter = [[-0.25, -0.1], [-0.25, 0.1]]\n"
      "[[problem.row]]\nx = 6.0\npiles = [-2.5, 2.5]\n"
      "[[problem.row]]\nx = 12.0\npiles = [-2.5, 2.5]\nbatter = [0.3, 0.0]\n"
      "[problem.piles]\naxial_stiffness = 1.2e6\nlateral_stiffness = 1.2e5\nhead = \"fixed\"\n"
      "rotational_stiffness = 4.0e6\ncoupling_stiffness = 3.0e5\n"
      "[problem.dead]\nP = [300000]\nMY = [50000]\nHX = [20000]\nHY = [5000]\n"
      "[[problem.group2]]\nP = [10000]\nMX = [20000]\nMY = [150000]\nHX = [30000]\nHY = [8000]\n";
  const CheckedFile f(file);
  ASSERT_EQ(f.errors(), "");
  const ProblemResults r = f.results();
  ASSERT_NE(r.group3d, nullptr);
  // The heads' moments are not small here: the walk would miss them.
  double head = 0;
  for (const PilePeaks& e : r.group3d->piles)
    head = std::max(head, std::fabs(e.moment_along.value));
  EXPECT_GT(head, 10000);
  const SectionEnvelope& last = r.sets[1].row[3];  // Group II's one case
  const double FACT = 0.8, WPL = f.context().w.resultants.WPL, overhang = 16.0 - 2.0 - 12.0;
  EXPECT_NEAR(last.VRMAX, WPL * FACT * overhang, 1e-3 * std::fabs(last.VLMAX));
  const double MR = -last.VRMAX * overhang / 2;
  const double nearest = std::min(std::fabs(last.MMAX - MR), std::fabs(last.MMIN - MR));
  EXPECT_LT(nearest, 1e-3 * std::max(std::fabs(last.MMAX), std::fabs(last.MMIN)))
      << last.MMAX << " " << last.MMIN << " " << MR;
}

// The torsion of the columns' horizontal forces about the centroid, in
// each case's factor.
TEST(Group3dRun, CaseResultantsTakeTheTorsion) {
  PileGroup g;
  g.XCOL[1] = 3, g.YCOL[1] = -1, g.XCOL[2] = -2, g.YCOL[2] = 0.5;
  LoadCase c;
  c.FACT = 0.8f, c.T = {100, 200, 1000}, c.HXT = 30, c.HYT = 40;
  Resultants r;
  r.DLT = {10, 20, 5000};
  const double HX[] = {0, 10, 20}, HY[] = {0, 15, 25};
  const GroupLoad l = group_load(c, r, g, 2, HX, HY);
  EXPECT_DOUBLE_EQ(l.V, 0.8f * 6000.0);
  EXPECT_DOUBLE_EQ(l.TMX, 0.8f * 110.0);
  EXPECT_DOUBLE_EQ(l.TMY, 0.8f * 220.0);
  const double F = 0.8f;
  EXPECT_DOUBLE_EQ(l.HX, F * 30);
  EXPECT_DOUBLE_EQ(l.HY, F * 40);
  EXPECT_DOUBLE_EQ(l.T, F * ((3 * 15 - 1 * 10) + (-2 * 25 + 0.5 * 20)));
}

// A case whose moment lifts the piles that take no tension: they are
// dropped, named, and the case takes a pass more; a group that cannot
// carry a case abandons the problem.
TEST(Group3dRun, DroppedPilesAndRefusals) {
  const std::string head =
      "units = \"ft-lb\"\n[[problem]]\nnumber = \"8\"\n[problem.footing]\nlength = 16.0\n"
      "width = 4.0\nthickness = 2.0\ny_offset = 2.0\n[[problem.column]]\nx = 8.0\n"
      "[[problem.row]]\nx = 2.0\npiles = [-1.5, 1.5]\n[[problem.row]]\nx = 8.0\n"
      "piles = [-1.5, 1.5]\n";
  const auto lift = [](const char* MY) {
    return "[problem.piles]\ntakes_tension = false\n[problem.dead]\nP = [100000]\n"
           "[[problem.group2]]\nP = [0]\nMY = [" +
           std::string(MY) + "]\n";
  };
  const CheckedFile f(head + "[[problem.row]]\nx = 14.0\npiles = [-1.5, 1.5]\n" + lift("500000"));
  ASSERT_EQ(f.errors(), "");
  const ProblemResults r = f.results();
  ASSERT_NE(r.group3d, nullptr);
  const std::vector<int> codes = r.group3d->governing_dropped();
  ASSERT_EQ(codes.size(), 1u);
  EXPECT_EQ(r.group3d->pile_names(r.group3d->dropped.at(codes[0])),
            "pile 1 of row 3, pile 2 of row 3");
  EXPECT_EQ(r.group3d->most_passes, 2);
  EXPECT_EQ(r.group3d->pass_bound, 7);
  // The piles left carry it all: the row that lifted carries nothing.
  EXPECT_EQ(r.piles->PMIN[3][1], 0.0f);
  EXPECT_GT(r.piles->PMIN[2][1], 0.0f);

  // With two rows the one left cannot stand the moment: refused, and why.
  const CheckedFile two(head + lift("900000"));
  ASSERT_EQ(two.errors(), "");
  ASSERT_TRUE(two.context().w.group3d->failed());
  EXPECT_EQ(two.context().w.group3d->results().error,
            "with piles 3 and 4 out of the group in tension, the piles left give no stiffness "
            "against a rotation about the line along y through x = -3.00 ft: a moment about "
            "that line cannot be carried");

  // One row of piles on the footing's axis: no moment about it stands.
  const std::string one_row =
      "units = \"ft-lb\"\n[[problem]]\nnumber = \"8\"\n[problem.footing]\nlength = 10.0\n"
      "width = 4.0\nthickness = 2.0\ny_offset = 2.0\n[[problem.column]]\nx = 5.0\n"
      "[[problem.row]]\nx = 2.0\npiles = [0.0]\n[[problem.row]]\nx = 8.0\npiles = [0.0]\n"
      "[problem.piles]\naxial_stiffness = 1e6\n[problem.dead]\nP = [100000]\nMX = [5000]\n"
      "[[problem.live]]\nP = [0]\n";
  const CheckedFile g(one_row);
  ASSERT_EQ(g.errors(), "");
  ASSERT_TRUE(g.context().w.group3d->failed());
  EXPECT_NE(g.context().w.group3d->results().error.find("rotation about the line along x"),
            std::string::npos)
      << g.context().w.group3d->results().error;
}

// 15 rows of 9 piles, every pile given its stiffness, the end rows
// battered, none taking tension, 125 cases whose moments lift piles: the
// problem's whole run (geometry, group, cases, envelopes) within 2 ms.
TEST(Group3dRun, Budget) {
  std::string s =
      "[[problem]]\nnumber = \"1\"\n[problem.footing]\nlength = 60.0\nwidth = 26.0\n"
      "thickness = 6.0\nx_offset = 2.0\ny_offset = 13.0\nlever_arm = 5.0\n";
  for (double x : {10.0, 28.0, 46.0}) s += "[[problem.column]]\nx = " + num(x) + "\n";
  for (int i = 0; i < 15; ++i) {
    s += "[[problem.row]]\nx = " + num(4.0 * i) +
         "\npiles = [-12.0, -9.0, -6.0, -3.0, 0.0, 3.0, "
         "6.0, 9.0, 12.0]\n";
    if (i == 0) s += "batter = [-0.25, 0.0]\n";
    if (i == 14) s += "batter = [0.25, 0.0]\n";
  }
  s += "[problem.piles]\naxial_stiffness = 1.2e6\nlateral_stiffness = 1.2e5\n"
       "takes_tension = false\n";
  s += "[problem.dead]\nP = [900000, 1000000, 900000]\nHX = [1000, 0, -1000]\n";
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> u(-1, 1);
  const auto loads = [&](const char* table, double my) {
    return std::string(table) + "\nP = " + array({1e5 * u(rng), 1e5 * u(rng), 1e5 * u(rng)}) +
           "\nMY = " + array({my * (1 + u(rng)), my * (1 + u(rng)), my * (1 + u(rng))}) +
           "\nMX = " + array({2e6 * u(rng), 2e6 * u(rng), 2e6 * u(rng)}) +
           "\nHX = " + array({2e4 * u(rng), 2e4 * u(rng), 2e4 * u(rng)}) +
           "\nHY = " + array({2e4 * u(rng), 2e4 * u(rng), 2e4 * u(rng)}) + "\n";
  };
  for (int k = 0; k < 24; ++k) s += loads("[[problem.group3]]", 1.5e7);
  for (int k = 0; k < 5; ++k) s += loads("[[problem.live]]", 1e6);
  ProblemFile file;
  ASSERT_TRUE(read_problem_file(s, file).empty());
  const Rules rules;
  auto w = new_workspace(rules);
  ReportFile out;
  std::string text;
  out.to_memory(&text, false);
  double best = 1e9;
  for (int k = 0; k < 20; ++k) {
    const auto t0 = std::chrono::steady_clock::now();
    run_file_problem(file.problems[0], run_stamp(0), rules, *w, out, nullptr);
    best = std::min(best,
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    text.clear();
  }
  const Group3dResults& g = w->group3d->results();
  EXPECT_EQ(g.error, "");
  EXPECT_EQ(g.cases, 125);
  EXPECT_GT(g.passes, 150);  // many cases lift piles
  std::printf("15 rows of 9 piles, 125 cases, %ld passes: %.3f ms\n", g.passes, best * 1e3);
#ifdef NDEBUG
  EXPECT_LT(best, 2e-3);
#endif
}

}  // namespace
}  // namespace pilefoot
