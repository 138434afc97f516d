// Two pictures compared up to a vertical shift: a tall one against a square one drawn in its
// middle.
#pragma once

#include <QImage>

namespace velquora::test {

struct ShiftComparison {
  int outsideLit =
      0;              // pixels of the tall picture above or below the square's rows, not background
  int lit = 0;        // pixels of either picture, within the square's rows, not background
  int unmatched = 0;  // lit pixels with no pixel of their colour within 1 pixel in the other
  int moved = 0;      // lit pixels whose colour is not at the very same place in the other
};

// `square` against `tall` (same width) with the square's row 0 at the tall picture's
// row `offset`; `background` as QImage::pixel reads it.
inline ShiftComparison CompareShifted(const QImage& square, const QImage& tall, int offset,
                                      QRgb background) {
  ShiftComparison c;
  const int w = square.width();
  const int h = square.height();
  for (int y = 0; y < tall.height(); ++y) {
    if (y >= offset && y < offset + h) continue;
    for (int x = 0; x < tall.width(); ++x) c.outsideLit += tall.pixel(x, y) != background;
  }
  const auto against = [&](const QImage& from, int fromOffset, const QImage& to, int toOffset) {
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const QRgb colour = from.pixel(x, y + fromOffset);
        if (colour == background) continue;
        ++c.lit;
        bool near = false;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            const int xx = x + dx;
            const int yy = y + dy;
            if (xx < 0 || xx >= w || yy < 0 || yy >= h) continue;
            near = near || to.pixel(xx, yy + toOffset) == colour;
          }
        }
        c.unmatched += !near;
        c.moved += to.pixel(x, y + toOffset) != colour;
      }
    }
  };
  against(square, 0, tall, offset);
  against(tall, offset, square, 0);
  return c;
}

}  // namespace velquora::test
