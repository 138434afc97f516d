// Off-screen renders of a scene: the software picture and the SVG document, at any size.
#include "export/PictureRender.h"

#include <algorithm>
#include <cmath>

#include "export/SvgTarget.h"
#include "graphics/ClientArea.h"
#include "graphics/SoftwareTarget.h"
#include "pixels/SceneRender.h"

namespace velquora {

bool PictureSizeValid(int width, int height) {
  return width >= kMinPictureSide && width <= kMaxPictureSide && height >= kMinPictureSide &&
         height <= kMaxPictureSide;
}

int ScaledLineWidth(int lineWidth, int windowWidth, int windowHeight, int width, int height) {
  const int from = std::min(windowWidth, windowHeight);
  if (from <= 0) return std::max(lineWidth, 1);
  const double scaled = lineWidth * (static_cast<double>(std::min(width, height)) / from);
  return static_cast<int>(std::clamp(std::lround(scaled), 1L, static_cast<long>(kMaxPictureSide)));
}

QImage RenderPicture(const Scene& scene, int width, int height, const RenderProgress* progress,
                     RenderStats* stats, const std::function<void()>& pictureMade) {
  if (!PictureSizeValid(width, height)) return {};
  SoftwareTarget graphics;
  // The background first, while the picture is small: the full-size one is then filled
  // in that colour as it is made, its pages touched once, and the render's Clear finds
  // nothing to do.
  graphics.Clear(scene.drawSettings.backgroundColor);
  FitWorldWindow(graphics, width, height);
  if (graphics.Image().isNull()) return {};  // too large to allocate
  if (pictureMade) pictureMade();
  RenderStats counted;
  RenderScene(graphics, scene, {.stats = &counted, .progress = progress});
  if (stats != nullptr) *stats = counted;
  if (counted.stopped) return {};
  return graphics.Image();
}

bool DrawSvg(SvgTarget& svg, const Scene& scene, int width, int height,
             const RenderProgress* progress, RenderStats* stats) {
  if (!PictureSizeValid(width, height)) return false;
  FitWorldWindow(svg, width, height);
  RenderStats counted;
  RenderTessellation(svg, scene, {.stats = &counted, .progress = progress});
  if (stats != nullptr) *stats = counted;
  return !counted.stopped;
}

std::optional<std::string> RenderSvg(const Scene& scene, int width, int height,
                                     const RenderProgress* progress, RenderStats* stats) {
  SvgTarget svg;
  if (!DrawSvg(svg, scene, width, height, progress, stats)) return std::nullopt;
  return svg.Document();
}

}  // namespace velquora
