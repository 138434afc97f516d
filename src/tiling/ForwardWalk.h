// The forward walk: for one face size and forward edges, closing links found from chain ends.
#pragma once

#include "geometry/Isometry.h"
#include "tiling/GroupWalk.h"

namespace velquora {

// Edge counts with a forward walk of their own: the renderer's q from 3 up to 8 (and 2).
inline constexpr int kFewestForwardEdges = 2;
inline constexpr int kMostForwardEdges = 8;

// What RunForwardWalk returns when the input is no tiling it can walk: the face walk
// starts again.
inline constexpr int kForwardWalkGaveUp = -1;

// The walk from out[0] for edge counts kFewestForwardEdges .. kMostForwardEdges, every
// back-edge sign +1 and every face of one size: the links the face walk makes, in the
// same order, and the same element count, or kForwardWalkGaveUp.
int RunForwardWalk(int edges, const WalkInput& in, Isometry* out, const int* parityTags,
                   Isometry& nearest, double& best);

}  // namespace velquora
