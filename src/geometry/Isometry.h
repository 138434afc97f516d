// Isometries of the Poincaré disk: z -> (a w + b) / (conj(b) a w + 1), w = z or conj(z).
#pragma once

#include "geometry/Complex.h"

namespace velquora {

// `a` has modulus 1 (kept there by RenormalizeRotation), `b` is the image of the
// origin, `orientation` is +1 or -1 (only its sign is tested: negative reverses, and
// then the argument is conjugated before the Möbius map). The default value is the
// zero map, not the identity: arrays are created with it and filled afterwards.
struct Isometry {
  Point a{0.0, 0.0};
  Point b{0.0, 0.0};
  int orientation = 1;
};

inline constexpr Isometry IdentityIsometry{{1.0, 0.0}, {0.0, 0.0}, 1};

// The conjugation is a multiplication by -1 (exact, and the same -0.0 as a negation)
// so that lists that mix orientations do not pay for mispredicted branches.
inline double ConjugationSign(int orientation) {
  return orientation < 0 ? -1.0 : 1.0;
}

inline Point Apply(const Isometry& m, Point z) {
  const Point w{z.re, z.im * ConjugationSign(m.orientation)};
  const Point n = m.a * w + m.b;
  // Adding 1 touches only the real part (the imaginary + 0.0 could only flip a zero's sign).
  const Point cw = (Conj(m.b) * m.a) * w;
  const Point d{cw.re + 1.0, cw.im};
  return n / d;
}

// A first-order step of r / |r| without a square root; exact (up to rounding) at |r| = 1.
// k = 1 / (s * 0.5) is computed as 2 / s: halving s >= 1 is exact, so both round the
// same real number, one multiplication earlier.
inline Point RenormalizeRotation(Point r) {
  const double k = 2.0 / (r.re * r.re + 1.0 + r.im * r.im);
  return {k * r.re, k * r.im};
}

// Compose(L, R) is L after R: R is applied first.
inline Isometry Compose(const Isometry& l, const Isometry& r) {
  const Point a1 = l.a;
  const Point b1 = l.b;
  const double sign = ConjugationSign(l.orientation);
  const Point a2{r.a.re, r.a.im * sign};
  const Point b2{r.b.re, r.b.im * sign};
  const Point e = (a1 * b2) * Conj(b1);
  const Point d{e.re + 1.0, e.im};
  Isometry out;
  out.b = (a1 * b2 + b1) / d;
  out.a = RenormalizeRotation(((a2 * Conj(b2)) * b1 + a1 * a2) / d);
  out.orientation = l.orientation * r.orientation;
  return out;
}

Isometry Inverse(const Isometry& m);

// M composed with itself n times; negative n powers the inverse, 0 gives the identity.
Isometry Power(const Isometry& m, int n);

// Convenient forms.
Isometry Rotation(double theta);
inline Isometry Translation(Point c) {
  return {{1.0, 0.0}, c, 1};
}

}  // namespace velquora
