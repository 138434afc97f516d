// The breadth-first group walk: face walks before new elements, nearest element, stops.
#include "tiling/EnumerateGroup.h"

#include <algorithm>

#include "geometry/Numeric.h"

namespace velquora {

void NodeArena::Reserve(int n) {
  if (n <= 0) return;
  const std::size_t slots = static_cast<std::size_t>(n) * static_cast<std::size_t>(edgeCount_);
  nodes_.reserve(static_cast<std::size_t>(n));
  neighbor_.reserve(slots);
  neighborEdge_.reserve(slots);
}

int NodeArena::Add(int direction, int offset) {
  const int index = Size();
  nodes_.push_back({direction, offset});
  neighbor_.insert(neighbor_.end(), static_cast<std::size_t>(edgeCount_), -1);
  neighborEdge_.insert(neighborEdge_.end(), static_cast<std::size_t>(edgeCount_), -1);
  return index;
}

namespace {

// Nodes reserved up front; beyond this the arena grows as the walk accepts elements, so
// a large maxCount with many generators costs memory only for the elements found.
constexpr int kReservedNodeSlots = 1 << 22;

// (v mod edgeCount) for v in 0 .. 3 edgeCount - 1, without an integer division: every
// edge number the walk forms is a sum of in-range edges and +-1 offset by edgeCount.
inline int WrapEdge(int v, int edgeCount) {
  if (v >= edgeCount) v -= edgeCount;
  if (v >= edgeCount) v -= edgeCount;
  return v;
}

struct EdgeTables {
  std::vector<int> backEdge;
  std::vector<int> sign;
};

// Decodes the back-edge pattern and expands both patterns to generatorCount entries.
// False when a back edge falls outside 0 .. generatorCount - 1.
bool ExpandPatterns(Vector<int>& faceSizes, int repeat, const Vector<int>& backEdges,
                    int generatorCount, EdgeTables& tables) {
  const int n = faceSizes.count;
  tables.backEdge.resize(static_cast<std::size_t>(generatorCount));
  tables.sign.resize(static_cast<std::size_t>(generatorCount));
  Vector<int> expandedSizes(generatorCount);
  for (int j = 0; j < generatorCount; ++j) {
    const int code = backEdges.data[j % n];
    const int decoded = code < 0 ? ~code : code;
    const int back = decoded + (j / n) * n;
    if (back < 0 || back >= generatorCount) return false;
    tables.backEdge[static_cast<std::size_t>(j)] = back;
    tables.sign[static_cast<std::size_t>(j)] = code < 0 ? 1 : -1;
    expandedSizes[j] = faceSizes.data[j % n];
  }
  (void)repeat;
  faceSizes = expandedSizes;
  return true;
}

}  // namespace

int EnumerateGroup(const Isometry& start, int generatorCount, const Vector<Isometry>& generators,
                   Vector<int>& faceSizes, int repeat, const Vector<int>& backEdges, int maxCount,
                   Vector<Isometry>& elements, Vector<int> parityTags, Isometry& nearest,
                   int maxPasses, double radius, double tolerance) {
  double best = NormSquared(start.b.re, start.b.im);
  nearest = start;
  if (maxPasses == 0 || maxCount == 0) return 0;
  if (maxCount < 1) return 0;

  const int n = faceSizes.count;
  const bool consistent = generatorCount > 0 && n > 0 && repeat > 0 &&
                          static_cast<long long>(n) * repeat == generatorCount &&
                          backEdges.count == n && generators.count >= generatorCount &&
                          elements.count >= maxCount && parityTags.count >= maxCount;
  if (!consistent) return 0;
  EdgeTables tables;
  if (!ExpandPatterns(faceSizes, repeat, backEdges, generatorCount, tables)) return 0;
  const int* faceSize = faceSizes.data;

  const int gc = generatorCount;
  NodeArena arena(gc);
  arena.Reserve(std::min(maxCount, kReservedNodeSlots));
  Isometry* const out = elements.data;
  out[0] = start;
  arena.Add(+1, 0);
  parityTags[0] = 0;
  int count = 1;

  const double radiusSquared = radius * radius;
  const double toleranceSquared = tolerance * tolerance;
  int read = 0;
  for (int pass = 0; pass < maxPasses && count < maxCount && read < count; ++pass) {
    const int size = count;
    for (; read < size; ++read) {
      const Node x = arena.At(read);
      for (int l = 0; l < gc; ++l) {
        const int e = WrapEdge(x.offset + x.direction * l + gc, gc);
        if (arena.Neighbor(read, e) != -1) continue;

        // Close the edge combinatorially: walk around the face on one side of it, then
        // the other; a walk that gets round to a known node names the neighbour.
        for (int s = +1; s >= -1; s -= 2) {
          const int k = x.direction * s;
          int j = WrapEdge(e + k + gc, gc);
          const int face = k == 1 ? e : WrapEdge(e + gc - 1, gc);
          const int steps = faceSize[face] - 1;
          int cur = read;
          bool failed = false;
          for (int step = 0; step < steps; ++step) {
            const int next = arena.Neighbor(cur, j);
            if (next == -1) {
              failed = true;
              break;
            }
            j = WrapEdge(arena.At(next).direction * s + arena.NeighborEdge(cur, j) + gc, gc);
            cur = next;
          }
          if (!failed) {
            arena.Neighbor(read, e) = cur;
            arena.NeighborEdge(read, e) = j;
            arena.Neighbor(cur, j) = read;
            arena.NeighborEdge(cur, j) = e;
            break;
          }
        }
        if (arena.Neighbor(read, e) != -1) continue;

        // No face closes it: a candidate element, kept in the next free slot whether or
        // not it is accepted.
        const Isometry& parent = out[read];
        const Isometry& generator = generators.data[e];
        out[count] = Compose(parent, generator);
        const Point yb = out[count].b;
        const bool pureRotation = generator.b.re == 0.0 && generator.b.im == 0.0;
        const double r2 = NormSquared(yb.re, yb.im);
        const bool moves = pureRotation || NormSquared(yb.re - parent.b.re, yb.im - parent.b.im) >=
                                               toleranceSquared;
        if (!(moves && r2 < radiusSquared)) continue;

        const std::size_t ei = static_cast<std::size_t>(e);
        const int back = tables.backEdge[ei];
        const int created = arena.Add(x.direction * tables.sign[ei], back);
        arena.Neighbor(read, e) = created;
        arena.NeighborEdge(read, e) = back;
        arena.Neighbor(created, back) = read;
        arena.NeighborEdge(created, back) = e;
        if (parityTags[count] % 2 == 0 && r2 < best) {
          best = r2;
          nearest = out[count];
        }
        ++count;
        if (count >= maxCount) return count;
      }
    }
  }
  return count;
}

}  // namespace velquora
