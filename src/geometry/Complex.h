// Complex numbers: points of the Poincaré disk and coefficients.
#pragma once

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace velquora {

// A plain pair. Default construction leaves the components unset on purpose: the
// hot paths fill large arrays of points and write every element first.
template <class T>
struct Complex {
  T re;
  T im;

  Complex() = default;
  constexpr Complex(T r, T i) : re(r), im(i) {}
};

using Point = Complex<double>;

constexpr Point operator+(Point l, Point r) {
  return {l.re + r.re, l.im + r.im};
}
constexpr Point operator-(Point l, Point r) {
  return {l.re - r.re, l.im - r.im};
}
constexpr Point operator-(Point z) {
  return {-z.re, -z.im};
}
constexpr Point operator*(Point l, Point r) {
  return {l.re * r.re - l.im * r.im, l.re * r.im + l.im * r.re};
}
constexpr Point operator*(Point z, double s) {
  return {z.re * s, z.im * s};
}
constexpr Point operator*(double s, Point z) {
  return {s * z.re, s * z.im};
}

// The denominator is formed once and the quotient is not scaled against overflow:
// a zero divisor gives infinities or NaN, which the callers' comparisons reject.
// Both components are divided in one packed instruction where SSE2 exists; IEEE
// division gives the same bits either way, at half the cost of two scalar divides.
inline Point operator/(Point l, Point r) {
  const double d = r.re * r.re + r.im * r.im;
  const double nre = l.re * r.re + l.im * r.im;
  const double nim = l.im * r.re - l.re * r.im;
#if defined(__SSE2__)
  const __m128d q = _mm_div_pd(_mm_set_pd(nim, nre), _mm_set1_pd(d));
  Point out;
  _mm_storel_pd(&out.re, q);
  _mm_storeh_pd(&out.im, q);
  return out;
#else
  return {nre / d, nim / d};
#endif
}

constexpr bool operator==(Point l, Point r) {
  return l.re == r.re && l.im == r.im;
}

constexpr Point Conj(Point z) {
  return {z.re, -z.im};
}
constexpr double ModulusSquared(Point z) {
  return z.re * z.re + z.im * z.im;
}

}  // namespace velquora
