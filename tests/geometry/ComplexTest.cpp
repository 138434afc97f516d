// Complex arithmetic against the textbook formulas and std::complex.
#include "geometry/Complex.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>

namespace velquora {
namespace {

// No sample is zero, and the smallest modulus is about 0.76, so each of the 25 quotients is
// finite.
TEST(Complex, ArithmeticAgreesWithStdComplex) {
  const Point samples[] = {{0.3, -0.7}, {-2.5, 0.25}, {1e-8, 3.0}, {0.0, 1.0}, {-1.0, -1.0}};
  for (Point l : samples) {
    for (Point r : samples) {
      const std::complex<double> cl(l.re, l.im), cr(r.re, r.im);
      const std::complex<double> sum = cl + cr, diff = cl - cr, prod = cl * cr, quot = cl / cr;
      EXPECT_DOUBLE_EQ((l + r).re, sum.real());
      EXPECT_DOUBLE_EQ((l - r).im, diff.imag());
      EXPECT_NEAR((l * r).re, prod.real(), 1e-12);
      EXPECT_NEAR((l * r).im, prod.imag(), 1e-12);
      // The tolerance scales with the modulus of the whole quotient, not with the part, because a
      // part can cancel to zero, as the imaginary part of i / i does.
      EXPECT_NEAR((l / r).re, quot.real(), 1e-12 * std::abs(quot));
      EXPECT_NEAR((l / r).im, quot.imag(), 1e-12 * std::abs(quot));
    }
  }
}

TEST(Complex, QuotientFormsItsDenominatorOnce) {
  // (x + iy)/(u + iv) = ((xu + yv) + i(yu - xv)) / (u^2 + v^2), each part divided once.
  const Point l{0.1, 0.7}, r{0.3, -0.9};
  const double d = 0.3 * 0.3 + (-0.9) * (-0.9);
  const Point q = l / r;
  // Equality is exact, so the order of operations matters: multiplying by 1 / d could round
  // differently. Here -0.6 / 0.9 gives about -0.6667, and below 0.3 / 0.9 gives about 0.3333.
  EXPECT_EQ(q.re, (0.1 * 0.3 + 0.7 * -0.9) / d);
  EXPECT_EQ(q.im, (0.7 * 0.3 - 0.1 * -0.9) / d);
}

TEST(Complex, ZeroDivisorGivesNonFiniteParts) {
  // Both numerators are zero too, so each part is 0 / 0.
  const Point q = Point{1.0, 0.0} / Point{0.0, 0.0};
  EXPECT_FALSE(std::isfinite(q.re));
  EXPECT_TRUE(std::isnan(q.im));
}

}  // namespace
}  // namespace velquora
