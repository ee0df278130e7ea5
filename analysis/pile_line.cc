#include "analysis/pile_line.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "analysis/real.h"
#include "model/field_table.h"

namespace pilefoot {
namespace {

/// How far the piles may stray from a line, beside the group's size, and a
/// moment about it beside its loads' moments, and still be nil: well above
/// what single-precision positions leave, well below any real offset.
constexpr double kStray = 1e-5;

/// A set of column loads and where the file gives it.
struct LoadSet {
  const ColumnLoads& loads;
  TableId table;
  int index;  ///< its number in its table (0 for the dead load)
  std::string words;
};

std::vector<LoadSet> load_sets(const ProblemInput& in) {
  const Problem& p = in.problem;
  std::vector<LoadSet> sets{{p.DL, TableId::kDead, 0, "[problem.dead]"}};
  const auto add = [&](const ColumnLoads& l, TableId t, int k, const char* table) {
    sets.push_back({l, t, k, std::string("[[problem.") + table + "]] " + std::to_string(k)});
  };
  for (int k = 1; k <= std::min(p.NG2, kMaxCases); ++k) add(p.G2[k], TableId::kGroup2, k, "group2");
  for (int k = 1; k <= std::min(p.NG3, kMaxCases); ++k) add(p.G3[k], TableId::kGroup3, k, "group3");
  for (std::size_t k = 0; k < in.LL.size(); ++k)
    add(in.LL[k], TableId::kLive, static_cast<int>(k + 1), "live");
  for (std::size_t k = 0; k < in.loads.size(); ++k) {
    add(in.loads[k].loads, TableId::kLoad, static_cast<int>(k + 1), "load");
    sets.back().words += " (" + in.loads[k].name + ")";
  }
  return sets;
}

Place table_place(const Sources& at, TableId t, int index) {
  switch (t) {
    case TableId::kDead: return at.place(FieldId::kDeadTable);
    case TableId::kGroup2: return at.place(FieldId::kGroup2Table, index);
    case TableId::kGroup3: return at.place(FieldId::kGroup3Table, index);
    case TableId::kLive: return at.place(FieldId::kLiveTable, index);
    default: return at.place(FieldId::kLoadTable, index);
  }
}

/// The key of a set's value, else its table.
Place key_place(const Sources& at, const LoadSet& s, FieldId key, int column) {
  const auto table = static_cast<std::uint8_t>(s.table);
  for (int i : {s.index, s.index ? 0 : 1})
    if (const Source* src = at.find(key, i, column, table)) return src->at;
  return table_place(at, s.table, s.index);
}

/// One part of a load's moment about the line.
struct Part {
  double moment = 0;
  FieldId key{};
  int column = 0;
};

}  // namespace

PileLine pile_line(const Problem& p) {
  PileLine l;
  double sx = 0, sy = 0;
  for (int i = 1; i <= std::min(p.NROW, kMaxRows); ++i)
    for (int j = 1; j <= std::min(p.NPILE[i], kMaxPiles); ++j)
      sx += p.XROW[i], sy += p.YPILE[i][j], ++l.piles;
  if (l.piles == 0) {
    l.spread = PileSpread::kNone;
    return l;
  }
  l.x0 = sx / l.piles, l.y0 = sy / l.piles;
  double jxx = 0, jyy = 0, jxy = 0, size = 0;
  for (int i = 1; i <= std::min(p.NROW, kMaxRows); ++i)
    for (int j = 1; j <= std::min(p.NPILE[i], kMaxPiles); ++j) {
      const double x = p.XROW[i] - l.x0, y = p.YPILE[i][j] - l.y0;
      jxx += x * x, jyy += y * y, jxy += x * y;
      size = std::max(size, std::hypot(x, y));
    }
  const double trace = jxx + jyy;
  // Second moments beyond a single's range: the positions are no footing's,
  // and the deck's arithmetic, overflowing, says so.
  if (!(trace <= std::numeric_limits<float>::max())) return l;
  if (size <= kStray * std::max({std::fabs(l.x0), std::fabs(l.y0), 1.0})) {
    l.spread = PileSpread::kPoint;
    return l;
  }
  // J = S u u' on a line: its determinant nil beside the trace squared.
  if (jxx * jyy - jxy * jxy > kStray * kStray * trace * trace) return l;
  l.spread = PileSpread::kLine;
  double ux = jxx >= jyy ? jxx : jxy, uy = jxx >= jyy ? jxy : jyy;
  const double n = std::hypot(ux, uy);
  ux /= n, uy /= n;
  if (std::fabs(uy) < kStray) ux = 1, uy = 0;
  if (std::fabs(ux) < kStray) ux = 0, uy = 1;
  if (ux < 0 || (ux == 0 && uy < 0)) ux = -ux, uy = -uy;
  l.ux = ux, l.uy = uy;
  return l;
}

void take_as_line(PileGroup& g) {
  // The group's own second moments (their sums run over its piles alone).
  const double trace = d(g.SXX) + d(g.SYY);
  const double S = trace > 0 ? trace : 1;  // at a point every lever arm is nil
  g.SXX = r4(S);
  g.SYY = r4(S);
  g.SXY = 0;
  g.DET = r4(d(g.SXX) * d(g.SYY));
}

namespace {

/// The load of `sets` that turns the piles about the axis (ux, uy) through
/// their centroid, if any.
LineMoment turning(const ProblemInput& in, const PileGroup& g, const Resultants& r, double ux,
                   double uy) {
  const Problem& p = in.problem;
  const double size = std::max({std::fabs(d(p.FLEN)), std::fabs(d(p.FWID)), 1.0});
  const double harm = d(p.HARM);
  LineMoment m;
  for (const LoadSet& s : load_sets(in)) {
    std::vector<Part> parts;
    double total = 0, scale = 0;
    const auto part = [&](double moment, FieldId key, int column, double magnitude) {
      parts.push_back({moment, key, column});
      total += moment;
      scale += magnitude;
    };
    if (s.table == TableId::kDead) {  // the footing's weight, at its centre
      const double wx = (d(p.FWID) * 0.5 - d(g.YBAR) - d(p.YOFF)) * d(r.WFTG);
      const double wy = (d(g.XBAR) + d(p.XOFF) - d(p.FLEN) * 0.5) * d(r.WFTG);
      part(wx * ux + wy * uy, FieldId::kFootingTable, 0, std::fabs(d(r.WFTG)) * size);
    }
    const ColumnLoads& c = s.loads;
    for (int k = 1; k <= std::min(p.NCOL, kMaxCols); ++k) {
      part(d(c.MX[k]) * ux, FieldId::kMX, k, std::fabs(d(c.MX[k])));
      part(d(c.MY[k]) * uy, FieldId::kMY, k, std::fabs(d(c.MY[k])));
      part(d(c.P[k]) * (d(g.YCOL[k]) * ux - d(g.XCOL[k]) * uy), FieldId::kP, k,
           std::fabs(d(c.P[k])) * size);
      part(d(c.HY[k]) * harm * ux, FieldId::kHY, k, std::fabs(d(c.HY[k]) * harm));
      part(d(c.HX[k]) * harm * uy, FieldId::kHX, k, std::fabs(d(c.HX[k]) * harm));
    }
    if (total == 0 || std::fabs(total) <= kStray * scale) continue;
    const Part& big = *std::max_element(
        parts.begin(), parts.end(),
        [](const Part& a, const Part& b) { return std::fabs(a.moment) < std::fabs(b.moment); });
    m.found = true;
    m.moment = total;
    if (big.key == FieldId::kFootingTable) {
      m.at = in.sources.place(FieldId::kFootingTable);
      m.words = "the footing's own weight";
      m.why = "its centre, x = FLEN/2 - XOFF and y = FWID/2 - YOFF, lies off the line";
      return m;
    }
    m.at = key_place(in.sources, s, big.key, big.column);
    m.words = std::string(field_def(big.key).key) + " of column " + std::to_string(big.column) +
              " in " + s.words;
    if (big.key == FieldId::kP) m.why = "the column stands off the line";
    if (big.key == FieldId::kHX || big.key == FieldId::kHY) m.why = "the force at the lever arm";
    return m;
  }
  return m;
}

}  // namespace

LineMoment line_moment(const ProblemInput& in, const PileGroup& g, const Resultants& r,
                       const PileLine& l) {
  // A moment (MX, MY) turns a line's piles by MX*ux + MY*uy about it: on a
  // line along x, MX; on a row across, MY; at a point, either.
  if (l.spread == PileSpread::kLine) return turning(in, g, r, l.ux, l.uy);
  if (l.spread != PileSpread::kPoint) return {};
  const LineMoment m = turning(in, g, r, 1, 0);
  return m.found ? m : turning(in, g, r, 0, 1);
}

std::string line_refusal(const PileLine& l, const LineMoment& m,
                         const std::function<std::string(double)>& len) {
  if (l.spread == PileSpread::kNone) return "the pile group has no pile";
  const std::string where =
      l.spread == PileSpread::kPoint ? "at " + l.words(len) : "on the line " + l.words(len);
  return "the piles all stand " + where + ", which carries no moment about itself, but " + m.words +
         " (line " + std::to_string(m.at.line) + ") turns them about it" +
         (m.why.empty() ? "" : " (" + m.why + ")");
}

}  // namespace pilefoot
