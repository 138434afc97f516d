// What both walks of the group share: the node arena, the walk's input, the kept rule.
#pragma once

#include <climits>
#include <cstddef>
#include <memory>
#include <vector>

#include "geometry/Isometry.h"
#include "geometry/Numeric.h"
#include "geometry/Vector.h"

namespace velquora {

// (v mod edgeCount) for v in 0 .. 3 edgeCount - 1, without an integer division: every
// edge number the walk forms is a sum of in-range edges and +-1 offset by edgeCount.
inline int WrapEdge(int v, int edgeCount) {
  if (v >= edgeCount) v -= edgeCount;
  if (v >= edgeCount) v -= edgeCount;
  return v;
}

// Links reserved up front (untouched memory); beyond this the arena grows as the walk
// accepts elements, so a large maxCount with many generators costs memory only for
// the elements found.
inline constexpr int kReservedLinkSlots = 1 << 22;

// The per-edge tables expanded from the patterns: each edge's back edge and sign.
struct EdgeTables {
  std::vector<int> backEdge;
  std::vector<int> sign;
};

// One element of the walk: the sense in which its edges are visited and faces walked
// around it (+1 or -1), and the edge visited first, the one back to its parent (0 for
// the start). The l-th edge visited is (offset + direction * l + edgeCount) mod edgeCount.
struct Node {
  int direction;
  int offset;
};

// Edge e of a node, once linked, leads to a neighbour and arrives there as the
// neighbour's edge f. A face walk that arrives over it continues with the neighbour's
// edge (neighbourDirection * s + f) mod edgeCount, s = +1 or -1; the link keeps both
// continuations as byte offsets into the arena's link array, so a walk step is one
// read, and the neighbour and f follow from the offsets. An unlinked edge continues to
// the arena's sentinel, which leads to itself: a walk that meets an unlinked edge ends
// in the sentinel without a test per step.
struct EdgeLink {
  int next[2];  // where to read next when walking with s = +1 ([0]) and s = -1 ([1])
};

// Most nodes an arena of edgeCount edges per node can address with int byte offsets.
inline long long MostNodes(int edgeCount) {
  return (INT_MAX / static_cast<long long>(sizeof(EdgeLink)) - 1) / edgeCount;
}

// Every node of one enumeration in one arena: the links of node n are the records
// n * edgeCount + e of one flat array (after the sentinel record at offset 0), and the
// nodes themselves a second array; both grow by doubling, never per node. Links are
// addressed by int byte offsets, so the arena holds at most about
// INT_MAX / (edgeCount * sizeof(EdgeLink)) nodes.
class NodeArena {
 public:
  static constexpr int kSentinel = 0;  // byte offset of the sentinel record

  explicit NodeArena(int edgeCount) : edgeCount_(edgeCount) {}

  // Room for n nodes without touching the memory; false when n nodes cannot be held.
  bool Reserve(int n);
  // Appends a node with every edge unlinked; its index, or -1 when the arena is full.
  int Add(int direction, int offset) {
    if (size_ == capacity_ && !Grow()) return -1;
    const int index = size_++;
    nodes_[static_cast<std::size_t>(index)] = {direction, offset};
    EdgeLink* links = &links_[Record(index, 0)];
    for (int e = 0; e < edgeCount_; ++e) links[e] = {{kSentinel, kSentinel}};
    return index;
  }

  int EdgeCount() const { return edgeCount_; }
  int Size() const { return size_; }
  const Node& At(int node) const { return nodes_[static_cast<std::size_t>(node)]; }
  bool Linked(int node, int e) const { return links_[Record(node, e)].next[0] != kSentinel; }
  // The element across edge e, and the same edge's number as seen from it; -1 for both
  // while the edge is not linked. (A link keeps the walk's continuations, from which
  // both follow: the continuation with s = +1 is the neighbour's edge f + direction.)
  int Neighbour(int node, int e) const {
    return Linked(node, e) ? NodeAt(links_[Record(node, e)].next[0]) : -1;
  }
  int NeighbourEdge(int node, int e) const {
    if (!Linked(node, e)) return -1;
    const int next = links_[Record(node, e)].next[0];
    return Wrap(EdgeAt(next) - At(NodeAt(next)).direction + edgeCount_);
  }

  // The byte offset of edge e of a node; the offset a walk reads after the one at
  // `offset` when walking on `side` (0: s = +1, 1: s = -1).
  int Offset(int node, int e) const { return static_cast<int>(Record(node, e) * sizeof(EdgeLink)); }
  int Next(int offset, int side) const {
    return reinterpret_cast<const EdgeLink*>(reinterpret_cast<const char*>(links_.get()) + offset)
        ->next[side];
  }
  // The node and the edge whose link lies at a byte offset other than the sentinel's.
  int NodeAt(int offset) const { return RecordAt(offset) / edgeCount_; }
  int EdgeAt(int offset) const { return RecordAt(offset) - NodeAt(offset) * edgeCount_; }

  // Links edge e of node a and edge f of node b to each other.
  void Connect(int a, int e, int b, int f) {
    Store(a, e, b, f);
    Store(b, f, a, e);
  }

 private:
  std::size_t Record(int node, int e) const {
    return 1 + static_cast<std::size_t>(node) * static_cast<std::size_t>(edgeCount_) +
           static_cast<std::size_t>(e);
  }
  int RecordAt(int offset) const { return offset / static_cast<int>(sizeof(EdgeLink)) - 1; }
  bool Grow();
  int Wrap(int v) const { return WrapEdge(v, edgeCount_); }
  void Store(int node, int e, int neighbour, int neighbourEdge) {
    const int d = At(neighbour).direction;
    links_[Record(node, e)] = {{Offset(neighbour, Wrap(d + neighbourEdge + edgeCount_)),
                                Offset(neighbour, Wrap(-d + neighbourEdge + edgeCount_))}};
  }

  int edgeCount_;
  int size_ = 0;
  int capacity_ = 0;
  std::unique_ptr<Node[]> nodes_;
  std::unique_ptr<EdgeLink[]> links_;
};

// The parts of Compose(parent, generator) that depend on the generator alone.
struct GeneratorTerms {
  RightOperand operand;  // as a parent of either orientation sees the generator
  bool pureRotation;
  int orientation;
};

// Whether a candidate Compose(parent, generator), whose image of the centre is yb at
// squared radius r2, is kept: it moves that image by at least the tolerance (unless the
// generator is a pure rotation) and keeps it inside the radius.
inline bool Kept(const Isometry& parent, const GeneratorTerms& g, Point yb, double r2,
                 double radiusSquared, double toleranceSquared) {
  const bool moves =
      g.pureRotation || NormSquared(yb.re - parent.b.re, yb.im - parent.b.im) >= toleranceSquared;
  return moves && r2 < radiusSquared;
}

// The kept candidate as an element: its rotation is only worked out now.
inline void MakeElement(Isometry& y, const Isometry& parent, const GeneratorTerms& g,
                        const ComposedTranslation& composed) {
  y.a = ComposeRotation(parent, g.operand, composed.d);
  y.b = composed.b;
  y.orientation = parent.orientation * g.orientation;
}

// What a walk reads: the generator count, the limits, the expanded tables and the
// generators' terms (entry e for a parent that preserves orientation, gc + e for one
// that reverses it).
struct WalkInput {
  int gc;
  int maxCount;
  int maxPasses;
  const int* faceSize;
  const EdgeTables* tables;
  const std::vector<GeneratorTerms>* terms;
  double radiusSquared;
  double toleranceSquared;
};

}  // namespace velquora
