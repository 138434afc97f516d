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

  friend constexpr bool operator==(const Isometry&, const Isometry&) = default;
};

inline constexpr Isometry IdentityIsometry{{1.0, 0.0}, {0.0, 0.0}, 1};
// z -> conj(z): the reflection in the real axis, which holds the fundamental triangle's
// side from its vertex to its edge midpoint at the identity view.
inline constexpr Isometry kRealAxisReflection{{1.0, 0.0}, {0.0, 0.0}, -1};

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

// Compose(L, R) in its parts, for callers that reuse R's terms across many left
// operands or look at the composed b before they need the rotation (the group
// enumeration rejects most candidates on b alone). Compose is built from them, so
// the values are the same to the bit.
//
// R as L sees it: its coefficients conjugated when L reverses orientation.
struct RightOperand {
  Point a2;
  Point b2;
  Point a2b2;  // a2 * conj(b2)
};

inline RightOperand RightOperandOf(int leftOrientation, const Isometry& r) {
  const double sign = ConjugationSign(leftOrientation);
  const Point a2{r.a.re, r.a.im * sign};
  const Point b2{r.b.re, r.b.im * sign};
  return {a2, b2, a2 * Conj(b2)};
}

// The denominator D = (A1 B2) conj(B1) + 1 shared by both halves, and the composed b.
struct ComposedTranslation {
  Point d;
  Point b;
};

inline ComposedTranslation ComposeTranslation(const Isometry& l, Point b2) {
  const Point a1b2 = l.a * b2;
  const Point e = a1b2 * Conj(l.b);
  const Point d{e.re + 1.0, e.im};
  return {d, (a1b2 + l.b) / d};
}

inline Point ComposeRotation(const Isometry& l, const RightOperand& r, Point d) {
  return RenormalizeRotation((r.a2b2 * l.b + l.a * r.a2) / d);
}

// Compose(L, R) is L after R: R is applied first.
inline Isometry Compose(const Isometry& l, const Isometry& r) {
  const RightOperand right = RightOperandOf(l.orientation, r);
  const ComposedTranslation t = ComposeTranslation(l, right.b2);
  Isometry out;
  out.b = t.b;
  out.a = ComposeRotation(l, right, t.d);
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
