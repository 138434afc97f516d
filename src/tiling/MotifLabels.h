// The labels of a motif's copies: their texts, colours and points.
#pragma once

#include <string>

#include "geometry/Complex.h"
#include "geometry/Geodesic.h"
#include "geometry/Isometry.h"
#include "geometry/Numeric.h"
#include "geometry/Vector.h"
#include "graphics/Color.h"

namespace velquora {

inline constexpr Color kSegmentLabelColor = 255;
inline constexpr Color kElementLabelColor = 0xFFFFFF;
inline constexpr Point kDefaultLabelOffset{0.08, 0.03};

// "s:j" or "[s:j]", and "s" or "[s]", numbers in plain signed decimal.
std::string SegmentLabel(int isometry, int pair, int orientation);
std::string ElementLabel(int isometry, int orientation);

// Where the element labels go in the fundamental frame: a quarter of the distance
// between the first two isometries' images of the centre, along a slanted direction,
// or (0.08, 0.03) when that is too small or there are fewer than two.
Point ElementLabelOffset(const Vector<Isometry>& isometries);

// Where a segment's label goes (its geodesic midpoint) and a copy's element label, in the
// model drawn.
inline Point SegmentLabelPoint(const Point& first, const Point& second, bool klein) {
  Point at;
  GeodesicPoint(first, second, 0.5, at);
  return klein ? PoincareToKlein(at) : at;
}

inline Point ElementLabelPoint(const Isometry& iso, const Point& offset, bool klein) {
  const Point at = Apply(iso, offset);
  return klein ? PoincareToKlein(at) : at;
}

}  // namespace velquora
