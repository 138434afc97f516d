// Mouse navigation math, kept free of widgets so it can be checked on its own.
#include "app/Navigation.h"

#include <algorithm>
#include <cmath>

#include "geometry/Numeric.h"
#include "graphics/ClientArea.h"
#include "scene/SettingLimits.h"

namespace velquora {

std::optional<Point> DiskPointFromMouse(double x, double y, int width, int height, double zoom) {
  if (width < 2 || height < 2) return std::nullopt;
  double sx = 1.0;
  double sy = 1.0;
  int offX = 0;
  int offY = 0;
  // The longer side is stretched so that the square of the shorter side maps to
  // [-1, 1]; the offsets are integer halves, truncated like the pixel mapping.
  if (height < width) {
    sx = static_cast<double>(width) / height;
    offX = (width - height) / 2;
  } else {
    sy = static_cast<double>(height) / width;
    offY = (height - width) / 2;
  }
  const Point unzoomed{-1.0 + 2.0 * ((x - offX) * sx) / (width - 1),
                       -1.0 + 2.0 * (1.0 - ((y - offY) * sy) / (height - 1))};
  // Division, not a reciprocal's product: zoom 1 gives the point itself.
  return Point{unzoomed.re / zoom, unzoomed.im / zoom};
}

double SteppedZoom(double zoom, int steps) {
  const double step = std::round(std::log2(zoom) * kZoomStepsPerDoubling) + steps;
  return std::clamp(std::exp2(step / kZoomStepsPerDoubling), kMinZoom, kMaxZoom);
}

std::optional<Point> ArrowMoveTarget(int dx, int dy, int width, int height, double zoom) {
  if (width < 2 || height < 2) return std::nullopt;
  // The world window's width at zoom 1 is 2 ax (ClientArea.h).
  const double step = kMoveStepFraction * 2.0 * WorldExtentsFor(width, height).ax / zoom;
  return ClampDragPoint(Point{dx * step, dy * step});
}

Point ClampDragPoint(Point p) {
  if (NormSquared(p.re, p.im) <= kDragClampRadius * kDragClampRadius) return p;
  const double r = std::hypot(p.re, p.im);
  return p * (kDragClampRadius / r);
}

Isometry TranslationCarrying(Point a, Point b) {
  const Point u = b * a;
  const Point d = b - a;
  const double denominator = 1.0 - ModulusSquared(u);
  const Point t{((1.0 + u.re) * d.re + u.im * d.im) / denominator,
                (u.im * d.re + (1.0 - u.re) * d.im) / denominator};
  return {{1.0, 0.0}, t, 1};
}

Isometry DragRotation(int dx) {
  return Rotation(kRotationPerPixel * dx);
}

}  // namespace velquora
