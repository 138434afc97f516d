// The three drawing methods of a geodesic segment, the exact arc's shortcuts, and one segment.
#include "tiling/SegmentPainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "geometry/Geodesic.h"
#include "tiling/GeodesicArc.h"

namespace velquora {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kShortSegment = 1e-9;
constexpr int kDotCount = 11;
constexpr int kEndDotSize = 3;
constexpr int kInnerDotSize = 1;
constexpr double kTwoPi = 2.0 * kPi;
// Beyond this squared radius a geodesic's circle passes within about 1e-3 of the
// centre; such segments are drawn the long way (see DrawExactArc).
constexpr double kNearlyStraight = 1e6;

}  // namespace

SegmentPainter::SegmentPainter(const LineTarget& target, const DrawSettings& settings)
    : g_(target.g),
      target_(target),
      settings_(settings),
      rect_(VisibleRect(g_)),
      bounds_(Ordered(rect_)) {
  // About two pixels in world units.
  const double n = std::fabs(std::trunc(g_.scaleX)) + std::fabs(std::trunc(g_.scaleY));
  step_ = 2.0 / (n * 0.5);
}

void SegmentPainter::RememberPixels(PixelMemo& memo, bool labels) {
  if (target_.pixelExact && !settings_.fadeOutColors && g_.width > 0 && g_.height > 0) {
    if (!memo.Active() || labels) memo.Start(g_.width, g_.height);
    memo_ = &memo;
  }
}

void SegmentPainter::DrawDots(Point p, Point q) {
  for (int i = 0; i < kDotCount; ++i) {
    Point dot = p;
    if (i == kDotCount - 1) {
      dot = q;
    } else if (i > 0) {
      // The fractions of GeodesicPoints(P, Q, tolerance, 9, 1): i / 10 as integers.
      GeodesicPoint(p, q, static_cast<double>(i) / static_cast<double>(kDotCount - 1), dot);
    }
    g_.DrawPoint(dot.re, dot.im, i == 0 || i == kDotCount - 1 ? kEndDotSize : kInnerDotSize);
  }
}

bool SegmentPainter::DrawnWhole(Point p, Point q) {
  const Point pq = q - p;
  return NormSquared(pq.re, pq.im) > kShortSegment && g_.DrawWholeArc(GeodesicArc(p, q));
}

void SegmentPainter::DrawExactArc(Point p, Point q) {
  const Point pq = q - p;
  if (!(NormSquared(pq.re, pq.im) > kShortSegment)) return;
  if (target_.wholeArcs && g_.DrawWholeArc(GeodesicArc(p, q))) return;
  bool inside = false;
  bool onAxis = false;
  const double chord = Modulus(pq);
  if (DrawnAsPixel(p, q, chord, inside, onAxis)) return;
  if (inside && !onAxis && DrawnInside(p, q, chord)) return;
  // The arc as it is defined, from the hyperbolic midpoint M, with the points of the
  // polyline from fresh sines: clipped arcs, lines through (or next to) the centre,
  // and arcs that meet the axes. Tilings are symmetric about the real axis (and a
  // square picture's axes are edges between pixel rows and columns), so points of
  // these lie on pixel edges, where any other rounding would move them by a pixel.
  LineTarget exact = target_;
  exact.rotatedPoints = false;
  Point m;
  GeodesicPoint(p, q, 0.5, m);
  const Point pm = m - p;
  const Point mq = q - m;
  const double side = pm.re * mq.im - pm.im * mq.re >= 0.0 ? 1.0 : -1.0;
  // The circle through P, M and Q: Heron's product gives its curvature (0 when the
  // three are collinear, as for geodesics through the centre).
  const double a = Modulus(pm);
  const double b = Modulus(mq);
  const double c = Modulus(pq);
  const double sp = ((a + b) + c) * 0.5;
  double area = sp * ((a + b) - sp) * ((a + c) - sp) * ((b + c) - sp);
  if (area < 0.0) area = 0.0;
  const double k = 4.0 * std::sqrt(area) / (a * b * c);
  // Signed arc lengths from M back to P and on to Q.
  const double t = a * 0.5 * k;  // the sine of half the turn from P to M
  const double s0 = AsinOverX(t) * (side * (-a));
  const double s1 = AsinOverX(b * 0.5 * k) * (side * b);
  if (inside && !(std::fabs(std::trunc(s1 - s0)) * k > kTwoPi)) {
    // Inside the rectangle both ends and the middle are within step: DrawArc would
    // trim nothing and split nothing (its full-turn rule aside, checked here).
    const double theta = std::atan2(m.im - p.im, m.re - p.re);
    const double theta0 = std::asin(t) * side + theta - side * kPi / 2.0;
    DrawArcPolyline(exact, MakeArc(m.re, m.im, theta0, k), s0, s1);
    return;
  }
  const double theta = std::atan2(m.im - p.im, m.re - p.re);
  const double w = std::asin(t);
  const double theta0 = w * side + theta - side * kPi / 2.0;
  DrawArc(exact, MakeArc(m.re, m.im, theta0, k), s0, s1, rect_, step_);
}

// The arc of an unclipped segment (its box inside the rectangle, both ends inside the
// disk), taken from P rather than M: the circle through P, M and Q is the geodesic's,
// the circle through P and Q orthogonal to the unit circle, whose centre O solves
// 2 Re(z conj(O)) = |z|^2 + 1 for z = P and Q. Drawn from P along the circle by the
// arc length of the chord, turning left when O lies left of P -> Q (as the sign of the
// turn at M says), with the polyline's points spaced as from M. False, and nothing
// drawn, for a nearly straight geodesic and where DrawArc's full-turn rule would apply.
bool SegmentPainter::DrawnInside(Point p, Point q, double chord) {
  const std::optional<OrthogonalCircle> circle = GeodesicCircleThrough(p, q);
  if (!circle) return false;
  const Point o = circle->centre;
  const double radiusSquared = circle->radiusSquared;
  if (!(radiusSquared > 0.0 && radiusSquared < kNearlyStraight)) return false;
  const double k = 1.0 / std::sqrt(radiusSquared);
  const double side = CentreOnTheLeft(p, q, o) >= 0.0 ? 1.0 : -1.0;
  const double s1 = side * chord * AsinOverX(chord * 0.5 * k);
  if (std::fabs(std::trunc(s1)) * k > kTwoPi) return false;
  const Point u = (p - o) * k;  // from the centre out to P
  DrawArcPolyline(target_, MakeArcFromDirection(p.re, p.im, u.re, u.im, k), 0.0, s1, {1.0, 0.0});
  return true;
}

// The box around P and Q that holds the arc between them: an arc of a circle turning
// by less than half a turn lies within the circle on PQ as diameter, and geodesic
// arcs between points of the disk turn by less than that. One chord length of margin
// (twice what is needed) and an absolute one cover rounding.
WorldBox SegmentPainter::ArcBox(Point p, Point q, double chord) {
  const double margin = chord + kBoxMargin;
  return {std::min(p.re, q.re) - margin, std::min(p.im, q.im) - margin,
          std::max(p.re, q.re) + margin, std::max(p.im, q.im) + margin};
}

// Shortcuts for the arc through P and Q, both inside the disk. On a pixel-exact target
// an arc whose box lies in one pixel inside the picture paints that pixel, whatever
// the arc; true when it has been drawn so. `inside` tells whether the box lies within
// the visible rectangle (with step > 0, so DrawArc would not clip), `onAxis` whether
// it meets one of the axes.
bool SegmentPainter::DrawnAsPixel(Point p, Point q, double chord, bool& inside, bool& onAxis) {
  inside = false;
  if (!target_.shortcuts || !(step_ > 0.0)) return false;
  if (!(NormSquared(p.re, p.im) < 1.0 && NormSquared(q.re, q.im) < 1.0)) return false;
  const WorldBox box = ArcBox(p, q, chord);
  inside = box.left > bounds_.left && box.right < bounds_.right && box.top > bounds_.top &&
           box.bottom < bounds_.bottom;
  onAxis = (box.left <= 0.0 && box.right >= 0.0) || (box.top <= 0.0 && box.bottom >= 0.0);
  if (!inside || !target_.pixelExact) return false;
  if (!BoxInOnePixel(g_, box.left, box.right, box.top, box.bottom)) return false;
  if (!AlreadyPainted(p, p)) g_.DrawLine(p.re, p.im, p.re, p.im);
  return true;
}

void DrawGeodesicSegment(DrawTarget& g, Point& p, Point& q, double /*tolerance*/,
                         const DrawSettings& settings) {
  SegmentPainter(MakeLineTarget(g), settings).Draw(p, q);
}

}  // namespace velquora
