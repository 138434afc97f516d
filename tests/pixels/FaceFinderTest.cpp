// Face colours of per-pixel pictures at face centres found by the group's own isometries.
#include "pixels/FaceFinder.h"

#include <gtest/gtest.h>

#include "PixelPictures.h"
#include "geometry/Geodesic.h"
#include "geometry/Isometry.h"
#include "geometry/Numeric.h"
#include "scene/TruncationPresets.h"
#include "tiling/Motifs.h"
#include "tiling/SnubCoefficients.h"

namespace velquora {
namespace {

constexpr int kSide = 240;
// Centres farther out lie in faces a few pixels wide.
constexpr double kCentresWithin = 0.75;
constexpr int kOmnitruncated = 10;

struct CentreCase {
  FaceKind kind;
  Point point;  // in the frame
};

// The half-turns about the edge midpoints at V, and their products two at a time: the
// images of a frame point under them lie in faces of the same kind.
std::vector<Isometry> NearbyElements(const TilingFrame& frame) {
  std::vector<Isometry> out{IdentityIsometry};
  for (int i = 0; i < frame.halfTurnGenerators.count; ++i) {
    out.push_back(frame.halfTurnGenerators[i]);
    for (int j = 0; j < frame.halfTurnGenerators.count; ++j) {
      if (j != i) out.push_back(Compose(frame.halfTurnGenerators[i], frame.halfTurnGenerators[j]));
    }
  }
  return out;
}

void ExpectColoursAtCentres(const Scene& scene, const std::vector<CentreCase>& centres) {
  TilingFrame frame;
  BuildFrameRotations(scene.p, scene.q, frame);
  BuildHalfTurnGenerators(frame);
  const QImage picture = test::Picture(scene, kSide);
  SoftwareTarget fitted;
  FitWorldWindow(fitted, kSide, kSide);
  int checked = 0;
  for (const Isometry& g : NearbyElements(frame)) {
    for (const CentreCase& c : centres) {
      Point z = Apply(scene.view, Apply(g, c.point));
      if (Modulus(z) > kCentresWithin) continue;
      if (scene.drawSettings.model == kKleinModel) z = PoincareToKlein(z);
      const int x = static_cast<int>(z.re * fitted.scaleX + fitted.offsetX);
      const int y = static_cast<int>(z.im * fitted.scaleY + fitted.offsetY);
      const Color want = FaceColor(c.kind, scene.drawSettings);
      EXPECT_EQ(picture.pixel(x, y), qRgb(RedOf(want), GreenOf(want), BlueOf(want)))
          << static_cast<int>(c.kind) << " at " << z.re << ", " << z.im;
      ++checked;
    }
  }
  EXPECT_GT(checked, 20);
}

Scene FilledScene(int p, int q, int model) {
  Scene scene;
  scene.renderer = kPixelsRenderer;
  scene.p = p;
  scene.q = q;
  scene.drawSettings.model = model;
  scene.drawSettings.fillMode = kFillFaces;
  scene.drawSettings.enablePrimal = false;
  scene.drawSettings.enableDual = false;
  scene.drawSettings.enableBoundary = false;
  scene.view = Compose(Translation({-0.1, 0.15}), Rotation(0.7));
  return scene;
}

// The omnitruncation has all three kinds: faces around the vertices, the edge midpoints
// and the face centres of {p, q}.
TEST(FaceFinder, WythoffFacesLieAroundTheirCentres) {
  for (const int model : {kPoincareModel, kKleinModel}) {
    Scene scene = FilledScene(7, 3, model);
    scene.truncationIndex = kOmnitruncated;
    for (int k = 0; k < 3; ++k) scene.coefficients[k] = TruncationPresets[kOmnitruncated][k];
    const std::optional<Vector<Point>> t = BuildFundamentalTriangle(7, 3);
    ASSERT_TRUE(t.has_value());
    ExpectColoursAtCentres(scene, {{FaceKind::Vertex, (*t)[kTriangleVertex]},
                                   {FaceKind::Edge, (*t)[kTriangleEdgeMidpoint]},
                                   {FaceKind::Centre, (*t)[kTriangleFaceCentre]}});
  }
}

// The snub's q-gons around the vertices, p-gons around the face centres, and its
// triangles (their corners W, F W, F R W, of both hands).
TEST(FaceFinder, SnubFacesLieAroundTheirCentres) {
  for (const int parity : {0, 1}) {
    Scene scene = FilledScene(5, 4, kPoincareModel);
    const std::optional<std::array<double, 3>> snub = UniformSnubCoefficients(5, 4);
    ASSERT_TRUE(snub.has_value());
    scene.truncationIndex = -1;
    scene.coefficients = *snub;
    scene.drawSettings.enableSnub = true;
    scene.drawSettings.snubColor = scene.drawSettings.snubFaceColor;
    scene.drawSettings.snubParity = parity;
    TilingFrame frame;
    BuildFrameRotations(5, 4, frame);
    BuildFrameTriangle(frame);
    Vector<double> coefficients(3);
    for (int k = 0; k < 3; ++k) coefficients[k] = (*snub)[k];
    const std::optional<Motif> motif = BuildSnubMotif(frame, coefficients, parity);
    ASSERT_TRUE(motif.has_value());
    const Vector<Point>& s = motif->points;
    Point centre = frame.fundamentalTriangle[kTriangleFaceCentre];
    if (parity != 0) centre = Conj(centre);
    Point triangle;
    GeodesicPoint(s[0], s[4], 0.5, triangle);
    GeodesicPoint(triangle, s[3], 1.0 / 3.0, triangle);
    ExpectColoursAtCentres(scene, {{FaceKind::Vertex, {0.0, 0.0}},
                                   {FaceKind::Centre, centre},
                                   {FaceKind::SnubTriangle, triangle}});
  }
}

// The primal and the dual point (W at V, W at C) give one kind of face, the whole
// triangle: faces around the centres, and around the vertices. Wide faces ({100, 3}, its
// C near the rim) leave V and C on the bounding lines only up to rounding.
TEST(FaceFinder, WythoffPointAtACornerFillsEveryPixelWithOneKind) {
  constexpr int kDual = 8;
  const struct {
    int row;
    FaceKind kind;
  } cases[] = {{0, FaceKind::Centre}, {kDual, FaceKind::Vertex}};
  for (const auto& [p, q] : {std::pair{100, 3}, {7, 3}, {3, 100}}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::to_string(p) + "," + std::to_string(q) + " row " + std::to_string(c.row));
      Scene scene = FilledScene(p, q, kPoincareModel);
      scene.truncationIndex = c.row;
      for (int k = 0; k < 3; ++k) scene.coefficients[k] = TruncationPresets[c.row][k];
      const QImage picture = test::Picture(scene, kSide);
      const Color want = FaceColor(c.kind, scene.drawSettings);
      int other = 0;
      for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
          if (!test::WithinRadius(x, y, kSide, 0.99)) continue;
          other += picture.pixel(x, y) != qRgb(RedOf(want), GreenOf(want), BlueOf(want)) ? 1 : 0;
        }
      }
      EXPECT_EQ(other, 0);
    }
  }
}

}  // namespace
}  // namespace velquora
