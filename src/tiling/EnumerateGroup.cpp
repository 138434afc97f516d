// The breadth-first group walk: face walks before new elements, nearest element, stops.
#include "tiling/EnumerateGroup.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "geometry/Numeric.h"

namespace velquora {

namespace {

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
constexpr int kReservedLinkSlots = 1 << 22;

struct EdgeTables {
  std::vector<int> backEdge;
  std::vector<int> sign;
};

// Decodes the back-edge pattern and expands both patterns to generatorCount entries.
// False when a back edge falls outside 0 .. generatorCount - 1.
bool ExpandPatterns(Vector<int>& faceSizes, const Vector<int>& backEdges, int generatorCount,
                    EdgeTables& tables) {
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
  faceSizes = expandedSizes;
  return true;
}

// The parts of Compose(parent, generator) that depend on the generator alone.
struct GeneratorTerms {
  RightOperand operand;  // as a parent of either orientation sees the generator
  bool pureRotation;
  int orientation;
};

// Steps between checks whether both face walks have ended in the sentinel: a walk that
// fails mostly does so within its first few steps.
constexpr int kWalkBlock = 4;

// Advances the walk with s = +1 (reading at `plus`) by plusSteps steps and the one with
// s = -1 by minusSteps, side by side so that their reads overlap; each ends at the
// offset after its last step, or in the sentinel.
inline void WalkBoth(const NodeArena& arena, int& plus, int plusSteps, int& minus, int minusSteps) {
  if (plusSteps == minusSteps) {
    // The usual case, every face of one size: one count for both walks.
    for (int done = 0; done < plusSteps;) {
      const int end = plusSteps - done < kWalkBlock ? plusSteps : done + kWalkBlock;
      for (; done < end; ++done) {
        plus = arena.Next(plus, 0);
        minus = arena.Next(minus, 1);
      }
      if ((plus | minus) == NodeArena::kSentinel) return;
    }
    return;
  }
  const int steps = plusSteps > minusSteps ? plusSteps : minusSteps;
  for (int done = 0; done < steps; done += kWalkBlock) {
    const int end = steps - done < kWalkBlock ? steps : done + kWalkBlock;
    for (int step = done; step < end; ++step) {
      if (step < plusSteps) plus = arena.Next(plus, 0);
      if (step < minusSteps) minus = arena.Next(minus, 1);
    }
    if (plus == NodeArena::kSentinel && minus == NodeArena::kSentinel) return;
  }
}

// Most nodes an arena of edgeCount edges per node can address with int byte offsets.
long long MostNodes(int edgeCount) {
  return (INT_MAX / static_cast<long long>(sizeof(EdgeLink)) - 1) / edgeCount;
}

}  // namespace

bool NodeArena::Reserve(int n) {
  if (n <= capacity_) return true;
  if (n > MostNodes(edgeCount_)) return false;
  const std::size_t records = Record(n, 0);
  // Default-initialised: the pages are touched only as nodes arrive.
  std::unique_ptr<Node[]> nodes(new Node[static_cast<std::size_t>(n)]);
  std::unique_ptr<EdgeLink[]> links(new EdgeLink[records]);
  std::copy(nodes_.get(), nodes_.get() + size_, nodes.get());
  if (links_ != nullptr) {
    std::copy(links_.get(), links_.get() + Record(size_, 0), links.get());
  } else {
    links[0] = {{kSentinel, kSentinel}};
  }
  nodes_ = std::move(nodes);
  links_ = std::move(links);
  capacity_ = n;
  return true;
}

bool NodeArena::Grow() {
  const long long wanted = std::min(capacity_ < 16 ? 16LL : 2LL * capacity_, MostNodes(edgeCount_));
  return wanted > capacity_ && Reserve(static_cast<int>(wanted));
}

namespace {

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

// The passes of the walk. kAllForward: every back-edge code has sign +1 (as with the
// renderer's half-turns), so every node's direction is +1, known when compiling.
template <bool kAllForward>
int RunPasses(const WalkInput& in, NodeArena& arena, Isometry* out, const Vector<int>& parityTags,
              Isometry& nearest, double& best) {
  const int gc = in.gc;
  const int maxCount = in.maxCount;
  const int maxPasses = in.maxPasses;
  const int* faceSize = in.faceSize;
  const EdgeTables& tables = *in.tables;
  const std::vector<GeneratorTerms>& terms = *in.terms;
  const double radiusSquared = in.radiusSquared;
  const double toleranceSquared = in.toleranceSquared;
  int count = 1;
  int read = 0;
  for (int pass = 0; pass < maxPasses && count < maxCount && read < count; ++pass) {
    const int size = count;
    for (; read < size; ++read) {
      const Node x = arena.At(read);
      const int direction = kAllForward ? 1 : x.direction;
      for (int l = 0; l < gc; ++l) {
        const int e = WrapEdge(x.offset + direction * l + gc, gc);
        if (arena.Linked(read, e)) continue;

        // Close the edge combinatorially: walk around the face on one side of it (s = +1),
        // then the other (s = -1); a walk that gets round names the neighbour. Walks
        // only read, so both run side by side.
        const int kPlus = direction;  // direction * s for s = +1
        const int facePlus = kPlus == 1 ? e : WrapEdge(e + gc - 1, gc);
        const int faceMinus = kPlus == 1 ? WrapEdge(e + gc - 1, gc) : e;
        int plus = arena.Offset(read, WrapEdge(e + kPlus + gc, gc));
        int minus = arena.Offset(read, WrapEdge(e - kPlus + gc, gc));
        WalkBoth(arena, plus, faceSize[facePlus] - 1, minus, faceSize[faceMinus] - 1);
        const int closing = plus != NodeArena::kSentinel ? plus : minus;
        if (closing != NodeArena::kSentinel) {
          arena.Connect(read, e, arena.NodeAt(closing), arena.EdgeAt(closing));
          continue;
        }

        // No face closes it: a candidate, Compose(parent, generator) in its two halves,
        // the rotation only once the candidate is accepted.
        const Isometry& parent = out[read];
        const GeneratorTerms& g =
            terms[static_cast<std::size_t>(parent.orientation < 0 ? gc + e : e)];
        const ComposedTranslation composed = ComposeTranslation(parent, g.operand.b2);
        const Point yb = composed.b;
        const double r2 = NormSquared(yb.re, yb.im);
        const bool moves = g.pureRotation || NormSquared(yb.re - parent.b.re,
                                                         yb.im - parent.b.im) >= toleranceSquared;
        if (!(moves && r2 < radiusSquared)) continue;

        const std::size_t ei = static_cast<std::size_t>(e);
        const int back = tables.backEdge[ei];
        const int created = arena.Add(direction * tables.sign[ei], back);
        if (created < 0) return count;
        Isometry& y = out[count];
        y.a = ComposeRotation(parent, g.operand, composed.d);
        y.b = yb;
        y.orientation = parent.orientation * g.orientation;
        arena.Connect(read, e, created, back);
        if (parityTags[count] % 2 == 0 && r2 < best) {
          best = r2;
          nearest = y;
        }
        ++count;
        if (count >= maxCount) return count;
      }
    }
  }
  return count;
}

}  // namespace

int EnumerateGroup(const Isometry& start, int generatorCount, const Vector<Isometry>& generators,
                   Vector<int>& faceSizes, int repeat, const Vector<int>& backEdges, int maxCount,
                   Vector<Isometry>& elements, const Vector<int>& parityTags, Isometry& nearest,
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
  if (!ExpandPatterns(faceSizes, backEdges, generatorCount, tables)) return 0;
  const int* faceSize = faceSizes.data;

  const int gc = generatorCount;
  NodeArena arena(gc);
  if (!arena.Reserve(std::min(maxCount, std::max(1, kReservedLinkSlots / gc)))) return 0;
  Isometry* const out = elements.data;
  out[0] = start;
  arena.Add(+1, 0);

  const double radiusSquared = radius * radius;
  const double toleranceSquared = tolerance * tolerance;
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
  bool allForward = true;
  for (const int sign : tables.sign) allForward = allForward && sign == 1;
  return allForward ? RunPasses<true>(in, arena, out, parityTags, nearest, best)
                    : RunPasses<false>(in, arena, out, parityTags, nearest, best);
}

}  // namespace velquora
