// Speed of the tessellation renderer: the group walk and whole pictures on the software back-end.
#include <benchmark/benchmark.h>

#include <cmath>

#include "geometry/Isometry.h"
#include "graphics/SoftwareTarget.h"
#include "parallel/RangeDrawing.h"
#include "parallel/WorkerPool.h"
#include "scene/DrawSettings.h"
#include "scene/TruncationPresets.h"
#include "schwarz/SchwarzTriangle.h"
#include "tiling/EnumerateGroup.h"
#include "tiling/FundamentalTriangle.h"
#include "tiling/RenderTessellation.h"

namespace velquora {
namespace {

// The renderer's call for {p, q} with the largest count the controls accept.
void EnumerateTiling(benchmark::State& state, int p, int q) {
  constexpr int kMaxCount = 200000;
  TilingFrame frame;
  BuildFrameRotations(p, q, frame);
  BuildHalfTurnGenerators(frame);
  Vector<Isometry> elements(kMaxCount);
  const Vector<int> scratch(kMaxCount);
  long long accepted = 0;
  for (auto _ : state) {
    Vector<int> faceSizes(1);
    faceSizes[0] = p;
    Vector<int> backEdges(1);
    backEdges[0] = -1;
    const int n = EnumerateGroup({IdentityIsometry, q, q, kMaxCount, 1000, 0.9999, 1e-4},
                                 frame.halfTurnGenerators, faceSizes, backEdges, scratch, elements)
                      .count;
    benchmark::DoNotOptimize(n);
    benchmark::DoNotOptimize(elements.data);
    accepted += n;
  }
  state.SetItemsProcessed(accepted);
  state.counters["elements"] = static_cast<double>(accepted) / state.iterations();
}

// {7, 3}: about 99 thousand elements lie inside the radius limit.
void BM_EnumerateGroup73(benchmark::State& state) {
  EnumerateTiling(state, 7, 3);
}
BENCHMARK(BM_EnumerateGroup73)->Unit(benchmark::kMillisecond);

// Tilings with more than three faces at a vertex, and {8, 3}: arguments p, q.
void BM_EnumerateGroup(benchmark::State& state) {
  EnumerateTiling(state, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
}
BENCHMARK(BM_EnumerateGroup)
    ->ArgNames({"p", "q"})
    ->Args({4, 5})
    ->Args({3, 7})
    ->Args({3, 8})
    ->Args({8, 3})
    ->Args({5, 5})
    ->Unit(benchmark::kMillisecond);

// The software back-end counting its lines and their length in pixels. Being a type of
// its own, it is not replayed into (RangeDrawing): it draws on the calling thread.
class CountingTarget : public SoftwareTarget {
 public:
  long long lines = 0;
  double pixels = 0.0;

  void DrawLine(double x1, double y1, double x2, double y2) override {
    ++lines;
    pixels += std::hypot((x2 - x1) * scaleX, (y2 - y1) * scaleY);
    SoftwareTarget::DrawLine(x1, y1, x2, y2);
  }
};

// 800 x 800 pixels showing the disk.
void PrepareTarget(SoftwareTarget& g) {
  g.width = 800;
  g.height = 800;
  g.SetWorldWindow(-1, 1, -1, 1);
  g.Resize();
}

// One redraw as the tessellation window does it: clear, line width, render.
void RedrawBenchmark(benchmark::State& state, int maxVertices, bool highQuality,
                     int fillMode = kFillNone, bool antialias = false) {
  SoftwareTarget g;
  PrepareTarget(g);
  DrawSettings settings;
  settings.maxVertices = maxVertices;
  settings.highQuality = highQuality;
  settings.fillMode = fillMode;
  Scene scene;
  scene.drawSettings = settings;
  scene.antialias = antialias;
  for (int i = 0; i < 3; ++i) scene.coefficients[i] = TruncationPresets[0][i];
  SchwarzTriangle polygon;
  RenderStats stats;
  for (auto _ : state) {
    RenderTessellation(g, scene, {.schwarzTriangle = &polygon, .stats = &stats});
    benchmark::DoNotOptimize(g.Image().constBits());
  }
  state.counters["segments"] = static_cast<double>(stats.segments);
}

void BM_DefaultPicture(benchmark::State& state) {
  RedrawBenchmark(state, 100, false);
}
BENCHMARK(BM_DefaultPicture)->Unit(benchmark::kMillisecond);

void BM_HighQuality20000(benchmark::State& state) {
  RedrawBenchmark(state, 20000, true);
}
BENCHMARK(BM_HighQuality20000)->Unit(benchmark::kMillisecond);

// Against BM_HighQuality20000: what antialiasing costs.
void BM_HighQuality20000Antialiased(benchmark::State& state) {
  RedrawBenchmark(state, 20000, true, kFillNone, true);
}
BENCHMARK(BM_HighQuality20000Antialiased)->Unit(benchmark::kMillisecond);

// The lines BM_HighQuality20000 draws, and their mean length in pixels, without and
// with antialiasing (the argument), on the calling thread.
void BM_HighQuality20000Lines(benchmark::State& state) {
  CountingTarget g;
  PrepareTarget(g);
  Scene scene;
  scene.antialias = state.range(0) != 0;
  scene.drawSettings.maxVertices = 20000;
  scene.drawSettings.highQuality = true;
  for (int i = 0; i < 3; ++i) scene.coefficients[i] = TruncationPresets[0][i];
  SchwarzTriangle polygon;
  for (auto _ : state) {
    g.lines = 0;
    g.pixels = 0.0;
    RenderTessellation(g, scene, {.schwarzTriangle = &polygon});
    benchmark::DoNotOptimize(g.Image().constBits());
  }
  state.counters["lines"] = static_cast<double>(g.lines);
  state.counters["pixelsPerLine"] = g.lines > 0 ? g.pixels / static_cast<double>(g.lines) : 0.0;
}
BENCHMARK(BM_HighQuality20000Lines)
    ->ArgNames({"antialias"})
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

// Against BM_HighQuality20000: the faces cost at most as much again as the lines.
void BM_HighQuality20000Faces(benchmark::State& state) {
  RedrawBenchmark(state, 20000, true, kFillFaces);
}
BENCHMARK(BM_HighQuality20000Faces)->Unit(benchmark::kMillisecond);

void BM_LowQuality200000(benchmark::State& state) {
  RedrawBenchmark(state, 200000, false);
}
BENCHMARK(BM_LowQuality200000)->Unit(benchmark::kMillisecond);

// The redraw on a given number of threads (0: the configured count), for the thread
// counts' speed-ups and for the size below which passes stay on the calling thread:
// arguments maximum vertices, high quality, threads.
void BM_RedrawOnThreads(benchmark::State& state) {
  const int threads = static_cast<int>(state.range(2));
  SetDrawingThreads(threads > 0 ? threads : ConfiguredThreadCount());
  RedrawBenchmark(state, static_cast<int>(state.range(0)), state.range(1) != 0);
  state.counters["threads"] = DrawingThreads();
  SetDrawingThreads(ConfiguredThreadCount());
}
BENCHMARK(BM_RedrawOnThreads)
    ->ArgNames({"vertices", "high", "threads"})
    ->ArgsProduct({{100, 300, 1000, 3000}, {0, 1}, {1, 0}})
    ->ArgsProduct({{10000, 30000, 100000}, {0}, {1, 0}})
    ->ArgsProduct({{20000}, {1}, {1, 2, 4, 7, 8, 0}})
    ->ArgsProduct({{200000}, {0}, {1, 2, 4, 8, 0}})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velquora
