// A tessellation window's scene drawn off screen at any size, as pixels or as an SVG document.
#pragma once

#include <QImage>
#include <functional>
#include <optional>
#include <string>

#include "scene/Scene.h"
#include "tiling/RenderTessellation.h"

namespace velquora {

// Sides of an exported picture, in pixels.
inline constexpr int kMinPictureSide = 1;
inline constexpr int kMaxPictureSide = 16384;

bool PictureSizeValid(int width, int height);

// The line width that looks in a width x height picture as `lineWidth` looks in the
// window of windowWidth x windowHeight: scaled by the ratio of the shorter sides (the
// disk's diameters), rounded, at least 1.
int ScaledLineWidth(int lineWidth, int windowWidth, int windowHeight, int width, int height);

// The scene drawn by the software back-end into a width x height picture, fitted as a
// window fits its back-end (the disk touches the shorter sides): at a window's client
// size, the window's own picture. A null image when the size is out of range, the
// picture cannot be allocated, or `progress` stopped the render. `stats`, when given,
// receives the render's counts; `pictureMade`, when given, is called once the picture
// is allocated and filled with the background, before the drawing starts.
QImage RenderPicture(const Scene& scene, int width, int height,
                     const RenderProgress* progress = nullptr, RenderStats* stats = nullptr,
                     const std::function<void()>& pictureMade = {});

class SvgTarget;

// The same picture drawn into `svg`, to be written as a document; false when the size is
// out of range or `progress` stopped the render.
bool DrawSvg(SvgTarget& svg, const Scene& scene, int width, int height,
             const RenderProgress* progress = nullptr, RenderStats* stats = nullptr);

// The same picture as an SVG document; nothing when the size is out of range or
// `progress` stopped the render.
std::optional<std::string> RenderSvg(const Scene& scene, int width, int height,
                                     const RenderProgress* progress = nullptr,
                                     RenderStats* stats = nullptr);

}  // namespace velquora
