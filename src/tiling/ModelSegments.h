// Geodesic segments and the boundary figure in the models other than the Poincaré and Klein disks.
#pragma once

#include "geometry/Complex.h"
#include "graphics/DrawTarget.h"
#include "tiling/DrawArc.h"
#include "tiling/LineTarget.h"

namespace velquora {

// How far, in pixels, a sampled geodesic's straight pieces may stray from the true curve.
inline constexpr double kSampleTolerance = 0.1;

// Draws the geodesic from P to Q (disk points) in the model (a DrawSettings::model value
// past kKleinModel; other values draw nothing), in world coordinates through the model's forward
// map, clipped to the visible rectangle. At low quality it is the straight line of the two mapped
// ends. At high quality: in the models whose geodesics are circles, the exact arc (whole, on a
// target that takes whole arcs); elsewhere straight pieces of the mapped curve, halved
// until each piece's middle lies within kSampleTolerance pixels of its chord.
void DrawModelGeodesic(const LineTarget& target, int model, bool highQuality, const WorldRect& rect,
                       Point p, Point q);

// The model's rim in the current colour: its circle, lines or rays (across the visible
// rectangle where they are unbounded); nothing where the rim is at infinity.
void DrawModelBoundary(DrawTarget& g, int model);

}  // namespace velquora
