// Scanline filling of a capsule, set whole or weighed by how much of each pixel it covers.
#include "graphics/ThickLine.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "graphics/AntialiasedLine.h"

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

// The points within r of the segment from a to b.
struct Capsule {
  double ax, ay, bx, by;
  double dx, dy;
  double len2;
  double r, r2, rLen;
};

Capsule MakeCapsule(double ax, double ay, double bx, double by, double r) {
  const double dx = bx - ax, dy = by - ay;
  const double len2 = dx * dx + dy * dy;
  return {ax, ay, bx, by, dx, dy, len2, r, r * r, r * std::sqrt(len2)};
}

// A run of pixels along one row or column, [first, last].
struct Run {
  int first;
  int last;
};

// The rows of the picture (or its band) whose centre y + 0.5 can lie in the capsule;
// first > last when there are none. Every row is worked out on its own, so a band's rows
// are those of the whole picture.
Run CapsuleRows(const Capsule& c, const PixelBuffer& buffer) {
  const double top = std::min(c.ay, c.by) - c.r - 0.5;
  const double bottom = std::max(c.ay, c.by) + c.r - 0.5;
  return {static_cast<int>(std::max(static_cast<double>(buffer.top), std::ceil(top))),
          static_cast<int>(std::min(buffer.height - 1.0, std::floor(bottom)))};
}

// The columns of the picture whose centre (x + 0.5, cy) lies in the capsule: on the
// horizontal line at cy, the union of the two end discs and the band between.
std::optional<Run> RowColumns(const Capsule& c, double cy, int width) {
  double left = kInf, right = -kInf;
  const double ea = cy - c.ay, eb = cy - c.by;
  if (ea * ea <= c.r2) {
    const double h = std::sqrt(c.r2 - ea * ea);
    Widen(c.ax - h, c.ax + h, &left, &right);
  }
  if (eb * eb <= c.r2) {
    const double h = std::sqrt(c.r2 - eb * eb);
    Widen(c.bx - h, c.bx + h, &left, &right);
  }
  if (c.len2 > 0.0) {
    // The band: with u = cx - ax, the cross product dx * ea - dy * u lies within
    // r * |AB| and the projection dx * u + dy * ea within [0, |AB|^2].
    double lo = -kInf, hi = kInf;
    Constrain(-c.dy, c.dx * ea, -c.rLen, c.rLen, &lo, &hi);
    Constrain(c.dx, c.dy * ea, 0.0, c.len2, &lo, &hi);
    Widen(c.ax + lo, c.ax + hi, &left, &right);
  }
  if (left > right) return std::nullopt;
  // Columns whose centre x + 0.5 lies in [left, right].
  const double first = std::max(0.0, std::ceil(left - 0.5));
  const double last = std::min(width - 1.0, std::floor(right - 0.5));
  if (first > last) return std::nullopt;
  return Run{static_cast<int>(first), static_cast<int>(last)};
}

void FillSpan(const PixelBuffer& buffer, int y, int x0, int x1, Rgb color) {
  std::uint8_t* p = PixelAt(buffer, x0, y);
  for (int x = x0; x <= x1; ++x, p += kBytesPerPixel) PutPixel(p, color);
}

// The weight of the pixel centred at (cx, cy) in a piece of the given radius whose reach
// is c (see DrawAntialiasedThickLine).
int Coverage(const Capsule& c, double radius, double cx, double cy) {
  const double ux = cx - c.ax, uy = cy - c.ay;
  const double t = c.len2 > 0.0 ? std::clamp((ux * c.dx + uy * c.dy) / c.len2, 0.0, 1.0) : 0.0;
  const double ex = ux - t * c.dx, ey = uy - t * c.dy;
  const double d = std::sqrt(ex * ex + ey * ey);
  const double covered = radius + 0.5 - d;
  if (covered <= 0.0) return 0;
  if (covered >= 1.0) return kFullWeight;
  return static_cast<int>(covered * kFullWeight + 0.5);
}

// The capsule a piece's coverage is found in: its band reaches half a pixel beyond the
// radius.
Capsule ReachOf(const StrokePiece& piece) {
  return MakeCapsule(piece.x1, piece.y1, piece.x2, piece.y2, piece.radius + 0.5);
}

// A piece's reach as a box, for skipping the earlier pieces that cannot touch a pixel.
struct Box {
  double left, top, right, bottom;
};

Box BoxOf(const Capsule& c) {
  return {std::min(c.ax, c.bx) - c.r, std::min(c.ay, c.by) - c.r, std::max(c.ax, c.bx) + c.r,
          std::max(c.ay, c.by) + c.r};
}

bool Overlap(const Box& a, const Box& b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

bool Contains(const Box& b, double x, double y) {
  return x >= b.left && x <= b.right && y >= b.top && y <= b.bottom;
}

}  // namespace

void DrawThickLine(const PixelBuffer& buffer, int x0, int y0, int x1, int y1, int width,
                   Rgb color) {
  if (IsEmpty(buffer)) return;
  width = std::max(width, 2);
  const double shift = width % 2 != 0 ? 0.5 : 0.0;
  const Capsule c = MakeCapsule(x0 + shift, y0 + shift, x1 + shift, y1 + shift, 0.5 * width);
  const Run rows = CapsuleRows(c, buffer);
  for (int y = rows.first; y <= rows.last; ++y) {
    if (const std::optional<Run> columns = RowColumns(c, y + 0.5, buffer.width)) {
      FillSpan(buffer, y, columns->first, columns->last, color);
    }
  }
}

void DrawAntialiasedThickLine(const PixelBuffer& buffer, const StrokePiece& piece,
                              std::span<const StrokePiece> earlier, Rgb color) {
  if (IsEmpty(buffer)) return;
  const Capsule reach = ReachOf(piece);
  const Box box = BoxOf(reach);
  // The earlier pieces that reach into this one's box, newest first.
  struct Near {
    Capsule reach;
    Box box;
    double radius;
  };
  std::array<Near, kStrokeMemory> near;
  int nearCount = 0;
  for (auto it = earlier.rbegin(); it != earlier.rend() && nearCount < kStrokeMemory; ++it) {
    const Capsule c = ReachOf(*it);
    const Box b = BoxOf(c);
    if (Overlap(box, b)) near[nearCount++] = {c, b, it->radius};
  }
  // Within radius - 0.5 of the segment the coverage is full: those pixels take the colour
  // whatever the earlier pieces left there, and only the ring around them is weighed.
  const double coreRadius = piece.radius - 0.5;
  const Capsule core = MakeCapsule(piece.x1, piece.y1, piece.x2, piece.y2, coreRadius);
  auto edge = [&](std::uint8_t* p, double cx, double cy) {
    const int want = Coverage(reach, piece.radius, cx, cy);
    if (want == 0) return;
    int had = 0;
    for (int i = 0; i < nearCount && had < want; ++i) {
      if (Contains(near[i].box, cx, cy)) {
        had = std::max(had, Coverage(near[i].reach, near[i].radius, cx, cy));
      }
    }
    RaiseWeight(p, color, had, want);
  };
  const Run rows = CapsuleRows(reach, buffer);
  for (int y = rows.first; y <= rows.last; ++y) {
    const double cy = y + 0.5;
    const std::optional<Run> columns = RowColumns(reach, cy, buffer.width);
    if (!columns) continue;
    // The full part, none when it misses the row.
    Run full{columns->last + 1, columns->last};
    if (coreRadius > 0.0) {
      if (const std::optional<Run> inside = RowColumns(core, cy, buffer.width)) {
        full = {std::max(inside->first, columns->first), std::min(inside->last, columns->last)};
      }
    }
    std::uint8_t* row = PixelAt(buffer, 0, y);
    for (int x = columns->first; x < full.first; ++x) edge(row + x * kBytesPerPixel, x + 0.5, cy);
    if (full.first <= full.last) FillSpan(buffer, y, full.first, full.last, color);
    for (int x = std::max(full.last + 1, columns->first); x <= columns->last; ++x) {
      edge(row + x * kBytesPerPixel, x + 0.5, cy);
    }
  }
}

}  // namespace velquora
