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

// True when the pixel centre lies within `radius` of the disk's centre (the disk's radius
// being 1), in a square picture of `side` pixels fitted as FitWorldWindow fits it.
inline bool WithinRadius(int x, int y, int side, double radius) {
  const double half = (side - 1) / 2.0;
  const double dx = (x + 0.5 - 0.5 - half) / half;
  const double dy = (y + 0.5 - 0.5 - half) / half;
  return dx * dx + dy * dy < radius * radius;
}

// Pixels of `a` where `compared(x, y)` holds that differ from `background` (or, with
// `sameColour`, whose colour) `b` has nowhere within one pixel. Counted, not just found,
// so that a failure says how far off the pictures are.
template <typename Region>
int UnmatchedPixelsWhere(const QImage& a, const QImage& b, QRgb background, bool sameColour,
                         const Region& compared) {
  int unmatched = 0;
  const int w = a.width(), h = a.height();
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (!compared(x, y)) continue;
      const QRgb colour = a.pixel(x, y);
      if (!sameColour && colour == background) continue;
      bool found = false;
      for (int dy = -1; dy <= 1 && !found; ++dy) {
        for (int dx = -1; dx <= 1 && !found; ++dx) {
          const int u = std::clamp(x + dx, 0, w - 1), v = std::clamp(y + dy, 0, h - 1);
          const QRgb other = b.pixel(u, v);
          found = sameColour ? other == colour : other != background;
        }
      }
      unmatched += found ? 0 : 1;
    }
  }
  return unmatched;
}

// The same inside `radius` of a square picture.
inline int UnmatchedPixels(const QImage& a, const QImage& b, QRgb background, double radius,
                           bool sameColour) {
  const int side = a.width();
  return UnmatchedPixelsWhere(a, b, background, sameColour,
                              [&](int x, int y) { return WithinRadius(x, y, side, radius); });
}

}  // namespace velquora::test
