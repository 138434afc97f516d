// Pictures of scenes drawn by either renderer, and the comparisons the per-pixel tests share.
#pragma once

#include <QImage>
#include <algorithm>
#include <cmath>

#include "graphics/ClientArea.h"
#include "graphics/SoftwareTarget.h"
#include "pixels/SceneRender.h"
#include "scene/Scene.h"

namespace velquora::test {

// The scene in a side x side picture, by the renderer the scene names.
inline QImage Picture(const Scene& scene, int side) {
  SoftwareTarget g;
  FitWorldWindow(g, side, side);
  RenderScene(g, scene);
  return g.Image().copy();
}

// A picture drawn as lines over a fill, against the lines alone (on the background) and
// the fill alone: the pixels the lines draw, the pixels the fill covers, and the pixels of
// `both` that are not the lines picture's where it draws and the fill's elsewhere.
struct LinesOverFill {
  int lineDrawn = 0;
  int filled = 0;
  int wrong = 0;
};
inline LinesOverFill CompareLinesOverFill(const QImage& both, const QImage& lines,
                                          const QImage& fill, QRgb background) {
  LinesOverFill counted;
  for (int y = 0; y < both.height(); ++y) {
    for (int x = 0; x < both.width(); ++x) {
      const bool onLine = lines.pixel(x, y) != background;
      counted.lineDrawn += onLine ? 1 : 0;
      counted.filled += fill.pixel(x, y) != background ? 1 : 0;
      counted.wrong += both.pixel(x, y) != (onLine ? lines.pixel(x, y) : fill.pixel(x, y)) ? 1 : 0;
    }
  }
  return counted;
}

// True when the pixel centre lies within `radius` of the disk's centre (the disk's radius
// being 1), in a square picture of `side` pixels fitted as FitWorldWindow fits it.
inline bool WithinRadius(int x, int y, int side, double radius) {
  const double half = (side - 1) / 2.0;
  const double dx = (x + 0.5 - 0.5 - half) / half;
  const double dy = (y + 0.5 - 0.5 - half) / half;
  return dx * dx + dy * dy < radius * radius;
}

// Pixels of `a` where `compared(x, y)` holds that `pick` picks and for which `b` has no
// pixel within one pixel that `matches` them. Counted, not just found, so that a failure
// says how far off the pictures are.
template <class Region, class Pick, class Matches>
int UnmatchedPixelsIn(const QImage& a, const QImage& b, const Region& compared, Pick pick,
                      Matches matches) {
  int unmatched = 0;
  const int w = a.width(), h = a.height();
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (!compared(x, y)) continue;
      const QRgb colour = a.pixel(x, y);
      if (!pick(colour)) continue;
      bool found = false;
      for (int dy = -1; dy <= 1 && !found; ++dy) {
        for (int dx = -1; dx <= 1 && !found; ++dx) {
          const int u = std::clamp(x + dx, 0, w - 1), v = std::clamp(y + dy, 0, h - 1);
          found = matches(colour, b.pixel(u, v));
        }
      }
      unmatched += found ? 0 : 1;
    }
  }
  return unmatched;
}

// The same inside `radius` of a square picture.
template <class Pick, class Matches>
int UnmatchedPixelsBy(const QImage& a, const QImage& b, double radius, Pick pick, Matches matches) {
  const int side = a.width();
  return UnmatchedPixelsIn(
      a, b, [&](int x, int y) { return WithinRadius(x, y, side, radius); }, pick, matches);
}

// Pixels of `a` where `compared(x, y)` holds that differ from `background` (or, with
// `sameColour`, whose colour) `b` has nowhere within one pixel.
template <class Region>
int UnmatchedPixelsWhere(const QImage& a, const QImage& b, QRgb background, bool sameColour,
                         const Region& compared) {
  return UnmatchedPixelsIn(
      a, b, compared, [&](QRgb colour) { return sameColour || colour != background; },
      [&](QRgb colour, QRgb other) { return sameColour ? other == colour : other != background; });
}

// Pixels of `a` inside `radius` that differ from `background` (or, with `sameColour`,
// whose colour) `b` has nowhere within one pixel.
inline int UnmatchedPixels(const QImage& a, const QImage& b, QRgb background, double radius,
                           bool sameColour) {
  return UnmatchedPixelsBy(
      a, b, radius, [&](QRgb colour) { return sameColour || colour != background; },
      [&](QRgb colour, QRgb other) { return sameColour ? other == colour : other != background; });
}

// Pixels of `a` inside `radius` that `pick` picks whose colour `b` has nowhere within one
// pixel.
template <class Pick>
int UnmatchedPixelsOf(const QImage& a, const QImage& b, double radius, Pick pick) {
  return UnmatchedPixelsBy(a, b, radius, pick,
                           [](QRgb colour, QRgb other) { return other == colour; });
}

}  // namespace velquora::test
