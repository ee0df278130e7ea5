/*
 * Estimates a label's room from its characters alone and accepts it only while its box is clear of
 * those already taken, so labels offered first win.
 */
#include "report/labels.h"

namespace pilefoot {

double text_width(std::string_view text, double size) {
  double em = 0;
  for (unsigned char c : text) {
    if (c >= '0' && c <= '9')
      em += 0.64;
    else if (c == '.' || c == ',' || c == ' ' || c == ':' || c == 'i' || c == 'l')
      em += 0.34;
    else if (c == '%' || c == 'm' || c == 'W' || c == 'M')
      em += 1.0;
    else if (c >= 'A' && c <= 'Z')
      em += 0.74;
    else if (c >= 0x80 && c < 0xC0)
      continue;  // a UTF-8 sequence counts once
    else
      em += 0.62;
  }
  return em * size;
}

Rect text_box(std::string_view text, double size, double x, double y, Anchor a) {
  const double w = text_width(text, size);
  const double x0 = a == Anchor::kStart ? x : a == Anchor::kMiddle ? x - w / 2 : x - w;
  // From the descenders to the cap height, with a pixel to spare.
  return {x0 - 1, y - size * 0.8 - 1, x0 + w + 1, y + size * 0.25 + 1};
}

// Boxes that merely share an edge both go in, since overlaps() compares strictly; a refused box
// leaves taken_ as it was.
bool Placer::take(const Rect& r) {
  for (const Rect& t : taken_)
    if (t.overlaps(r)) return false;
  taken_.push_back(r);
  return true;
}

}  // namespace pilefoot
