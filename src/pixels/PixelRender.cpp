// The rows of a per-pixel picture, shaded on the drawing pool.
#include "pixels/PixelRender.h"

#include <algorithm>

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

void RenderPixels(const PixelBuffer& picture, const Scene& scene, const PixelPlacement& fitted) {
  if (IsEmpty(picture)) return;
  const PixelScene prepared = PreparePixelScene(scene, fitted);
  const long long pixels = static_cast<long long>(picture.width) * picture.height;
  if (pixels < kMinPixelsOnPool || DrawingPool().Threads() <= 1) {
    ShadeRows(picture, prepared, 0, picture.height);
    return;
  }
  const int tasks = (picture.height + kRowsPerTask - 1) / kRowsPerTask;
  DrawingPool().Run(tasks, [&](int task, int) {
    const int begin = task * kRowsPerTask;
    ShadeRows(picture, prepared, begin, std::min(begin + kRowsPerTask, picture.height));
  });
}

}  // namespace velquora
