// The square model's Schwarz–Christoffel map, from Boost.Math's real elliptic functions.
#include "models/ConformalSquare.h"

#include <boost/math/special_functions/ellint_1.hpp>
#include <boost/math/special_functions/jacobi_elliptic.hpp>
#include <cmath>
#include <numbers>

namespace velquora {

namespace {

// Boost.Math's functions report a bad argument (a point on the rim, where the map has no
// finite value) by a quiet NaN here rather than by an exception in the middle of a picture.
using Quiet = boost::math::policies::policy<
    boost::math::policies::domain_error<boost::math::policies::ignore_error>,
    boost::math::policies::overflow_error<boost::math::policies::ignore_error>,
    boost::math::policies::evaluation_error<boost::math::policies::ignore_error>,
    boost::math::policies::rounding_error<boost::math::policies::ignore_error>>;

// The modulus, which is its own complement: K = K'.
const double kModulus = 1.0 / std::numbers::sqrt2;
constexpr double kParameter = 0.5;  // the modulus squared, and the complement's
const double kQuarterPeriod = boost::math::ellint_1(kModulus, Quiet());

// F(a + ib | 1/2) for 0 <= a < pi / 2 and b >= 0, as F(lambda) + i F(mu) of real angles
// (Abramowitz and Stegun 17.4.11): cot^2 lambda is the positive root of
// x^2 - (cot^2 a + m sinh^2 b / sin^2 a - m1) x - m1 cot^2 a = 0, and
// m tan^2 mu = tan^2 a cot^2 lambda - 1. Written here multiplied through by sin^2 a, and
// each quotient in the form without cancellation for the sign of B.
Cplx FirstKindInQuadrant(double a, double b) {
  const double sin2 = std::sin(a) * std::sin(a), cos2 = std::cos(a) * std::cos(a);
  const double sinh2 = std::sinh(b) * std::sinh(b);
  const double big = cos2 + kParameter * sinh2 - kParameter * sin2;
  const double root = std::sqrt(big * big + 4.0 * kParameter * cos2 * sin2);
  double tanLambda2 = 0.0, ratio = 0.0;  // tan^2 lambda, and tan^2 a / tan^2 lambda
  if (big >= 0.0) {
    tanLambda2 = 2.0 * sin2 / (big + root);
    ratio = (big + root) / (2.0 * cos2);
  } else {
    tanLambda2 = (root - big) / (2.0 * kParameter * cos2);
    ratio = 2.0 * kParameter * sin2 / (root - big);
  }
  const double lambda = std::atan(std::sqrt(tanLambda2));
  const double mu = std::atan(std::sqrt(std::fmax(0.0, (ratio - 1.0) / kParameter)));
  return {boost::math::ellint_1(kModulus, lambda, Quiet()),
          boost::math::ellint_1(kModulus, mu, Quiet())};
}

// sn and cn of x + iy from the real functions of x and of y (with the complementary
// modulus, here the same).
struct SnCn {
  Cplx sn;
  Cplx cn;
};

SnCn JacobiOfComplex(Cplx v) {
  double c = 0.0, d = 0.0, c1 = 0.0, d1 = 0.0;
  const double s = boost::math::jacobi_elliptic(kModulus, v.real(), &c, &d, Quiet());
  const double s1 = boost::math::jacobi_elliptic(kModulus, v.imag(), &c1, &d1, Quiet());
  const double delta = c1 * c1 + kParameter * s * s * s1 * s1;
  return {Cplx{s * d1, c * d * s1 * c1} / delta, Cplx{c * c1, -s * d * s1 * d1} / delta};
}

}  // namespace

// 2 f(z) = F(phi) with phi = 2 atan z, whose real part lies in (-pi/2, pi/2) for |z| < 1;
// F is odd and real on the real axis, so the quadrant's value gives the others by signs.
Point ConformalSquare::Forward(Point z) {
  if (!std::isfinite(z.re) || !std::isfinite(z.im)) return {std::nan(""), std::nan("")};
  const Cplx phi = 2.0 * std::atan(ToCplx(z));
  const Cplx f = FirstKindInQuadrant(std::fabs(phi.real()), std::fabs(phi.imag()));
  return {std::copysign(f.real(), phi.real()) / kQuarterPeriod,
          std::copysign(f.imag(), phi.imag()) / kQuarterPeriod};
}

// sn(v) = sin phi and cn(v) = cos phi at v = 2 f(z), so z = tan(phi / 2) = sn / (1 + cn).
std::optional<Point> ConformalSquare::Inverse(Point w) {
  if (!(std::fabs(w.re) < 1.0 && std::fabs(w.im) < 1.0)) return std::nullopt;
  const SnCn j = JacobiOfComplex(kQuarterPeriod * ToCplx(w));
  return InsideDisk(j.sn / (1.0 + j.cn));
}

Jacobian ConformalSquare::JacobianAt(Point z) {
  const Cplx c = ToCplx(z);
  const Cplx c2 = c * c;
  return HolomorphicJacobian(2.0 / (kQuarterPeriod * std::sqrt(1.0 + c2 * c2)));
}

ModelRegion ConformalSquare::Region() {
  return {RegionShape::kSquare, 1.0, 0.0};
}

}  // namespace velquora
