// Whole faces for vector targets: the pieces of each face of the fill joined into one outline.
#pragma once

#include <optional>
#include <vector>

#include "geometry/Isometry.h"
#include "geometry/Vector.h"
#include "graphics/DrawTarget.h"
#include "scene/DrawSettings.h"
#include "tiling/FaceRegions.h"

namespace velquora {

// Fills, in `color`, the faces that the regions of `group` (one colour's) make under the
// copies, each face once, as one closed outline through FillWholeArcs: the union of its
// pieces, with the sides they share left out and sides along one geodesic (a whole edge
// of the tiling) made one. The pieces of a face are the regions of one kind around one
// point, their first corner: the centre of a vertex, edge or centre face, a corner of a
// snub triangle or a triangle (pieces that are whole faces by themselves, or disjoint).
// Pieces that cover no pixel centre are left out, as the fill leaves them out. Returns
// the number of pieces drawn, or none, nothing drawn, when the target declines whole-arc
// fills (asked with an empty region, which one that takes them answers with true).
std::optional<long long> DrawWholeFaces(DrawTarget& g, const Vector<Isometry>& copies,
                                        const FaceRegions& regions,
                                        const std::vector<const FaceRegion*>& group,
                                        const DrawSettings& settings, Color color);

}  // namespace velquora
