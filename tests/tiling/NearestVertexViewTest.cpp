// The view moved to the tiling vertex nearest the centre: same tiling, from any view.
#include "tiling/NearestVertexView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstring>
#include <limits>

#include "IndependentTiling.h"
#include "geometry/Isometry.h"
#include "tiling/FundamentalTriangle.h"

namespace velquora {
namespace {

using C = std::complex<double>;

TilingFrame Frame(int p, int q) {
  TilingFrame f;
  BuildFrameRotations(p, q, f);
  BuildHalfTurnGenerators(f);
  return f;
}

Isometry View(double radius, double angle, double turn) {
  return Compose(Translation({radius * std::cos(angle), radius * std::sin(angle)}), Rotation(turn));
}

C ImageOf(const Isometry& m, C z) {
  const C a{m.a.re, m.a.im}, b{m.b.re, m.b.im};
  return (a * z + b) / (std::conj(b) * a * z + 1.0);
}

TEST(NearestVertexView, MovesTheViewToTheImageOfTheNearestVertex) {
  // Against the tiling's vertices enumerated by reflections and mapped by the view.
  const struct { int p, q; } pairs[] = {{7, 3}, {4, 5}, {3, 8}};
  for (const auto& k : pairs) {
    const TilingFrame f = Frame(k.p, k.q);
    const auto vertices = test::TilingVertices(k.p, k.q, 0.995);
    for (const double radius : {0.3, 0.8, 0.95}) {
      for (const double angle : {0.2, 1.9, -2.7}) {
        const Isometry view = View(radius, angle, 0.4);
        C nearest{2, 0};
        for (const C& z : vertices) {
          if (std::abs(ImageOf(view, z)) < std::abs(nearest)) nearest = ImageOf(view, z);
        }
        const Isometry start = NearestVertexView(view, f.halfTurnGenerators);
        EXPECT_NEAR(start.b.re, nearest.real(), 1e-9) << k.p << "," << k.q << " " << radius;
        EXPECT_NEAR(start.b.im, nearest.imag(), 1e-9) << k.p << "," << k.q << " " << radius;
        // The same tiling: view^-1 o start maps the origin vertex to a tiling vertex.
        const Isometry symmetry = Compose(Inverse(view), start);
        double gap = 2;
        for (const C& z : vertices)
          gap = std::fmin(gap, std::abs(z - C{symmetry.b.re, symmetry.b.im}));
        EXPECT_LT(gap, 1e-9);
      }
    }
  }
}

TEST(NearestVertexView, FromTheRimEndsNearTheCentreWithARotation) {
  const TilingFrame f = Frame(7, 3);
  // The vertex nearest the centre lies within the circumradius of the face around it.
  const double circumradius = std::acosh(1.0 / (std::tan(M_PI / 7) * std::tan(M_PI / 3)));
  for (const double radius : {0.9999, 1 - 1e-9, 1 - 1e-12, 1 - 1e-15}) {
    for (const double angle : {0.0, M_PI / 4, 2.5}) {
      const Isometry start = NearestVertexView(View(radius, angle, 1.0), f.halfTurnGenerators);
      EXPECT_LE(std::hypot(start.b.re, start.b.im), std::tanh(circumradius / 2) + 1e-9)
          << radius << " " << angle;
      EXPECT_NEAR(std::hypot(start.a.re, start.a.im), 1.0, 1e-12);
      EXPECT_EQ(start.orientation, 1);
    }
  }
}

// The descent again, in long double with the Möbius matrices [[a, b], [conj(b) a, 1]]
// and half-turns built from their closed form (a = -1, b = tanh(h) e^(2 pi i k / q)):
// the reference for how well the double descent keeps the view's own picture.
using L = std::complex<long double>;
struct LongView {
  L a, b;
};
LongView LongCompose(const LongView& l, const LongView& r) {
  const L c1 = std::conj(l.b) * l.a, c2 = std::conj(r.b) * r.a;
  const L d = c1 * r.b + 1.0L;
  return {(l.a * r.a + l.b * c2) / d, (l.a * r.b + l.b) / d};
}
LongView LongNearestVertexView(const Isometry& view, int p, int q) {
  const long double pi = 3.141592653589793238462643383279502884L;
  const long double t = std::tanh(std::acosh(std::cos(pi / p) / std::sin(pi / q)));
  const LongView v{{view.a.re, view.a.im}, {view.b.re, view.b.im}};
  LongView g{1.0L, 0.0L}, start = v;
  for (bool moved = true; moved;) {
    moved = false;
    LongView nearerG = g, nearer = start;
    for (int k = 0; k < q; ++k) {
      const LongView step = LongCompose(g, {-1.0L, std::polar(t, 2 * pi * k / q)});
      const LongView candidate = LongCompose(v, step);
      if (std::norm(candidate.b) < std::norm(nearer.b)) {
        nearerG = step;
        nearer = candidate;
        moved = true;
      }
    }
    g = nearerG;
    start = nearer;
  }
  return start;
}

TEST(NearestVertexView, KeepsTheViewsOwnPictureUpToTheRim) {
  // The picture of the view's own vertices stays where the view puts them: within a
  // fraction of a pixel of an 800-pixel disk at 1 - 1e-12, far better further in.
  const TilingFrame f = Frame(7, 3);
  const struct {
    double radius, tolerance;
  } cases[] = {{0.9999, 1e-10}, {0.99999, 1e-9}, {1 - 1e-9, 1e-5}, {1 - 1e-12, 2e-3}};
  for (const auto& k : cases) {
    for (const double angle : {0.3, 2.0, -1.2}) {
      const Isometry view = View(k.radius, angle, 0.6);
      const Isometry start = NearestVertexView(view, f.halfTurnGenerators);
      const LongView reference = LongNearestVertexView(view, 7, 3);
      const auto gap = [](Point z, L w) {
        return std::hypot(z.re - static_cast<double>(w.real()),
                          z.im - static_cast<double>(w.imag()));
      };
      EXPECT_LT(gap(start.b, reference.b), k.tolerance) << k.radius << " " << angle;
      EXPECT_LT(gap(start.a, reference.a), k.tolerance) << k.radius << " " << angle;
    }
  }
}

TEST(NearestVertexView, KeepsAViewAtItsVertexAndOneOutsideTheDisk) {
  const TilingFrame f = Frame(7, 3);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Isometry kept[] = {IdentityIsometry,
                           Rotation(0.7),
                           {{1, 0}, {1.0, 0.0}, 1},
                           {{1, 0}, {nan, 0.0}, 1},
                           {{1, 0}, {0.6, 0.9}, 1}};
  for (const Isometry& view : kept) {
    const Isometry start = NearestVertexView(view, f.halfTurnGenerators);
    // Bit for bit (NaN included).
    EXPECT_EQ(std::memcmp(&start.a, &view.a, sizeof view.a), 0) << view.b.re << " " << view.b.im;
    EXPECT_EQ(std::memcmp(&start.b, &view.b, sizeof view.b), 0) << view.b.re << " " << view.b.im;
    EXPECT_EQ(start.orientation, view.orientation);
  }
}

}  // namespace
}  // namespace velquora
