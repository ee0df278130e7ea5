#ifndef PILEFOOT_REPORT_LABELS_H_
#define PILEFOOT_REPORT_LABELS_H_

// The texts of a drawing placed so that none covers another: a label goes
// where its box is free, or to its next place, or is left out and counted
// (the drawing then says where to read what it left out).

#include <string_view>
#include <vector>

namespace pilefoot {

struct Rect {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool overlaps(const Rect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

enum class Anchor { kStart, kMiddle, kEnd };

/// The width of `text` at `size` pixels in the page's sans-serif, from the
/// widths of its characters' kinds: no font is measured, so it errs wide.
double text_width(std::string_view text, double size);

/// The box of `text` at `size` with its baseline at (x, y).
Rect text_box(std::string_view text, double size, double x, double y, Anchor a);

class Placer {
 public:
  /// Takes `r` when it overlaps nothing taken; false (and nothing taken)
  /// when it would.
  bool take(const Rect& r);
  /// Takes `r` whether or not it overlaps: a mark that must be drawn.
  void block(const Rect& r) { taken_.push_back(r); }

 private:
  std::vector<Rect> taken_;
};

}  // namespace pilefoot

#endif  // PILEFOOT_REPORT_LABELS_H_
