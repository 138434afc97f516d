// The picture of an image fill as the scene keeps it: the file, its hash, the mapping and the
// placement.
#pragma once

#include <QByteArray>
#include <QString>

#include "geometry/Complex.h"

namespace velquora {

// The values of `mapping`. Triangle: the picture on the fundamental triangle, mirrored in
// the mirror triangles (a kaleidoscope). Rotations: the picture on the triangle and its
// mirror image together, copied by the rotations alone, so it reads the same way in
// every copy. Face: the picture's inscribed disk on the inscribed disk of a whole p-gon.
inline constexpr int kImageMappingTriangle = 0;
inline constexpr int kImageMappingRotations = 1;
inline constexpr int kImageMappingFace = 2;
// Files and the command line; the Faces page shows the same words capitalised.
inline constexpr const char* kImageMappingNames[] = {"triangle", "rotations", "face"};

// The ranges of the placement, shared by the controls, the files and the command line.
// Scale 1 makes the picture's longer side the width of the circle around the region,
// rotation is in degrees counter-clockwise, the offset in that circle's radii.
inline constexpr double kMinImageScale = 0.05;
inline constexpr double kMaxImageScale = 20.0;
inline constexpr double kMinImageRotation = -360.0;
inline constexpr double kMaxImageRotation = 360.0;
inline constexpr double kMaxImageOffset = 4.0;  // each of x and y, either sign

// Where the picture sits in its region, in the region's own frame.
struct ImagePlacement {
  double scale = 1.0;
  double rotation = 0.0;
  Point offset{0.0, 0.0};

  friend bool operator==(const ImagePlacement&, const ImagePlacement&) = default;
};

// No path: no picture (fill mode "image" then draws nothing). The path is absolute; the
// file stores it relative to itself. `sha256` is the lowercase hex digest of the file
// the path named when it was chosen.
struct SceneImage {
  QString path;
  QByteArray sha256;
  int mapping = kImageMappingTriangle;
  ImagePlacement placement;

  friend bool operator==(const SceneImage&, const SceneImage&) = default;
};

}  // namespace velquora
