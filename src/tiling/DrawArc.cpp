// Arc points, the clipped arc drawing with its skip-and-split rule, and arc polylines.
#include "tiling/DrawArc.h"

#include <cmath>
#include <numbers>

#include "geometry/Numeric.h"

namespace velquora {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr int kMinPolylineSegments = 10;
constexpr double kDegreesPerRadian = 57.295779513082321845;
// Bounds that only pathological arcs reach (curvatures or zooms far beyond any picture):
// halvings of one arc, and trimming strides at one end.
constexpr int kMaxSplitDepth = 64;
constexpr int kMaxTrimStrides = 1 << 16;

struct Bounds {
  double xmin, xmax, ymin, ymax;
};

Bounds Normalize(const WorldRect& r) {
  return {Min2(r.xa, r.xb), Max2(r.xa, r.xb), Min2(r.ya, r.yb), Max2(r.ya, r.yb)};
}

double Outside(Point p, const Bounds& b) {
  return Max4(p.re - b.xmax, b.xmin - p.re, p.im - b.ymax, b.ymin - p.im);
}

void DrawPiece(MyGraphics& g, const Arc& arc, double s0, double s1, const Bounds& b, double step,
               int depth) {
  // Whole units of arc length; a range that turns by more than a full circle is one turn.
  const double n = std::fabs(std::trunc(s1 - s0));
  if (n * arc.k > kTwoPi || std::fabs((s1 - s0) * arc.k) > kTwoPi) {
    s0 = 0.0;
    s1 = kTwoPi / arc.k;
  }
  const double u = s0 > s1 ? -1.0 : 1.0;

  // Trim the start while it lies farther outside than step.
  double h = s0;
  for (int stride = 0;; ++stride) {
    h = s0;
    const double o = Outside(ArcPoint(arc, h), b);
    if (!(o > step)) break;
    if (stride == kMaxTrimStrides) return;
    s0 = h + o * u;
    if (!(u * (s1 - s0) >= 0.0)) return;
  }
  // Then the end.
  double q = s1;
  for (int stride = 0;; ++stride) {
    q = s1;
    const double v = Outside(ArcPoint(arc, q), b);
    if (!(v > step)) break;
    if (stride == kMaxTrimStrides) return;
    s1 = q - v * u;
    if (!(u * (s1 - h) >= 0.0)) return;
  }
  const double w = (h + q) * 0.5;
  if (depth < kMaxSplitDepth && Outside(ArcPoint(arc, w), b) > step) {
    DrawPiece(g, arc, h, w, b, step, depth + 1);
    DrawPiece(g, arc, w, q, b, step, depth + 1);
    return;
  }
  DrawArcPolyline(g, arc, h, q);
}

}  // namespace

Arc MakeArc(double x0, double y0, double theta0, double k) {
  const double c = std::cos(theta0);
  const double s = std::sin(theta0);
  return {x0, y0, theta0, k, {c, s}, {-s, c}};
}

Point ArcPoint(const Arc& arc, double s) {
  const double ks = arc.k * s;
  const Point offset{-OneMinusCosOverX(ks) * s, Sinc(s * arc.k) * s};
  // The linear map whose columns are u and v, as LinearMap2 forms it.
  return {arc.x0 + (offset.re * arc.u.re + offset.im * arc.v.re),
          arc.y0 + (offset.re * arc.u.im + offset.im * arc.v.im)};
}

WorldRect VisibleRect(const MyGraphics& g) {
  return {(0.0 - g.offsetX) / g.scaleX, (g.width - g.offsetX) / g.scaleX,
          (0.0 - g.offsetY) / g.scaleY, (g.height - g.offsetY) / g.scaleY};
}

double OutsideDistance(Point point, const WorldRect& rect) {
  return Outside(point, Normalize(rect));
}

void DrawArc(MyGraphics& g, const Arc& arc, double s0, double s1, const WorldRect& rect,
             double step) {
  DrawPiece(g, arc, s0, s1, Normalize(rect), step, 0);
}

void DrawArc(MyGraphics& g, double x0, double y0, double theta0, double k, double s0, double s1,
             double xa, double xb, double ya, double yb, double step) {
  DrawArc(g, MakeArc(x0, y0, theta0, k), s0, s1, WorldRect{xa, xb, ya, yb}, step);
}

int PolylineCount(double turn) {
  if (!(turn == turn)) return 0;
  const double whole = std::trunc(std::fabs(turn));
  if (whole > kTwoPi) return static_cast<int>(6.0 * kDegreesPerRadian);
  return IntMax2(kMinPolylineSegments, static_cast<int>(whole * kDegreesPerRadian));
}

void DrawArcPolyline(MyGraphics& g, const Arc& arc, double s0, double s1) {
  if (std::fabs((s1 - s0) * arc.k) > kTwoPi) {
    s1 = s0 + (s1 > s0 ? kTwoPi : -kTwoPi) / std::fabs(arc.k);
  }
  const int count = PolylineCount((s1 - s0) * arc.k);
  if (count == 0) return;
  Point previous = ArcPoint(arc, s0);
  for (int i = 1; i <= count; ++i) {
    const Point current = ArcPoint(arc, Lerp(s0, s1, static_cast<double>(i) / count));
    g.DrawLine(previous.re, previous.im, current.re, current.im);
    previous = current;
  }
}

void DrawArcPolyline(MyGraphics& g, double x0, double y0, double theta0, double k, double s0,
                     double s1) {
  DrawArcPolyline(g, MakeArc(x0, y0, theta0, k), s0, s1);
}

}  // namespace velquora
