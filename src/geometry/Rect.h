// Axis-aligned boxes: one plain value type for pixel, label and world boxes, and its algorithms.
#pragma once

#include <algorithm>
#include <cstdint>

namespace velquora {

// The box of x in [left, right] and y in [top, bottom], the smaller bound of each first.
// Pixel boxes (PixelBox, LabelBox) are half open, [left, right) x [top, bottom), with rows
// growing downward, so top is the upper edge; world boxes (WorldBox, y pointing up) hold
// their bounds, and top is the lower edge.
template <class T>
struct Rect {
  T left = 0;
  T top = 0;
  T right = 0;
  T bottom = 0;
};

using PixelBox = Rect<int>;
// A pixel box cut to a picture, in 16 bits (a motif can hold millions of labels).
using LabelBox = Rect<std::int16_t>;
using WorldBox = Rect<double>;

// Empty as a half-open box: no pixel in it.
template <class T>
constexpr bool IsEmpty(const Rect<T>& r) {
  return r.left >= r.right || r.top >= r.bottom;
}

// Whether the half-open boxes share a pixel.
template <class T>
constexpr bool Intersects(const Rect<T>& a, const Rect<T>& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Whether every side of `inner` lies within those of `outer` (empty boxes are not special).
template <class T>
constexpr bool Contains(const Rect<T>& outer, const Rect<T>& inner) {
  return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
         inner.bottom <= outer.bottom;
}

// The smallest box around both.
template <class T>
constexpr Rect<T> United(const Rect<T>& a, const Rect<T>& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

}  // namespace velquora
