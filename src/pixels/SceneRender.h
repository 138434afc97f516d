// A Scene drawn by the renderer it names: the one place that chooses lines or pixels.
#pragma once

#include "graphics/DrawTarget.h"
#include "scene/Scene.h"
#include "tiling/RenderTessellation.h"

namespace velquora {

// Draws the scene as RenderTessellation does (the same set-up and the same outputs),
// by the lines renderer or, for the "Pixels" renderer on a target with a picture of its
// own, pixel by pixel. A target without one (an SVG document) draws the scene's lines.
void RenderScene(DrawTarget& g, const Scene& scene, const RenderOutputs& outputs = {});

// The outputs RenderTessellation gives, for a per-pixel picture drawn elsewhere (the OpenGL
// shader): the view moved to the tiling vertex nearest the centre (the same picture) and
// the triangle under the view; `stopped` says that a progress stopped the picture.
void PixelOutputs(const Scene& scene, const RenderOutputs& outputs, bool stopped = false);

}  // namespace velquora
