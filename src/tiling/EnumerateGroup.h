// Breadth-first enumeration of group elements, duplicates closed by walking around faces.
#pragma once

#include "geometry/Isometry.h"
#include "geometry/Vector.h"

namespace velquora {

// What a walk of the group is asked: where it starts, how many generators there are and
// how often the per-edge patterns repeat among them, and when it stops.
struct WalkOptions {
  Isometry start;
  int generatorCount = 0;
  int repeat = 1;
  int maxCount = 0;
  int maxPasses = 0;
  double radius = 0.0;
  double tolerance = 0.0;
};

// What it found: N elements, and the one nearest the centre (see EnumerateGroup).
struct WalkResult {
  int count = 0;
  Isometry nearest;
};

// Walks the group from `start` breadth first, edge e of an element X leading to
// Compose(X, generators[e]), and writes the elements found to the front of `elements`;
// their number N is the result's count (element 0 is start). An edge is first closed by walking
// around one of its two faces (sizes from `faceSizes`); only an edge no walk closes
// makes a candidate, accepted when it moves the centre's image by at least
// `tolerance` (unless its generator is a pure rotation) and keeps it inside `radius`.
// `nearest` is start, or the accepted element whose image of the centre is
// nearest the centre among those whose parity tag is even.
//
// faceSizes and backEdges give one period of the per-edge patterns (backEdges codes:
// c < 0 is back edge ~c with sign +1, c >= 0 is back edge c with sign -1); faceSizes is
// replaced by the expanded table of generatorCount = faceSizes.count * repeat entries.
// The walk stops when N reaches maxCount, after maxPasses passes, when no pass grows
// it any more, or when the node arena is full. Entries of elements from N on are left
// unspecified (rejected candidates are not stored). Inconsistent arguments (counts that do not
// match, back edges out of range, element or tag vectors shorter than maxCount) give 0 and write
// nothing.
WalkResult EnumerateGroup(const WalkOptions& options, const Vector<Isometry>& generators,
                          Vector<int>& faceSizes, const Vector<int>& backEdges,
                          const Vector<int>& parityTags, Vector<Isometry>& elements);

}  // namespace velquora
