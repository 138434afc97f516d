// The choice between the lines renderer and the per-pixel renderer, and the outputs of the latter.
#include "pixels/SceneRender.h"

#include "images/PictureCache.h"
#include "pixels/PixelRender.h"
#include "scene/Renderer.h"
#include "tiling/FillPass.h"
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

namespace {

// The per-pixel picture of the scene in the target's own pixels, in a frame of its own;
// false when the progress stopped it.
bool DrawPixels(DrawTarget& g, const PixelBuffer& picture, const Scene& scene,
                const RenderProgress* progress) {
  g.BeginFrame();
  const bool complete =
      RenderPixels(picture, scene, {g.scaleX, g.scaleY, g.offsetX, g.offsetY}, progress);
  g.EndFrame();
  return complete;
}

// The lines renderer's scene with a fill of the per-pixel renderer's, on a target with a
// picture of its own: the fill pixel by pixel first, then the lines over it. A fill the
// progress stopped leaves the lines undrawn. False when the lines renderer draws the
// scene alone.
bool RenderLinesOverPixelFill(DrawTarget& g, const Scene& scene, const RenderOutputs& outputs) {
  const std::optional<Scene> fill = PixelPart(scene);
  if (!fill) return false;
  g.Clear(scene.drawSettings.backgroundColor);
  // Asked after the clear: the software target then knows its picture is no longer
  // plain, and clears it again for the next frame. A target without pixels (an SVG
  // document) gets the lines alone, cleared once.
  const PixelBuffer* picture = g.OwnPixels();
  if (picture == nullptr) {
    RenderTessellationOver(g, scene, outputs);
    return true;
  }
  const RenderProgress fillProgress = FillProgress(outputs.progress);
  // Outside a frame: the lines' frame that follows opens on the fill (a back-end that
  // clears at the start of a frame, OpenGL, puts the filled picture under its first lines).
  if (!RenderPixels(*picture, *fill, {g.scaleX, g.scaleY, g.offsetX, g.offsetY},
                    fillProgress ? &fillProgress : nullptr)) {
    PixelOutputs(scene, outputs, true);
    return true;
  }
  RenderTessellationOver(g, scene, outputs);
  return true;
}

}  // namespace

RenderProgress FillProgress(const RenderProgress* progress) {
  if (progress == nullptr) return {};
  return [progress](long long, long long) { return (*progress)(0, 1); };
}

std::optional<Scene> PixelPart(const Scene& scene) {
  if (scene.renderer == kPixelsRenderer) return scene;
  const DrawSettings& settings = scene.drawSettings;
  const bool pixelFill = settings.fillMode == kFillImage ? CachedPicture(scene.image) != nullptr
                                                         : settings.fillMode != kFillNone &&
                                                               !FillPassDrawsModel(settings.model);
  if (!pixelFill) return std::nullopt;
  Scene fill = scene;
  fill.renderer = kPixelsRenderer;
  DrawSettings& s = fill.drawSettings;
  s.enablePrimal = s.enableDual = s.enableSnub = s.enableBoundary = false;
  s.drawSchwarzTriangle = false;
  fill.motif.strokes.clear();
  return fill;
}

void RenderScene(DrawTarget& g, const Scene& scene, const RenderOutputs& outputs) {
  if (scene.renderer != kPixelsRenderer) {
    if (!RenderLinesOverPixelFill(g, scene, outputs)) RenderTessellation(g, scene, outputs);
    return;
  }
  g.Clear(scene.drawSettings.backgroundColor);
  const PixelBuffer* picture = g.OwnPixels();
  if (picture == nullptr) {
    RenderTessellation(g, scene, outputs);
    return;
  }
  PixelOutputs(scene, outputs, !DrawPixels(g, *picture, scene, outputs.progress));
}

}  // namespace velquora
