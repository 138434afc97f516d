// The drag of an image fill's picture: the offset follows the pointer in the copy under it.
#include "app/ImageDrag.h"

#include <algorithm>
#include <cmath>

#include "app/TessellationWindow.h"
#include "geometry/Isometry.h"
#include "images/ImageTiling.h"

namespace velquora {

namespace {

// A step longer than this (in region radii) jumped to another copy: it moves nothing.
constexpr double kLongestStep = 0.5;

}  // namespace

bool StartsImageDrag(const Scene& scene, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
  return button == Qt::LeftButton && modifiers.testFlag(Qt::ControlModifier) &&
         scene.drawSettings.fillMode == kFillImage && !scene.image.path.isEmpty();
}

std::optional<ImagePlacement> DraggedPlacement(const Scene& scene, Point from, Point to) {
  const std::optional<ImageTiling> tiling =
      MakeImageTiling(scene.p, scene.q, scene.image.mapping, scene.image.placement, 0);
  if (!tiling) return std::nullopt;
  const Isometry back = Inverse(scene.view);
  const std::optional<Point> a = RegionPointOf(*tiling, Apply(back, from));
  const std::optional<Point> b = RegionPointOf(*tiling, Apply(back, to));
  if (!a || !b) return std::nullopt;
  const Point step = (*b - *a) * (1.0 / tiling->regionRadius);
  if (!(std::sqrt(ModulusSquared(step)) < kLongestStep)) return std::nullopt;
  ImagePlacement moved = scene.image.placement;
  moved.offset = moved.offset + step;
  moved.offset.re = std::clamp(moved.offset.re, -kMaxImageOffset, kMaxImageOffset);
  moved.offset.im = std::clamp(moved.offset.im, -kMaxImageOffset, kMaxImageOffset);
  return moved;
}

void TessellationWindow::dragImage(int x, int y) {
  std::optional<Point> from = diskPointAt(lastMouseX_, lastMouseY_);
  std::optional<Point> to = diskPointAt(x, y);
  if (!from || !to) return;
  if (const std::optional<ImagePlacement> moved = DraggedPlacement(scene_, *from, *to)) {
    scene_.image.placement = *moved;
    redraw();
  }
}

}  // namespace velquora
