// The map from a point of the Poincaré disk to a point of the user's picture, and its colour there.
#pragma once

#include <optional>

#include "geometry/Complex.h"
#include "graphics/Color.h"
#include "images/MipPicture.h"
#include "scene/SceneImage.h"

namespace velquora {

// Everything the per-pixel colour needs, worked out once per picture drawn: a plain
// value, read only, so every thread may share one. Every point is first folded into the
// fundamental triangle (V at the centre, M on the positive real axis, C above it) by the
// turns about V, the mirror in the real axis and the side MC, the circle `sideCentre`,
// `sideRadius` orthogonal to the unit circle. Face then works in the face's frame: C
// moved to the centre and turned by `faceTurn`, so that M lies on the positive real axis.
struct ImageTiling {
  int mapping = kImageMappingTriangle;
  double sectorAngle = 0.0;  // 2 pi / q, the turn about V
  Point sideCentre{0.0, 0.0};
  double sideRadius = 0.0;
  Point faceCentre{0.0, 0.0};
  Point faceTurn{1.0, 0.0};
  double faceAngle = 0.0;    // 2 pi / p, the turn about C
  double cornerAngle = 0.0;  // where V lies in the face's frame
  // The region's circle (in the face's frame for Face): the picture's square, at scale 1,
  // is the square around it.
  Point regionCentre{0.0, 0.0};
  double regionRadius = 1.0;
  // The placement as a map from the region's circle to picture units [-1, 1].
  Point pictureTurn{1.0, 0.0};  // e^(-i rotation) / scale
  Point offset{0.0, 0.0};
  Color outside = MakeColor(0, 0, 0);
};

// The tiling of {p, q} with a mapping and a placement; points of the region outside the
// picture take `outside`, which shows through the picture's transparent parts too. None for a pair
// that is not hyperbolic or an unknown mapping.
std::optional<ImageTiling> MakeImageTiling(int p, int q, int mapping,
                                           const ImagePlacement& placement, Color outside);

// Where the point z of the disk (in the tiling's frame, the view already undone) falls
// in the picture: x right and y down in level-0 pixels, and the width in pixels of a
// square `footprint` disk units wide at z. None outside the disk, or when the fold does
// not end (only ever at the rim).
struct PicturePoint {
  double x = 0.0;
  double y = 0.0;
  double footprint = 0.0;
};
std::optional<PicturePoint> PicturePointOf(const ImageTiling& tiling, int width, int height,
                                           Point z, double footprint);

// A point folded into the fundamental triangle: where it came to rest, whether the
// reflections were odd, and where the same reflections took V, the origin (read by Face
// alone). The renderer folds every pixel anyway and hands its fold over in this form.
struct TriangleRest {
  Point point;
  bool odd = false;
  Point origin{0.0, 0.0};
};

// Where z lands in its region's frame after the fold: the point the placement then
// moves, turns and scales (for dragging the picture along). None as PicturePointOf.
std::optional<Point> RegionPointOf(const ImageTiling& tiling, Point z);
// The same from a fold already made.
Point RegionPointOf(const ImageTiling& tiling, const TriangleRest& rest);

// The colour of the image tiling at z, averaged over `footprint` disk units: what the
// renderer calls for each pixel. No allocation, no shared state written.
Color ImageColorAt(const ImageTiling& tiling, const MipPicture& picture, Point z, double footprint);
// The same for a z whose fold the caller made: z in the disk, `rest` its fold.
Color ImageColorAt(const ImageTiling& tiling, const MipPicture& picture, Point z,
                   const TriangleRest& rest, double footprint);

// A pixel's footprint at the point a view isometry moves it to: isometries of the disk
// scale lengths near a point by (1 - |to|^2) / (1 - |from|^2).
double MovedFootprint(Point from, Point to, double footprint);

}  // namespace velquora
