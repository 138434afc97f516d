// The one model-specific part of the per-pixel renderer: picture point to disk point, and stretch.
#pragma once

#include <optional>

#include "geometry/Complex.h"

namespace velquora {

// The disk model a picture shows (DrawSettings::model), seen from the per-pixel renderer:
// where a point of the picture's model disk lies in the Poincaré disk, and how far the
// model's map stretches a short Poincaré-disk step. Everything else of the renderer is
// Poincaré-disk geometry; a new model needs only these two answers.
class ModelMap {
 public:
  explicit ModelMap(int model) : model_(model) {}

  // The Poincaré-disk point shown at a point of the model's disk (world coordinates);
  // none outside the model.
  std::optional<Point> ToDisk(Point modelPoint) const;

  // How many of the model's units a distance in the Poincaré disk at `disk` becomes per
  // unit, for a distance that grows fastest in the direction `u` (any length, not zero;
  // the direction of the nearest point): 1 / |J^-T u|, J the Jacobian of the map from
  // the Poincaré disk to the model at `disk`; |J u| where u is one of J's own
  // directions. The Klein model is not conformal: it shortens radial steps the most.
  double Stretch(Point disk, Point u) const;

  // The least stretch over every direction at `disk`, for bounds that must hold for all.
  double LeastStretch(Point disk) const;

  // True when a line is as wide in every direction (the Poincaré model): Stretch does
  // not depend on the direction, and no direction need be found.
  bool Conformal() const;

 private:
  int model_;
};

}  // namespace velquora
