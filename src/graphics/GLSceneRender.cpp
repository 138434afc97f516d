// The OpenGL back-end's choice between the shader's per-pixel picture and RenderScene.
#include "graphics/GLSceneRender.h"

#include "graphics/PixelShaderData.h"
#include "pixels/PixelScene.h"
#include "pixels/SceneRender.h"
#include "scene/Renderer.h"

namespace velquora {

void RenderGLScene(OpenGLTarget& g, const Scene& scene, const RenderOutputs& outputs) {
  if (scene.renderer != kPixelsRenderer || !g.HasContext()) {
    RenderScene(g, scene, outputs);
    return;
  }
  const PixelScene prepared = PreparePixelScene(scene, {g.scaleX, g.scaleY, g.offsetX, g.offsetY});
  g.Clear(scene.drawSettings.backgroundColor);
  g.BeginFrame();
  const bool drawn = g.DrawPixelScene(PixelShaderData::Make(prepared));
  g.EndFrame();
  if (!drawn) {
    RenderScene(g, scene, outputs);
    return;
  }
  PixelOutputs(scene, outputs);
}

}  // namespace velquora
