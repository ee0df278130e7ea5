/*
 * Prints the fixed heading of a three-dimensional pile group analysis and the reason a problem
 * could not have one, put in capitals and wrapped to the width of its layout.
 */
#include "report/group3d_lines.h"

#include <cctype>

#include "recio/layout.h"

namespace pilefoot {
namespace {

constexpr Layout kHeading{
    R"(("0", 24X, "THREE-DIMENSIONAL PILE GROUP: EACH PILE'S BATTER AND STIFFNESS;", /,)"
    R"( 25X, "PILE LOADS ARE AXIAL FORCES"))"};
constexpr Layout kReason{R"(("  ", A100))"};
constexpr std::size_t kWidth = 100;

}  // namespace

void write_group3d_heading(ReportFile& out) { out.write(kHeading); }

void write_group3d_reason(ReportFile& out, const std::string& why) {
  std::string text = why;
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t n = std::min(kWidth, text.size() - at);
    if (at + n < text.size()) {
      // The search starts one past the line, so a word ending exactly at column 100 stays whole; a
      // word longer than 100 is cut there.
      const std::size_t space = text.rfind(' ', at + n);
      if (space != std::string::npos && space > at) n = space - at;
    }
    std::string line = text.substr(at, n);
    line.resize(kWidth, ' ');  // left-justified: A puts a shorter text at the right
    out.write(kReason, {std::string_view(line)});
    at += n;
    while (at < text.size() && text[at] == ' ') ++at;
  }
}

}  // namespace pilefoot
