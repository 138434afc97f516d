// What every pixel of a per-pixel picture reads: the scene worked out once before the rows.
#pragma once

#include <memory>
#include <optional>

#include "geometry/Isometry.h"
#include "graphics/Color.h"
#include "images/ImageTiling.h"
#include "pixels/FaceFinder.h"
#include "pixels/PixelFigures.h"
#include "pixels/PixelModel.h"
#include "pixels/PixelStrokes.h"
#include "pixels/TriangleFold.h"
#include "scene/Scene.h"

namespace velquora {

// Where the picture's pixels lie in the world (the model's disk, y up): pixel coordinate
// x * scaleX + offsetX, as DrawTarget maps it, the scene's zoom already applied. Pixel i
// covers [i, i + 1), its centre at i + 0.5.
struct PixelPlacement {
  double scaleX = 1.0;
  double scaleY = -1.0;
  double offsetX = 0.0;
  double offsetY = 0.0;
};

// The fundamental triangle's own figures: the tiling is drawn only for a hyperbolic pair.
struct PixelTiling {
  TriangleFold fold;
  std::optional<FaceFinder> faces;
  PixelFigures figures;
  Color faceAverage = 0;
  // The hyperbolic diameter of the triangle: a pixel whose scale makes it smaller than a
  // hundredth of a pixel shows only the average colour.
  double triangleSize = 0.0;
  std::vector<GeodesicSegment> schwarzSides;
  // The hand-drawn motif, drawn over the figures.
  std::vector<PixelStroke> strokes;
  // Fill mode "image" with a picture that could be read: the picture in the place of the
  // faces, shared with the cache that read it.
  std::optional<ImageTiling> image;
  std::shared_ptr<const MipPicture> picture;
};

struct PixelScene {
  PixelModel model{kPoincareModel};
  PixelPlacement placement;
  double pixelsPerUnit = 1.0;  // of the world, the same across and down
  double halfWidth = 0.5;      // of a line, in pixels
  bool antialias = false;
  Color background = 0;
  Color boundaryColor = 0;
  bool boundary = false;
  bool schwarzTriangle = false;
  Isometry inverseView = IdentityIsometry;
  DrawSettings settings;  // the face colours
  std::optional<PixelTiling> tiling;
};

// The scene prepared for a picture placed so (the zoom of the scene applied to it here).
PixelScene PreparePixelScene(const Scene& scene, const PixelPlacement& fitted);

}  // namespace velquora
