// Circle arcs split into cubic Béziers of at most a quarter turn each, as fine as the tolerance
// asks.
#include "export/ArcCurves.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velquora {

namespace {

constexpr double kQuarterTurn = std::numbers::pi / 2.0;
constexpr double kFullTurn = 2.0 * std::numbers::pi;
// More cubics than this for one arc would only be rounding noise (a radius of millions of
// pixels on a sweep of a whole turn).
constexpr int kMaxCubicsPerArc = 4096;

// The picture point at angle t (world sense, y up) of the circle mapped to pixels.
QPointF PointAt(double cx, double cy, double rx, double ry, double t) {
  return {cx + rx * std::cos(t), cy - ry * std::sin(t)};
}

}  // namespace

double MaxBezierAngle(double radius, double tolerance) {
  if (!(radius > 0.0) || !(tolerance > 0.0)) return kQuarterTurn;
  return std::min(kQuarterTurn, std::pow(kBezierErrorDivisor * tolerance / radius, 1.0 / 6.0));
}

void AppendWholeArc(QPainterPath& path, const WholeArc& arc, const DrawTarget& mapping,
                    double tolerance) {
  const auto pixel = [&](double x, double y) {
    return QPointF(x * mapping.scaleX + mapping.offsetX, y * mapping.scaleY + mapping.offsetY);
  };
  const QPointF start = pixel(arc.x1, arc.y1);
  if (path.elementCount() == 0) {
    path.moveTo(start);
  } else if (path.currentPosition() != start) {
    path.lineTo(start);
  }
  if (arc.straight) {
    path.lineTo(pixel(arc.x2, arc.y2));
    return;
  }
  const double a1 = std::atan2(arc.y1 - arc.cy, arc.x1 - arc.cx);
  double sweep = 0.0;
  if (arc.fullCircle) {
    sweep = arc.counterClockwise ? kFullTurn : -kFullTurn;
  } else {
    const double a2 = std::atan2(arc.y2 - arc.cy, arc.x2 - arc.cx);
    sweep = std::remainder(a2 - a1, kFullTurn);  // in [-pi, pi]
    if (arc.counterClockwise && sweep < 0.0) sweep += kFullTurn;
    if (!arc.counterClockwise && sweep > 0.0) sweep -= kFullTurn;
  }
  const QPointF centre = pixel(arc.cx, arc.cy);
  const double rx = arc.radius * std::fabs(mapping.scaleX);
  const double ry = arc.radius * std::fabs(mapping.scaleY);
  const double step = MaxBezierAngle(std::max(rx, ry), tolerance);
  const int count = static_cast<int>(
      std::clamp(std::ceil(std::fabs(sweep) / step), 1.0, static_cast<double>(kMaxCubicsPerArc)));
  const double delta = sweep / count;
  // The control points lie along the tangents, k times the radius from the ends.
  const double k = 4.0 / 3.0 * std::tan(delta / 4.0);
  for (int i = 0; i < count; ++i) {
    const double t0 = a1 + delta * i;
    const double t1 = t0 + delta;
    const QPointF p0 = PointAt(centre.x(), centre.y(), rx, ry, t0);
    const QPointF p3 = i + 1 == count && !arc.fullCircle
                           ? pixel(arc.x2, arc.y2)
                           : PointAt(centre.x(), centre.y(), rx, ry, t1);
    const QPointF d0(-rx * std::sin(t0), -ry * std::cos(t0));  // d/dt of PointAt
    const QPointF d1(-rx * std::sin(t1), -ry * std::cos(t1));
    path.cubicTo(p0 + k * d0, p3 - k * d1, p3);
  }
}

}  // namespace velquora
