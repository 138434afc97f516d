// Isometries: composition against successive application, inverses, powers, identities.
#include "geometry/Isometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <random>
#include <vector>

namespace velquora {
namespace {

// Meant for a single evaluation. Tests that chain several maps allow 1e-10 or 1e-9, since rounding
// errors add up and grow near the circle.
constexpr double kRoundoff = 1e-12;

// Random disk isometries of both orientations, with |b| up to 0.95.
std::vector<Isometry> RandomIsometries(int n, unsigned seed) {
  // A fixed seed gives the same maps on each run, so a failure can be repeated.
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> angle(-std::numbers::pi, std::numbers::pi);
  std::uniform_real_distribution<double> radius(0.0, 0.95);
  std::vector<Isometry> out;
  for (int i = 0; i < n; ++i) {
    // Rotation supplies a coefficient a of modulus 1. Together with |b| < 1 this makes the map
    // carry the unit disk onto itself.
    Isometry m = Rotation(angle(gen));
    const double r = radius(gen), t = angle(gen);
    m.b = {r * std::cos(t), r * std::sin(t)};
    // Orientations alternate, so even a short list holds both kinds: index 0 preserves
    // orientation, index 1 reverses it.
    m.orientation = i % 2 == 0 ? 1 : -1;
    out.push_back(m);
  }
  return out;
}

std::vector<Point> RandomPoints(int n, unsigned seed) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> angle(-std::numbers::pi, std::numbers::pi);
  // The radius stays below 0.9, clear of the circle, where small coordinate errors turn into large
  // hyperbolic ones.
  std::uniform_real_distribution<double> radius(0.0, 0.9);
  std::vector<Point> out;
  for (int i = 0; i < n; ++i) {
    const double r = radius(gen), t = angle(gen);
    out.push_back({r * std::cos(t), r * std::sin(t)});
  }
  return out;
}

void ExpectNear(Point actual, Point expected, double tolerance) {
  EXPECT_NEAR(actual.re, expected.re, tolerance);
  EXPECT_NEAR(actual.im, expected.im, tolerance);
}

// The map as written down independently: w = z or conj(z), then (a w + b) / (conj(b) a w + 1),
// evaluated with std::complex.
Point ReferenceApply(const Isometry& m, Point z) {
  const std::complex<double> a(m.a.re, m.a.im), b(m.b.re, m.b.im);
  std::complex<double> w(z.re, z.im);
  if (m.orientation < 0) w = std::conj(w);
  // With the random maps and points used here, |conj(b) a w| is at most 0.95 * 0.9 = 0.855, so the
  // denominator cannot come near zero.
  const std::complex<double> r = (a * w + b) / (std::conj(b) * a * w + 1.0);
  return {r.real(), r.imag()};
}

TEST(Isometry, ApplyIsTheMoebiusMapOfItsCoefficients) {
  const auto ms = RandomIsometries(20, 1);
  const auto zs = RandomPoints(20, 2);
  for (const Isometry& m : ms) {
    for (Point z : zs) ExpectNear(Apply(m, z), ReferenceApply(m, z), kRoundoff);
  }
}

TEST(Isometry, ComposeAppliesTheRightOperandFirst) {
  const auto ls = RandomIsometries(12, 3);
  const auto rs = RandomIsometries(12, 4);
  const auto zs = RandomPoints(8, 5);
  for (const Isometry& l : ls) {
    for (const Isometry& r : rs) {
      const Isometry lr = Compose(l, r);
      // Orientations multiply: two reversing maps compose to a preserving one, (-1) * (-1) = 1.
      EXPECT_EQ(lr.orientation, l.orientation * r.orientation);
      EXPECT_NEAR(ModulusSquared(lr.a), 1.0, kRoundoff);
      // Swapping the operands would fail here, because these maps do not commute in general.
      for (Point z : zs) ExpectNear(Apply(lr, z), Apply(l, Apply(r, z)), 1e-10);
    }
  }
}

TEST(Isometry, ComposeWithIdentityKeepsBExactly) {
  for (const Isometry& m : RandomIsometries(10, 6)) {
    // The identity is tried on either side, since the two operands enter the composition
    // differently.
    for (const Isometry& c : {Compose(IdentityIsometry, m), Compose(m, IdentityIsometry)}) {
      EXPECT_EQ(c.b, m.b);
      // Compose renormalizes the rotation it returns, so the expected a is m.a after one such
      // step, not m.a itself. Only b has to match exactly.
      const Point once = RenormalizeRotation(m.a);
      EXPECT_NEAR(c.a.re, once.re, 1e-15);
      EXPECT_NEAR(c.a.im, once.im, 1e-15);
      EXPECT_EQ(c.orientation, m.orientation);
    }
  }
}

TEST(Isometry, InverseUndoesOnBothSides) {
  const auto zs = RandomPoints(10, 7);
  for (const Isometry& m : RandomIsometries(16, 8)) {
    const Isometry inv = Inverse(m);
    // Undoing a reversing map takes another reversing map, so the inverse keeps the orientation.
    EXPECT_EQ(inv.orientation, m.orientation);
    for (Point z : zs) {
      ExpectNear(Apply(m, Apply(inv, z)), z, 1e-10);
      ExpectNear(Apply(inv, Apply(m, z)), z, 1e-10);
    }
  }
}

TEST(Isometry, InverseHasTheClosedForms) {
  const Isometry keep{{0.6, 0.8}, {0.2, -0.3}, 1};
  const Isometry inv = Inverse(keep);
  ExpectNear(inv.a, Conj(keep.a), kRoundoff);
  // Solving w = (a z + b) / (conj(b) a z + 1) for z gives the coefficients conj(a) and -conj(a) b.
  // Here b becomes 0.12 + 0.34i.
  ExpectNear(inv.b, -(Conj(keep.a) * keep.b), kRoundoff);
  Isometry flip = keep;
  flip.orientation = -1;
  const Isometry finv = Inverse(flip);
  ExpectNear(finv.a, flip.a, kRoundoff);
  // The reversing map yields conj(z) when solved, and conjugating once more turns conj(a) back
  // into a and b into -a conj(b), here 0.12 - 0.34i.
  ExpectNear(finv.b, -(flip.a * Conj(flip.b)), kRoundoff);
  EXPECT_EQ(finv.orientation, -1);
}

TEST(Isometry, PowerMatchesRepeatedComposition) {
  const auto zs = RandomPoints(5, 9);
  for (const Isometry& m : RandomIsometries(6, 10)) {
    Isometry repeated = IdentityIsometry;
    for (int n = 1; n <= 9; ++n) {
      // The product must start from the identity, as a default Isometry is the zero map. The side
      // m is multiplied on does not matter, since powers of one map commute.
      repeated = Compose(m, repeated);
      const Isometry powered = Power(m, n);
      // The condition groups as (n even or m preserving) ? 1 : -1, so only odd powers of a
      // reversing map reverse.
      EXPECT_EQ(powered.orientation, n % 2 == 0 || m.orientation > 0 ? 1 : -1);
      for (Point z : zs) ExpectNear(Apply(powered, z), Apply(repeated, z), 1e-9);
    }
    // A negative exponent goes through the inverse: exponent -1 has to undo m.
    for (Point z : zs) ExpectNear(Apply(m, Apply(Power(m, -1), z)), z, 1e-10);
  }
}

TEST(Isometry, PowerZeroIsTheIdentityWhateverTheOrientation) {
  const Isometry flip{{0.0, 1.0}, {0.4, 0.1}, -1};
  // No factor of the flip is left in a zeroth power, so the orientation must be 1 and not the
  // map's own -1.
  const Isometry id = Power(flip, 0);
  EXPECT_EQ(id.a, IdentityIsometry.a);
  EXPECT_EQ(id.b, IdentityIsometry.b);
  EXPECT_EQ(id.orientation, 1);
}

TEST(Isometry, RotationByAFullTurnInStepsReturnsToTheIdentity) {
  for (int q : {3, 4, 7, 100}) {
    // For q = 4 this is four quarter turns. Rounding may leave a slightly off 1, but b has to stay
    // exactly zero, because a rotation about the centre never moves it.
    const Isometry turn = Power(Rotation(2.0 * std::numbers::pi / q), q);
    EXPECT_NEAR(turn.a.re, 1.0, 1e-12) << q;
    EXPECT_NEAR(turn.a.im, 0.0, 1e-12) << q;
    EXPECT_EQ(turn.b, (Point{0.0, 0.0})) << q;
  }
}

TEST(Isometry, ReversingMapAgreesOnRealPoints) {
  Isometry m{{0.6, -0.8}, {0.1, 0.5}, 1};
  Isometry flip = m;
  flip.orientation = -1;
  // Conjugation leaves x + 0i equal to itself, so both maps see the same number and the results
  // can be compared exactly.
  for (double x : {-0.7, 0.0, 0.3}) EXPECT_EQ(Apply(m, {x, 0.0}), Apply(flip, {x, 0.0}));
}

TEST(Isometry, RenormalizeRotationPullsTowardTheUnitCircle) {
  const Point exact{0.6, 0.8};
  ExpectNear(RenormalizeRotation(exact), exact, 1e-16);
  // The modulus is now 1.001, an error of 1e-3. One step need not reach the circle, but must bring
  // the error below about 1e-5.
  const Point drifted = exact * 1.001;
  const double before = std::abs(std::sqrt(ModulusSquared(drifted)) - 1.0);
  const double after = std::abs(std::sqrt(ModulusSquared(RenormalizeRotation(drifted))) - 1.0);
  EXPECT_LT(after, before * 1e-2);
}

TEST(Isometry, DefaultIsTheZeroMapNotTheIdentity) {
  // With a = b = 0 the map sends each point to 0 / 1 = 0. Code that needs a neutral start has to
  // use IdentityIsometry.
  const Isometry d;
  EXPECT_EQ(d.a, (Point{0.0, 0.0}));
  EXPECT_EQ(d.b, (Point{0.0, 0.0}));
  EXPECT_EQ(d.orientation, 1);
}

}  // namespace
}  // namespace velquora
