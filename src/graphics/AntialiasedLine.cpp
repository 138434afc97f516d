// The antialiased line, its run cut to the picture by searching the monotone minor coordinate.
#include "graphics/AntialiasedLine.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace velquora {
namespace {

// c0 + floor((c - c0) * k / 256): the shift of a negative int is a floor division.
inline std::uint8_t Mix(int c0, int c, int k) {
  return static_cast<std::uint8_t>(c0 + (((c - c0) * k) >> 8));
}

inline void Blend(std::uint8_t* p, Rgb c, int k) {
  p[0] = Mix(p[0], c.r, k);
  p[1] = Mix(p[1], c.g, k);
  p[2] = Mix(p[2], c.b, k);
}

// The smallest i in [a, b] with pred(i) for a predicate that is false, then true;
// b + 1 when it never holds.
template <class Pred>
int FirstTrue(int a, int b, Pred pred) {
  int lo = a, hi = b + 1;
  while (lo < hi) {
    const int mid = lo + (hi - lo) / 2;
    if (pred(mid)) {
      hi = mid;
    } else {
      lo = mid + 1;
    }
  }
  return lo;
}

// One run along the major axis. M* and m* are the shifted major and minor coordinates
// of the ends; majorUnit and minorUnit the bytes between neighbouring pixels.
struct Run {
  std::uint8_t* bits;
  std::ptrdiff_t majorUnit;
  std::ptrdiff_t minorUnit;
  int majorLimit;
  int minorLimit;
};

void DrawRun(const Run& run, double M1, double m1, double M2, double m2, Rgb color) {
  const double start = std::trunc(M1);
  const double end = std::trunc(M2);
  if (start == end) return;
  // The visited majors form [lo, hi] whichever the direction; every major touches
  // its own two pixels, so the order of the visit does not matter.
  double lo = start < end ? start : end + 1.0;
  double hi = start < end ? end - 1.0 : start;
  lo = std::max(lo, 0.0);
  hi = std::min(hi, run.majorLimit - 1.0);
  if (lo > hi) return;
  const int a = static_cast<int>(lo);
  const int b = static_cast<int>(hi);

  const double slope = (m2 - m1) / (M2 - M1);
  if (!std::isfinite(slope)) return;
  // Each operation is correctly rounded and so monotone: f is monotone in i, which
  // lets the visible and the inner part of the run be found by bisection.
  auto f = [&](int i) { return m1 + slope * (static_cast<double>(i) - M1); };
  const bool rising = slope >= 0.0;
  // The i in [a, b] with low <= f(i) < high, as [*first, *last].
  auto between = [&](double low, double high, int* first, int* last) {
    if (rising) {
      *first = FirstTrue(a, b, [&](int i) { return f(i) >= low; });
      *last = FirstTrue(a, b, [&](int i) { return f(i) >= high; }) - 1;
    } else {
      *first = FirstTrue(a, b, [&](int i) { return f(i) < high; });
      *last = FirstTrue(a, b, [&](int i) { return f(i) < low; }) - 1;
    }
  };

  // Inner: both pixels inside, floor(f) in [0, minorLimit - 2]. Visible: at least one,
  // floor(f) in [-1, minorLimit - 1].
  const double innerHigh = run.minorLimit - 1.0;
  int innerFirst = a, innerLast = b;
  int visibleFirst = a, visibleLast = b;
  const double fa = f(a), fb = f(b);
  if (!(std::min(fa, fb) >= 0.0 && std::max(fa, fb) < innerHigh)) {
    between(-1.0, static_cast<double>(run.minorLimit), &visibleFirst, &visibleLast);
    between(0.0, innerHigh, &innerFirst, &innerLast);
    if (innerFirst > innerLast) {
      innerFirst = visibleLast + 1;
      innerLast = visibleLast;
    }
  }

  const std::ptrdiff_t lastMinor = run.minorLimit - 1;
  auto edgeStep = [&](int i) {
    const double v = f(i);
    const double fl = std::floor(v);
    const int w = static_cast<int>((v - fl) * 256.0);
    const std::ptrdiff_t m = static_cast<std::ptrdiff_t>(fl);
    const std::ptrdiff_t at = i * run.majorUnit;
    if (m >= 0 && m <= lastMinor) Blend(run.bits + at + m * run.minorUnit, color, 255 - w);
    if (m + 1 >= 0 && m + 1 <= lastMinor) {
      Blend(run.bits + at + (m + 1) * run.minorUnit, color, w);
    }
  };
  for (int i = visibleFirst; i < innerFirst && i <= visibleLast; ++i) edgeStep(i);
  for (int i = innerFirst; i <= innerLast; ++i) {
    const double v = f(i);
    const int m = static_cast<int>(v);  // v >= 0: truncation is the floor
    const int w = static_cast<int>((v - m) * 256.0);
    std::uint8_t* p = run.bits + i * run.majorUnit + m * run.minorUnit;
    Blend(p, color, 255 - w);
    Blend(p + run.minorUnit, color, w);
  }
  for (int i = std::max(innerLast + 1, visibleFirst); i <= visibleLast; ++i) edgeStep(i);
}

}  // namespace

void DrawAntialiasedLine(const PixelBuffer& buffer, double px1, double py1, double px2, double py2,
                         Rgb color) {
  if (IsEmpty(buffer)) return;
  // Half a pixel: pixel (x, y) covers [x, x + 1), so its centre becomes the integer x.
  const double x1 = px1 - 0.5, y1 = py1 - 0.5;
  const double x2 = px2 - 0.5, y2 = py2 - 0.5;
  if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) return;
  const double dx = std::trunc(x2 - x1);
  const double dy = std::trunc(y2 - y1);
  if (std::fabs(dy) < std::fabs(dx)) {
    const Run run{buffer.bits, kBytesPerPixel, buffer.stride, buffer.width, buffer.height};
    DrawRun(run, x1, y1, x2, y2, color);
  } else {
    const Run run{buffer.bits, buffer.stride, kBytesPerPixel, buffer.height, buffer.width};
    DrawRun(run, y1, x1, y2, x2, color);
  }
}

}  // namespace velquora
