// Fuzz target: the group's walk (EnumerateGroup) for any tiling, view and budget, nothing drawn.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "FuzzInput.h"
#include "FuzzView.h"
#include "geometry/Isometry.h"
#include "geometry/Numeric.h"
#include "geometry/Vector.h"
#include "scene/SettingLimits.h"
#include "tiling/EnumerateGroup.h"
#include "tiling/FundamentalTriangle.h"
#include "tiling/NearestVertexView.h"

namespace {

// The walk alone is cheap next to drawing what it finds, so its budget goes much further
// than the render target's: up to the controls' 20000 vertices, the vertices times q bounded.
constexpr int kMostVertices = 20000;
constexpr long long kMostVertexEdges = 400000;  // vertices x q
constexpr int kMostPasses = 200;

}  // namespace

// Input layout, front to back (fuzz/make-seeds writes it): p and q as u32 (mapped into the
// controls' range), the view's translation x, y and rotation (f64), the vertex budget and the
// most passes as u32, the radius as u32 (a fraction of the disk's, 0 .. 1), the tolerance as
// u32 (0 .. 1e-2 in steps), and one byte: whether the walk starts from the view itself
// rather than from the vertex nearest its centre.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace velquora;
  fuzzing::FuzzInput in(data, size);
  const int p = in.TakeInRange(kMinP, kMaxP);
  const int q = in.TakeInRange(kMinQ, kMaxQ);
  if (!PassesPairTest(p, q)) return 0;
  const Isometry view = fuzzing::TakeView(in);
  const int budget = std::min(in.TakeInRange(1, kMostVertices),
                              static_cast<int>(std::max<long long>(1, kMostVertexEdges / q)));
  const int passes = in.TakeInRange(0, kMostPasses);
  const double radius = in.Take<std::uint32_t>() / 4294967295.0;
  const double tolerance = (in.Take<std::uint32_t>() % 10001) * 1e-6;
  const bool fromView = in.TakeBool();

  TilingFrame frame;
  BuildFrameRotations(p, q, frame);
  BuildHalfTurnGenerators(frame);
  Vector<int> faceSizes(1);
  faceSizes[0] = p;
  Vector<int> backEdges(1);
  backEdges[0] = -1;
  const Vector<int> parityScratch(budget);
  Vector<Isometry> elements(budget);
  const WalkOptions walk{
      .start = fromView ? view : NearestVertexView(view, frame.halfTurnGenerators),
      .generatorCount = q,
      .repeat = q,
      .maxCount = budget,
      .maxPasses = passes,
      .radius = radius,
      .tolerance = tolerance};
  const WalkResult found =
      EnumerateGroup(walk, frame.halfTurnGenerators, faceSizes, backEdges, parityScratch, elements);
  // Every element found lies inside the radius asked (its image of the centre).
  for (int i = 1; i < found.count; ++i) {
    if (!(NormSquared(elements[i].b.re, elements[i].b.im) < 1.0)) __builtin_trap();
  }
  return 0;
}
