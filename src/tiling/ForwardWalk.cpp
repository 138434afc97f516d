// The forward walk's chains of edges, one copy of the code per slot and per edge count.
#include "tiling/ForwardWalk.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace velquora {

namespace {

// The walk when every node visits its edges forward (every back-edge sign +1, as with
// the renderer's half-turns) and every face has one size, for edge counts known when
// compiling. It makes the links the face walk makes, in the same order, but without walking:
// the edges a face walk with s = +1 runs over follow one map (an edge leads to the edge
// after its partner's), so they form chains, each ending in an unlinked edge; while every
// link joins two unlinked edges the walk with s = -1 runs the same chains backwards. The
// two ends of a chain name each other and the chain's length, so both walks of an edge
// are two reads of the walking node's own records: a walk gets round exactly when its
// chain has faceSize edges, and ends at the far end. Chains longer than a face, and a
// face that would close on the walking edge itself, occur only for inputs that are no
// tiling (identity generators, say); the walk then gives up and the face walk starts again.
//
// Edges are numbered by slot: slot s of a node is the edge it visits s-th,
// (offset + s) mod kEdges, so that the edges beside it in a face walk are slots s +- 1
// of the same node, whatever its offset.
template <int kEdges>
class ForwardWalk {
 public:
  static constexpr int kGaveUp = kForwardWalkGaveUp;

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

  // The element count as the face walk gives it, or kGaveUp.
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
      if (wanted <= capacity_) return count;  // full where the face walk's arena is full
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

// ForwardWalk<edges>::Run for edges in kFirst .. kLast, kGaveUp for others.
template <int kFirst, int kLast>
int RunForward(int edges, const WalkInput& in, Isometry* out, const int* parityTags,
               Isometry& nearest, double& best) {
  if (edges == kFirst) return ForwardWalk<kFirst>(in, out, parityTags, nearest, best).Run();
  if constexpr (kFirst < kLast) {
    return RunForward<kFirst + 1, kLast>(edges, in, out, parityTags, nearest, best);
  }
  return kForwardWalkGaveUp;
}

}  // namespace

int RunForwardWalk(int edges, const WalkInput& in, Isometry* out, const int* parityTags,
                   Isometry& nearest, double& best) {
  return RunForward<kFewestForwardEdges, kMostForwardEdges>(edges, in, out, parityTags, nearest,
                                                            best);
}

}  // namespace velquora
