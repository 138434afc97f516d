// A Scene drawn by the renderer it names: the one place that chooses lines or pixels.
#pragma once

#include <optional>

#include "graphics/DrawTarget.h"
#include "scene/Scene.h"
#include "tiling/RenderTessellation.h"

namespace velquora {

// Draws the scene as RenderTessellation does (the same set-up and the same outputs),
// by the lines renderer or, for the "Pixels" renderer on a target with a picture of its
// own, pixel by pixel. A target without one (an SVG document) draws the scene's lines.
void RenderScene(DrawTarget& g, const Scene& scene, const RenderOutputs& outputs = {});

// The part of the scene the per-pixel renderer draws where a target has pixels of its own:
// the whole scene for the Pixels renderer; for the lines renderer its fill alone (no
// figure), when the fill is the per-pixel renderer's (an image with a picture to fill
// with, faces or triangles in a model the fill pass draws no polygons in). None when the
// lines renderer draws everything. A painter with no pixels of its own (a PDF, a printer)
// paints this part as a raster under the lines.
std::optional<Scene> PixelPart(const Scene& scene);

// The lines' progress as a fill drawn pixel by pixel before them asks it: only whether to
// stop, its rows counting as none of the copies the lines renderer counts. Empty for no
// progress.
RenderProgress FillProgress(const RenderProgress* progress);

// The outputs RenderTessellation gives, for a per-pixel picture drawn elsewhere (the OpenGL
// shader): the view moved to the tiling vertex nearest the centre (the same picture) and
// the triangle under the view; `stopped` says that a progress stopped the picture.
void PixelOutputs(const Scene& scene, const RenderOutputs& outputs, bool stopped = false);

}  // namespace velquora
