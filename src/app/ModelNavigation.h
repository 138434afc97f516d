// The mouse in the models past the Klein disk: a picture point back to its Poincaré disk point.
#pragma once

#include <optional>

#include "geometry/Complex.h"
#include "models/Models.h"
#include "scene/DrawSettings.h"

namespace velquora {

// True for the models that the window converts through their inverse map (the Poincaré
// and Klein disks keep their own conversions, which also take points outside the disk).
inline bool ThroughModelMap(int model) {
  return model > kKleinModel && model <= kSquareModel;
}

// The disk point under a picture point in such a model; nothing outside the model's region
// (or when there was no picture point).
inline std::optional<Point> ModelDiskPoint(int model, const std::optional<Point>& picture) {
  if (!picture) return std::nullopt;
  return ModelInverse(model, *picture);
}

}  // namespace velquora
