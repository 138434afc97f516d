// Fuzz target: one picture of the renderer on the software back-end, every setting from the input.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "FuzzApplication.h"
#include "FuzzInput.h"
#include "FuzzView.h"
#include "geometry/Isometry.h"
#include "graphics/ClientArea.h"
#include "graphics/SoftwareTarget.h"
#include "scene/Scene.h"
#include "scene/SettingLimits.h"
#include "tiling/RenderTessellation.h"

namespace {

// Bounds on an input's work rather than its picture: a picture of one pixel costs as much as
// a large one when it holds thousands of copies. A pass draws q copies of its motif per
// vertex, so the vertices times q is bounded (times p, when larger, with fills); labels, each
// laid out and measured, come only with fewer copies still. Every setting stays reachable, {3,100}
// with labels included, only with fewer vertices.
constexpr int kLargestSide = 256;
constexpr int kMostVertices = 2000;
constexpr int kMostCopies = 1500;         // vertices x q
constexpr int kMostLabelledCopies = 500;  // vertices x q, with labels

// The vertex budget an input asks for, cut to `copies` copies of `perVertex` each (never below
// the controls' least).
int BoundedVertices(int asked, int perVertex, int copies) {
  return std::min(asked, std::max(velquora::kMinVertices, copies / perVertex));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  // One drawing thread: on every core the workers share the coverage counters of the
  // instrumented code, and an input drawn in 7 s on one thread took 90 s on 15, past the
  // fuzzer's timeout. The pool's own paths are the threaded tests' business.
  setenv("VELQUORA_THREADS", "1", 0);
  velquora::fuzzing::StartGuiApplication(argc, argv);
  return 0;
}

// Input layout, front to back (fuzz/make-seeds writes it): p as u32 (mapped into the
// controls' range), q as u32, three coefficients (f64, any value), the view's translation
// x, y and rotation (f64), width and height as u32 (1 .. 256), maximum vertices as u32 (cut
// by BoundedVertices once the labels are known),
// line width as u32, fill mode as u32, then one byte per switch: antialias, model, primal,
// dual, snub, boundary, high quality, jitter, alternate, element labels, segment labels,
// grid, Schwarz triangle, fade, experimental 1, 2, 3, snub parity; then six colours (u32).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace velquora;
  fuzzing::FuzzInput in(data, size);
  Scene scene;
  scene.p = in.TakeInRange(kMinP, kMaxP);
  scene.q = in.TakeInRange(kMinQ, kMaxQ);
  if (!PassesPairTest(scene.p, scene.q)) return 0;  // the controls accept no such pair
  for (double& c : scene.coefficients) c = in.Take<double>();
  scene.view = fuzzing::TakeView(in);
  const int width = in.TakeInRange(1, kLargestSide);
  const int height = in.TakeInRange(1, kLargestSide);
  DrawSettings& s = scene.drawSettings;
  const int askedVertices = in.TakeInRange(kMinVertices, kMostVertices);
  scene.lineThickness = in.TakeInRange(kMinLineThickness, kMaxLineThickness);
  s.fillMode = in.TakeInRange(kFillNone, kFillTriangles);
  scene.antialias = in.TakeBool();
  s.model = in.TakeBool() ? kKleinModel : kPoincareModel;
  for (bool* flag : {&s.enablePrimal, &s.enableDual, &s.enableSnub, &s.enableBoundary,
                     &s.highQuality, &s.randomJitter, &s.alternateDraw, &s.labelVertices,
                     &s.labelAllSegments, &s.drawGrid, &s.drawSchwarzTriangle, &s.fadeOutColors,
                     &s.midpointSplit, &s.isoscelesMesh, &s.whiteOverlay}) {
    *flag = in.TakeBool();
  }
  const bool labels = s.labelVertices || s.labelAllSegments;
  // The fills work per face side: there the larger of p and q counts.
  const int perVertex = s.fillMode != kFillNone ? std::max(scene.p, scene.q) : scene.q;
  s.maxVertices =
      BoundedVertices(askedVertices, perVertex, labels ? kMostLabelledCopies : kMostCopies);
  s.snubParity = in.TakeBool() ? 1 : 0;
  for (Color* colour : {&s.primalColor, &s.dualColor, &s.snubColor, &s.boundaryColor,
                        &s.backgroundColor, &s.vertexFaceColor}) {
    *colour = in.Take<std::uint32_t>() & 0xFFFFFF;
  }
  std::srand(1);  // the jitter's values, the same for every run of an input
  SoftwareTarget g;
  FitWorldWindow(g, width, height);
  Isometry outView;
  SchwarzTriangle polygon;
  RenderStats stats;
  RenderTessellation(g, scene, {.view = &outView, .schwarzTriangle = &polygon, .stats = &stats});
  return 0;
}
