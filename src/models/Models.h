// Every model of the "Model" setting, by its value: the maps and shapes the drawing and the windows
// use.
#pragma once

#include <optional>

#include "models/ModelMaps.h"

namespace velquora {

// One model's maps (see ModelMaps.h for the conventions: disk radius 1, world y up).
struct ModelMap {
  Point (*forward)(Point z);                 // disk point -> world point
  std::optional<Point> (*inverse)(Point w);  // world point -> disk point, if any
  Jacobian (*jacobian)(Point z);             // of forward, at a disk point
  ModelRegion (*region)();                   // where forward's points lie
  GeodesicShape geodesics;
};

// The model of a DrawSettings::model value (kPoincareModel ... kSquareModel, the values
// of kModelNames); a value outside them gives the Poincaré disk.
const ModelMap& ModelFor(int model);

inline Point ModelForward(int model, Point z) {
  return ModelFor(model).forward(z);
}
inline std::optional<Point> ModelInverse(int model, Point w) {
  return ModelFor(model).inverse(w);
}
inline Jacobian ModelJacobian(int model, Point z) {
  return ModelFor(model).jacobian(z);
}
inline ModelRegion ModelVisibleRegion(int model) {
  return ModelFor(model).region();
}

}  // namespace velquora
