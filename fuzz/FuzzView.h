// A view of the disk taken from fuzz input: any three doubles make a valid isometry.
#pragma once

#include <cmath>

#include "FuzzInput.h"
#include "geometry/Isometry.h"

namespace velquora::fuzzing {

// The view's translation x, y and rotation (f64 each, in that order). The translation must
// lie inside the disk: any other pair of doubles is pulled in along its ray, and a pair that
// is not a number becomes the centre; a rotation that is not a number is none.
inline Isometry TakeView(FuzzInput& in) {
  const double x = in.Take<double>();
  const double y = in.Take<double>();
  const double theta = in.Take<double>();
  const double r = std::hypot(x, y);
  const Point shift = !std::isfinite(r) ? Point{0.0, 0.0}
                      : r < 1.0         ? Point{x, y}
                                        : Point{x / (1.0 + r), y / (1.0 + r)};
  return Compose(Translation(shift), Rotation(std::isfinite(theta) ? theta : 0.0));
}

}  // namespace velquora::fuzzing
