// Where label texts may paint, by their shape, and the world boxes that hold a copy's labels.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "geometry/Complex.h"
#include "geometry/Numeric.h"
#include "geometry/Rect.h"
#include "graphics/DrawTarget.h"
#include "tiling/GeodesicArc.h"

namespace velquora {

// The digits of a non-negative int, at most.
inline constexpr int kMostDigits = 10;

// The digits of a label's number (never negative).
inline int DigitCount(int value) {
  int digits = 1;
  for (long long power = 10; value >= power; power *= 10) ++digits;
  return digits;
}

// Where a target's label texts may paint around the pixel they are centred on, by the
// shape of the text: mirrored or not, the digits of the copy's number and of the pair's
// (0 for an element label). Asked of the target once per shape.
class LabelReach {
 public:
  explicit LabelReach(DrawTarget& g) : g_(g) {}
  // None when the target cannot tell.
  std::optional<PixelBox> Of(bool mirrored, int copyDigits, int pairDigits) {
    Shape& shape = shapes_[mirrored ? 1 : 0][static_cast<std::size_t>(copyDigits)]
                          [static_cast<std::size_t>(pairDigits)];
    if (!shape.asked) {
      std::string pattern;
      if (mirrored) pattern += '[';
      pattern.append(static_cast<std::size_t>(copyDigits), kAnyDigit);
      if (pairDigits > 0) {
        pattern += ':';
        pattern.append(static_cast<std::size_t>(pairDigits), kAnyDigit);
      }
      if (mirrored) pattern += ']';
      shape.known = g_.TextReachBound(pattern, &shape.bound);
      shape.asked = true;
    }
    if (!shape.known) return std::nullopt;
    return shape.bound;
  }
  // The union over the labels of one copy: its element label (with `element`) and its
  // segment labels, whose pair numbers have 1 .. mostPairDigits digits.
  std::optional<PixelBox> OfCopy(bool mirrored, int copyDigits, bool element, int mostPairDigits);

 private:
  struct Shape {
    bool asked = false;
    bool known = false;
    PixelBox bound;
  };
  DrawTarget& g_;
  std::array<std::array<std::array<Shape, kMostDigits + 1>, kMostDigits + 1>, 2> shapes_{};
  std::array<std::array<Shape, kMostDigits + 1>, 2> copies_{};
};

// Where a text of reach `reach` may paint when it is centred on any pixel of `at`.
inline PixelBox ReachAt(const PixelBox& at, const PixelBox& reach) {
  return {at.left + reach.left, at.top + reach.top, at.right + reach.right,
          at.bottom + reach.bottom};
}

// The pixels of g that DrawTextCentred truncates the points of a world box to (both ends
// included); none when they lie too far out to be told cheaply.
inline constexpr double kCheapPixelLimit = 1 << 30;
inline std::optional<PixelBox> PixelsOf(const DrawTarget& g, const WorldBox& box) {
  // The map to pixels and the truncation are monotone, so the box's corners bound them.
  const double x0 = box.left * g.scaleX + g.offsetX, x1 = box.right * g.scaleX + g.offsetX;
  const double y0 = box.top * g.scaleY + g.offsetY, y1 = box.bottom * g.scaleY + g.offsetY;
  const double left = std::min(x0, x1), right = std::max(x0, x1);
  const double top = std::min(y0, y1), bottom = std::max(y0, y1);
  if (!(left > -kCheapPixelLimit && right < kCheapPixelLimit && top > -kCheapPixelLimit &&
        bottom < kCheapPixelLimit)) {
    return std::nullopt;
  }
  return PixelBox{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
                  static_cast<int>(bottom)};
}

// The world box that holds a segment's label point (SegmentLabelPoint) without finding it:
// in the Poincaré model the geodesic arc, less than half a turn, lies in the circle on PQ
// as diameter; in the Klein model the point lies on the chord of the converted ends. None
// for ends on or outside the rim.
inline std::optional<WorldBox> SegmentLabelBox(const Point& p, const Point& q, bool klein) {
  if (!(NormSquared(p.re, p.im) < 1.0 && NormSquared(q.re, q.im) < 1.0)) return std::nullopt;
  if (klein) {
    const Point kp = PoincareToKlein(p), kq = PoincareToKlein(q);
    return WorldBox{std::min(kp.re, kq.re) - kBoxMargin, std::min(kp.im, kq.im) - kBoxMargin,
                    std::max(kp.re, kq.re) + kBoxMargin, std::max(kp.im, kq.im) + kBoxMargin};
  }
  const double half = Modulus(q - p) * 0.5 + kBoxMargin;
  const Point mid{(p.re + q.re) * 0.5, (p.im + q.im) * 0.5};
  return WorldBox{mid.re - half, mid.im - half, mid.re + half, mid.im + half};
}

// Slack of the copy boxes below for the rounding of isometries that are not quite ones.
inline constexpr double kCopyBoxSlack = 1e-6;
// The world box of the image of the disk |z| <= t (t < 1) under an isometry whose image
// of the centre is b: a hyperbolic disk around b, so a circle whose centre lies on the
// ray through b at b (1 - t^2) / (1 - |b|^2 t^2), radius t (1 - |b|^2) / (1 - |b|^2 t^2).
inline WorldBox CopyBox(Point b, double t) {
  const double r2 = NormSquared(b.re, b.im);
  const double d = 1.0 - r2 * t * t;
  const Point centre = b * ((1.0 - t * t) / d);
  const double radius = t * (1.0 - r2) / d * (1.0 + kCopyBoxSlack) + kBoxMargin;
  return {centre.re - radius, centre.im - radius, centre.re + radius, centre.im + radius};
}

}  // namespace velquora
