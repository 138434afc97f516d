// A per-pixel scene as the OpenGL shader reads it: floats for its uniforms and its segment texture.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "pixels/PixelScene.h"

namespace velquora {

// The figures a scene can have (dual, snub, primal): the sizes of the shader's arrays.
inline constexpr int kShaderFigures = 3;
// The kinds of face (FaceKind), the perpendiculars from W that bound the Wythoff faces, and
// the side normals a snub hand keeps (two at V, two at its face centre).
inline constexpr int kShaderFaceKinds = 4;
inline constexpr int kShaderFaceLines = 4;
inline constexpr int kShaderHandSides = 4;
// Texels (RGBA floats) a geodesic segment takes in a row of the segment texture: its two
// ends lifted (the first one's alpha 1 when the segment is a point), its line's normal,
// and the two normals past which the nearest point is an end.
inline constexpr int kSegmentTexels = 5;

// Everything the fragment shader (PixelShader.frag) needs of a PixelScene, worked out in
// doubles and then rounded to floats once. Colours are 0 to 255 per channel, as the
// software renderer blends them; Minkowski vectors are (t, x, y); a Möbius map is (a, b)
// with a flag for the conjugation before it.
struct PixelShaderData {
  using Vec2 = std::array<float, 2>;
  using Vec3 = std::array<float, 3>;
  using Vec4 = std::array<float, 4>;

  // The shader's face modes.
  static constexpr int kNoFaces = 0;
  static constexpr int kTriangleFaces = 1;
  static constexpr int kWythoffFaces = 2;
  static constexpr int kSnubFaces = 3;

  Vec4 placement{};  // scaleX, scaleY, offsetX, offsetY
  int model = 0;
  float pixelsPerUnit = 1.0f;
  float halfWidth = 0.5f;
  bool antialias = false;
  Vec3 background{};
  Vec3 boundaryColour{};
  bool boundary = false;
  bool schwarzTriangle = false;
  bool tiling = false;
  Vec4 inverseView{};
  bool inverseViewReversed = false;
  Vec4 foldLines{};   // the direction of CV, then the turn of the reflection in it
  Vec2 foldCircle{};  // MC's centre on the real axis and its radius squared
  float triangleSize = 0.0f;
  int faceMode = kNoFaces;
  std::array<Vec3, kShaderFaceKinds> faceColours{};  // by FaceKind
  Vec3 faceAverage{};
  std::array<Vec3, kShaderFaceLines> faceLines{};  // W's perpendiculars, as FaceFinder keeps them
  std::array<Vec3, 2 * kShaderHandSides> hands{};  // around V, then around the centre
  int snubParity = 0;
  Vec4 halfTurn{};
  bool halfTurnReversed = false;
  int figureCount = 0;
  std::array<Vec3, kShaderFigures> figureColours{};
  std::array<float, kShaderFigures> figureDensities{};
  // The first row and the number of rows of each figure's segments, two hands a figure.
  std::array<std::array<int, 2>, 2 * kShaderFigures> figureRows{};
  std::array<int, 2> schwarzRows{};
  std::vector<float> segmentTexels;  // kSegmentTexels * 4 floats a row
  int segmentRows = 0;

  static PixelShaderData Make(const PixelScene& scene);

  // The lines that open the shader's source: its version and the constants it shares with
  // the C++ side, generated from them so that both read the same numbers.
  static std::string Prelude();

 private:
  void AddTiling(const PixelScene& scene, const PixelTiling& source);
  void AddFaces(const PixelScene& scene, const FaceFinder& faces);
  void AddSegments(const std::vector<GeodesicSegment>& segments, std::array<int, 2>& rows);
};

}  // namespace velquora
