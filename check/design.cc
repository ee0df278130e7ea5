/*
 * Fills a design input from the problem, lets design_sections lay out the sections, and places at
 * most one warning per section at the table of the column it belongs to.
 */
#include "check/design.h"

#include <algorithm>

#include "analysis/design_sections.h"

namespace pilefoot {

void check_design(const CheckContext& c, Findings& out) {
  const Problem& p = c.p();
  DesignInput in;
  std::copy(std::begin(c.in.BX), std::end(c.in.BX), std::begin(in.BX));
  in.DEPTH = c.in.DEPTH;
  // With FLEN 10 and XOFF 4 the footing runs from -4 to 6.
  const double x0 = -static_cast<double>(p.XOFF), x1 = static_cast<double>(p.FLEN) - p.XOFF;
  for (const DesignSection& s : design_sections(p, in)) {
    const Place at = c.at().place(FieldId::kColumnTable, s.JCOL);
    const std::string what = "design section " + s.label + " at x = " + c.length(s.X);
    if (s.X < x0 || s.X > x1) {
      out.add(at, Severity::kWarning,
              what + " lies outside the footing (the footing runs from x = " + c.length(x0) +
                  " to " + c.length(x1) + ")");
      continue;
    }
    const float xj = p.XCOL[s.JCOL];
    for (int m = 1; m <= std::min(p.NCOL, kMaxCols); ++m) {
      if (m == s.JCOL) continue;
      const float xm = p.XCOL[m];
      // The other column must lie between the section and its own column, or right at the section:
      // a left section at 0.5 from a column at 2.5 passes a column at 1.
      if (s.left ? (xm >= s.X && xm < xj) : (xm <= s.X && xm > xj)) {
        out.add(at, Severity::kWarning,
                what + " lies beyond column " + std::to_string(m) + " (x = " + c.length(xm) + ")");
        break;
      }
    }
  }
}

}  // namespace pilefoot
