// Classifying a drawing target's lines; world points to the software back-end's pixels.
#include "tiling/LineTarget.h"

#include "graphics/OpenGLTarget.h"
#include "graphics/SoftwareTarget.h"

namespace velquora {

namespace {
bool shortcutsEnabled = true;
}  // namespace

bool SetDrawingShortcuts(bool enabled) {
  const bool previous = shortcutsEnabled;
  shortcutsEnabled = enabled;
  return previous;
}

bool DrawingShortcuts() {
  return shortcutsEnabled;
}

LineTarget MakeLineTarget(DrawTarget& g) {
  const auto* software = dynamic_cast<const SoftwareTarget*>(&g);
  const bool exact = shortcutsEnabled && software != nullptr && !software->Antialias();
  const bool raster = software != nullptr || dynamic_cast<const OpenGLTarget*>(&g) != nullptr;
  const bool thin = exact && software->LineWidth() <= 1;
  return {g, shortcutsEnabled, exact, thin, shortcutsEnabled, !raster};
}

bool BoxInOnePixel(const DrawTarget& g, double xmin, double xmax, double ymin, double ymax) {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  if (!PixelOf(g, {xmin, ymin}, x0, y0) || !PixelOf(g, {xmax, ymax}, x1, y1)) return false;
  return x0 == x1 && y0 == y1;
}

}  // namespace velquora
