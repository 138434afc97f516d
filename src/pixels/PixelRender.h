// The per-pixel renderer: a Scene worked out pixel by pixel, on the drawing pool.
#pragma once

#include "graphics/PixelBuffer.h"
#include "pixels/PixelScene.h"
#include "scene/Scene.h"
#include "tiling/RenderTessellation.h"

namespace velquora {

// Every pixel of `picture`, placed as `fitted` says (fitted for zoom 1; the scene's zoom
// is applied here): rows on the drawing pool, each pixel on its own, so that the picture
// is the same byte for byte for every number of threads. `progress`, when given, is asked
// with the rows done of all as they are done; false when it stopped the render (rows not
// yet begun are left as they were).
bool RenderPixels(const PixelBuffer& picture, const Scene& scene, const PixelPlacement& fitted,
                  const RenderProgress* progress = nullptr);

}  // namespace velquora
