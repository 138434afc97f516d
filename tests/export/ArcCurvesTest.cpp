// Arcs as cubics: every point of every curve within the tolerance of its circle, the ends exact.
#include "export/ArcCurves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "support/NullTarget.h"

namespace velquora {
namespace {

// The farthest any point of the path's cubics lies from the circle about (cx, cy) of radius r.
double FarthestFromCircle(const QPainterPath& path, double cx, double cy, double r) {
  constexpr int kSamples = 64;
  double farthest = 0.0;
  for (int i = 1; i + 2 < path.elementCount(); i += 3) {
    const QPointF p0 = path.elementAt(i - 1), p1 = path.elementAt(i), p2 = path.elementAt(i + 1),
                  p3 = path.elementAt(i + 2);
    for (int s = 0; s <= kSamples; ++s) {
      const double t = static_cast<double>(s) / kSamples, u = 1 - t;
      const QPointF p = u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
      farthest = std::max(farthest, std::fabs(std::hypot(p.x() - cx, p.y() - cy) - r));
    }
  }
  return farthest;
}

TEST(ArcCurves, EveryCurveStaysWithinTheToleranceOfItsCircle) {
  test::NullTarget mapping;  // pixels are world units: the scale 1, y up to y down
  mapping.scaleX = 1.0;
  mapping.scaleY = -1.0;
  mapping.offsetX = 0.0;
  mapping.offsetY = 0.0;
  constexpr double kTolerance = 0.01;
  for (const double r : {5.0, 300.0, 20000.0, 3.0e6}) {
    for (const double sweep : {0.001, 0.7, 2.5, 6.0}) {
      WholeArc arc;
      arc.straight = false;
      arc.radius = r;
      arc.x1 = r;
      arc.y1 = 0.0;
      arc.x2 = r * std::cos(sweep);
      arc.y2 = r * std::sin(sweep);
      QPainterPath path;
      AppendWholeArc(path, arc, mapping, kTolerance);
      EXPECT_LE(FarthestFromCircle(path, 0.0, 0.0, r), kTolerance) << r << " " << sweep;
      EXPECT_EQ(path.currentPosition(), QPointF(arc.x2, -arc.y2));
      EXPECT_LE((path.elementCount() - 1) / 3,
                1 + static_cast<int>(sweep / (std::numbers::pi / 2)) +
                    static_cast<int>(sweep / MaxBezierAngle(r, kTolerance)));
    }
  }
}

}  // namespace
}  // namespace velquora
