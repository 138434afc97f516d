// Scanline filling of a capsule: per row, the union of two end discs and the band between.
#include "graphics/ThickLine.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velquora {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// Narrows [lo, hi] to the u with low <= k * u + c <= high.
void Constrain(double k, double c, double low, double high, double* lo, double* hi) {
  if (k == 0.0) {
    if (c < low || c > high) *hi = -kInf;
    return;
  }
  double a = (low - c) / k;
  double b = (high - c) / k;
  if (a > b) std::swap(a, b);
  *lo = std::max(*lo, a);
  *hi = std::min(*hi, b);
}

void Widen(double lo, double hi, double* left, double* right) {
  if (lo > hi) return;
  *left = std::min(*left, lo);
  *right = std::max(*right, hi);
}

void FillSpan(const PixelBuffer& buffer, int y, int x0, int x1, Rgb color) {
  std::uint8_t* p = PixelAt(buffer, x0, y);
  for (int x = x0; x <= x1; ++x, p += kBytesPerPixel) PutPixel(p, color);
}

}  // namespace

void DrawThickLine(const PixelBuffer& buffer, int x0, int y0, int x1, int y1, int width,
                   Rgb color) {
  if (IsEmpty(buffer)) return;
  width = std::max(width, 2);
  const double r = 0.5 * width;
  const double r2 = r * r;
  const double shift = width % 2 != 0 ? 0.5 : 0.0;
  const double ax = x0 + shift, ay = y0 + shift;
  const double bx = x1 + shift, by = y1 + shift;
  const double dx = bx - ax, dy = by - ay;
  const double len2 = dx * dx + dy * dy;
  const double rLen = r * std::sqrt(len2);

  // Rows whose centre y + 0.5 can be within r of the segment.
  const double top = std::min(ay, by) - r - 0.5;
  const double bottom = std::max(ay, by) + r - 0.5;
  const int yFirst = static_cast<int>(std::max(0.0, std::ceil(top)));
  const int yLast = static_cast<int>(std::min(buffer.height - 1.0, std::floor(bottom)));
  const double xMax = buffer.width - 1.0;

  for (int y = yFirst; y <= yLast; ++y) {
    const double cy = y + 0.5;
    double left = kInf, right = -kInf;
    const double ea = cy - ay, eb = cy - by;
    if (ea * ea <= r2) {
      const double h = std::sqrt(r2 - ea * ea);
      Widen(ax - h, ax + h, &left, &right);
    }
    if (eb * eb <= r2) {
      const double h = std::sqrt(r2 - eb * eb);
      Widen(bx - h, bx + h, &left, &right);
    }
    if (len2 > 0.0) {
      // The band: with u = cx - ax, the cross product dx * ea - dy * u lies within
      // r * |AB| and the projection dx * u + dy * ea within [0, |AB|^2].
      double lo = -kInf, hi = kInf;
      Constrain(-dy, dx * ea, -rLen, rLen, &lo, &hi);
      Constrain(dx, dy * ea, 0.0, len2, &lo, &hi);
      Widen(ax + lo, ax + hi, &left, &right);
    }
    if (left > right) continue;
    // Columns whose centre x + 0.5 lies in [left, right].
    const double first = std::max(0.0, std::ceil(left - 0.5));
    const double last = std::min(xMax, std::floor(right - 0.5));
    if (first > last) continue;
    FillSpan(buffer, y, static_cast<int>(first), static_cast<int>(last), color);
  }
}

}  // namespace velquora
