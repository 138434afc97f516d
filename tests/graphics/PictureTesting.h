// Reading pictures back in tests: pixels as Color values, sets of pixels of one colour.
#pragma once

#include <set>
#include <utility>

#include <QColor>
#include <QImage>

#include "graphics/Color.h"

namespace velquora::test {

using PixelSet = std::set<std::pair<int, int>>;

// Through QImage::pixel, not the back-end's own byte access.
inline Color ColorAt(const QImage& image, int x, int y) {
  const QRgb c = image.pixel(x, y);
  return MakeColor(qRed(c), qGreen(c), qBlue(c));
}

inline PixelSet PixelsOfColor(const QImage& image, Color color) {
  PixelSet out;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (ColorAt(image, x, y) == color) out.insert({x, y});
    }
  }
  return out;
}

inline PixelSet PixelsNotOfColor(const QImage& image, Color color) {
  PixelSet out;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (ColorAt(image, x, y) != color) out.insert({x, y});
    }
  }
  return out;
}

}  // namespace velquora::test
