// Classifying a drawing target's lines by its capabilities; world points to exact pixels.
#include "tiling/LineTarget.h"

namespace velquora {

namespace {
bool shortcutsEnabled = true;
}  // namespace

// The flag is copied into each LineTarget when it is made, so a change here reaches only targets
// made afterwards.
bool SetDrawingShortcuts(bool enabled) {
  const bool previous = shortcutsEnabled;
  shortcutsEnabled = enabled;
  return previous;
}

bool DrawingShortcuts() {
  return shortcutsEnabled;
}

LineTarget MakeLineTarget(DrawTarget& g) {
  const TargetCapabilities can = g.Capabilities();
  const bool exact = shortcutsEnabled && can.exactPixels;
  // The values fill LineTarget by position, so their order must match its fields; swapped bools
  // would still compile. The result refers to g, which must outlive it.
  return {g,
          shortcutsEnabled,
          exact,
          exact && can.thinLines,
          shortcutsEnabled,
          can.wholeArcs,
          can.antialiasedLines};
}

bool BoxInOnePixel(const DrawTarget& g, double xmin, double xmax, double ymin, double ymax) {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  // A corner without a usable pixel gives false, so such a box never counts as one pixel.
  if (!PixelOf(g, {xmin, ymin}, x0, y0) || !PixelOf(g, {xmax, ymax}, x1, y1)) return false;
  return x0 == x1 && y0 == y1;
}

}  // namespace velquora
