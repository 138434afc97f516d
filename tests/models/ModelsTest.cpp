// The models' maps: round trips, geodesics that are circles, Jacobians, the square by quadrature.
#include "models/Models.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <random>
#include <string>

#include "geometry/Geodesic.h"
#include "geometry/Numeric.h"
#include "models/Band.h"
#include "models/InvertedPoincare.h"
#include "models/Ring.h"
#include "scene/DrawSettings.h"

namespace velquora {
namespace {

constexpr int kModelCount = kSquareModel + 1;
constexpr int kSamples = 400;
// Points are drawn out to this hyperbolic distance from the centre (1 - |z| about 5e-3).
constexpr double kSampleReach = 6.0;

std::string NameOf(int model) {
  return kModelNames[model];
}

// Random disk points, spread evenly in hyperbolic distance up to kSampleReach.
std::vector<Point> SamplePoints(unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> distance(0.0, kSampleReach);
  std::uniform_real_distribution<double> angle(-std::numbers::pi, std::numbers::pi);
  std::vector<Point> points;
  for (int i = 0; i < kSamples; ++i) {
    const double r = std::tanh(0.5 * distance(random));
    const double a = angle(random);
    points.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return points;
}

// The ring meets itself: only the turn its inverse gives back is checked. The inverted
// model sends the centre itself to infinity.
bool InverseGivesBack(int model, Point z) {
  if (model == kRingModel) return std::fabs(Band::Forward(z).re) < kRingTurn;
  if (model == kInvertedPoincareModel) return !(z.re == 0.0 && z.im == 0.0);
  return true;
}

TEST(ModelsTest, ForwardAndInverseRoundTrip) {
  for (int model = 0; model < kModelCount; ++model) {
    SCOPED_TRACE(NameOf(model));
    for (const Point z : SamplePoints(17 + static_cast<unsigned>(model))) {
      if (!InverseGivesBack(model, z)) continue;
      const Point w = ModelForward(model, z);
      const std::optional<Point> back = ModelInverse(model, w);
      ASSERT_TRUE(back.has_value()) << z.re << " " << z.im;
      // The Klein disk squeezes the rim quadratically (1 - |w| is about (1 - |z|)^2 / 2):
      // the rounding of its world point alone moves the disk point by about 1e-16 / (1 - |z|).
      const double rim = 1.0 - std::hypot(z.re, z.im);
      const double tolerance = model == kKleinModel ? 1e-12 : 1e-12 * rim;
      EXPECT_LE(std::hypot(back->re - z.re, back->im - z.im), tolerance) << z.re << " " << z.im;
    }
  }
}

// Points of the world that hold no point of the model.
TEST(ModelsTest, InverseIsEmptyOutsideTheModel) {
  const struct {
    int model;
    Point w;
  } cases[] = {
      {kPoincareModel, {0.8, 0.7}},
      {kKleinModel, {1.0, 0.0}},
      {kUpperHalfPlaneModel, {0.3, -1.2}},
      {kBandModel, {0.0, 1.5}},
      {kBandModel, {0.0, 4.5}},
      {kInvertedPoincareModel, {0.2, 0.3}},
      {kJoukowskyModel, {0.75, 0.0}},
      {kRingModel, {0.1, 0.1}},
      {kRingModel, {1.2, 0.0}},
      {kSquareModel, {1.1, 0.0}},
      {kSquareModel, {0.5, -1.0}},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(ModelInverse(c.model, c.w).has_value()) << NameOf(c.model) << " " << c.w.re;
  }
}

// The unbounded models reach every world point, and the centre lies at the origin in all
// but the inverted model and the ring.
TEST(ModelsTest, TheCentreIsAtTheOriginAndTheUnboundedModelsFillThePlane) {
  for (int model = 0; model < kModelCount; ++model) {
    if (model == kInvertedPoincareModel || model == kRingModel) continue;
    const Point o = ModelForward(model, {0.0, 0.0});
    EXPECT_NEAR(std::hypot(o.re, o.im), 0.0, 1e-15) << NameOf(model);
  }
  for (const int model : {kOrthographicHemisphereModel, kAzimuthalEquidistantModel,
                          kAzimuthalEqualAreaModel, kHyperboloidModel}) {
    for (const Point w : {Point{8.0, -5.0}, Point{-3.0, 7.0}, Point{0.0, -9.0}}) {
      EXPECT_TRUE(ModelInverse(model, w).has_value()) << NameOf(model) << " " << w.re;
    }
  }
}

// The circle through three points: its centre and radius.
struct Circle {
  Point centre;
  double radius;
};

Circle CircleThrough(Point a, Point b, Point c) {
  const double d = 2.0 * (a.re * (b.im - c.im) + b.re * (c.im - a.im) + c.re * (a.im - b.im));
  const double sa = NormSquared(a.re, a.im), sb = NormSquared(b.re, b.im);
  const double sc = NormSquared(c.re, c.im);
  const Point o{(sa * (b.im - c.im) + sb * (c.im - a.im) + sc * (a.im - b.im)) / d,
                (sa * (c.re - b.re) + sb * (a.re - c.re) + sc * (b.re - a.re)) / d};
  return {o, std::hypot(a.re - o.re, a.im - o.im)};
}

// Geodesics of the disk, sampled by GeodesicPoint, go to circles: in the half-plane
// centred on the boundary line y = -1, in the inverted model orthogonal to the rim circle.
TEST(ModelsTest, HalfPlaneAndInvertedGeodesicsAreCirclesOrthogonalToTheBoundary) {
  const std::vector<Point> ends = SamplePoints(5);
  for (const int model : {kUpperHalfPlaneModel, kInvertedPoincareModel}) {
    SCOPED_TRACE(NameOf(model));
    for (std::size_t i = 0; i + 1 < 100; i += 2) {
      Point p = ends[i], q = ends[i + 1], m;
      GeodesicPoint(p, q, 0.5, m);
      const Circle circle =
          CircleThrough(ModelForward(model, p), ModelForward(model, m), ModelForward(model, q));
      const double scale = circle.radius + std::hypot(circle.centre.re, circle.centre.im);
      for (const double t : {0.1, 0.3, 0.7, 0.9}) {
        Point on;
        GeodesicPoint(p, q, t, on);
        const Point w = ModelForward(model, on);
        EXPECT_NEAR(std::hypot(w.re - circle.centre.re, w.im - circle.centre.im), circle.radius,
                    1e-9 * scale);
      }
      if (model == kUpperHalfPlaneModel) {
        EXPECT_NEAR(circle.centre.im, -1.0, 1e-9 * scale);
      } else {
        const double o2 = NormSquared(circle.centre.re, circle.centre.im);
        EXPECT_NEAR(o2, circle.radius * circle.radius + kInvertedRim * kInvertedRim,
                    1e-9 * scale * scale);
      }
    }
  }
}

TEST(ModelsTest, JacobianAgreesWithFiniteDifferences) {
  for (int model = 0; model < kModelCount; ++model) {
    SCOPED_TRACE(NameOf(model));
    const std::vector<Point> points = SamplePoints(31);
    for (std::size_t i = 0; i < 100; ++i) {
      const Point z = points[i] * 0.999;
      if (model == kInvertedPoincareModel && std::hypot(z.re, z.im) < 1e-3) continue;
      const double h = 1e-5 * (1.0 - std::hypot(z.re, z.im));
      const Point dx =
          (ModelForward(model, z + Point{h, 0.0}) - ModelForward(model, z - Point{h, 0.0})) *
          (0.5 / h);
      const Point dy =
          (ModelForward(model, z + Point{0.0, h}) - ModelForward(model, z - Point{0.0, h})) *
          (0.5 / h);
      const Jacobian j = ModelJacobian(model, z);
      const double size = std::hypot(std::hypot(j.xx, j.xy), std::hypot(j.yx, j.yy));
      EXPECT_NEAR(j.xx, dx.re, 1e-6 * size) << z.re << " " << z.im;
      EXPECT_NEAR(j.yx, dx.im, 1e-6 * size) << z.re << " " << z.im;
      EXPECT_NEAR(j.xy, dy.re, 1e-6 * size) << z.re << " " << z.im;
      EXPECT_NEAR(j.yy, dy.im, 1e-6 * size) << z.re << " " << z.im;
    }
  }
}

// The integral of dt / sqrt(1 + t^4) from 0 to z along the straight segment, by
// Gauss-Legendre quadrature on many short pieces: the square map from its definition.
std::complex<double> SquareIntegral(std::complex<double> z) {
  constexpr int kPieces = 200;
  const double nodes[] = {-0.7745966692414834, 0.0, 0.7745966692414834};
  const double weights[] = {5.0 / 9.0, 8.0 / 9.0, 5.0 / 9.0};
  std::complex<double> sum = 0.0;
  for (int k = 0; k < kPieces; ++k) {
    for (int i = 0; i < 3; ++i) {
      const double s = (k + 0.5 + 0.5 * nodes[i]) / kPieces;
      const std::complex<double> t = s * z, t2 = t * t;
      sum += weights[i] * 0.5 / kPieces / std::sqrt(1.0 + t2 * t2);
    }
  }
  return sum * z;
}

TEST(ModelsTest, SquareIsTheSchwarzChristoffelIntegral) {
  const double side = SquareIntegral(1.0).real();
  for (const Point z : SamplePoints(3)) {
    if (std::hypot(z.re, z.im) > 0.9) continue;
    const std::complex<double> f = SquareIntegral({z.re, z.im}) / side;
    const Point w = ModelForward(kSquareModel, z);
    EXPECT_NEAR(w.re, f.real(), 1e-9) << z.re << " " << z.im;
    EXPECT_NEAR(w.im, f.imag(), 1e-9) << z.re << " " << z.im;
  }
  // The rim's points exp(i pi / 4) i^k are the corners, the points 1 and i the sides' middles.
  const double r = 1.0 - 1e-12;
  const Point corner = ModelForward(kSquareModel, Point{r, r} * (1.0 / std::numbers::sqrt2));
  EXPECT_NEAR(corner.re, 1.0, 1e-4);
  EXPECT_NEAR(corner.im, 1.0, 1e-4);
  // The rim's point i itself goes to its side's middle; a point that is not a number gives
  // none, without an exception from Boost.Math.
  const Point rim = ModelForward(kSquareModel, {0.0, 1.0});
  EXPECT_NEAR(rim.re, 0.0, 1e-12);
  EXPECT_NEAR(rim.im, 1.0, 1e-12);
  EXPECT_FALSE(std::isfinite(ModelForward(kSquareModel, {std::nan(""), 0.0}).re));
  EXPECT_FALSE(ModelInverse(kSquareModel, {std::nan(""), 0.0}).has_value());
  const Point middle = ModelForward(kSquareModel, {0.0, r});
  EXPECT_NEAR(middle.re, 0.0, 1e-12);
  EXPECT_NEAR(middle.im, 1.0, 1e-9);
}

}  // namespace
}  // namespace velquora
