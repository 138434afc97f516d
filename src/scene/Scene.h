// Everything a tessellation window's picture depends on, as one value.
#pragma once

#include <array>

#include "geometry/Isometry.h"
#include "scene/DrawSettings.h"

namespace velquora {

// The values of a new window with the controls in their initial states. `driver` is
// 0 for the software back-end ("Windows GDI") and 1 for OpenGL; a render into a
// picture always uses the software back-end whatever it says. `truncationIndex` is a
// row of TruncationPresets, or -1 when the coefficients were picked or solved.
struct Scene {
  int p = 7;
  int q = 3;
  int lineThickness = 1;
  int truncationIndex = 0;
  bool antialias = false;
  int driver = 0;
  DrawSettings drawSettings;
  Isometry view = IdentityIsometry;
  std::array<double, 3> coefficients{1.0, 0.0, 0.0};
};

}  // namespace velquora
