// The per-pixel renderer's set-up: frame, fold, faces, figures and the colours of far regions.
#include "pixels/PixelScene.h"

#include <algorithm>
#include <cmath>

#include "geometry/Geodesic.h"
#include "images/PictureCache.h"

namespace velquora {

namespace {

// Orders of vertex beyond this draw no tiling, as in the lines renderer.
constexpr int kMaxVertexOrder = 1 << 20;

std::optional<PixelTiling> PrepareTiling(const Scene& scene) {
  const DrawSettings& settings = scene.drawSettings;
  if (!IsHyperbolicPair(scene.p, scene.q) || scene.q > kMaxVertexOrder) return std::nullopt;
  TilingFrame frame;
  BuildFrameRotations(scene.p, scene.q, frame);
  BuildHalfTurnGenerators(frame);
  BuildFrameTriangle(frame);
  Vector<double> coefficients(3);
  for (int k = 0; k < 3; ++k) coefficients[k] = scene.coefficients[k];
  PixelTiling tiling{.fold = TriangleFold(scene.p, scene.q),
                     .faces = std::nullopt,
                     .figures = {},
                     .faceAverage = 0,
                     .triangleSize = 0.0,
                     .schwarzSides = {},
                     .strokes = {},
                     .image = std::nullopt,
                     .picture = nullptr};
  tiling.faces = FaceFinder::Make(frame, coefficients, settings);
  if (tiling.faces) tiling.faceAverage = tiling.faces->Average(settings);
  tiling.figures = BuildPixelFigures(frame, coefficients, settings);
  const Vector<Point>& t = frame.fundamentalTriangle;
  tiling.triangleSize = std::max(
      {GeodesicDistance(t[0], t[1]), GeodesicDistance(t[1], t[2]), GeodesicDistance(t[2], t[0])});
  for (int k = 0; k < kTrianglePointCount; ++k) {
    tiling.schwarzSides.emplace_back(t[k], t[(k + 1) % kTrianglePointCount]);
  }
  // A Wythoff point that cannot be built ends the lines renderer's passes before the strokes.
  if (tiling.figures.complete) {
    tiling.strokes = BuildPixelStrokes(frame, tiling.fold, tiling.triangleSize, scene.motif);
  }
  // Without a picture an image fill is no fill: the background shows.
  if (settings.fillMode == kFillImage) {
    tiling.picture = CachedPicture(scene.image);
    if (tiling.picture) {
      tiling.image = MakeImageTiling(scene.p, scene.q, scene.image.mapping, scene.image.placement,
                                     settings.backgroundColor);
    }
    if (!tiling.image) tiling.picture = nullptr;
  }
  return tiling;
}

}  // namespace

PixelScene PreparePixelScene(const Scene& scene, const PixelPlacement& fitted) {
  const DrawSettings& settings = scene.drawSettings;
  PixelScene out;
  out.model = PixelModel(settings.model);
  out.placement = fitted;
  // The zoom magnifies about the picture's centre, where the fitted world's origin lies:
  // scaling alone, offsets kept, as the lines renderer does.
  out.placement.scaleX *= scene.zoom;
  out.placement.scaleY *= scene.zoom;
  out.pixelsPerUnit = std::min(std::fabs(out.placement.scaleX), std::fabs(out.placement.scaleY));
  out.halfWidth = 0.5 * std::max(scene.lineThickness, 1);
  out.antialias = scene.antialias;
  out.background = settings.backgroundColor;
  out.boundaryColor = settings.boundaryColor;
  out.inverseView = Inverse(scene.view);
  out.settings = settings;
  out.tiling = PrepareTiling(scene);
  // A Wythoff point that cannot be built ends the lines renderer's passes there.
  const bool complete = !out.tiling || out.tiling->figures.complete;
  out.boundary = settings.enableBoundary && complete;
  out.schwarzTriangle = settings.drawSchwarzTriangle && out.tiling && complete;
  return out;
}

}  // namespace velquora
