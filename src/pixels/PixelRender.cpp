// The rows of a per-pixel picture, shaded on the drawing pool.
#include "pixels/PixelRender.h"

#include <algorithm>
#include <atomic>

#include "parallel/WorkerPool.h"
#include "pixels/PixelShading.h"

namespace velquora {

namespace {

// Rows a task of the pool shades: small, so that the costly rows across the middle of
// the disk spread over the threads.
constexpr int kRowsPerTask = 4;
// Pictures of fewer pixels are shaded on the calling thread.
constexpr long long kMinPixelsOnPool = 16384;

void ShadeRows(const PixelBuffer& picture, const PixelScene& scene, int begin, int end) {
  for (int y = begin; y < end; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      PutPixel(PixelAt(picture, x, y),
               ShadePixel(scene, x + 0.5 - kCentreOffset, y + 0.5 - kCentreOffset));
    }
  }
}

}  // namespace

bool RenderPixels(const PixelBuffer& picture, const Scene& scene, const PixelPlacement& fitted,
                  const RenderProgress* progress) {
  if (IsEmpty(picture)) return true;
  const PixelScene prepared = PreparePixelScene(scene, fitted);
  const int tasks = (picture.height + kRowsPerTask - 1) / kRowsPerTask;
  // Asked on the calling thread as the rows come in, in order; a no stops the rows not
  // yet begun.
  std::atomic<bool> stopped = false;
  const auto shade = [&](int task, int) {
    if (stopped.load(std::memory_order_relaxed)) return;
    const int begin = task * kRowsPerTask;
    ShadeRows(picture, prepared, begin, std::min(begin + kRowsPerTask, picture.height));
  };
  const auto ask = [&](int task) {
    const int rows = std::min((task + 1) * kRowsPerTask, picture.height);
    if (progress != nullptr && !stopped && !(*progress)(rows, picture.height)) stopped = true;
  };
  const long long pixels = static_cast<long long>(picture.width) * picture.height;
  if (pixels < kMinPixelsOnPool || DrawingPool().Threads() <= 1) {
    for (int task = 0; task < tasks && !stopped; ++task) {
      shade(task, 0);
      ask(task);
    }
  } else {
    DrawingPool().RunOrdered(tasks, shade, ask);
  }
  return !stopped;
}

}  // namespace velquora
