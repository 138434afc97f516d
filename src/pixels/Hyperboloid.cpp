// Hyperboloid lifts, normals and point-to-segment distances.
#include "pixels/Hyperboloid.h"

#include <cmath>

#include "geometry/Numeric.h"

namespace velquora {

namespace {

// cosh(length) - 1 below which a segment is taken for a point: its normal would be
// rounding alone (lengths under about 1e-7).
constexpr double kPointSegment = 1e-14;

}  // namespace

Minkowski Lift(Point z) {
  const double s = z.re * z.re + z.im * z.im;
  const double f = 1.0 / (1.0 - s);
  return {(1.0 + s) * f, 2.0 * z.re * f, 2.0 * z.im * f};
}

Point DiskStep(const Minkowski& lifted, const Minkowski& v) {
  const double d = 1.0 + lifted.t;
  return {v.x / d - lifted.x * v.t / (d * d), v.y / d - lifted.y * v.t / (d * d)};
}

Minkowski LineNormal(const Minkowski& a, const Minkowski& b) {
  const Minkowski n = Cross(a, b);
  const double length = std::sqrt(Dot(n, n));
  return {n.t / length, n.x / length, n.y / length};
}

GeodesicSegment::GeodesicSegment(Point a, Point b) : start(a), end(b), a_(Lift(a)), b_(Lift(b)) {
  // B = cosh(l) A + sinh(l) t_A with t_A the unit tangent at A toward B; the plane
  // through A orthogonal to the segment has normal t_A, and the side away from B is
  // where <X, t_A> < 0. Only signs are read, so the tangents stay unnormalised.
  const double coshLength = -Dot(a_, b_);
  point_ = !(coshLength > 1.0 + kPointSegment);
  if (!point_) normal_ = LineNormal(a_, b_);
  pastA_ = {b_.t - coshLength * a_.t, b_.x - coshLength * a_.x, b_.y - coshLength * a_.y};
  pastB_ = {a_.t - coshLength * b_.t, a_.x - coshLength * b_.x, a_.y - coshLength * b_.y};
}

SegmentReach GeodesicSegment::Reach(const Minkowski& point) const {
  if (point_) return {Acosh(std::fmax(1.0, -Dot(point, a_))), a_};
  if (Dot(point, pastA_) < 0.0) return {Acosh(std::fmax(1.0, -Dot(point, a_))), a_};
  if (Dot(point, pastB_) < 0.0) return {Acosh(std::fmax(1.0, -Dot(point, b_))), b_};
  return {Asinh(std::fabs(Dot(point, normal_))), normal_};
}

double GeodesicSegment::Length() const {
  return Acosh(std::fmax(1.0, -Dot(a_, b_)));
}

Point ReachDirection(const Minkowski& lifted, const SegmentReach& reach) {
  // The tangent part of `toward` at the point: toward + <X, toward> X.
  const double k = Dot(lifted, reach.toward);
  const Minkowski v{reach.toward.t + k * lifted.t, reach.toward.x + k * lifted.x,
                    reach.toward.y + k * lifted.y};
  return DiskStep(lifted, v);
}

}  // namespace velquora
