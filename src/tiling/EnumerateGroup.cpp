// The breadth-first group walk: face walks before new elements, nearest element, stops.
#include "tiling/EnumerateGroup.h"

#include <algorithm>
#include <climits>
#include <utility>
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
        const double r2 = NormSquared(composed.b.re, composed.b.im);
        if (!Kept(parent, g, composed.b, r2, radiusSquared, toleranceSquared)) continue;

        const std::size_t ei = static_cast<std::size_t>(e);
        const int back = tables.backEdge[ei];
        const int created = arena.Add(direction * tables.sign[ei], back);
        if (created < 0) return count;
        Isometry& y = out[count];
        MakeElement(y, parent, g, composed);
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

// The walk when every node visits its edges forward (every back-edge sign +1, as with
// the renderer's half-turns) and every face has one size, for edge counts known when
// compiling. It makes the links RunPasses makes, in the same order, but without walking:
// the edges a face walk with s = +1 runs over follow one map (an edge leads to the edge
// after its partner's), so they form chains, each ending in an unlinked edge; while every
// link joins two unlinked edges the walk with s = -1 runs the same chains backwards. The
// two ends of a chain name each other and the chain's length, so both walks of an edge
// are two reads of the walking node's own records: a walk gets round exactly when its
// chain has faceSize edges, and ends at the far end. Chains longer than a face, and a
// face that would close on the walking edge itself, occur only for inputs that are no
// tiling (identity generators, say); the walk then gives up and RunPasses starts again.
//
// Edges are numbered by slot: slot s of a node is the edge it visits s-th,
// (offset + s) mod kEdges, so that the edges beside it in a face walk are slots s +- 1
// of the same node, whatever its offset.
template <int kEdges>
class ForwardWalk {
 public:
  static constexpr int kGaveUp = -1;

  ForwardWalk(const WalkInput& in, Isometry* out, const int* parityTags, Isometry& nearest,
              double& best)
      : out_(out),
        parityTags_(parityTags),
        nearest_(nearest),
        best_(best),
        terms_(in.terms->data()),
        backEdge_(in.tables->backEdge.data()),
        radiusSquared_(in.radiusSquared),
        toleranceSquared_(in.toleranceSquared),
        maxCount_(in.maxCount),
        maxPasses_(in.maxPasses),
        faceSize_(in.faceSize[0]) {}

  // The element count as RunPasses gives it, or kGaveUp.
  int Run() {
    Reserve(std::min(maxCount_, std::max(1, kReservedLinkSlots / kEdges)));
    offsets_[0] = 0;
    for (int s = 0; s < kEdges; ++s) records_[Record(0, s)] = {0, Record(0, s), 1};
    int count = 1;
    int read = 0;
    for (int pass = 0; pass < maxPasses_ && count < maxCount_ && read < count; ++pass) {
      const int size = count;
      for (; read < size; ++read) {
        // Slot 0 of every node but the start is the edge back to its parent, linked
        // when the node was made.
        const int result = read == 0 ? Visit<0>(read, count) : Visit<1>(read, count);
        if (result != kGoOn) return result;
      }
    }
    return count;
  }

 private:
  static constexpr int kGoOn = -2;

  // An edge's link and, at the ends of a chain, the chain's; `next` is 0 while the edge
  // is unlinked (record 0 is no edge's).
  struct EdgeRecord {
    int next;    // the record of the partner's next slot, where the map leads
    int other;   // the record of the chain's other end (its own in a chain of one)
    int length;  // edges in the chain
  };

  union Block {
    EdgeRecord record;
    int offset;
  };

  static int Record(int node, int slot) { return 1 + node * kEdges + slot; }
  static int After(int record) {
    return (record - 1) % kEdges == kEdges - 1 ? record - (kEdges - 1) : record + 1;
  }
  static int Before(int record) {
    return (record - 1) % kEdges == 0 ? record + (kEdges - 1) : record - 1;
  }

  // Room for n nodes, the pages touched only as nodes arrive. One block for the records
  // and the offsets (an offset takes a whole element): two blocks of these sizes can make
  // the allocator hand the memory back between calls, and then every call pays page
  // faults.
  void Reserve(int n) {
    const std::size_t records = static_cast<std::size_t>(Record(n, 0));
    std::unique_ptr<Block[]> block(new Block[records + static_cast<std::size_t>(n)]);
    EdgeRecord* newRecords = &block[0].record;
    int* newOffsets = &block[records].offset;
    if (block_ != nullptr) {
      std::copy(records_, records_ + Record(capacity_, 0), newRecords);
      std::copy(offsets_, offsets_ + capacity_, newOffsets);
    }
    block_ = std::move(block);
    records_ = newRecords;
    offsets_ = newOffsets;
    capacity_ = n;
  }

  // The map gains the step from `tail`, the end of its chain, to `head`, the start of
  // another chain or of its own. A chain joined to its own start becomes a ring whose
  // edges are all linked; what this writes into it is never read.
  void Join(int tail, int head) {
    EdgeRecord* r = records_;
    const int tailOther = r[tail].other;
    const int headOther = r[head].other;
    const int length = r[tail].length + r[head].length;
    r[tailOther].other = headOther;
    r[tailOther].length = length;
    r[headOther].other = tailOther;
    r[headOther].length = length;
  }

  // Slots kFirst .. kEdges - 1 of node `read`: kGoOn, or what Run returns. Each slot has
  // its own copy of the code, and so its own branch history; flatten keeps the geometry
  // inlined in all of them.
  template <int kFirst>
  [[gnu::flatten]] int Visit(int read, int& count) {
    const int offset = offsets_[read];
    // A copy: the stores of new elements could otherwise alias the parent.
    const Isometry parent = out_[read];
    const GeneratorTerms* terms = terms_ + (parent.orientation < 0 ? kEdges : 0);
    const int faceSize = faceSize_;
    int result = kGoOn;
    // The slots in order, up to the first that ends the walk.
    const auto visitSlots = [&]<int... kSlot>(std::integer_sequence<int, kSlot...>) {
      (void)(((result = Slot<kFirst + kSlot>(read, offset, parent, terms, faceSize, count)) ==
              kGoOn) &&
             ...);
    };
    visitSlots(std::make_integer_sequence<int, kEdges - kFirst>{});
    return result;
  }

  template <int kSlot>
  int Slot(int read, int offset, const Isometry& parent, const GeneratorTerms* terms, int faceSize,
           int& count) {
    EdgeRecord* r = records_;
    const int here = Record(read, kSlot);
    if (r[here].next != 0) return kGoOn;
    const int ahead = Record(read, (kSlot + 1) % kEdges);
    const int aheadLength = r[ahead].length;
    const int behindLength = r[here].length;
    int closing = 0;
    if (aheadLength >= faceSize) {
      if (aheadLength > faceSize) return kGaveUp;
      closing = r[ahead].other;
    } else if (behindLength >= faceSize) {
      if (behindLength > faceSize) return kGaveUp;
      closing = Before(r[here].other);
    }
    if (closing != 0) {
      if (closing == here) return kGaveUp;
      r[here].next = After(closing);
      r[closing].next = ahead;
      Join(here, r[here].next);
      Join(closing, ahead);
      return kGoOn;
    }

    const int e = offset + kSlot < kEdges ? offset + kSlot : offset + kSlot - kEdges;
    const GeneratorTerms& g = terms[e];
    const ComposedTranslation composed = ComposeTranslation(parent, g.operand.b2);
    const double r2 = NormSquared(composed.b.re, composed.b.im);
    if (!Kept(parent, g, composed.b, r2, radiusSquared_, toleranceSquared_)) return kGoOn;

    const int created = count;
    if (created == capacity_) {
      const long long wanted = std::min(2LL * capacity_, MostNodes(kEdges));
      if (wanted <= capacity_) return count;  // full where RunPasses's arena is full
      Reserve(static_cast<int>(wanted));
      r = records_;
    }
    offsets_[created] = backEdge_[e];
    Isometry& y = out_[count];
    MakeElement(y, parent, g, composed);

    // Slot 0 of the new node is linked to `here`. Its slots from 2 on start as chains of
    // one; slots 0 and 1, chains of one as well, join the chains through `here` at once,
    // Join written out with those ends known.
    const int back = Record(created, 0);
    for (int s = 2; s < kEdges; ++s) r[back + s] = {0, back + s, 1};
    r[back + 1].next = 0;
    r[here].next = back + 1;
    r[back].next = ahead;
    const int start = r[here].other;
    const int startLength = r[here].length + 1;
    r[start].other = back + 1;
    r[start].length = startLength;
    r[back + 1].other = start;
    r[back + 1].length = startLength;
    // Read after the writes above: `ahead` may have been that chain's start.
    const int end = r[ahead].other;
    const int endLength = 1 + r[ahead].length;
    r[back].other = end;
    r[back].length = endLength;
    r[end].other = back;
    r[end].length = endLength;

    if (parityTags_[count] % 2 == 0 && r2 < best_) {
      best_ = r2;
      nearest_ = y;
    }
    ++count;
    if (count >= maxCount_) return count;
    return kGoOn;
  }

  // Copies of the input: read through references they would be reloaded after every
  // store of a record or an element.
  Isometry* const out_;
  const int* const parityTags_;
  Isometry& nearest_;
  double& best_;
  const GeneratorTerms* const terms_;
  const int* const backEdge_;
  const double radiusSquared_;
  const double toleranceSquared_;
  const int maxCount_;
  const int maxPasses_;
  const int faceSize_;
  int capacity_ = 0;
  std::unique_ptr<Block[]> block_;
  EdgeRecord* records_ = nullptr;
  int* offsets_ = nullptr;
};

// Edge counts with a forward walk of their own: the renderer's q from 3 up to 8 (and 2).
constexpr int kFewestForwardEdges = 2;
constexpr int kMostForwardEdges = 8;

// ForwardWalk<edges>::Run for edges in kFirst .. kLast, kGaveUp for others.
template <int kFirst, int kLast>
int RunForward(int edges, const WalkInput& in, Isometry* out, const int* parityTags,
               Isometry& nearest, double& best) {
  if (edges == kFirst) return ForwardWalk<kFirst>(in, out, parityTags, nearest, best).Run();
  if constexpr (kFirst < kLast) {
    return RunForward<kFirst + 1, kLast>(edges, in, out, parityTags, nearest, best);
  }
  return ForwardWalk<kFirst>::kGaveUp;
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
  Isometry* const out = elements.data;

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
  bool oneFaceSize = true;
  for (int j = 0; j < gc; ++j) oneFaceSize = oneFaceSize && faceSize[j] == faceSize[0];
  if (allForward && oneFaceSize && gc >= kFewestForwardEdges && gc <= kMostForwardEdges) {
    out[0] = start;
    const int found = RunForward<kFewestForwardEdges, kMostForwardEdges>(
        gc, in, out, parityTags.data, nearest, best);
    if (found != ForwardWalk<kFewestForwardEdges>::kGaveUp) return found;
    nearest = start;
    best = NormSquared(start.b.re, start.b.im);
  }

  NodeArena arena(gc);
  if (!arena.Reserve(std::min(maxCount, std::max(1, kReservedLinkSlots / gc)))) return 0;
  out[0] = start;
  arena.Add(+1, 0);
  return allForward ? RunPasses<true>(in, arena, out, parityTags, nearest, best)
                    : RunPasses<false>(in, arena, out, parityTags, nearest, best);
}

}  // namespace velquora
