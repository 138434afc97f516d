// The OpenGL back-end's choice between the shader's per-pixel picture and RenderScene.
#include "graphics/GLSceneRender.h"

#include "graphics/PixelShaderData.h"
#include "pixels/PixelScene.h"
#include "pixels/SceneRender.h"
#include "scene/Renderer.h"

namespace velquora {

namespace {

// What the shader draws: the two disk models, without a drawn motif or a picture in the
// fill. Every other per-pixel scene is drawn in memory and shown (RenderScene), so that
// the window never shows less than an export of the same scene.
bool ShaderDraws(const Scene& scene) {
  const DrawSettings& settings = scene.drawSettings;
  return (settings.model == kPoincareModel || settings.model == kKleinModel) &&
         scene.motif.strokes.empty() && settings.fillMode != kFillImage;
}

}  // namespace

void RenderGLScene(OpenGLTarget& g, const Scene& scene, const RenderOutputs& outputs) {
  if (scene.renderer != kPixelsRenderer || !ShaderDraws(scene) || !g.HasContext()) {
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
