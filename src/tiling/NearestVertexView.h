// The view moved by a symmetry of the tiling until a tiling vertex lies nearest the centre.
#pragma once

#include "geometry/Isometry.h"
#include "geometry/Vector.h"

namespace velquora {

// view o g for the symmetry g of the tiling (a product of the half-turns about the
// midpoints of the edges at the origin vertex) that takes the origin vertex to the
// vertex whose image lies nearest the disk centre. It shows the same picture as view,
// and a walk of the group from it starts where the picture is. Found by stepping to
// the neighbouring vertex nearest the centre while that is strictly nearer, each step
// one Compose; from a view whose b is not finite or not inside the unit disk, the view
// itself.
Isometry NearestVertexView(const Isometry& view, const Vector<Isometry>& halfTurns);

}  // namespace velquora
