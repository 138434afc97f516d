// The uniforms and the segment texture of the OpenGL per-pixel shader, made from a PixelScene.
#include "graphics/PixelShaderData.h"

#include <cstdio>
#include <string>

#include "graphics/DrawTarget.h"
#include "pixels/PixelShading.h"
#include "scene/DrawSettings.h"
#include "tiling/FaceRegions.h"

namespace velquora {

namespace {

using Vec2 = PixelShaderData::Vec2;
using Vec3 = PixelShaderData::Vec3;
using Vec4 = PixelShaderData::Vec4;

// The channels keep their 0 to 255 scale: a full red gives (255, 0, 0), not (1, 0, 0).
Vec3 Channels(Color c) {
  return {static_cast<float>(RedOf(c)), static_cast<float>(GreenOf(c)),
          static_cast<float>(BlueOf(c))};
}

Vec3 Floats(const Minkowski& m) {
  return {static_cast<float>(m.t), static_cast<float>(m.x), static_cast<float>(m.y)};
}

Vec4 Floats(Point a, Point b) {
  return {static_cast<float>(a.re), static_cast<float>(a.im), static_cast<float>(b.re),
          static_cast<float>(b.im)};
}

// Appends one RGBA texel: t, x, y in the first three channels, and a fourth left for a flag. A
// texel's place follows only from the order of the calls.
void PutTexel(std::vector<float>& texels, const Minkowski& m, float alpha) {
  const Vec3 f = Floats(m);
  texels.insert(texels.end(), {f[0], f[1], f[2], alpha});
}

// The enumerator's value is both the index into faceColours and the constant Prelude writes for
// the shader, so it has to stay below kShaderFaceKinds.
int FaceIndex(FaceKind kind) {
  return static_cast<int>(kind);
}

}  // namespace

// Without a tiling the defaults stand: kNoFaces, no figures and empty row ranges. The filler row
// is decided last, once AddTiling has counted the real rows.
PixelShaderData PixelShaderData::Make(const PixelScene& scene) {
  PixelShaderData out;
  const PixelPlacement& p = scene.placement;
  out.placement = {static_cast<float>(p.scaleX), static_cast<float>(p.scaleY),
                   static_cast<float>(p.offsetX), static_cast<float>(p.offsetY)};
  out.model = scene.settings.model;
  out.pixelsPerUnit = static_cast<float>(scene.pixelsPerUnit);
  out.halfWidth = static_cast<float>(scene.halfWidth);
  out.antialias = scene.antialias;
  out.background = Channels(scene.background);
  out.boundaryColour = Channels(scene.boundaryColor);
  out.boundary = scene.boundary;
  out.schwarzTriangle = scene.schwarzTriangle;
  out.inverseView = Floats(scene.inverseView.a, scene.inverseView.b);
  out.inverseViewReversed = scene.inverseView.orientation < 0;
  if (scene.tiling) out.AddTiling(scene, *scene.tiling);
  // texelFetch needs a texture of at least one row.
  if (out.segmentRows == 0) {
    // One row of 5 * 4 = 20 zeros. No range refers to it, since every row count is still 0 here.
    out.segmentTexels.assign(kSegmentTexels * 4, 0.0f);
    out.segmentRows = 1;
  }
  return out;
}

// Rows enter the texture figure by figure, hand 0 before hand 1, and the Schwarz sides last; each
// range records where its rows landed.
void PixelShaderData::AddTiling(const PixelScene& scene, const PixelTiling& source) {
  tiling = true;
  const TriangleFold& fold = source.fold;
  foldLines = Floats(fold.lineDirection_, fold.lineTurn_);
  foldCircle = {static_cast<float>(fold.centre_), static_cast<float>(fold.radiusSquared_)};
  triangleSize = static_cast<float>(source.triangleSize);
  // With no face finder faceMode stays kNoFaces, and the average below falls back to the
  // background.
  if (source.faces) AddFaces(scene, *source.faces);
  faceAverage = Channels(source.faces ? source.faceAverage : scene.background);
  for (const PixelFigure& figure : source.figures.figures) {
    // The uniform arrays have fixed sizes, so further figures are dropped rather than written past
    // the end.
    if (figureCount == kShaderFigures) break;
    const auto k = static_cast<std::size_t>(figureCount);
    figureColours[k] = Channels(figure.colour);
    figureDensities[k] = static_cast<float>(figure.density);
    // Figure k owns ranges 2k and 2k + 1: figure 1 has entries 2 and 3.
    AddSegments(figure.segments[0], figureRows[2 * k]);
    AddSegments(figure.segments[1], figureRows[2 * k + 1]);
    ++figureCount;
  }
  AddSegments(source.schwarzSides, schwarzRows);
}

// The colours are set for every mode; after that, only the fields of the chosen mode are filled
// and the others stay zero.
void PixelShaderData::AddFaces(const PixelScene& scene, const FaceFinder& faces) {
  for (const FaceKind kind :
       {FaceKind::Vertex, FaceKind::Edge, FaceKind::Centre, FaceKind::SnubTriangle}) {
    faceColours[static_cast<std::size_t>(FaceIndex(kind))] =
        Channels(FaceColor(kind, scene.settings));
  }
  // Tested before the snub case, so filling by triangles wins for a snub tiling too.
  if (faces.fillMode_ == kFillTriangles) {
    faceMode = kTriangleFaces;
    return;
  }
  if (faces.snub_) {
    faceMode = kSnubFaces;
    snubParity = faces.snubParity_;
    halfTurn = Floats(faces.halfTurn_.a, faces.halfTurn_.b);
    halfTurnReversed = faces.halfTurn_.orientation < 0;
    for (std::size_t h = 0; h < 2; ++h) {
      const FaceFinder::SnubHand& hand = faces.hands_[h];
      // Hand 0 fills entries 0 to 3 and hand 1 entries 4 to 7.
      const std::size_t first = kShaderHandSides * h;
      hands[first] = Floats(hand.aroundVertex.first);
      hands[first + 1] = Floats(hand.aroundVertex.second);
      hands[first + 2] = Floats(hand.aroundCentre.first);
      hands[first + 3] = Floats(hand.aroundCentre.second);
    }
    return;
  }
  faceMode = kWythoffFaces;
  faceLines = {Floats(faces.towardVertexOnVM_), Floats(faces.towardCentreOnMC_),
               Floats(faces.towardVertexOnCV_), Floats(faces.towardCentreOnCV_)};
}

void PixelShaderData::AddSegments(const std::vector<GeodesicSegment>& segments,
                                  std::array<int, 2>& rows) {
  // Taken before the loop moves segmentRows: with 6 rows present and 4 segments the range is {6,
  // 4} and segmentRows ends at 10. An empty list gives a count of 0.
  rows = {segmentRows, static_cast<int>(segments.size())};
  for (const GeodesicSegment& s : segments) {
    // Exactly kSegmentTexels texels must follow for each segment, or all later rows would be
    // shifted.
    PutTexel(segmentTexels, s.a_, s.point_ ? 1.0f : 0.0f);
    PutTexel(segmentTexels, s.b_, 0.0f);
    PutTexel(segmentTexels, s.normal_, 0.0f);
    PutTexel(segmentTexels, s.pastA_, 0.0f);
    PutTexel(segmentTexels, s.pastB_, 0.0f);
    ++segmentRows;
  }
}

// GLSL wants the version directive ahead of any other code, so this text has to come first in the
// source.
std::string PixelShaderData::Prelude() {
  std::string text = "#version 130\n";
  auto integer = [&](const char* name, int value) {
    text += "const int " + std::string(name) + " = " + std::to_string(value) + ";\n";
  };
  // Doubles in full (%.17g): the shader rounds them to its floats as a cast would.
  auto real = [&](const char* name, double value) {
    // The longest %.17g result has 24 characters: sign, 17 digits, point and a five-character
    // exponent.
    char digits[32];
    std::snprintf(digits, sizeof digits, "%.17g", value);
    // A whole value prints without a point, 2.0 as "2"; float() makes it a float either way.
    text += "const float " + std::string(name) + " = float(" + digits + ");\n";
  };
  auto colour = [&](const char* name, Color c) {
    text += "const vec3 " + std::string(name) + " = vec3(" + std::to_string(RedOf(c)) + ".0, " +
            std::to_string(GreenOf(c)) + ".0, " + std::to_string(BlueOf(c)) + ".0);\n";
  };
  integer("kKleinModel", kKleinModel);
  integer("kMaxReflections", kMaxReflections);
  real("kFoldBound", kFoldBound);
  real("kSharpTriangle", kSharpTriangle);
  real("kCentreOffset", kCentreOffset);
  colour("kFloodFillColour", kFloodFillColor);
  colour("kSchwarzOutlineColour", kSchwarzOutlineColor);
  integer("kNoFaces", kNoFaces);
  integer("kTriangleFaces", kTriangleFaces);
  integer("kWythoffFaces", kWythoffFaces);
  integer("kSnubFaces", kSnubFaces);
  integer("kVertexFace", FaceIndex(FaceKind::Vertex));
  integer("kEdgeFace", FaceIndex(FaceKind::Edge));
  integer("kCentreFace", FaceIndex(FaceKind::Centre));
  integer("kSnubTriangleFace", FaceIndex(FaceKind::SnubTriangle));
  // The sizes that dimension the arrays of PixelShaderData, and the texels in a row.
  integer("kFaceKinds", kShaderFaceKinds);
  integer("kFaceLines", kShaderFaceLines);
  integer("kHandSides", kShaderHandSides);
  integer("kFigures", kShaderFigures);
  integer("kSegmentTexels", kSegmentTexels);
  // The shader's own lines are numbered from 1 in the compiler's messages.
  text += "#line 1\n";
  // The text ends in a newline, so the shader's body can follow directly.
  return text;
}

}  // namespace velquora
