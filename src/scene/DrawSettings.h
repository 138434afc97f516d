// The settings block of one tessellation window, read by the renderer and the segment drawing.
#pragma once

#include "graphics/Color.h"

namespace velquora {

// The values of `model`: all geometry is in the Poincaré disk; Klein is a display
// conversion applied when drawing.
inline constexpr int kPoincareModel = 0;
inline constexpr int kKleinModel = 1;
// The other models (src/models) are display maps of the Poincaré disk too.
inline constexpr int kUpperHalfPlaneModel = 2;
inline constexpr int kBandModel = 3;
inline constexpr int kOrthographicHemisphereModel = 4;
inline constexpr int kInvertedPoincareModel = 5;
inline constexpr int kAzimuthalEquidistantModel = 6;
inline constexpr int kAzimuthalEqualAreaModel = 7;
inline constexpr int kJoukowskyModel = 8;
inline constexpr int kRingModel = 9;
inline constexpr int kHyperboloidModel = 10;
inline constexpr int kSquareModel = 11;

// The values of `fillMode`: no fill, the faces of the Wythoff construction coloured by
// kind, the triangles of the subdivision in two alternating colours, or the scene's
// picture copied by the tiling's symmetries (drawn by the per-pixel renderer alone; the
// lines renderer draws no fill for it).
inline constexpr int kFillNone = 0;
inline constexpr int kFillFaces = 1;
inline constexpr int kFillTriangles = 2;
inline constexpr int kFillImage = 3;

// The words that files and the command line use for the values of the choices, by value
// (model, highQuality as 0 or 1, fillMode).
inline constexpr const char* kModelNames[] = {"poincare",
                                              "klein",
                                              "upper-half-plane",
                                              "band",
                                              "orthographic-hemisphere",
                                              "inverted-poincare",
                                              "azimuthal-equidistant",
                                              "azimuthal-equal-area",
                                              "joukowsky",
                                              "ring",
                                              "hyperboloid",
                                              "square"};
inline constexpr const char* kQualityNames[] = {"low", "high"};
inline constexpr const char* kFillNames[] = {"none", "faces", "triangles", "image"};

// Defaults are the initial states of the controls. Booleans are one byte each.
struct DrawSettings {
  int model = kPoincareModel;
  int maxGenerations = 1000;
  int maxVertices = 100;
  bool enablePrimal = true;
  bool enableDual = true;
  bool enableSnub = false;
  bool enableBoundary = true;
  Color primalColor = MakeColor(0, 255, 0);
  Color dualColor = MakeColor(255, 128, 64);
  Color snubColor = MakeColor(128, 0, 255);
  Color boundaryColor = MakeColor(128, 128, 128);
  Color backgroundColor = MakeColor(0, 0, 0);
  int snubParity = 0;
  bool highQuality = false;
  bool randomJitter = false;
  bool alternateDraw = false;
  bool labelVertices = false;
  bool labelAllSegments = false;
  bool drawGrid = false;
  bool drawSchwarzTriangle = false;
  bool fadeOutColors = false;
  // The three figures of the Advanced page, "experimental1".."experimental3" in files,
  // on the command line and on screen: the triangle split at the midpoint of its vertex
  // to face-centre side, a mesh of the isosceles triangle V, V1, C, and the last passes
  // (Schwarz triangle, boundary) drawn in white.
  bool midpointSplit = false;
  bool isoscelesMesh = false;
  bool whiteOverlay = false;
  // Faces: the faces around the vertices, the edge midpoints and the face centres of the
  // {p, q} tiling, and the snub's triangles. Triangles: the fundamental triangle's copies
  // take vertexFaceColor, their mirror images edgeFaceColor.
  int fillMode = kFillNone;
  Color vertexFaceColor = MakeColor(38, 70, 120);
  Color edgeFaceColor = MakeColor(120, 44, 70);
  Color centreFaceColor = MakeColor(28, 96, 88);
  Color snubFaceColor = MakeColor(130, 100, 30);

  friend bool operator==(const DrawSettings&, const DrawSettings&) = default;
};

}  // namespace velquora
