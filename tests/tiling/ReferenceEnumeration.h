// The group walk written plainly from its description (nodes with their own arrays, one
// Compose per candidate), to check the arena version element for element.
#pragma once

#include <vector>

#include "geometry/Isometry.h"
#include "geometry/Numeric.h"
#include "geometry/Vector.h"
#include "tiling/EnumerateGroup.h"

namespace velquora::test {

// Grows a group from a start element, breadth first, as a graph whose nodes have one slot per
// generator. For each open slot the walk first tries to close a face through links that already
// exist, and only if that fails composes a new element and tests it against the radius and the
// tolerance. Links are written at both ends, because later face checks follow them from either
// side. A node's index is also its element's index.
struct ReferenceNode {
  std::vector<int> neighbour, neighbourEdge;
  int direction, offset;
  ReferenceNode(int edgeCount, int d, int o)
      : neighbour(edgeCount, -1), neighbourEdge(edgeCount, -1), direction(d), offset(o) {}
};

// Expects faceSizes.size() * repeat to equal generatorCount, and a parity tag for each index that
// can be accepted. Only the first result.count entries of elements belong to the result.
inline WalkResult ReferenceEnumerate(const WalkOptions& options, const Vector<Isometry>& generators,
                                     const std::vector<int>& faceSizes,
                                     const std::vector<int>& backEdges,
                                     const std::vector<int>& parityTags,
                                     std::vector<Isometry>& elements) {
  const Isometry& start = options.start;
  const int gc = options.generatorCount, repeat = options.repeat, maxCount = options.maxCount;
  const int maxPasses = options.maxPasses;
  const double radius = options.radius, tolerance = options.tolerance;
  WalkResult result;
  Isometry& nearest = result.nearest;
  int& count = result.count;
  double best = NormSquared(start.b.re, start.b.im);
  // Set before the early returns, so nearest is the start even when nothing is walked.
  nearest = start;
  elements.assign(static_cast<std::size_t>(maxCount > 0 ? maxCount : 0), Isometry{});
  if (maxPasses == 0 || maxCount == 0) return result;
  const int n = static_cast<int>(faceSizes.size());
  std::vector<int> size(gc), back(gc), sign(gc);
  for (int j = 0; j < n * repeat; ++j) {
    const int c = backEdges[j % n];
    size[j] = faceSizes[j % n];
    // A negative entry c stands for edge -c - 1 and keeps the direction; others reverse it. So -3
    // means edge 2 with sign 1, and 2 means edge 2 with sign -1. The added multiple of n stays
    // within the same repeat.
    back[j] = (c < 0 ? -c - 1 : c) + (j / n) * n;
    sign[j] = c < 0 ? 1 : -1;
  }
  if (maxCount < 1) return result;
  std::vector<ReferenceNode> nodes;
  elements[0] = start;
  nodes.emplace_back(gc, 1, 0);
  count = 1;
  int r = 0;
  for (int k = 0; k < maxPasses && count < maxCount; ++k) {
    // Fixes the pass's end before it starts: nodes added now wait for the next pass, and r carries
    // on without a reset.
    const int end = count;
    for (; r < end; ++r) {
      for (int l = 0; l < gc; ++l) {
        const int e = (nodes[r].offset + nodes[r].direction * l + gc) % gc;
        if (nodes[r].neighbour[e] != -1) continue;
        for (int s = 1; s >= -1; s -= 2) {
          const int K = nodes[r].direction * s;
          int J = (e + K + gc) % gc;
          // size[e] belongs to the face between edges e and e + 1, so turning the other way needs
          // the entry before e.
          const int L = size[K == 1 ? e : (e + gc - 1) % gc];
          int cur = r;
          bool failed = false;
          // A face of L edges lacks only this one, so L - 1 existing links must lead to its far
          // end; for a triangle, two.
          for (int i = 0; i < L - 1; ++i) {
            const int next = nodes[cur].neighbour[J];
            if (next == -1) {
              failed = true;
              break;
            }
            // Leaves by the edge beside the one it arrived on, turning by the next node's own
            // direction, which may be reversed.
            J = (nodes[next].direction * s + nodes[cur].neighbourEdge[J] + gc) % gc;
            cur = next;
          }
          if (!failed) {
            nodes[r].neighbour[e] = cur;
            nodes[r].neighbourEdge[e] = J;
            nodes[cur].neighbour[J] = r;
            nodes[cur].neighbourEdge[J] = e;
            break;
          }
        }
        if (nodes[r].neighbour[e] != -1) continue;
        const Isometry y = Compose(elements[r], generators[e]);
        // A rejected candidate stays in this slot until the next one overwrites it, as count has
        // not moved.
        elements[count] = y;
        const Isometry& g = generators[e];
        // Such a generator leaves the origin's image in place, so the minimum step below would
        // reject it every time.
        const bool rotation = g.b.re == 0.0 && g.b.im == 0.0;
        const Point x = elements[r].b;
        // Written as a negated acceptance, so a NaN coordinate fails the comparisons and is
        // rejected too.
        if (!((rotation || NormSquared(y.b.re - x.re, y.b.im - x.im) >= tolerance * tolerance) &&
              NormSquared(y.b.re, y.b.im) < radius * radius)) {
          continue;
        }
        // May move the whole array, which is why nodes are reached by index and never held by
        // reference.
        nodes.emplace_back(gc, nodes[r].direction * sign[e], back[e]);
        nodes[r].neighbour[e] = count;
        nodes[r].neighbourEdge[e] = back[e];
        nodes[count].neighbour[back[e]] = r;
        nodes[count].neighbourEdge[back[e]] = e;
        // Only even tags compete, and the strict comparison keeps the earlier element on a tie.
        if (parityTags[count] % 2 == 0 && NormSquared(y.b.re, y.b.im) < best) {
          best = NormSquared(y.b.re, y.b.im);
          nearest = y;
        }
        ++count;
        if (count >= maxCount) return result;
      }
    }
  }
  return result;
}

}  // namespace velquora::test
