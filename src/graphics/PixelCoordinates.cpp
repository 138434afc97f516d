// Liang-Barsky clipping of a pixel-space segment to the safe coordinate square.
#include "graphics/PixelCoordinates.h"

#include <algorithm>
#include <cmath>

namespace velquora {
bool ClipToCoordinateLimit(double* x1, double* y1, double* x2, double* y2) {
  if (!std::isfinite(*x1) || !std::isfinite(*y1) || !std::isfinite(*x2) || !std::isfinite(*y2)) {
    return false;
  }
  if (InCoordinateSquare(*x1, *y1, *x2, *y2)) return true;

  // Long double: the differences of two finite doubles near the top of their range
  // would overflow to infinity in double.
  using Wide = long double;
  const Wide limit = kCoordinateLimit;
  const Wide ax = *x1, ay = *y1;
  const Wide dx = static_cast<Wide>(*x2) - ax;
  const Wide dy = static_cast<Wide>(*y2) - ay;
  const Wide p[4] = {-dx, dx, -dy, dy};
  const Wide q[4] = {ax + limit, limit - ax, ay + limit, limit - ay};
  // Which side cut each end: that coordinate is set to the side exactly, so that a
  // line parallel to an axis keeps its other coordinate even from a huge distance,
  // where t itself is too coarse.
  Wide t0 = 0, t1 = 1;
  int side0 = -1, side1 = -1;
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const Wide r = q[i] / p[i];
    if (p[i] < 0) {
      if (r > t1) return false;
      if (r > t0) {
        t0 = r;
        side0 = i;
      }
    } else {
      if (r < t0) return false;
      if (r < t1) {
        t1 = r;
        side1 = i;
      }
    }
  }
  const Wide sides[4] = {-limit, limit, -limit, limit};
  auto clamp = [&](Wide v) { return static_cast<double>(std::clamp(v, -limit, limit)); };
  auto cut = [&](Wide t, int side, double* x, double* y) {
    if (side < 0) return;  // this end was inside
    *x = side < 2 ? static_cast<double>(sides[side]) : clamp(ax + t * dx);
    *y = side >= 2 ? static_cast<double>(sides[side]) : clamp(ay + t * dy);
  };
  double nx1 = *x1, ny1 = *y1, nx2 = *x2, ny2 = *y2;
  cut(t0, side0, &nx1, &ny1);
  cut(t1, side1, &nx2, &ny2);
  *x1 = nx1;
  *y1 = ny1;
  *x2 = nx2;
  *y2 = ny2;
  return true;
}

}  // namespace velquora
