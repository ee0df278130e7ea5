#include "check/cap.h"

#include <gtest/gtest.h>

#include "testing/check_fixture.h"

namespace pilefoot {
namespace {

using testing::CheckedFile;
using testing::small_file;

/// The small footing's column sized `column` (or not), its piles 1 ft, and
/// a cap of `cap` ([problem.cap] at line 25).
std::string cap_file(const std::string& cap, const std::string& column = "size = [2.0, 2.0]\n",
                     const std::string& load = "P = [100000]\n") {
  std::string f = small_file("effective_depth = 1.6\n",
                             "[[problem.live]]\nP = [0]\n[problem.piles]\nsize = 1.0\n");
  f.replace(f.find("x = 5.0\n"), 8, "x = 5.0\n" + column);
  f.replace(f.find("P = [100000]\n"), 13, load);
  return f + "[problem.cap]\nconcrete_strength = 4000\nsteel_yield = 60000\n" + cap;
}

std::string cap_of(const std::string& text) {
  const CheckedFile f(text);
  EXPECT_EQ(f.errors(), "");
  const ProblemResults r = f.results();
  EXPECT_NE(r.cap, nullptr);
  return f.findings([&](const CheckContext& c, Findings& out) { check_cap(c, r, out); });
}

TEST(CheckCap, AWarningAtTheCapForEveryCheckOverItsResistance) {
  // Ample steel: the piles 2 ft from the column's faces, closer than twice
  // the thickness, are the only thing said.
  EXPECT_EQ(cap_of(cap_file("bottom_steel = [1.0, 1.0]\n")),
            "t.toml:10:1: note: column 1: 4 piles closer to its faces than twice the cap's "
            "thickness (the nearest R1P1, 2.062 ft from them): the sectional checks may not "
            "govern; consider a strut-and-tie model (5.8.2)\n");
  // A hundredth of a square inch a foot carries nothing.
  const std::string weak = cap_of(cap_file("bottom_steel = [0.01, 0.01]\n"));
  EXPECT_NE(weak.find("t.toml:25:1: warning: C1-left-face (flexure, bottom bars, along): "),
            std::string::npos)
      << weak;
  EXPECT_NE(weak.find(" lb-ft in Group I, live-load set 1 is "), std::string::npos) << weak;
  EXPECT_NE(weak.find("(5.6.3.2)\n"), std::string::npos) << weak;
  EXPECT_NE(weak.find("C1-left-face (minimum steel, bottom bars, along)"), std::string::npos);
}

TEST(CheckCap, WhatTheChecksCannotDo) {
  // No steel given and a load no section of the depth carries.
  const std::string deep = cap_of(cap_file("", "size = [2.0, 2.0]\n", "P = [1e9]\n"));
  EXPECT_NE(deep.find("warning: C1-left-face (flexure, bottom bars, along): "), std::string::npos)
      << deep;
  EXPECT_NE(deep.find(": no singly reinforced section of this depth carries it (5.6.3.2)"),
            std::string::npos)
      << deep;
  // A column without a size: noted, nothing checked at its faces.
  EXPECT_EQ(cap_of(cap_file("", "")),
            "t.toml:10:1: note: column 1 has neither a size nor a diameter: the cap has no "
            "sections at its faces\n");
}

}  // namespace
}  // namespace pilefoot
