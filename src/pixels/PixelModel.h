// The per-pixel renderer's view of a model of src/models: picture point to disk point, stretch,
// rim.
#pragma once

#include <optional>

#include "geometry/Complex.h"
#include "models/Models.h"

namespace velquora {

// How a model's map stretches short Poincaré-disk steps at one point: its Jacobian J, and
// the least and the most it stretches a step (J's singular values).
struct LocalStretch {
  Jacobian jacobian{1.0, 0.0, 0.0, 1.0};
  double least = 1.0;
  double most = 1.0;

  // True when every direction is stretched alike, within rounding (a conformal map, or
  // the centre of a radial one): a line is as wide in every direction, and `least` is
  // the stretch.
  bool Even() const;

  // How many of the model's units a distance in the disk becomes per unit, for a
  // distance that grows fastest in the direction u (any length, not zero; the direction
  // of the nearest point): 1 / |J^-T u| for a unit u.
  double Along(Point u) const;
};

LocalStretch StretchOf(const Jacobian& jacobian);

// The model a picture shows (DrawSettings::model), through the models library's maps.
// Everything else of the renderer is Poincaré-disk geometry.
class PixelModel {
 public:
  explicit PixelModel(int model);

  // The Poincaré-disk point shown at a point of the model's plane (world coordinates);
  // none outside the model's region.
  std::optional<Point> ToDisk(Point modelPoint) const;

  // The model's map's stretch at a disk point.
  LocalStretch StretchAt(Point disk) const;

  // StretchAt(disk).Along(u) and StretchAt(disk).least, for callers needing one answer.
  double Stretch(Point disk, Point u) const;
  double LeastStretch(Point disk) const;

  // True when the model is conformal: Stretch does not depend on the direction.
  bool Conformal() const { return conformal_; }

  // The distance in the model's units from a point of its plane to its rim (the boundary
  // figure: the circles, lines or slits where the region ends), infinite for a model
  // whose rim lies at infinity.
  double RimDistance(Point modelPoint) const;

 private:
  const ModelMap* map_;
  ModelRegion region_;
  bool conformal_ = true;
};

}  // namespace velquora
