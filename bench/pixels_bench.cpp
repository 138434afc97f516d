// The per-pixel renderer: {7,3} at 800 x 800 on every core, its cost per pixel on one thread,
// and an 8000 x 8000 PNG drawn and written.
#include <benchmark/benchmark.h>

#include <QImage>

#include "PngRun.h"
#include "export/PictureFile.h"
#include "export/PictureRender.h"
#include "parallel/WorkerPool.h"

namespace velquora {
namespace {

Scene PixelScene(bool antialias) {
  Scene scene;
  scene.renderer = kPixelsRenderer;
  scene.antialias = antialias;
  return scene;
}

void PixelPicture(benchmark::State& state, int side) {
  const Scene scene = PixelScene(true);
  for (auto _ : state) {
    const QImage image = RenderPicture(scene, side, side);
    benchmark::DoNotOptimize(image.constBits());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long long>(side) * side);
}

// {7,3} primal and dual, antialiased, at 800 x 800 on the drawing pool.
void BM_Pixels800AllCores(benchmark::State& state) {
  PixelPicture(state, 800);
}
BENCHMARK(BM_Pixels800AllCores)->Unit(benchmark::kMillisecond);

// The same on the calling thread alone: items per second is pixels per second.
void BM_Pixels800OneThread(benchmark::State& state) {
  SetDrawingThreads(1);
  PixelPicture(state, 800);
  SetDrawingThreads(ConfiguredThreadCount());
}
BENCHMARK(BM_Pixels800OneThread)->Unit(benchmark::kMillisecond);

// 8000 x 8000 drawn pixel by pixel and written as PNG.
void BM_PixelsPng8000DrawnAndWritten(benchmark::State& state) {
  bench::DrawAndWritePng(state, PixelScene(true), 8000,
                         QStringLiteral("velquora-bench-pixels-8000.png"));
}
BENCHMARK(BM_PixelsPng8000DrawnAndWritten)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace velquora
