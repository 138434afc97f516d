// Breadth-first enumeration of group elements, duplicates closed by walking around faces.
#pragma once

#include <vector>

#include "geometry/Isometry.h"
#include "geometry/Vector.h"

namespace velquora {

// One element of the walk. Its edges live in the arena's flat arrays: edge e of node n
// is entry n * edgeCount + e of `neighbor` (the element across the edge, -1 while not
// linked) and of `neighborEdge` (the same edge's number as seen from that element).
// The l-th edge visited is (offset + direction * l + edgeCount) mod edgeCount.
struct Node {
  int direction;  // +1 or -1: the sense in which edges are visited and faces walked
  int offset;     // the edge visited first: the one back to the parent (0 at the start)
};

// Every node of one enumeration, from one allocation per array (they grow together).
class NodeArena {
 public:
  explicit NodeArena(int edgeCount) : edgeCount_(edgeCount) {}

  // Reserves room for n nodes without touching the memory.
  void Reserve(int n);
  // Appends a node with every edge unlinked; returns its index.
  int Add(int direction, int offset);

  int EdgeCount() const { return edgeCount_; }
  int Size() const { return static_cast<int>(nodes_.size()); }
  const Node& At(int node) const { return nodes_[node]; }
  int& Neighbor(int node, int e) { return neighbor_[Slot(node, e)]; }
  int& NeighborEdge(int node, int e) { return neighborEdge_[Slot(node, e)]; }

 private:
  std::size_t Slot(int node, int e) const {
    return static_cast<std::size_t>(node) * static_cast<std::size_t>(edgeCount_) +
           static_cast<std::size_t>(e);
  }

  int edgeCount_;
  std::vector<Node> nodes_;
  std::vector<int> neighbor_;
  std::vector<int> neighborEdge_;
};

// Walks the group from `start` breadth first, edge e of an element X leading to
// Compose(X, generators[e]), and writes the elements found to the front of `elements`;
// returns their number N (element 0 is start). An edge is first closed by walking
// around one of its two faces (sizes from `faceSizes`); only an edge no walk closes
// makes a candidate, accepted when it moves the centre's image by at least
// `tolerance` (unless its generator is a pure rotation) and keeps it inside `radius`.
// `nearest` receives start, or the accepted element whose image of the centre is
// nearest the centre among those whose parity tag is even.
//
// faceSizes and backEdges give one period of the per-edge patterns (backEdges codes:
// c < 0 is back edge ~c with sign +1, c >= 0 is back edge c with sign -1); faceSizes is
// replaced by the expanded table of generatorCount = faceSizes.count * repeat entries.
// The walk stops when N reaches maxCount, after maxPasses passes, or when no pass
// grows it any more. Inconsistent arguments (counts that do not match, back edges out
// of range, element or tag vectors shorter than maxCount) give 0 and write nothing
// but nearest.
int EnumerateGroup(const Isometry& start, int generatorCount, const Vector<Isometry>& generators,
                   Vector<int>& faceSizes, int repeat, const Vector<int>& backEdges, int maxCount,
                   Vector<Isometry>& elements, Vector<int> parityTags, Isometry& nearest,
                   int maxPasses, double radius, double tolerance);

}  // namespace velquora
