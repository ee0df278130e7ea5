/*
 * Runs check_geometry on small problem files and compares the text of its findings, position and
 * units included. The cases start from small_file and replace one value in its text, or pass it an
 * extra line, so each expected message follows from that one change.
 */
#include "check/geometry.h"

#include <gtest/gtest.h>

#include "testing/check_fixture.h"

namespace pilefoot {
namespace {

using testing::CheckedFile;
using testing::small_file;

std::string lower_edge() {
  std::string text = small_file();
  // The new text has the same 14 characters as the old, so the keys after it keep the line and
  // column the expected findings name.
  return text.replace(text.find("y_offset = 2.0"), 14, "y_offset = 1.0");
}

std::string geometry_of(const std::string& text) {
  const CheckedFile f(text);
  // A file with errors would make an empty result meaningless, so that is ruled out before the
  // findings are taken.
  EXPECT_EQ(f.errors(), "");
  return f.findings(check_geometry);
}

// Each finding at the key that gives the value, in the file's units.
TEST(CheckGeometry, EveryPlaceOutsideTheFootingAtItsKey) {
  const struct {
    std::string text, expected;
  } cases[] = {
      {small_file(), ""},
      {small_file("x_offset = 3.0\n"),  // the rows at 2 and 8 of a footing from -3 to 7
       "t.toml:16:5: warning: pile row 2 at x = 8 ft lies outside the footing (the footing runs "
       "from x = -3 ft to 7 ft)\n"},
      {lower_edge(),  // y = -1.5 below the edge at -1
       "t.toml:13:10: warning: pile 1 of row 1 at y = -1.5 ft lies outside the footing (the "
       "footing runs from y = -1 ft to 3 ft)\n"
       "t.toml:16:10: warning: pile 1 of row 2 at y = -1.5 ft lies outside the footing (the "
       "footing runs from y = -1 ft to 3 ft)\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(geometry_of(c.text), c.expected) << c.text;
  }
}

TEST(CheckGeometry, AColumnBeyondTheRowsAndAFootingNoFootingIs) {
  std::string text = small_file();
  text.replace(text.find("x = 5.0"), 7, "x = 9.0");
  EXPECT_EQ(geometry_of(text),
            "t.toml:10:5: warning: column 1 at x = 9 ft stands beyond the outermost pile rows (x = "
            "2 ft to 8 ft)\n");
  text = small_file("", "", "m-kN");
  text.replace(text.find("width = 4.0"), 11, "width = 0.01");
  // 0.03048 m is 0.1 ft, so the width of 0.01 m falls below the lower limit, which is printed in
  // the file's metres.
  const std::string found = geometry_of(text);
  EXPECT_NE(found.find("t.toml:6:9: warning: the footing's width FWID is 0.01 m, outside "
                       "0.03048 m to 3048 m"),
            std::string::npos)
      << found;
}

}  // namespace
}  // namespace pilefoot
