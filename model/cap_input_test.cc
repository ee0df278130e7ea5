/*
 * Builds small problem files as text, reads them, and compares either the whole list of findings
 * or the values stored. with_cap supplies a valid problem whose tables each test extends, and
 * errors_of turns the findings into one string with their line and column. The expected positions
 * therefore depend on the exact line layout of with_cap. The last test also sends a problem
 * through both writers.
 */
#include "model/cap_input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "model/problem_file.h"
#include "model/problem_writer.h"

namespace pilefoot {
namespace {

/// A problem with a cap; `footing`, `column`, `piles` and `cap` add lines
/// to those tables.
std::string with_cap(const std::string& cap, const std::string& piles = "size = 1.0\n",
                     const std::string& footing = "", const std::string& column = "size = [2, 2]\n",
                     const std::string& units = "ft-lb") {
  return "units = \"" + units + "\"\n" +  // 1
         "[[problem]]\n"                  // 2
         "number = \"7\"\n"               // 3
         "[problem.footing]\n"            // 4
         "length = 10.0\n"                // 5
         "width = 4.0\n"                  // 6
         "thickness = 3.0\n" +            // 7
         footing +
         "[[problem.column]]\n"
         "x = 5.0\n" +
         column +
         "[[problem.row]]\n"
         "x = 2.0\n"
         "piles = [-1.5, 1.5]\n"
         "[[problem.row]]\n"
         "x = 8.0\n"
         "piles = [-1.5, 1.5]\n"
         "[problem.piles]\n" +
         piles + "[problem.dead]\nP = [100000]\n[problem.cap]\n" + cap;
}

// Two lines exactly; adding one moves the positions expected in the fault cases.
const std::string kCap = "concrete_strength = 4000\nsteel_yield = 60000\n";

// Lists each finding whether or not it is marked as an error, so an empty string means the reader
// had nothing to report. The problem read is local and discarded, so tests that need its values
// read the text again.
std::string errors_of(const std::string& text) {
  ProblemFile f;
  std::string s;
  for (const FileFinding& x : read_problem_file(text, f))
    s += std::to_string(x.at.line) + ":" + std::to_string(x.at.column) + ": " + x.message + "\n";
  return s;
}

TEST(CapInput, DepthsComeFromTheKeysOrTheEffectiveDepth) {
  ProblemFile f;
  ASSERT_EQ(errors_of(with_cap(kCap + "bottom_depth = [2.5, 2.4]\n", "size = 1.0\n",
                               "effective_depth = 2.2\n")),
            "");
  read_problem_file(
      with_cap(kCap + "bottom_depth = [2.5, 2.4]\n", "size = 1.0\n", "effective_depth = 2.2\n"), f);
  const ProblemInput& in = f.problems[0];
  EXPECT_EQ(cap_depth(in, false, 1), 2.5f);
  EXPECT_EQ(cap_depth(in, false, 2), 2.4f);
  // top_depth is not in the text, so cap_depth falls back to the footing's 2.2, while the bottom
  // bars keep their own 2.5 and 2.4.
  EXPECT_EQ(cap_depth(in, true, 1), 2.2f);  // the top bars: effective_depth
  EXPECT_TRUE(in.cap.asked());
  // Neither lambda nor exposure is in the text: these are the values a cap has when the keys are
  // left out.
  EXPECT_EQ(in.cap.lambda, 1.0f);
  EXPECT_EQ(in.cap.exposure, 1.0f);
}

// Each fault at its key (or at the cap's table where a key is missing).
TEST(CapInput, FaultsAreReadErrorsAtTheirKeys) {
  // Both pairs lie below the thickness of 3.0, so a case that adds one bad line yields that one
  // error.
  const std::string depth = "bottom_depth = [2.5, 2.5]\ntop_depth = [2.6, 2.6]\n";
  const struct {
    std::string text;
    const char* error;
  } cases[] = {
      {with_cap(kCap + depth, ""),
       "20:1: the cap's checks need the piles' size: 'size' in [problem.piles] of problem 1\n"},
      {with_cap(kCap),
       "21:1: 'bottom_depth' in [problem.cap] of problem 1 is needed (along), or "
       "'effective_depth' in [problem.footing]\n"
       "21:1: 'bottom_depth' in [problem.cap] of problem 1 is needed (across), or "
       "'effective_depth' in [problem.footing]\n"
       "21:1: 'top_depth' in [problem.cap] of problem 1 is needed (along), or "
       "'effective_depth' in [problem.footing]\n"
       "21:1: 'top_depth' in [problem.cap] of problem 1 is needed (across), or "
       "'effective_depth' in [problem.footing]\n"},
      {with_cap(kCap + "bottom_depth = [2.5, 3.0]\ntop_depth = [2.6, 2.6]\n"),
       "24:22: 'bottom_depth' (across) in [problem.cap] of problem 1 must be below the footing's "
       "thickness\n"},
      {with_cap(kCap + depth + "lambda = 1.2\n"),
       "26:10: 'lambda' in [problem.cap] of problem 1 must be above 0 and at most 1\n"},
      {with_cap(kCap + depth + "exposure = 3\n"),
       "26:12: 'exposure' in [problem.cap] of problem 1 must be 1 or 2\n"},
      {with_cap(kCap + depth + "bottom_steel = [-1, 1]\n"),
       "26:17: 'bottom_steel' (along) in [problem.cap] of problem 1 must not be negative\n"},
      {with_cap(kCap + depth + "bottom_cover = 3.5\n"),
       "26:16: 'bottom_cover' in [problem.cap] of problem 1 must be below the footing's "
       "thickness\n"},
      {with_cap(kCap + depth, "size = 1.0\n", "", "size = [2, 2]\ndiameter = 2.0\n"),
       "11:12: [[problem.column]] 1 of problem 1 gives both 'size' and 'diameter': a column is "
       "rectangular or round\n"},
      {with_cap("steel_yield = 60000\n" + depth),
       "21:1: missing key 'concrete_strength' in [problem.cap] of problem 1\n"},
  };
  // The whole string is compared, so an extra finding or a changed order fails as well. Where no
  // depths are given, bottom comes before top and along before across, as the loops in
  // check_cap_input run.
  for (const auto& c : cases) EXPECT_EQ(errors_of(c.text), c.error) << c.text;
}

// The units of the cap's keys: a stress in psi, ksi or MPa, steel a unit
// width in in2/ft or mm2/m, each read to the deck's psi and in2/ft.
TEST(CapInput, StressesAndSteelInEachSystem) {
  // The steel figure for m-kN follows from 2 in2 = 1290.32 mm2 over 0.3048 m, which is 4233.33 mm2
  // a metre.
  const struct {
    const char* units;
    const char* fc;
    const char* steel;
  } cases[] = {{"ft-lb", "4000", "2.0"},
               {"ft-kip", "4.0", "2.0"},
               {"m-kN", "27.579029", "4233.3333"}};  // 4000 psi; 2 in2/ft = 4233.33 mm2/m
  for (const auto& c : cases) {
    ProblemFile f;
    // steel_yield stays at 60 whatever the units, since only the concrete strength and the bottom
    // steel are compared.
    const std::string cap = std::string("concrete_strength = ") + c.fc +
                            "\nsteel_yield = 60\nbottom_steel = [" + c.steel + ", 0]\n";
    read_problem_file(
        with_cap(cap, "size = 1.0\n", "effective_depth = 2.5\n", "size = [2, 2]\n", c.units), f);
    // Stops the test before problems[0] is used if the text did not read as one problem.
    ASSERT_EQ(f.problems.size(), 1u);
    // The tolerance is one part in a million, 0.004 psi here, which leaves room for the rounding
    // of the conversion to single precision.
    EXPECT_NEAR(f.problems[0].cap.concrete_strength, 4000, 4000 * 1e-6) << c.units;
    EXPECT_NEAR(f.problems[0].cap.bottom_steel[1], 2.0, 2.0 * 1e-6) << c.units;
  }
}

// The cap's keys go back to a problem file in its units, and a deck
// refuses them: they are a problem file's own.
TEST(CapInput, WrittenBackAndRefusedByADeck) {
  ProblemFile f;
  // The column gets a diameter in place of the default size, because giving both would be an
  // error.
  const std::string text = with_cap(kCap + "bottom_depth = [2.5, 2.4]\ntop_depth = [2.6, 2.6]\n" +
                                        "bottom_steel = [2.0, 1.5]\nexposure = 2\n",
                                    "size = 1.0\nshape = \"round\"\n", "", "diameter = 2.5\n");
  ASSERT_EQ(errors_of(text), "");
  read_problem_file(text, f);
  std::string out;
  // Written in metres although read in feet, so the text shows the conversions: a pile of 1 ft
  // becomes 0.3048, a column of 2.5 ft becomes 0.762, and 4000 psi becomes 27.57903 MPa.
  ASSERT_TRUE(write_file_problem(f.problems[0], UnitSystem::kMkN, false, out));
  EXPECT_NE(out.find("[problem.cap]\nconcrete_strength = 27.57903"), std::string::npos) << out;
  EXPECT_NE(out.find("exposure = 2.0\n"), std::string::npos) << out;
  EXPECT_NE(out.find("size = 0.3048\nshape = \"round\"\n"), std::string::npos) << out;
  EXPECT_NE(out.find("diameter = 0.762\n"), std::string::npos) << out;
  ProblemFile back;
  // The writer's text has no units line, so one is put in front; it must name the system the
  // problem was written in, or the numbers would be read in another.
  ASSERT_EQ(errors_of("units = \"m-kN\"\n" + out), "");
  read_problem_file("units = \"m-kN\"\n" + out, back);
  // Exact equality is meant: going to metric and back must return the same single-precision
  // values.
  EXPECT_EQ(back.problems[0].cap.bottom_steel[2], 1.5f);
  EXPECT_EQ(back.problems[0].cap.concrete_strength, 4000.0f);
  std::string deck;
  std::vector<Misfit> misfits;
  write_deck_problem(f.problems[0], {}, deck, misfits);
  std::string refused;
  // Gathers the keys reported as not fitting a deck. Each expected key is then searched for, so
  // their order does not matter and further keys are accepted.
  for (const Misfit& m : misfits) refused += m.key + "\n";
  for (const char* key : {"'diameter'", "'size' in [problem.piles]", "'shape'",
                          "'concrete_strength'", "'bottom_steel'", "'exposure'"})
    EXPECT_NE(refused.find(key), std::string::npos) << key << " in\n" << refused;
}

}  // namespace
}  // namespace pilefoot
