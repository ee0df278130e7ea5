/*
 * Tests the footing's size, then the place of each pile row, pile and column against the footing's
 * edges. The row loop also gathers the lowest and highest row positions, which the column loop
 * needs, so the rows must come first. Each finding names both the member's position and the
 * footing dimension or offset it was compared with, so it folds into an earlier primary finding
 * about either of them.
 */
#include "check/geometry.h"

#include <algorithm>

namespace pilefoot {
namespace {

/// The sizes of a footing that the check takes as plausible, in feet.
constexpr double kLeastFooting = 0.1, kLargestFooting = 10000;

// The ends count as inside, and a NaN is not outside since both comparisons are false.
bool outside(double v, double a, double b) { return v < a || v > b; }

void check_size(const CheckContext& c, Findings& out) {
  // A point in the wrong column, or a value the plan and the diagrams
  // cannot draw to scale.
  const struct {
    float v;
    const char* what;
    FieldId field;
  } sizes[] = {{c.p().FLEN, "length FLEN", FieldId::kLength},
               {c.p().FWID, "width FWID", FieldId::kWidth}};
  for (const auto& s : sizes) {
    // Stated as what is accepted, so a NaN size is reported, unlike a NaN position in outside().
    // The finding is an ordinary one, not a primary, so the findings below do not fold into it.
    if (s.v >= kLeastFooting && s.v <= kLargestFooting) continue;
    out.add(c.at().place_or(s.field, 0, 0, FieldId::kFootingTable), Severity::kWarning,
            std::string("the footing's ") + s.what + " is " + c.length(s.v) + ", outside " +
                c.length(kLeastFooting) + " to " + c.length(kLargestFooting) +
                ": not the size of a footing (the page cannot draw it to scale)",
            {s.field});
  }
}

}  // namespace

void check_geometry(const CheckContext& c, Findings& out) {
  const Problem& p = c.p();
  const Sources& at = c.at();
  check_size(c, out);
  // The footing spans x from -XOFF to FLEN-XOFF and y from -YOFF to FWID-YOFF.
  const double x0 = -static_cast<double>(p.XOFF), x1 = static_cast<double>(p.FLEN) - p.XOFF;
  // With FWID 8 and YOFF 3 this gives -3 to 5, and a pile at exactly 5 is still on the footing.
  const double y0 = -static_cast<double>(p.YOFF), y1 = static_cast<double>(p.FWID) - p.YOFF;
  const std::string along =
      " (the footing runs from x = " + c.length(x0) + " to " + c.length(x1) + ")";
  const std::string across =
      " (the footing runs from y = " + c.length(y0) + " to " + c.length(y1) + ")";
  // The extremes are found by comparison, not taken from the first and last row, because this
  // check also runs on a problem refused for having its rows out of order.
  double first_row = 0, last_row = 0;
  for (int i = 1; i <= std::min(p.NROW, kMaxRows); ++i) {
    if (outside(p.XROW[i], x0, x1))
      out.add(at.place(FieldId::kRowX, i), Severity::kWarning,
              "pile row " + std::to_string(i) + " at x = " + c.length(p.XROW[i]) +
                  " lies outside the footing" + along,
              {FieldId::kRowX, FieldId::kLength, FieldId::kXOffset});
    // A row outside the footing still has its piles tested, as they are compared across the
    // footing and not along it.
    for (int j = 1; j <= std::min(p.NPILE[i], kMaxPiles); ++j) {
      if (!outside(p.YPILE[i][j], y0, y1)) continue;
      out.add(at.place(FieldId::kPileY, i, j), Severity::kWarning,
              "pile " + std::to_string(j) + " of row " + std::to_string(i) +
                  " at y = " + c.length(p.YPILE[i][j]) + " lies outside the footing" + across,
              {FieldId::kPileY, FieldId::kWidth, FieldId::kYOffset});
    }
    // Row 1 sets both extremes, so the starting zeros never count as a row position.
    if (i == 1 || p.XROW[i] < first_row) first_row = p.XROW[i];
    if (i == 1 || p.XROW[i] > last_row) last_row = p.XROW[i];
  }
  // Along x a column gets one finding at most. On a footing from 0 to 10 with rows at 2 and 8, a
  // column at 11 is outside the footing, one at 9 only beyond the rows, and one at 8 gives
  // nothing. Without rows the second test is skipped, as there are no extremes to compare with.
  for (int j = 1; j <= std::min(p.NCOL, kMaxCols); ++j) {
    const Place x = at.place_or(FieldId::kColumnX, j, 0, FieldId::kColumnTable, j);
    if (outside(p.XCOL[j], x0, x1))
      out.add(x, Severity::kWarning,
              "column " + std::to_string(j) + " at x = " + c.length(p.XCOL[j]) +
                  " lies outside the footing" + along,
              {FieldId::kColumnX, FieldId::kLength, FieldId::kXOffset});
    else if (p.NROW >= 1 && (p.XCOL[j] < first_row || p.XCOL[j] > last_row))
      out.add(x, Severity::kWarning,
              "column " + std::to_string(j) + " at x = " + c.length(p.XCOL[j]) +
                  " stands beyond the outermost pile rows (x = " + c.length(first_row) + " to " +
                  c.length(last_row) + ")",
              {FieldId::kColumnX, FieldId::kRowX});
    // Tested apart from x, so a column off the footing both ways gets two findings.
    if (outside(p.YCOL[j], y0, y1))
      out.add(at.place_or(FieldId::kColumnY, j, 0, FieldId::kColumnTable, j), Severity::kWarning,
              "column " + std::to_string(j) + " at y = " + c.length(p.YCOL[j]) +
                  " lies outside the footing" + across,
              {FieldId::kColumnY, FieldId::kWidth, FieldId::kYOffset});
  }
}

}  // namespace pilefoot
