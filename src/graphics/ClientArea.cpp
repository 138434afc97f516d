// The unit disk inscribed in the shorter side of the client area, centred.
#include "graphics/ClientArea.h"

namespace velquora {

WorldExtents WorldExtentsFor(int width, int height) {
  WorldExtents e;
  if (height < width && height > 0) e.ax = static_cast<double>(width) / height;
  if (width < height && width > 0) e.ay = static_cast<double>(height) / width;
  return e;
}

void FitWorldWindow(DrawTarget& graphics, int width, int height) {
  graphics.width = width;
  graphics.height = height;
  const WorldExtents e = WorldExtentsFor(width, height);
  graphics.SetWorldWindow(-e.ax, e.ax, -e.ay, e.ay);
  graphics.Resize();
}

}  // namespace velquora
