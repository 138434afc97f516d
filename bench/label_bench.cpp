// Speed of labelled pictures: {3, 7} with 200000 vertices, with and without both label options.
#include <benchmark/benchmark.h>

#include "BenchApplication.h"
#include "graphics/ClientArea.h"
#include "graphics/SoftwareTarget.h"
#include "scene/Scene.h"
#include "tiling/RenderTessellation.h"

namespace velquora {
namespace {

// Arguments: width, height, labels (0 none, 1 segments, 2 elements, 3 both).
void BM_Labels37(benchmark::State& state) {
  // SkipWithError only marks the run as failed, so the return is what keeps the scene from being
  // drawn without the application object.
  if (!EnsureApplication()) {
    state.SkipWithError("another kind of application object exists");
    return;
  }
  Scene scene;
  scene.p = 3;
  scene.q = 7;
  scene.drawSettings.maxVertices = 200000;
  // The argument is two bits: 2 is binary 10, so this test gives false and the next true, and 3
  // sets both.
  scene.drawSettings.labelAllSegments = (state.range(2) & 1) != 0;
  scene.drawSettings.labelVertices = (state.range(2) & 2) != 0;
  // Made and sized before the loop, so its setup is not timed and every iteration draws into the
  // same target.
  SoftwareTarget g;
  FitWorldWindow(g, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  RenderStats stats;
  for (auto _ : state) {
    RenderTessellation(g, scene, {.stats = &stats});
    benchmark::DoNotOptimize(g.Image().constBits());
  }
  // A plain count as the last iteration left it, neither a rate nor an average.
  state.counters["segments"] = static_cast<double>(stats.segments);
}
BENCHMARK(BM_Labels37)
    ->ArgNames({"w", "h", "labels"})
    ->Args({800, 800, 0})
    ->Args({800, 800, 1})
    ->Args({800, 800, 2})
    ->Args({800, 800, 3})
    ->Args({50, 7, 0})
    ->Args({50, 7, 3})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velquora
