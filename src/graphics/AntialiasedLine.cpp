// The antialiased line, its run cut to the picture by searching the monotone minor coordinate.
#include "graphics/AntialiasedLine.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "graphics/PixelCoordinates.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace velquora {
namespace {

// c0 + floor((c - c0) * k / 256), computed as (c0 * (256 - k) + c * k) >> 8: the same
// value, and a sum that is never negative and stays below 65536 (so it also fits the
// 16-bit lanes below).
inline std::uint8_t Mix(int c0, int c, int k) {
  return static_cast<std::uint8_t>((c0 * (256 - k) + c * k) >> 8);
}

inline void Blend(std::uint8_t* p, Rgb c, int k) {
  p[0] = Mix(p[0], c.r, k);
  p[1] = Mix(p[1], c.g, k);
  p[2] = Mix(p[2], c.b, k);
}

#if defined(__SSE2__)
// The weights of one step for eight 16-bit lanes holding the two pixels' channels:
// toward the pen 255 - w for the first pixel's R, G, B and w for the second's, 0 for
// the spare lanes; and 256 minus that for the old value, so that a spare lane comes
// back unchanged. Two layouts: the pixels apart (R G B spare, R G B spare) and side by
// side (R G B R G B spare spare).
struct alignas(16) Lanes {
  std::int16_t v[8];
};

constexpr std::array<Lanes, 256> MakeLanes(bool sideBySide, bool keep) {
  std::array<Lanes, 256> out{};
  for (int w = 0; w < 256; ++w) {
    const int apart[8] = {255 - w, 255 - w, 255 - w, 0, w, w, w, 0};
    const int adjacent[8] = {255 - w, 255 - w, 255 - w, w, w, w, 0, 0};
    for (int i = 0; i < 8; ++i) {
      const int toward = sideBySide ? adjacent[i] : apart[i];
      out[w].v[i] = static_cast<std::int16_t>(keep ? 256 - toward : toward);
    }
  }
  return out;
}

constexpr std::array<Lanes, 256> kTowardApart = MakeLanes(false, false);
constexpr std::array<Lanes, 256> kKeepApart = MakeLanes(false, true);
constexpr std::array<Lanes, 256> kTowardSideBySide = MakeLanes(true, false);
constexpr std::array<Lanes, 256> kKeepSideBySide = MakeLanes(true, true);

inline __m128i LoadLanes(const Lanes& lanes) {
  return _mm_load_si128(reinterpret_cast<const __m128i*>(lanes.v));
}

// (old * keep + pen * toward) >> 8 in every lane, packed back to bytes.
inline std::uint64_t Mix8(__m128i oldBytes, __m128i pen, const Lanes& toward, const Lanes& keep) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i old = _mm_unpacklo_epi8(oldBytes, zero);
  const __m128i sum =
      _mm_add_epi16(_mm_mullo_epi16(old, LoadLanes(keep)), _mm_mullo_epi16(pen, LoadLanes(toward)));
  return static_cast<std::uint64_t>(
      _mm_cvtsi128_si64(_mm_packus_epi16(_mm_srli_epi16(sum, 8), zero)));
}

// The pixels apart (rows of an x-major line): four bytes are read at each but only
// three written, so that the next step's reads, one pixel on, never overlap this
// step's writes; an overlap would stall the processor's forwarding of stores to loads.
inline void BlendApart(std::uint8_t* p, std::uint8_t* q, __m128i pen, int w) {
  std::int32_t a, b;
  std::memcpy(&a, p, 4);
  std::memcpy(&b, q, 4);
  const std::uint64_t both = Mix8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(a), _mm_cvtsi32_si128(b)),
                                  pen, kTowardApart[w], kKeepApart[w]);
  const std::uint16_t p01 = static_cast<std::uint16_t>(both);
  const std::uint16_t q01 = static_cast<std::uint16_t>(both >> 32);
  std::memcpy(p, &p01, 2);
  p[2] = static_cast<std::uint8_t>(both >> 16);
  std::memcpy(q, &q01, 2);
  q[2] = static_cast<std::uint8_t>(both >> 48);
}

// The pixels side by side (a y-major line): eight bytes read at p, six written.
inline void BlendSideBySide(std::uint8_t* p, __m128i pen, int w) {
  const std::uint64_t six = Mix8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), pen,
                                 kTowardSideBySide[w], kKeepSideBySide[w]);
  const std::uint32_t low = static_cast<std::uint32_t>(six);
  const std::uint16_t high = static_cast<std::uint16_t>(six >> 32);
  std::memcpy(p, &low, 4);
  std::memcpy(p + 4, &high, 2);
}
#endif

// The inner part of a run, where both pixels of every step are inside the picture.
// 256 f(i) = m1 * 256 + (slope * 256) * (i - M1) exactly, given as m256 and s256:
// scaling by a power of two commutes with every rounding (short of overflow, which
// the caller excludes, and of subnormal values, far below a 256th of a pixel). Then
// floor(256 f) holds floor(f) above its low 8 bits and the weight trunc(frac(f) * 256)
// in them, from one conversion. kSideBySide: the minor axis is x (3 bytes a pixel).
template <bool kSideBySide>
void InnerRun(std::uint8_t* bits, const std::uint8_t* end, std::ptrdiff_t majorUnit,
              std::ptrdiff_t minorUnit, int first, int last, double M1, double m256, double s256,
              Rgb color) {
#if defined(__SSE2__)
  const __m128i pen =
      kSideBySide ? _mm_setr_epi16(color.r, color.g, color.b, color.r, color.g, color.b, 0, 0)
                  : _mm_setr_epi16(color.r, color.g, color.b, 0, color.r, color.g, color.b, 0);
  const std::uint8_t* const lastRead = end - (kSideBySide ? 8 : 4);
#endif
  // One of the two units is a pixel's three bytes; known here, it costs no multiply.
  if (kSideBySide) minorUnit = kBytesPerPixel;
  if (!kSideBySide) majorUnit = kBytesPerPixel;
  double x = first;
  std::ptrdiff_t along = first * majorUnit;
  for (int i = first; i <= last; ++i, x += 1.0, along += majorUnit) {
    const std::int64_t scaled = static_cast<std::int64_t>(m256 + s256 * (x - M1));  // >= 0
    const std::ptrdiff_t m = static_cast<std::ptrdiff_t>(scaled >> 8);
    const int w = static_cast<int>(scaled & 255);
    std::uint8_t* p = bits + along + m * minorUnit;
    std::uint8_t* q = p + minorUnit;
#if defined(__SSE2__)
    if (kSideBySide && p <= lastRead) {
      BlendSideBySide(p, pen, w);
      continue;
    }
    if (!kSideBySide && q <= lastRead) {
      BlendApart(p, q, pen, w);
      continue;
    }
#endif
    Blend(p, color, 255 - w);
    Blend(q, color, w);
  }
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
  const std::uint8_t* end;  // one past the picture's last byte
  std::ptrdiff_t majorUnit;
  std::ptrdiff_t minorUnit;
  int majorLow;  // the first coordinate inside the picture: 0, or a band's top row
  int majorLimit;
  int minorLow;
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
  lo = std::max(lo, static_cast<double>(run.majorLow));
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

  // Inner: both pixels inside, floor(f) in [minorLow, minorLimit - 2]. Visible: at least
  // one, floor(f) in [minorLow - 1, minorLimit - 1]. A band's edge moves steps from the
  // inner part to the edge steps, which work out the same pixels and weights.
  const double minorLow = run.minorLow;
  const double innerHigh = run.minorLimit - 1.0;
  int innerFirst = a, innerLast = b;
  int visibleFirst = a, visibleLast = b;
  const double fa = f(a), fb = f(b);
  if (!(std::min(fa, fb) >= minorLow && std::max(fa, fb) < innerHigh)) {
    between(minorLow - 1.0, static_cast<double>(run.minorLimit), &visibleFirst, &visibleLast);
    between(minorLow, innerHigh, &innerFirst, &innerLast);
    if (innerFirst > innerLast) {
      innerFirst = visibleLast + 1;
      innerLast = visibleLast;
    }
  }

  const std::ptrdiff_t firstMinor = run.minorLow;
  const std::ptrdiff_t lastMinor = run.minorLimit - 1;
  auto edgeStep = [&](int i) {
    const double v = f(i);
    const double fl = std::floor(v);
    const int w = static_cast<int>((v - fl) * 256.0);
    const std::ptrdiff_t m = static_cast<std::ptrdiff_t>(fl);
    const std::ptrdiff_t at = i * run.majorUnit;
    if (m >= firstMinor && m <= lastMinor) {
      Blend(run.bits + at + m * run.minorUnit, color, 255 - w);
    }
    if (m + 1 >= firstMinor && m + 1 <= lastMinor) {
      Blend(run.bits + at + (m + 1) * run.minorUnit, color, w);
    }
  };
  for (int i = visibleFirst; i < innerFirst && i <= visibleLast; ++i) edgeStep(i);
  // The inner run: no bounds to check.
  const double m256 = m1 * 256.0, s256 = slope * 256.0;
  if (!std::isfinite(m256)) {
    for (int i = innerFirst; i <= innerLast; ++i) edgeStep(i);
  } else if (run.minorUnit == kBytesPerPixel) {
    InnerRun<true>(run.bits, run.end, run.majorUnit, run.minorUnit, innerFirst, innerLast, M1, m256,
                   s256, color);
  } else {
    InnerRun<false>(run.bits, run.end, run.majorUnit, run.minorUnit, innerFirst, innerLast, M1,
                    m256, s256, color);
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
  const std::uint8_t* end = buffer.bits + buffer.stride * buffer.height;
  // The axis is chosen on whole pixels. When they tie (every line shorter than a pixel
  // along both axes among them) the real differences decide: stepping along the minor
  // axis would evaluate the line at a slope above 1, up to one major step before its
  // start, and put pixels far off the line (a 0.9 x 0.1 pixel line lit a pixel 9 away).
  const bool xMajor = std::fabs(dy) < std::fabs(dx) ||
                      (std::fabs(dy) == std::fabs(dx) && std::fabs(y2 - y1) < std::fabs(x2 - x1));
  if (xMajor) {
    const Run run{buffer.bits, end,          kBytesPerPixel, buffer.stride,
                  0,           buffer.width, buffer.top,     buffer.height};
    DrawRun(run, x1, y1, x2, y2, color);
  } else {
    const Run run{buffer.bits,   end, buffer.stride, kBytesPerPixel, buffer.top,
                  buffer.height, 0,   buffer.width};
    DrawRun(run, y1, x1, y2, x2, color);
  }
}

std::optional<AntialiasedRun> AntialiasedRunOf(double px1, double py1, double px2, double py2) {
  if (!InCoordinateSquare(px1, py1, px2, py2)) return std::nullopt;
  // As DrawAntialiasedLine chooses the axis and the steps.
  const double x1 = px1 - 0.5, y1 = py1 - 0.5;
  const double x2 = px2 - 0.5, y2 = py2 - 0.5;
  const double dx = std::trunc(x2 - x1);
  const double dy = std::trunc(y2 - y1);
  AntialiasedRun run;
  run.xMajor = std::fabs(dy) < std::fabs(dx) ||
               (std::fabs(dy) == std::fabs(dx) && std::fabs(y2 - y1) < std::fabs(x2 - x1));
  run.major1 = run.xMajor ? x1 : y1;
  run.minor1 = run.xMajor ? y1 : x1;
  const double major2 = run.xMajor ? x2 : y2;
  const double minor2 = run.xMajor ? y2 : x2;
  run.slope = (minor2 - run.minor1) / (major2 - run.major1);
  if (!std::isfinite(run.slope)) return std::nullopt;
  const double start = std::trunc(run.major1);
  const double end = std::trunc(major2);
  if (start != end) {
    run.first = start < end ? start : end + 1.0;
    run.last = start < end ? end - 1.0 : start;
  }
  return run;
}

namespace {

// The minor coordinate's pixel and the weight of the next one at a step, as DrawRun has
// them.
struct Step {
  double pixel;
  int weight;
};

Step StepAt(const AntialiasedRun& run, double major) {
  const double f = run.minor1 + run.slope * (major - run.major1);
  const double pixel = std::floor(f);
  return {pixel, static_cast<int>((f - pixel) * 256.0)};
}

int MostWeight(std::span<const AntialiasedRun> runs, int x, int y) {
  int most = 0;
  for (const AntialiasedRun& run : runs) most = std::max(most, RunWeight(run, x, y));
  return most;
}

}  // namespace

int RunWeight(const AntialiasedRun& run, int x, int y) {
  const double major = run.xMajor ? x : y;
  const double minor = run.xMajor ? y : x;
  if (!(major >= run.first && major <= run.last)) return 0;
  const Step step = StepAt(run, major);
  if (minor == step.pixel) return 255 - step.weight;
  if (minor == step.pixel + 1.0) return step.weight;
  return 0;
}

void LengthenAntialiasedRun(const PixelBuffer& buffer, AntialiasedRun& run, double px, double py,
                            std::span<const AntialiasedRun> drawn, Rgb color) {
  if (IsEmpty(buffer) || !InCoordinateSquare(px, py, px, py)) return;
  const double at = (run.xMajor ? px : py) - 0.5;
  const double from = std::ceil(at - 0.5), to = std::floor(at + 0.5);
  const bool none = run.first > run.last;
  const double first = none ? from : std::min(run.first, from);
  const double last = none ? to : std::max(run.last, to);
  const int majorLow = run.xMajor ? 0 : buffer.top;
  const int majorLimit = run.xMajor ? buffer.width : buffer.height;
  const int minorLow = run.xMajor ? buffer.top : 0;
  const int minorLimit = run.xMajor ? buffer.height : buffer.width;
  auto draw = [&](double major) {
    if (!(major >= majorLow && major < majorLimit)) return;
    const Step step = StepAt(run, major);
    for (int k = 0; k < 2; ++k) {
      const double minor = step.pixel + k;
      if (!(minor >= minorLow && minor < minorLimit)) continue;
      const int x = static_cast<int>(run.xMajor ? major : minor);
      const int y = static_cast<int>(run.xMajor ? minor : major);
      const int want = k == 0 ? 255 - step.weight : step.weight;
      RaiseWeight(PixelAt(buffer, x, y), color, MostWeight(drawn, x, y), want);
    }
  };
  // The steps added only (at most two on either side): the run's own pixels there weigh
  // nothing yet.
  if (none) {
    for (double major = first; major <= last; major += 1.0) draw(major);
  } else {
    for (double major = first; major < run.first; major += 1.0) draw(major);
    for (double major = run.last + 1.0; major <= last; major += 1.0) draw(major);
  }
  run.first = first;
  run.last = last;
}

void RaiseWeight(std::uint8_t* p, Rgb color, int had, int want) {
  if (want <= had) return;
  Blend(p, color, ((want - had) * kFullWeight + (kFullWeight - had) / 2) / (kFullWeight - had));
}

}  // namespace velquora
