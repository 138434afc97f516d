// Bresenham's line with the run cut to the picture in integer arithmetic.
#include "graphics/PlainLine.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace velquora {
namespace {

using Int = std::int64_t;

// Ceiling of a / b for b > 0, any sign of a.
Int CeilDiv(Int a, Int b) {
  const Int q = a / b;
  return q + ((a % b != 0 && a > 0) ? 1 : 0);
}

// One axis of the line as seen from the start pixel.
struct Axis {
  Int start;            // coordinate of the start pixel
  Int sign;             // +1 or -1: direction of travel
  Int low;              // the first coordinate inside the picture (a band's top row)
  Int limit;            // one past the last
  std::ptrdiff_t unit;  // bytes between neighbouring pixels along the axis
};

// The allowed range of steps along an axis so that start + sign * s lies in [low, limit).
void StepRange(const Axis& a, Int* lo, Int* hi) {
  if (a.sign > 0) {
    *lo = a.low - a.start;
    *hi = a.limit - 1 - a.start;
  } else {
    *lo = a.start - (a.limit - 1);
    *hi = a.start - a.low;
  }
}

// Pixels t = 0 .. n - 1: major = start + sign * t, minor offset
// off(t) = floor((2 t m + n) / (2 n)), i.e. t m / n rounded with ties up.
void Run(std::uint8_t* bits, const Axis& major, const Axis& minor, Int n, Int m, bool inside,
         Rgb color) {
  Int lo = 0, hi = n - 1;
  if (!inside) {
    Int a, b;
    StepRange(major, &a, &b);
    lo = std::max(lo, a);
    hi = std::min(hi, b);
    StepRange(minor, &a, &b);  // allowed minor offsets
    if (m == 0) {
      if (a > 0 || b < 0) return;
    } else {
      // off(t) >= a  <=>  t >= (2a - 1) n / (2m);  off(t) <= b  <=>  t < (2b + 1) n / (2m).
      if (a > 0) lo = std::max(lo, CeilDiv((2 * a - 1) * n, 2 * m));
      hi = std::min(hi, CeilDiv((2 * b + 1) * n, 2 * m) - 1);
    }
    if (lo > hi) return;
  }
  const Int twoN = 2 * n;
  const Int twoM = 2 * m;
  // At t = 0 (every line that starts inside) off is 0 and err is n: no division.
  Int err = n;
  Int off = 0;
  if (lo > 0) {
    const Int num = lo * twoM + n;
    err = num % twoN;
    off = num / twoN;
  }
  // An offset rather than a pointer: after the last step it may point outside the picture.
  std::ptrdiff_t at =
      (major.start + major.sign * lo) * major.unit + (minor.start + minor.sign * off) * minor.unit;
  const std::ptrdiff_t majorStep = major.sign * major.unit;
  const std::ptrdiff_t minorStep = minor.sign * minor.unit;
  // Without a branch on the minor step: for most slopes it would be mispredicted often.
  const std::uint16_t redGreen = static_cast<std::uint16_t>(color.r | color.g << 8);
  for (Int t = lo; t <= hi; ++t) {
    std::memcpy(bits + at, &redGreen, 2);  // two stores per pixel rather than three
    bits[at + 2] = color.b;
    err += twoM;
    const Int step = -static_cast<Int>(err >= twoN);  // all ones or zero
    err -= twoN & step;
    at += majorStep + (minorStep & step);
  }
}

}  // namespace

void DrawPlainLine(const PixelBuffer& buffer, int x0, int y0, int x1, int y1, Rgb color) {
  if (IsEmpty(buffer)) return;
  const Int dx = Int{x1} - x0;
  const Int dy = Int{y1} - y0;
  const Int adx = std::llabs(dx);
  const Int ady = std::llabs(dy);
  if (adx == 0 && ady == 0) return;
  const Int w = buffer.width;
  const Int h = buffer.height;
  const Int top = buffer.top;
  // Both ends inside: so is every pixel between them, and the cut can be skipped. A band
  // cuts the run by the same arithmetic: the steps inside it are those of the whole line.
  const bool inside =
      x0 >= 0 && x0 < w && x1 >= 0 && x1 < w && y0 >= top && y0 < h && y1 >= top && y1 < h;
  const Axis ax{x0, dx < 0 ? -1 : 1, 0, w, kBytesPerPixel};
  const Axis ay{y0, dy < 0 ? -1 : 1, top, h, buffer.stride};
  if (adx >= ady) {
    Run(buffer.bits, ax, ay, adx, ady, inside, color);
  } else {
    Run(buffer.bits, ay, ax, ady, adx, inside, color);
  }
}

}  // namespace velquora
