// Everything a tessellation window's picture depends on, as one value.
#pragma once

#include <array>

#include "geometry/Isometry.h"
#include "scene/DrawSettings.h"
#include "scene/DrawnMotif.h"
#include "scene/Renderer.h"
#include "scene/SceneImage.h"

namespace velquora {

// The back-ends of the Driver list: the software one ("Windows GDI") and OpenGL. None is
// a window's before its first back-end. A render into a picture always uses the software
// back-end whatever the scene says.
enum class Driver { None, Software, OpenGL };

// The values of a new window with the controls in their initial states. `truncationIndex`
// is a row of TruncationPresets, or -1 when the coefficients were picked or solved.
struct Scene {
  int p = 7;
  int q = 3;
  int lineThickness = 1;
  int truncationIndex = 0;
  bool antialias = false;
  Driver driver = Driver::Software;
  DrawSettings drawSettings;
  Isometry view = IdentityIsometry;
  // The disk drawn this many times larger about the picture's centre, the part outside
  // the picture clipped away; 1 inscribes the whole disk (SettingLimits.h bounds it).
  double zoom = 1.0;
  std::array<double, 3> coefficients{1.0, 0.0, 0.0};
  // kLinesRenderer or kPixelsRenderer (Renderer.h).
  int renderer = kLinesRenderer;
  // Strokes drawn by hand, repeated in every copy of the fundamental triangle.
  DrawnMotif motif;
  // The picture of fill mode "image", its mapping and its placement.
  SceneImage image;

  // Every field compared, so that a new field cannot be left out of "did it change".
  friend bool operator==(const Scene&, const Scene&) = default;
};

}  // namespace velquora
