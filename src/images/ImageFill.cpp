// The pixel loop of an image tiling: each pixel to the disk, back through the view, and coloured.
#include "images/ImageFill.h"

#include <algorithm>

namespace velquora {

QImage DrawImageFill(const ImageTiling& tiling, const MipPicture& picture, const Isometry& view,
                     const WorldBox& world, int width, int height) {
  QImage out(width, height, QImage::Format_RGB32);
  const Isometry back = Inverse(view);
  const double dx = (world.right - world.left) / width;
  const double dy = (world.bottom - world.top) / height;  // a world box's top is its lower edge
  const double pixel = std::max(dx, dy);
  for (int j = 0; j < height; ++j) {
    auto* row = reinterpret_cast<QRgb*>(out.scanLine(j));
    const double y = world.bottom - (j + 0.5) * dy;
    for (int i = 0; i < width; ++i) {
      const Point screen{world.left + (i + 0.5) * dx, y};
      Color c = tiling.outside;
      if (ModulusSquared(screen) < 1.0) {
        const Point z = Apply(back, screen);
        c = ImageColorAt(tiling, picture, z, MovedFootprint(screen, z, pixel));
      }
      row[i] = qRgb(RedOf(c), GreenOf(c), BlueOf(c));
    }
  }
  return out;
}

}  // namespace velquora
