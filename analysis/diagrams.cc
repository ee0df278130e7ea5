/*
 * Chooses points along the footing and folds the shears and moments of each case there into the
 * envelope of its set. The constructor fixes the points first and sizes the envelopes to match, so
 * index k is the same place in all of them. For a case, add takes the row forces from the source
 * if there is one, else from its own pile reactions.
 */
#include "analysis/diagrams.h"

#include <algorithm>
#include <cmath>

#include "analysis/real.h"

namespace pilefoot {

void diagram_points(const Problem& p, Diagrams& out) {
  struct Point {
    float X;
    int row, col;
  };
  std::vector<Point> at;
  const double left = -d(p.XOFF), length = d(p.FLEN);
  // Only finite positions go in, since a NaN would break the ordering the sort needs. With XOFF 0
  // and FLEN 20 the steps fall every 0.5 ft.
  if (std::isfinite(left) && std::isfinite(length) && length > 0)
    for (int k = 0; k <= kDiagramSteps; ++k)
      at.push_back({r4(left + length * k / kDiagramSteps), 0, 0});
  for (int i = 1; i <= p.NROW; ++i)
    if (std::isfinite(p.XROW[i])) at.push_back({p.XROW[i], i, 0});
  for (int j = 1; j <= std::min(p.NCOL, kMaxCols); ++j)
    if (std::isfinite(p.XCOL[j])) at.push_back({p.XCOL[j], 0, j});
  std::stable_sort(at.begin(), at.end(), [](const Point& a, const Point& b) { return a.X < b.X; });
  out.X.clear(), out.row.clear(), out.col.clear();
  for (const Point& q : at) {
    // One point a place: a row or a column there names it.
    if (!out.X.empty() && out.X.back() == q.X) {
      // A row at 3 ft there joins step 6; of two rows at one place the first keeps it.
      if (q.row && !out.row.back()) out.row.back() = q.row;
      if (q.col && !out.col.back()) out.col.back() = q.col;
      continue;
    }
    out.X.push_back(q.X);
    out.row.push_back(q.row);
    out.col.push_back(q.col);
  }
}

DiagramWalk::DiagramWalk(const Problem& p, const PileGroup& g, int sets, Diagrams& out,
                         const PileReactions* source)
    : p_(p), g_(g), out_(out), source_(source) {
  diagram_points(p, out_);
  const std::size_t n = out_.X.size();
  out_.by_set.assign(sets + 1, DiagramEnvelope{});
  for (DiagramEnvelope& e : out_.by_set)
    for (auto* v : {&e.MMAX, &e.MMIN, &e.VLMAX, &e.VLMIN, &e.VRMAX, &e.VRMIN}) v->assign(n, 0);
}

void DiagramWalk::add(const LoadCase& c, const Resultants& r, int set, int code, bool first) {
  (void)code;
  const RowForces* rows = source_ ? source_->row_forces() : nullptr;
  if (source_ && !rows) return;  // a case its source could not carry
  if (!rows) pile_reactions(p_, g_, r, c, true, *loads_, *scratch_);
  DiagramEnvelope& e = out_.by_set[set];
  // If earlier cases of the set returned above, this one must still set the values: compared with
  // the initial zeros, a moment that stays positive would show a minimum of 0.
  first = first || !e.ran;
  e.ran = true;
  for (std::size_t k = 0; k < out_.X.size(); ++k) {
    const FreeBody f = free_body(p_, g_, r, c, *loads_, out_.X[k], rows);
    const float hi = std::max(f.ML, f.MR), lo = std::min(f.ML, f.MR);
    if (first) {
      e.MMAX[k] = hi, e.MMIN[k] = lo;
      e.VLMAX[k] = e.VLMIN[k] = f.VL;
      e.VRMAX[k] = e.VRMIN[k] = f.VR;
      continue;
    }
    e.MMAX[k] = std::max(e.MMAX[k], hi), e.MMIN[k] = std::min(e.MMIN[k], lo);
    e.VLMAX[k] = std::max(e.VLMAX[k], f.VL), e.VLMIN[k] = std::min(e.VLMIN[k], f.VL);
    e.VRMAX[k] = std::max(e.VRMAX[k], f.VR), e.VRMIN[k] = std::min(e.VRMIN[k], f.VR);
  }
}

}  // namespace pilefoot
