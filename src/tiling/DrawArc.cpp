// Arc points, the clipped arc drawing with its skip-and-split rule, and arc polylines.
#include "tiling/DrawArc.h"

#include <algorithm>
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

// A full turn: six whole radians.
constexpr int kMaxPolylineSegments = static_cast<int>(6.0 * kDegreesPerRadian);
// Points between fresh sines and cosines when the polyline's angles are rotated along.
constexpr int kReseedInterval = 16;

// The polyline's points 0 .. count at s = Lerp(s0, s1, i / count), as ArcPoint gives them
// but for the sines: with h = k s / 2, ArcPoint's offsets are -(1 - cos ks) / k =
// -2 sin^2 h / k and sin(ks) / k = 2 sin h cos h / k; the h of consecutive points differ
// by a constant, so (cos h, sin h) is rotated from point to point, starting from
// `start` (the values at s0) and re-seeded from fresh sines now and then. Where ArcPoint
// takes the quotients' first terms (ks so small that the next term vanishes), so does
// this. The points agree with ArcPoint's to within a few units in the last place.
void RotatedArcPoints(const Arc& arc, double s0, double s1, int count, Point start, Point* points) {
  const double step = 0.5 * arc.k * ((s1 - s0) / count);
  const double stepCos = std::cos(step);
  const double stepSin = std::sin(step);
  const double twoOverK = 2.0 / arc.k;
  double c = start.re;
  double s = start.im;
  for (int i = 0; i <= count; ++i) {
    const double at = Lerp(s0, s1, static_cast<double>(i) / count);
    const double ks = arc.k * at;
    if (i > 0) {
      if (i % kReseedInterval == 0) {
        c = std::cos(0.5 * ks);
        s = std::sin(0.5 * ks);
      } else {
        const double rc = c * stepCos - s * stepSin;
        s = s * stepCos + c * stepSin;
        c = rc;
      }
    }
    Point offset;
    if (1.0 - ks * ks * (1.0 / 6.0) == 1.0) {
      offset = {-(0.5 * ks) * at, at};
    } else {
      offset = {-(s * s) * twoOverK, (s * c) * twoOverK};
    }
    points[i] = {arc.x0 + (offset.re * arc.u.re + offset.im * arc.v.re),
                 arc.y0 + (offset.re * arc.u.im + offset.im * arc.v.im)};
  }
}

// Draws the polyline through points 0 .. count on a pixel-exact target. Where every
// point lies in one pixel, the lines all paint that pixel: one of them is drawn. On thin
// lines, runs of points in one pixel are merged: the line from the run's first point
// to the next pixel's point has the same end pixels as the line it replaces, and the
// merged lines only painted the pixel that it starts or ends in.
void DrawPixelExact(const LineTarget& target, const Point* points, int count) {
  DrawTarget& g = target.g;
  int px[kMaxPolylineSegments + 1];
  int py[kMaxPolylineSegments + 1];
  bool onePixel = true;
  for (int i = 0; i <= count; ++i) {
    if (!PixelOf(g, points[i], px[i], py[i])) {
      onePixel = false;
      for (int j = 1; j <= count; ++j) {
        g.DrawLine(points[j - 1].re, points[j - 1].im, points[j].re, points[j].im);
      }
      return;
    }
    onePixel = onePixel && px[i] == px[0] && py[i] == py[0];
  }
  if (onePixel) {
    g.DrawLine(points[0].re, points[0].im, points[count].re, points[count].im);
    return;
  }
  if (!target.thinLines) {
    for (int j = 1; j <= count; ++j) {
      g.DrawLine(points[j - 1].re, points[j - 1].im, points[j].re, points[j].im);
    }
    return;
  }
  int anchor = 0;
  for (int i = 1; i <= count; ++i) {
    if (px[i] == px[anchor] && py[i] == py[anchor]) continue;
    g.DrawLine(points[anchor].re, points[anchor].im, points[i].re, points[i].im);
    anchor = i;
  }
}

// Pixels per world unit along the axis that stretches more: lengths and sagittas in
// pixels are at most this many times their world values.
double PixelScale(const DrawTarget& g) {
  return std::max(std::fabs(g.scaleX), std::fabs(g.scaleY));
}

double Outside(Point p, const WorldBox& b) {
  return Max4(p.re - b.right, b.left - p.re, p.im - b.bottom, b.top - p.im);
}

void DrawPiece(const LineTarget& target, const Arc& arc, double s0, double s1, const WorldBox& b,
               double step, int depth) {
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
    DrawPiece(target, arc, h, w, b, step, depth + 1);
    DrawPiece(target, arc, w, q, b, step, depth + 1);
    return;
  }
  DrawArcPolyline(target, arc, h, q);
}

}  // namespace

Arc MakeArc(double x0, double y0, double theta0, double k) {
  return MakeArcFromDirection(x0, y0, std::cos(theta0), std::sin(theta0), k);
}

Arc MakeArcFromDirection(double x0, double y0, double cosTheta0, double sinTheta0, double k) {
  return {x0, y0, k, {cosTheta0, sinTheta0}, {-sinTheta0, cosTheta0}};
}

Point ArcPoint(const Arc& arc, double s) {
  const double ks = arc.k * s;
  const Point offset{-OneMinusCosOverX(ks) * s, Sinc(s * arc.k) * s};
  // The linear map whose columns are u and v, as LinearMap2 forms it.
  return {arc.x0 + (offset.re * arc.u.re + offset.im * arc.v.re),
          arc.y0 + (offset.re * arc.u.im + offset.im * arc.v.im)};
}

WorldBox Ordered(const WorldRect& r) {
  return {std::min(r.xa, r.xb), std::min(r.ya, r.yb), std::max(r.xa, r.xb), std::max(r.ya, r.yb)};
}

WorldRect VisibleRect(const DrawTarget& g) {
  return {(0.0 - g.offsetX) / g.scaleX, (g.width - g.offsetX) / g.scaleX,
          (0.0 - g.offsetY) / g.scaleY, (g.height - g.offsetY) / g.scaleY};
}

double OutsideDistance(Point point, const WorldRect& rect) {
  return Outside(point, Ordered(rect));
}

void DrawArc(const LineTarget& target, const Arc& arc, double s0, double s1, const WorldRect& rect,
             double step) {
  DrawPiece(target, arc, s0, s1, Ordered(rect), step, 0);
}

void DrawArc(DrawTarget& g, double x0, double y0, double theta0, double k, double s0, double s1,
             double xa, double xb, double ya, double yb, double step) {
  DrawArc(MakeLineTarget(g), MakeArc(x0, y0, theta0, k), s0, s1, WorldRect{xa, xb, ya, yb}, step);
}

int PolylineCount(double turn) {
  if (!(turn == turn)) return 0;
  const double whole = std::trunc(std::fabs(turn));
  if (whole > kTwoPi) return kMaxPolylineSegments;
  return std::max(kMinPolylineSegments, static_cast<int>(whole * kDegreesPerRadian));
}

int ArcPieceCount(double length, double curvature) {
  if (!std::isfinite(length) || !std::isfinite(curvature)) return 0;
  length = std::fabs(length);
  curvature = std::fabs(curvature);
  if (length < 1.0 || curvature == 0.0) return 1;
  // A piece turning by theta strays r (1 - cos(theta / 2)) = 2 r sin^2(theta / 4): the
  // largest theta within the deviation, from the sine, which keeps its digits where the
  // cosine of a tiny angle would not. A circle no wider than the deviation is one piece,
  // however far round it goes.
  const double sine = std::sqrt(kPieceDeviation * curvature * 0.5);
  if (sine >= 1.0) return 1;
  const double turn = std::min(length * curvature, kTwoPi);
  const double pieces = std::ceil(turn / (4.0 * std::asin(sine)));
  return static_cast<int>(std::clamp(pieces, 1.0, static_cast<double>(kMaxPolylineSegments)));
}

void DrawArcPolyline(const LineTarget& target, const Arc& arc, double s0, double s1) {
  const double h = 0.5 * arc.k * s0;
  DrawArcPolyline(target, arc, s0, s1, {std::cos(h), std::sin(h)});
}

void DrawArcPolyline(const LineTarget& target, const Arc& arc, double s0, double s1,
                     Point startHalfTurn) {
  if (std::fabs((s1 - s0) * arc.k) > kTwoPi) {
    s1 = s0 + (s1 > s0 ? kTwoPi : -kTwoPi) / std::fabs(arc.k);
  }
  DrawTarget& g = target.g;
  const int count = target.piecesByLength
                        ? ArcPieceCount((s1 - s0) * PixelScale(g), arc.k / PixelScale(g))
                        : PolylineCount((s1 - s0) * arc.k);
  if (count == 0) return;
  Point points[kMaxPolylineSegments + 1];
  if (target.rotatedPoints) {
    RotatedArcPoints(arc, s0, s1, count, startHalfTurn, points);
  } else {
    for (int i = 0; i <= count; ++i) {
      points[i] = ArcPoint(arc, Lerp(s0, s1, static_cast<double>(i) / count));
    }
  }
  if (target.pixelExact) {
    DrawPixelExact(target, points, count);
    return;
  }
  for (int i = 1; i <= count; ++i) {
    g.DrawLine(points[i - 1].re, points[i - 1].im, points[i].re, points[i].im);
  }
}

void DrawArcPolyline(DrawTarget& g, double x0, double y0, double theta0, double k, double s0,
                     double s1) {
  DrawArcPolyline(MakeLineTarget(g), MakeArc(x0, y0, theta0, k), s0, s1);
}

}  // namespace velquora
