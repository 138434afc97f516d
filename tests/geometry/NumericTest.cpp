// The numeric functions: small-argument guards, clamps and model conversions.
#include "geometry/Numeric.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace velquora {
namespace {

TEST(Numeric, ElementaryChoices) {
  // The largest value stands last, first, second and third in turn, so each argument wins once.
  EXPECT_EQ(Max4(1, 2, 3, 4), 4);
  EXPECT_EQ(Max4(4, 3, 2, 1), 4);
  EXPECT_EQ(Max4(1, 5, 3, 2), 5);
  EXPECT_EQ(Max4(1, 0, 6, 2), 6);
  EXPECT_EQ(std::max(3, 9), 9);
  // Equal values: std::min and std::max return the first, which shows for signed zeros (the
  // boxes of the segment drawing rely on it).
  EXPECT_TRUE(std::signbit(std::min(-0.0, 0.0)));
  EXPECT_FALSE(std::signbit(std::max(0.0, -0.0)));
  // Lerp extrapolates past its end: 2 + 1.5 * (4 - 2) = 5.
  EXPECT_EQ(Lerp(2.0, 4.0, 1.5), 5.0);
}

TEST(Numeric, ExponentialsStayAccurateNearZero) {
  // Plain exp(x) - 1 would give 0 here, since 1 + 1e-20 rounds to 1 in a double.
  EXPECT_EQ(ExpM1(1e-20), 1e-20);
  EXPECT_EQ(ExpM1(-800.0), -1.0);
  EXPECT_NEAR(Log1P(1e-20), 1e-20, 1e-35);
  for (double x : {-3.0, -1e-5, 1e-7, 0.3, 2.0, 10.0}) {
    // The factor max(1, |value|) makes the tolerance absolute for small results and relative for
    // large ones: at x = 10 it is about 2.2e-11.
    EXPECT_NEAR(ExpM1(x), std::expm1(x), 1e-15 * std::max(1.0, std::abs(std::expm1(x)))) << x;
    EXPECT_NEAR(Sinh(x), std::sinh(x), 1e-14 * std::max(1.0, std::abs(std::sinh(x)))) << x;
    EXPECT_NEAR(Cosh(x), std::cosh(x), 1e-14 * std::cosh(x)) << x;
    EXPECT_NEAR(Tanh(x), std::tanh(x), 1e-15) << x;
    EXPECT_NEAR(Asinh(x), std::asinh(x), 1e-14) << x;
  }
  EXPECT_EQ(Tanh(0.0), 0.0);
  EXPECT_NEAR(Acosh(1.5), std::acosh(1.5), 1e-15);
  // No real number has a hyperbolic cosine below 1, so the result is NaN and not a clamped value.
  EXPECT_TRUE(std::isnan(Acosh(0.5)));
}

TEST(Numeric, AtanhIsClampedBelowOne) {
  // This is atanh(x) = log1p(2x / (1 - x)) / 2 at the clamp 0.9999999. The quotient is about 2e7,
  // and half its logarithm is 8.4056. Arguments of 1 and above give the same finite value.
  const double clamped = 0.5 * Log1P(2.0 * 0.9999999 / (1.0 - 0.9999999));
  EXPECT_EQ(Atanh(1.0), clamped);
  EXPECT_EQ(Atanh(5.0), clamped);
  EXPECT_NEAR(clamped, 8.405621, 1e-6);
  EXPECT_NEAR(TwiceAtanh(1.0), 16.811243, 1e-6);
  // TanhHalf halves its argument first, so it undoes a doubled Atanh.
  EXPECT_NEAR(TanhHalf(2.0 * Atanh(0.5)), 0.5, 1e-15);
}

TEST(Numeric, QuotientsAreSafeAtZero) {
  // The plain quotients would be 0 / 0 at zero; the functions return the limits 1, 1 and 0
  // instead.
  EXPECT_EQ(Sinc(0.0), 1.0);
  EXPECT_EQ(Sinc(1e-9), 1.0);
  EXPECT_EQ(AsinOverX(0.0), 1.0);
  EXPECT_EQ(OneMinusCosOverX(0.0), 0.0);
  for (double x : {1e-3, 0.5, 2.0}) {
    EXPECT_NEAR(Sinc(x), std::sin(x) / x, 1e-15) << x;
    // Dividing by 3 keeps the argument within the domain of asin: 2.0 becomes 0.667.
    EXPECT_NEAR(AsinOverX(x / 3), std::asin(x / 3) / (x / 3), 1e-15) << x;
    // The tolerance is looser because the reference itself loses digits: at 1e-3, 1 - cos(x) is
    // only about 5e-7.
    EXPECT_NEAR(OneMinusCosOverX(x), (1 - std::cos(x)) / x, 1e-12) << x;
  }
}

TEST(Numeric, LinearMapUsesColumns) {
  Vector<Point> columns(2);
  columns.data[0] = {0.0, 1.0};
  columns.data[1] = {-1.0, 0.0};
  Point out;
  // The result is 2 * (0, 1) + 3 * (-1, 0) = (-3, 2). Reading the two points as rows would give
  // (3, -2).
  LinearMap2(out, {2.0, 3.0}, columns);
  EXPECT_EQ(out, (Point{-3.0, 2.0}));
}

TEST(Numeric, ModelConversions) {
  // The Klein radius is 2 * 0.5 / (1 + 0.25) = 0.8.
  const Point k = PoincareToKlein({0.5, 0.0});
  EXPECT_NEAR(k.re, 0.8, 1e-15);
  EXPECT_EQ(k.im, 0.0);
  Point p{0.8, 0.0};
  // The conversion works in place: 0.8 / (1 + sqrt(1 - 0.64)) = 0.5.
  KleinToPoincare(p);
  EXPECT_NEAR(p.re, 0.5, 1e-15);
  // Here |z|^2 = 1.53, so 1 - |z|^2 has no real root, and the point must come back unchanged.
  Point outside{1.2, 0.3};
  KleinToPoincare(outside);
  EXPECT_EQ(outside, (Point{1.2, 0.3}));
  // Round trip through an arbitrary point, and the radius law 2r / (1 + r^2).
  Point z{0.3, -0.6};
  Point back = PoincareToKlein(z);
  const double r = std::sqrt(ModulusSquared(z));
  EXPECT_NEAR(std::sqrt(ModulusSquared(back)), 2 * r / (1 + r * r), 1e-15);
  KleinToPoincare(back);
  EXPECT_NEAR(back.re, z.re, 1e-15);
  EXPECT_NEAR(back.im, z.im, 1e-15);
}

}  // namespace
}  // namespace velquora
