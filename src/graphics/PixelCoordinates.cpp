// Liang-Barsky clipping of a pixel-space segment to the safe coordinate square.
#include "graphics/PixelCoordinates.h"

#include <algorithm>
#include <cmath>

namespace velquora {
namespace {

bool InSquare(double v) {
  return v >= -kCoordinateLimit && v <= kCoordinateLimit;
}

}  // namespace

bool ClipToCoordinateLimit(double* x1, double* y1, double* x2, double* y2) {
  if (!std::isfinite(*x1) || !std::isfinite(*y1) || !std::isfinite(*x2) || !std::isfinite(*y2)) {
    return false;
  }
  if (InSquare(*x1) && InSquare(*y1) && InSquare(*x2) && InSquare(*y2)) return true;

  // Long double: the differences of two finite doubles near the top of their range
  // would overflow to infinity in double.
  using Wide = long double;
  const Wide limit = kCoordinateLimit;
  const Wide ax = *x1, ay = *y1;
  const Wide dx = static_cast<Wide>(*x2) - ax;
  const Wide dy = static_cast<Wide>(*y2) - ay;
  const Wide p[4] = {-dx, dx, -dy, dy};
  const Wide q[4] = {ax + limit, limit - ax, ay + limit, limit - ay};
  Wide t0 = 0, t1 = 1;
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const Wide r = q[i] / p[i];
    if (p[i] < 0) {
      if (r > t1) return false;
      t0 = std::max(t0, r);
    } else {
      if (r < t0) return false;
      t1 = std::min(t1, r);
    }
  }
  auto clamp = [&](Wide v) { return static_cast<double>(std::clamp(v, -limit, limit)); };
  const double nx1 = t0 > 0 ? clamp(ax + t0 * dx) : *x1;
  const double ny1 = t0 > 0 ? clamp(ay + t0 * dy) : *y1;
  const double nx2 = t1 < 1 ? clamp(ax + t1 * dx) : *x2;
  const double ny2 = t1 < 1 ? clamp(ay + t1 * dy) : *y2;
  *x1 = nx1;
  *y1 = ny1;
  *x2 = nx2;
  *y2 = ny2;
  return true;
}

}  // namespace velquora
