// The fill pass: the face regions of every rotated copy, drawn as polygons in the active quality.
#pragma once

#include <vector>

#include "geometry/Complex.h"
#include "geometry/Isometry.h"
#include "geometry/Vector.h"
#include "graphics/DrawTarget.h"
#include "scene/DrawSettings.h"
#include "tiling/FaceRegions.h"
#include "tiling/FundamentalTriangle.h"

namespace velquora {

// Appends the outline of the geodesic from p to q (disk points) to `out` as the target
// draws it in the settings' quality, without q itself (it starts the next side): the
// straight line between the Klein images in the Klein model, the chord in the Poincaré
// model's low quality, and in its high quality the circle arc through both orthogonal to
// the unit circle, in as many straight pieces as keep it within kFlatness pixels of the
// arc (the chord where that is one). Points are world coordinates of the model drawn.
void AppendGeodesicOutline(const DrawTarget& g, const DrawSettings& settings, Point p, Point q,
                           std::vector<WorldPoint>& out);

// True when the region (corners mapped, in the model drawn) certainly covers no pixel
// centre: its corners lie within a pixel of each other, so its sides are straight, and the
// box around them holds no centre.
bool TooSmallToCover(const DrawTarget& g, const std::vector<Point>& corners);

// Whether the pass draws the faces in the model: only the two disks whose geodesics are
// circle arcs and straight lines, the outlines FillPolygon takes. In the other models the
// per-pixel renderer fills under the lines.
bool FillPassDrawsModel(int model);

// Fills the regions under every copy, each in its kind's colour, through FillPolygon.
// Returns the number of polygons handed to the target.
long long DrawFillRegions(DrawTarget& g, const Vector<Isometry>& copies, const FaceRegions& regions,
                          const DrawSettings& settings);

// The whole pass: builds the regions of the settings' fill mode and draws them; draws
// nothing when the mode is no fill, the model is not drawn, or the Wythoff point cannot
// be built. Leaves the current colour at the last region's.
long long DrawFillPass(DrawTarget& g, const TilingFrame& frame, const Vector<double>& coefficients,
                       const Vector<Isometry>& copies, const DrawSettings& settings);

}  // namespace velquora
