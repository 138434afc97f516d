// The general walk: an edge closed by walking around its faces before it makes a candidate.
#pragma once

#include "geometry/Isometry.h"
#include "geometry/Vector.h"
#include "tiling/GroupWalk.h"

namespace velquora {

// The passes of the walk from out[0], the arena holding its node: edges visited in each
// node's sense, each closed by walking around one of its faces or made a candidate. The
// element count; `nearest` and `best` (its squared radius) follow the accepted elements.
// allForward: every back-edge sign is +1, so every node's direction is +1.
int RunFaceWalk(const WalkInput& in, NodeArena& arena, Isometry* out, const Vector<int>& parityTags,
                Isometry& nearest, double& best, bool allForward);

}  // namespace velquora
