// A Scene drawn on the OpenGL back-end: the per-pixel renderer by its shader, the lines as
// anywhere.
#pragma once

#include "graphics/OpenGLTarget.h"
#include "scene/Scene.h"
#include "tiling/RenderTessellation.h"

namespace velquora {

// RenderScene for the OpenGL back-end: the "Pixels" renderer draws the same per-pixel
// picture as on the software back-end, by the fragment shader; the lines renderer, and
// the per-pixel one on a context without shaders for it, are drawn by RenderScene.
void RenderGLScene(OpenGLTarget& g, const Scene& scene, const RenderOutputs& outputs = {});

}  // namespace velquora
