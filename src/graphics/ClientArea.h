// Fitting a back-end's surface and world window to a window's client area.
#pragma once

#include "graphics/DrawTarget.h"

namespace velquora {

// Half extents of the world window: the square [-1, 1]^2 stretched along the longer
// side (ax = W / H when wider than tall, ay = H / W when taller than wide); a zero
// side gives 1 instead of dividing by it.
struct WorldExtents {
  double ax = 1.0;
  double ay = 1.0;
};
WorldExtents WorldExtentsFor(int width, int height);

// Writes width and height, sets the world window from the extents, then Resize.
void FitWorldWindow(DrawTarget& graphics, int width, int height);

}  // namespace velquora
