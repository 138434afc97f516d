// The Poincaré and Klein models as the per-pixel renderer needs them.
#include "pixels/ModelMap.h"

#include <cmath>

#include "scene/DrawSettings.h"

namespace velquora {

std::optional<Point> ModelMap::ToDisk(Point modelPoint) const {
  const double s = modelPoint.re * modelPoint.re + modelPoint.im * modelPoint.im;
  if (!(s < 1.0)) return std::nullopt;
  if (model_ != kKleinModel) return modelPoint;
  // The inverse of k = 2 z / (1 + |z|^2).
  const double f = 1.0 / (1.0 + std::sqrt(1.0 - s));
  return Point{f * modelPoint.re, f * modelPoint.im};
}

double ModelMap::Stretch(Point disk, Point u) const {
  if (model_ != kKleinModel) return 1.0;
  // J = f I - h z z^T for k(z) = 2 z / (1 + s), s = |z|^2, f = 2 / (1 + s),
  // h = 4 / (1 + s)^2: symmetric, with eigenvalues f across the radius and
  // f - h s = 2 (1 - s) / (1 + s)^2 along it. A distance d growing fastest along u grows
  // in the model by d / |J^-T u| per unit: J^-1 u splits u into its two parts.
  const double s = disk.re * disk.re + disk.im * disk.im;
  const double length = std::hypot(u.re, u.im);
  const Point unit{u.re / length, u.im / length};
  const double across = 2.0 / (1.0 + s);
  const double along = 2.0 * (1.0 - s) / ((1.0 + s) * (1.0 + s));
  Point radial{0.0, 0.0};
  if (s > 0.0) {
    const double k = (disk.re * unit.re + disk.im * unit.im) / s;
    radial = {k * disk.re, k * disk.im};
  }
  const Point inverse{(unit.re - radial.re) / across + radial.re / along,
                      (unit.im - radial.im) / across + radial.im / along};
  return 1.0 / std::hypot(inverse.re, inverse.im);
}

double ModelMap::LeastStretch(Point disk) const {
  if (model_ != kKleinModel) return 1.0;
  // The radial direction: 2 (1 - s) / (1 + s)^2.
  const double s = disk.re * disk.re + disk.im * disk.im;
  return 2.0 * (1.0 - s) / ((1.0 + s) * (1.0 + s));
}

bool ModelMap::Conformal() const {
  return model_ != kKleinModel;
}

}  // namespace velquora
