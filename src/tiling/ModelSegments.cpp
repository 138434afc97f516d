// Geodesics of the other models: clipped lines, exact arcs through three mapped points, sampled
// curves.
#include "tiling/ModelSegments.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "geometry/Geodesic.h"
#include "geometry/Numeric.h"
#include "models/Models.h"
#include "scene/DrawSettings.h"

namespace velquora {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Lines are clipped to the visible rectangle widened by this many pixels, so that the
// back-end's own clipping decides the pixels at the edges.
constexpr double kClipMarginPixels = 4.0;
// A sampled piece is halved at least this many times (eight pieces): a curve that turns
// back within one piece could otherwise pass the middle test by chance.
constexpr int kMinSampleDepth = 3;
// And at most this many times, so that curves of values that are not numbers, or that
// reach to infinity, end quickly.
constexpr int kMaxSampleDepth = 18;
// The least depth does not hold for pieces whose ends and middle lie within this many pixels
// of each other: too short to turn back, and near a rim they are most of the pieces.
constexpr double kShortPiecePixels = 2.0;
// Three mapped points closer than this to one line (relative to their spread) are a
// straight image.
constexpr double kStraightness = 1e-12;

double PixelsPerUnit(const DrawTarget& g) {
  return std::max(std::fabs(g.scaleX), std::fabs(g.scaleY));
}

bool Finite(Point z) {
  return std::isfinite(z.re) && std::isfinite(z.im);
}

// The part of the segment A -> B inside the box (Liang and Barsky), if any.
bool ClipToBox(const WorldBox& box, Point& a, Point& b) {
  double t0 = 0.0, t1 = 1.0;
  const Point d = b - a;
  const double p[] = {-d.re, d.re, -d.im, d.im};
  const double q[] = {a.re - box.left, box.right - a.re, a.im - box.top, box.bottom - a.im};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0.0) {
      if (q[i] < 0.0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0.0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
    if (t0 > t1) return false;
  }
  const Point start = a;
  a = start + d * t0;
  b = start + d * t1;
  return true;
}

// Everything a segment's drawing shares: the target, the clip box, the tolerances.
class ModelPen {
 public:
  ModelPen(const LineTarget& target, const WorldRect& rect, int model)
      : target_(target), map_(ModelFor(model)), rect_(rect) {
    const double unit = PixelsPerUnit(target.g);
    const WorldBox visible = Ordered(rect);
    const double margin = kClipMarginPixels / unit;
    clip_ = {visible.left - margin, visible.top - margin, visible.right + margin,
             visible.bottom + margin};
    tolerance_ = kSampleTolerance / unit;
    step_ = 2.0 / unit;
    shortPiece_ = kShortPiecePixels / unit;
    reach_ = 4.0 * std::max(clip_.right - clip_.left, clip_.bottom - clip_.top);
  }

  Point Map(Point z) const { return map_.forward(z); }

  void Line(Point a, Point b) const {
    if (!Finite(a) || !Finite(b) || !ClipToBox(clip_, a, b)) return;
    target_.g.DrawLine(a.re, a.im, b.re, b.im);
  }

  // From A away from the origin's side B lies on, out past the picture.
  void Ray(Point a, Point direction) const {
    const double n = Modulus(direction);
    if (!(n > 0.0) || !Finite(a)) return;
    const double far = reach_ + Modulus(a);
    Line(a, a + direction * (far / n));
  }

  void Arc(Point a, Point m, Point b) const;
  void Sampled(Point p, Point q) const;

 private:
  void Piece(Point p, Point q, double t0, double t1, Point a, Point b, int depth) const;
  bool OffPicture(Point a, Point m, Point b) const;
  bool Short(Point a, Point m, Point b) const {
    return std::max({Modulus(m - a), Modulus(b - m), Modulus(b - a)}) < shortPiece_;
  }

  const LineTarget& target_;
  const ModelMap& map_;
  WorldRect rect_;
  WorldBox clip_{};
  double tolerance_ = 0.0;
  double step_ = 0.0;
  double reach_ = 0.0;
  double shortPiece_ = 0.0;
};

// The circle through the images A, M, B of the segment's ends and middle, from A to B
// through M; a line where they are collinear (through infinity when M is not between
// them, as for a diameter of the inverted model).
void ModelPen::Arc(Point a, Point m, Point b) const {
  if (!Finite(m)) return;
  if (!Finite(a) || !Finite(b)) {
    // An end at infinity: the image is the ray from the other end through M.
    const Point from = Finite(a) ? a : b;
    if (Finite(from)) Ray(from, m - from);
    return;
  }
  const Point am = m - a, mb = b - m, ab = b - a;
  const double cross = am.re * mb.im - am.im * mb.re;
  const double spread =
      std::max({NormSquared(am.re, am.im), NormSquared(mb.re, mb.im), NormSquared(ab.re, ab.im)});
  if (!(std::fabs(cross) > kStraightness * spread)) {
    if (am.re * mb.re + am.im * mb.im >= 0.0) {
      Line(a, b);
    } else {
      Ray(a, a - b);
      Ray(b, b - a);
    }
    return;
  }
  const double sa = NormSquared(a.re, a.im), sm = NormSquared(m.re, m.im);
  const double sb = NormSquared(b.re, b.im);
  const double d = 2.0 * (a.re * (m.im - b.im) + m.re * (b.im - a.im) + b.re * (a.im - m.im));
  const Point o{(sa * (m.im - b.im) + sm * (b.im - a.im) + sb * (a.im - m.im)) / d,
                (sa * (b.re - m.re) + sm * (a.re - b.re) + sb * (m.re - a.re)) / d};
  const double radius = Modulus(a - o);
  const bool counterClockwise = cross > 0.0;
  if (target_.wholeArcs) {
    WholeArc whole;
    whole.x1 = a.re;
    whole.y1 = a.im;
    whole.x2 = b.re;
    whole.y2 = b.im;
    whole.straight = false;
    whole.cx = o.re;
    whole.cy = o.im;
    whole.radius = radius;
    whole.counterClockwise = counterClockwise;
    if (target_.g.DrawWholeArc(whole)) return;
  }
  double sweep = std::atan2(b.im - o.im, b.re - o.re) - std::atan2(a.im - o.im, a.re - o.re);
  if (!counterClockwise) sweep = -sweep;
  sweep = std::fmod(sweep + 2.0 * kTwoPi, kTwoPi);
  const Point u = (a - o) * (1.0 / radius);
  const velquora::Arc arc = MakeArcFromDirection(a.re, a.im, u.re, u.im, 1.0 / radius);
  const double length = radius * sweep * (counterClockwise ? 1.0 : -1.0);
  DrawArc(target_, arc, 0.0, length, rect_, step_);
}

// A piece whose three points lie, with room to spare, beyond one side of the picture.
bool ModelPen::OffPicture(Point a, Point m, Point b) const {
  const double room = Modulus(b - a) + Modulus(m - a);
  const double left = std::min({a.re, m.re, b.re}) - room;
  const double right = std::max({a.re, m.re, b.re}) + room;
  const double low = std::min({a.im, m.im, b.im}) - room;
  const double high = std::max({a.im, m.im, b.im}) + room;
  return right < clip_.left || left > clip_.right || high < clip_.top || low > clip_.bottom;
}

void ModelPen::Piece(Point p, Point q, double t0, double t1, Point a, Point b, int depth) const {
  const double tm = 0.5 * (t0 + t1);
  Point middle;
  GeodesicPoint(p, q, tm, middle);
  const Point m = Map(middle);
  if (!Finite(m) || !Finite(a) || !Finite(b)) return;
  if (depth >= kMinSampleDepth || Short(a, m, b)) {
    if (OffPicture(a, m, b)) return;
    const Point ab = b - a, am = m - a;
    const double chord = Modulus(ab);
    const double off = chord > 0.0 ? std::fabs(ab.re * am.im - ab.im * am.re) / chord : Modulus(am);
    if (off <= tolerance_ || depth >= kMaxSampleDepth) {
      Line(a, b);
      return;
    }
  }
  Piece(p, q, t0, tm, a, m, depth + 1);
  Piece(p, q, tm, t1, m, b, depth + 1);
}

void ModelPen::Sampled(Point p, Point q) const {
  Piece(p, q, 0.0, 1.0, Map(p), Map(q), 0);
}

// The unbounded rims as lines across the visible rectangle.
void BoundaryLines(const ModelPen& pen, const ModelRegion& region, const WorldBox& box) {
  const double width = box.right - box.left;
  const double left = box.left - width, right = box.right + width;
  switch (region.shape) {
    case RegionShape::kHalfPlane:
      pen.Line({left, region.size}, {right, region.size});
      break;
    case RegionShape::kBand:
      pen.Line({left, region.size}, {right, region.size});
      pen.Line({left, -region.size}, {right, -region.size});
      break;
    case RegionShape::kSlitPlane:
      pen.Ray({region.size, 0.0}, {1.0, 0.0});
      pen.Ray({-region.size, 0.0}, {-1.0, 0.0});
      break;
    case RegionShape::kSquare: {
      const double s = region.size;
      pen.Line({-s, -s}, {s, -s});
      pen.Line({s, -s}, {s, s});
      pen.Line({s, s}, {-s, s});
      pen.Line({-s, s}, {-s, -s});
      break;
    }
    default:
      break;
  }
}

void Circle(DrawTarget& g, double radius) {
  WholeArc circle;
  circle.x1 = circle.x2 = radius;
  circle.straight = false;
  circle.radius = radius;
  circle.fullCircle = true;
  if (g.DrawWholeArc(circle)) return;
  DrawArcPolyline(g, radius, 0.0, 0.0, 1.0 / radius, 0.0, kTwoPi * radius);
}

}  // namespace

void DrawModelGeodesic(const LineTarget& target, int model, bool highQuality, const WorldRect& rect,
                       Point p, Point q) {
  if (model <= kKleinModel || model > kSquareModel) return;
  const ModelPen pen(target, rect, model);
  if (!highQuality) {
    pen.Line(pen.Map(p), pen.Map(q));
    return;
  }
  if (ModelFor(model).geodesics == GeodesicShape::kCircles) {
    Point m;
    GeodesicPoint(p, q, 0.5, m);
    pen.Arc(pen.Map(p), pen.Map(m), pen.Map(q));
    return;
  }
  pen.Sampled(p, q);
}

void DrawModelBoundary(DrawTarget& g, int model) {
  const ModelRegion region = ModelVisibleRegion(model);
  const WorldRect rect = VisibleRect(g);
  const LineTarget target = MakeLineTarget(g);
  const ModelPen pen(target, rect, model);
  switch (region.shape) {
    case RegionShape::kDisk:
    case RegionShape::kOutsideDisk:
      Circle(g, region.size);
      break;
    case RegionShape::kAnnulus:
      Circle(g, region.size);
      Circle(g, region.inner);
      break;
    case RegionShape::kPlane:
      break;
    default:
      BoundaryLines(pen, region, Ordered(rect));
      break;
  }
}

}  // namespace velquora
