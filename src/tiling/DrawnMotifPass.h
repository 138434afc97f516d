// The hand-drawn motif's pass: every stroke drawn through every copy of the fundamental triangle.
#pragma once

#include "geometry/Isometry.h"
#include "geometry/Vector.h"
#include "graphics/DrawTarget.h"
#include "scene/DrawSettings.h"
#include "scene/DrawnMotif.h"
#include "tiling/MotifPass.h"

namespace velquora {

// Each stroke in turn, as a drawing pass of its own (so that the SVG writer gives every
// stroke one path) in its colour and width: its consecutive points joined by geodesic
// segments in every copy, in the copies' order, through DrawMotif, so that the pool and
// the replay draw it as they draw the figures and any thread count gives the same
// picture. Labels are the figures' and are not drawn here. The line width is
// `lineWidth` again afterwards. With `keepGoing`, asked before each copy; false ends
// the pass there. Returns the segments drawn (each stroke's, times the copies).
long long DrawDrawnMotif(DrawTarget& g, const Vector<Isometry>& copies, const DrawnMotif& motif,
                         int lineWidth, double tolerance, const DrawSettings& settings,
                         const CopyCheck* keepGoing = nullptr);

}  // namespace velquora
