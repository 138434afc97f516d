// Everything a tessellation window's picture depends on, as one value, and its render.
#pragma once

#include <array>

#include "geometry/Isometry.h"
#include "graphics/DrawTarget.h"
#include "schwarz/SchwarzTriangle.h"
#include "tiling/DrawSettings.h"
#include "tiling/RenderTessellation.h"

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

// One frame as a tessellation window's redraw draws it: clears to the background,
// sets the line width and antialiasing, and renders with the scene's view. `g` must be
// sized and fitted already (FitWorldWindow). The re-centred view, the Schwarz polygon
// and the statistics go to the outputs that are given; a progress may stop the render.
void RenderScene(DrawTarget& g, const Scene& scene, Isometry* outView = nullptr,
                 SchwarzTriangle* polygon = nullptr, RenderStats* stats = nullptr,
                 const RenderProgress* progress = nullptr);

}  // namespace velquora
