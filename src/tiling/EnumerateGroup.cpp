// The group walk's entry: its checks, the expanded patterns and terms, the choice of walk.
#include "tiling/EnumerateGroup.h"

#include <algorithm>
#include <vector>

#include "geometry/Numeric.h"
#include "tiling/FaceWalk.h"
#include "tiling/ForwardWalk.h"
#include "tiling/GroupWalk.h"

namespace velquora {

namespace {

// Decodes the back-edge pattern and expands both patterns to generatorCount entries.
// False when a back edge falls outside 0 .. generatorCount - 1.
bool ExpandPatterns(Vector<int>& faceSizes, const Vector<int>& backEdges, int generatorCount,
                    EdgeTables& tables) {
  // The caller has checked that n is positive and that backEdges has n entries too, which the
  // divisions by n and the lookups below rely on.
  const int n = faceSizes.count;
  tables.backEdge.resize(static_cast<std::size_t>(generatorCount));
  tables.sign.resize(static_cast<std::size_t>(generatorCount));
  Vector<int> expandedSizes(generatorCount);
  for (int j = 0; j < generatorCount; ++j) {
    // A code belongs to one period, so the back edge is shifted into the period of j. With n = 3
    // and j = 4, code -1 decodes to 0 with sign +1 and gives back edge 0 + 1 * 3 = 3.
    const int code = backEdges.data[j % n];
    const int decoded = code < 0 ? ~code : code;
    const int back = decoded + (j / n) * n;
    if (back < 0 || back >= generatorCount) return false;
    tables.backEdge[static_cast<std::size_t>(j)] = back;
    tables.sign[static_cast<std::size_t>(j)] = code < 0 ? 1 : -1;
    expandedSizes[j] = faceSizes.data[j % n];
  }
  // Replaced only once every back edge has passed, so a failure leaves the caller's pattern as it
  // was; the loop also still reads the short pattern.
  faceSizes = expandedSizes;
  return true;
}

}  // namespace

WalkResult EnumerateGroup(const WalkOptions& options, const Vector<Isometry>& generators,
                          Vector<int>& faceSizes, const Vector<int>& backEdges,
                          const Vector<int>& parityTags, Vector<Isometry>& elements) {
  const Isometry& start = options.start;
  const int maxCount = options.maxCount;
  const int maxPasses = options.maxPasses;
  WalkResult result;
  // Set before any check, so every early return reports count 0 with start as the nearest element.
  result.nearest = start;
  double best = NormSquared(start.b.re, start.b.im);
  if (maxPasses == 0 || maxCount == 0) return result;
  if (maxCount < 1) return result;

  const int gc = options.generatorCount;
  const int repeat = options.repeat;
  const int n = faceSizes.count;
  // Must precede ExpandPatterns, which divides by n. The product is taken in 64 bits so that a
  // large repeat cannot overflow into a false match.
  const bool consistent = gc > 0 && n > 0 && repeat > 0 &&
                          static_cast<long long>(n) * repeat == gc && backEdges.count == n &&
                          generators.count >= gc && elements.count >= maxCount &&
                          parityTags.count >= maxCount;
  if (!consistent) return result;
  EdgeTables tables;
  if (!ExpandPatterns(faceSizes, backEdges, gc, tables)) return result;
  // Taken after the expansion, so it points at gc entries rather than one period.
  const int* faceSize = faceSizes.data;
  Isometry* const out = elements.data;

  const double radiusSquared = options.radius * options.radius;
  const double toleranceSquared = options.tolerance * options.tolerance;
  // Generator e seen from a parent that preserves orientation (entry e) and from one that
  // reverses it (entry gc + e), which conjugates the generator's coefficients.
  std::vector<GeneratorTerms> terms(2 * static_cast<std::size_t>(gc));
  for (int i = 0; i < 2 * gc; ++i) {
    const Isometry& generator = generators.data[i % gc];
    GeneratorTerms& t = terms[static_cast<std::size_t>(i)];
    t.operand = RightOperandOf(i < gc ? 1 : -1, generator);
    t.pureRotation = generator.b.re == 0.0 && generator.b.im == 0.0;
    t.orientation = generator.orientation;
  }
  const WalkInput in{gc,      maxCount, maxPasses,     faceSize,
                     &tables, &terms,   radiusSquared, toleranceSquared};
  // A node's direction is its parent's times the edge's sign, and start has +1, so with every sign
  // +1 no node ever turns to -1.
  bool allForward = true;
  for (const int sign : tables.sign) allForward = allForward && sign == 1;
  bool oneFaceSize = true;
  for (int j = 0; j < gc; ++j) oneFaceSize = oneFaceSize && faceSize[j] == faceSize[0];
  if (allForward && oneFaceSize && gc >= kFewestForwardEdges && gc <= kMostForwardEdges) {
    out[0] = start;
    const int found = RunForwardWalk(gc, in, out, parityTags.data, result.nearest, best);
    if (found != kForwardWalkGaveUp) {
      result.count = found;
      return result;
    }
    // The abandoned walk may have moved both, so the face walk starts again from start's own
    // values.
    result.nearest = start;
    best = NormSquared(start.b.re, start.b.im);
  }

  NodeArena arena(gc);
  // The quotient is 0 when gc exceeds kReservedLinkSlots; room for at least one node is still
  // requested.
  if (!arena.Reserve(std::min(maxCount, std::max(1, kReservedLinkSlots / gc)))) return result;
  out[0] = start;
  // Start becomes node 0 to match out[0], because the face walk uses one index for both the node
  // and its element.
  arena.Add(+1, 0);
  result.count = RunFaceWalk(in, arena, out, parityTags, result.nearest, best, allForward);
  return result;
}

}  // namespace velquora
