// The face walk's passes, with both walks around an edge's faces run side by side.
#include "tiling/FaceWalk.h"

namespace velquora {

namespace {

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

}  // namespace

int RunFaceWalk(const WalkInput& in, NodeArena& arena, Isometry* out, const Vector<int>& parityTags,
                Isometry& nearest, double& best, bool allForward) {
  return allForward ? RunPasses<true>(in, arena, out, parityTags, nearest, best)
                    : RunPasses<false>(in, arena, out, parityTags, nearest, best);
}

}  // namespace velquora
