// The choice between the lines renderer and the per-pixel renderer, and the outputs of the latter.
#include "pixels/SceneRender.h"

#include "pixels/PixelRender.h"
#include "scene/Renderer.h"
#include "tiling/FundamentalTriangle.h"
#include "tiling/NearestVertexView.h"

namespace velquora {

void PixelOutputs(const Scene& scene, const RenderOutputs& outputs, bool stopped) {
  Isometry recentred = scene.view;
  Vector<Point> triangle(kTrianglePointCount);
  for (int i = 0; i < kTrianglePointCount; ++i) triangle[i] = {0.0, 0.0};
  if (IsHyperbolicPair(scene.p, scene.q)) {
    TilingFrame frame;
    BuildFrameRotations(scene.p, scene.q, frame);
    BuildHalfTurnGenerators(frame);
    BuildFrameTriangle(frame);
    recentred = NearestVertexView(scene.view, frame.halfTurnGenerators);
    triangle = frame.fundamentalTriangle;
  }
  if (outputs.schwarzTriangle != nullptr) {
    MapPoints(*outputs.schwarzTriangle, triangle, scene.view);
  }
  if (outputs.view != nullptr) *outputs.view = recentred;
  if (outputs.stats != nullptr) *outputs.stats = {.stopped = stopped};
}

void RenderScene(DrawTarget& g, const Scene& scene, const RenderOutputs& outputs) {
  if (scene.renderer != kPixelsRenderer) {
    RenderTessellation(g, scene, outputs);
    return;
  }
  g.Clear(scene.drawSettings.backgroundColor);
  const PixelBuffer* picture = g.OwnPixels();
  if (picture == nullptr) {
    RenderTessellation(g, scene, outputs);
    return;
  }
  g.BeginFrame();
  const bool complete =
      RenderPixels(*picture, scene, {g.scaleX, g.scaleY, g.offsetX, g.offsetY}, outputs.progress);
  g.EndFrame();
  PixelOutputs(scene, outputs, !complete);
}

}  // namespace velquora
