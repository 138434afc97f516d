// The render driver: passes in order, early end, the Schwarz triangle, degenerate input, pictures.
#include "tiling/RenderTessellation.h"

#include <gtest/gtest.h>

#include <QImage>
#include <chrono>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

#include "IndependentTiling.h"
#include "RecordingTarget.h"
#include "TestCoefficients.h"
#include "geometry/Geodesic.h"
#include "geometry/Isometry.h"
#include "geometry/Numeric.h"
#include "graphics/ClientArea.h"
#include "graphics/SoftwareTarget.h"
#include "scene/DrawSettings.h"
#include "scene/TruncationPresets.h"
#include "support/ReferenceGeometry.h"
#include "support/ShiftedPicture.h"
#include "tiling/FundamentalTriangle.h"

namespace velquora {
namespace {

using test::Call;
using test::Op;
using test::RecordingTarget;

DrawSettings NothingOn() {
  DrawSettings s;
  s.enablePrimal = s.enableDual = s.enableBoundary = false;
  return s;
}

struct Render {
  Isometry outView;
  SchwarzTriangle polygon;
  RenderStats stats;
};

Scene SceneOf(const DrawSettings& s, const Isometry& view, int p, int q,
              const Vector<double>& coefficients) {
  Scene scene;
  scene.drawSettings = s;
  scene.view = view;
  scene.p = p;
  scene.q = q;
  for (int k = 0; k < 3; ++k) scene.coefficients[k] = coefficients[k];
  return scene;
}

// The frame's set-up comes first, the clear to the background and the line width; the
// calls after it are the passes'.
Render Draw(test::RecordingTarget& g, const DrawSettings& s, const Isometry& view, int p, int q,
            const Vector<double>& coefficients) {
  Render r;
  const std::size_t before = g.calls.size();
  RenderTessellation(g, SceneOf(s, view, p, q, coefficients),
                     {.view = &r.outView, .schwarzTriangle = &r.polygon, .stats = &r.stats});
  EXPECT_GE(g.calls.size(), before + 2u);
  if (g.calls.size() < before + 2u) return r;
  const auto setUp = g.calls.begin() + static_cast<std::ptrdiff_t>(before);
  EXPECT_EQ(setUp[0].op, Op::Clear);
  EXPECT_EQ(setUp[0].color, s.backgroundColor);
  EXPECT_EQ(setUp[1].op, Op::SetLineWidth);
  EXPECT_EQ(setUp[1].size, 1);
  g.calls.erase(setUp, setUp + 2);
  return r;
}

Isometry FarView() {
  Isometry v = Rotation(0.5);
  v.b = {0.7, 0.4};
  return v;
}

// A size x size picture on the software back-end, cleared to black, identity view.
QImage SquarePicture(int size, const DrawSettings& s, int p, int q,
                     const Vector<double>& coefficients) {
  SoftwareTarget g;
  g.width = g.height = size;
  g.SetWorldWindow(-1, 1, -1, 1);
  g.Resize();
  g.Clear(0);
  RenderTessellation(g, SceneOf(s, IdentityIsometry, p, q, coefficients));
  return g.Image().copy();
}

bool Same(const Isometry& a, const Isometry& b) {
  return a.a.re == b.a.re && a.a.im == b.a.im && a.b.re == b.b.re && a.b.im == b.b.im &&
         a.orientation == b.orientation;
}

TEST(RenderTessellation, WithEveryPassOffStillFramesAndRefreshes) {
  RecordingTarget g;
  const Render r = Draw(g, NothingOn(), FarView(), 7, 3, Preset(0));
  ASSERT_EQ(g.calls.size(), 2u);
  EXPECT_EQ(g.calls[0].op, Op::BeginFrame);
  EXPECT_EQ(g.calls[1].op, Op::EndFrame);
  ASSERT_EQ(r.polygon.count, 3);
  const std::optional<Vector<Point>> built = BuildFundamentalTriangle(7, 3);
  ASSERT_TRUE(built);
  const Vector<Point>& triangle = *built;
  for (int i = 0; i < 3; ++i) {
    const Point expected = Apply(FarView(), triangle[i]);
    EXPECT_EQ(r.polygon[i].re, expected.re);
    EXPECT_EQ(r.polygon[i].im, expected.im);
  }
  // The view is re-centred: a vertex of the same tiling nearer the centre.
  EXPECT_LT(std::hypot(r.outView.b.re, r.outView.b.im), std::hypot(0.7, 0.4));
}

TEST(RenderTessellation, PassesRunInTheirFixedOrder) {
  RecordingTarget g;
  DrawSettings s;
  s.drawGrid = true;
  s.enableSnub = true;
  s.midpointSplit = s.isoscelesMesh = s.whiteOverlay = true;
  s.drawSchwarzTriangle = true;
  s.maxVertices = 10;
  Draw(g, s, IdentityIsometry, 7, 3, Preset(10));
  std::vector<Color> colours;
  for (const Call& c : g.Only(Op::SetColor)) colours.push_back(c.color);
  EXPECT_EQ(colours, (std::vector<Color>{0x008000, s.dualColor, s.snubColor, s.primalColor,
                                         0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, s.boundaryColor}));
  EXPECT_EQ(g.calls.front().op, Op::BeginFrame);
  EXPECT_EQ(g.calls.back().op, Op::EndFrame);
  EXPECT_EQ(g.Count(Op::FloodFill), 1);
  // The last pass is the boundary circle, 343 lines in its colour.
  int boundary = 0;
  for (const Call& c : g.Only(Op::DrawLine)) boundary += c.color == s.boundaryColor;
  EXPECT_EQ(boundary, 343);
}

TEST(RenderTessellation, GridIsTwentyOneLinesEachWay) {
  RecordingTarget g;
  DrawSettings s = NothingOn();
  s.drawGrid = true;
  Draw(g, s, FarView(), 7, 3, Preset(0));
  const auto lines = g.Only(Op::DrawLine);
  ASSERT_EQ(lines.size(), 42u);
  for (int i = 0; i <= 20; ++i) {
    const double x = -1 + i / 10.0;
    const Call& vertical = lines[2 * i];
    const Call& horizontal = lines[2 * i + 1];
    EXPECT_NEAR(vertical.x1, x, 1e-15);
    EXPECT_NEAR(vertical.x2, x, 1e-15);
    EXPECT_EQ(vertical.y1, -1.0);
    EXPECT_EQ(vertical.y2, 1.0);
    EXPECT_NEAR(horizontal.y1, x, 1e-15);
    EXPECT_EQ(horizontal.x1, -1.0);
    EXPECT_EQ(horizontal.x2, 1.0);
    EXPECT_EQ(vertical.color, 0x008000u);
  }
}

TEST(RenderTessellation, FailedWythoffPointEndsTheRenderEarly) {
  RecordingTarget g;
  DrawSettings s;
  s.drawGrid = true;
  s.enableSnub = true;
  s.drawSchwarzTriangle = true;
  const Render r = Draw(g, s, FarView(), 7, 3, Coefficients(0, 0, 0));
  std::vector<Color> colours;
  for (const Call& c : g.Only(Op::SetColor)) colours.push_back(c.color);
  // Grid, dual (which draws nothing for zero coefficients), the snub's colour, then the end.
  EXPECT_EQ(colours, (std::vector<Color>{0x008000, s.dualColor, s.snubColor}));
  EXPECT_EQ(g.Count(Op::DrawLine), 42);
  EXPECT_EQ(g.calls.back().op, Op::EndFrame);
  EXPECT_EQ(g.Count(Op::FloodFill), 0);
  EXPECT_LT(std::hypot(r.outView.b.re, r.outView.b.im), std::hypot(0.7, 0.4));
  EXPECT_EQ(r.polygon.count, 3);
}

TEST(RenderTessellation, FailedWythoffPointInThePrimalPassKeepsTheDual) {
  RecordingTarget g;
  DrawSettings s;
  s.maxVertices = 10;
  Draw(g, s, IdentityIsometry, 7, 3, Coefficients(NAN, 1, 1));
  std::vector<Color> colours;
  for (const Call& c : g.Only(Op::SetColor)) colours.push_back(c.color);
  EXPECT_EQ(colours, (std::vector<Color>{s.dualColor, s.primalColor}));
  EXPECT_GT(g.Count(Op::DrawLine), 0);  // the dual's sides with nonzero coefficients
  EXPECT_EQ(g.calls.back().op, Op::EndFrame);
}

// The image under `view` of the tiling vertex nearest the disk centre, from the
// independently enumerated vertices.
std::complex<double> NearestVertexImage(const Isometry& view, int p, int q, double radius) {
  const std::complex<double> a{view.a.re, view.a.im}, b{view.b.re, view.b.im};
  std::complex<double> nearest{2, 0};
  for (const auto& z : test::TilingVertices(p, q, radius)) {
    const std::complex<double> w = (a * z + b) / (std::conj(b) * a * z + 1.0);
    if (std::abs(w) < std::abs(nearest)) nearest = w;
  }
  return nearest;
}

TEST(RenderTessellation, OneElementGivesTheQCopiesAroundTheVertexNearestTheCentre) {
  // The walk starts from the view moved by the tiling's symmetry that brings a tiling
  // vertex nearest the centre: the same picture, drawn from where it is seen.
  RecordingTarget g;
  DrawSettings s = NothingOn();
  s.enableDual = true;
  s.maxVertices = 1;
  const Render r = Draw(g, s, FarView(), 7, 3, Preset(8));  // dual preset: draws VM
  EXPECT_EQ(r.stats.elements, 1);
  EXPECT_EQ(r.stats.copies, 3);
  const auto lines = g.Only(Op::DrawLine);
  ASSERT_EQ(lines.size(), 3u);
  TilingFrame f;
  BuildFrameRotations(7, 3, f);
  const std::complex<double> centre = NearestVertexImage(FarView(), 7, 3, 0.97);
  EXPECT_LT(std::abs(centre), std::hypot(FarView().b.re, FarView().b.im));
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(lines[i].x1, centre.real(), 1e-12);  // each copy's V is that vertex
    EXPECT_NEAR(lines[i].y1, centre.imag(), 1e-12);
    // ... and its M the midpoint of one of the vertex's three edges.
    EXPECT_NEAR(test::DiskDistance({lines[i].x1, lines[i].y1}, {lines[i].x2, lines[i].y2}),
                f.halfEdge, 1e-12);
    const auto& next = lines[(i + 1) % 3];
    EXPECT_GT(std::hypot(lines[i].x2 - next.x2, lines[i].y2 - next.y2), 0.1);
  }
}

TEST(RenderTessellation, ViewsUpToTheRimDrawTheWholeTiling) {
  // A view so near the rim that its own vertex has no neighbour inside the radius limit
  // drew that vertex's copies alone.
  DrawSettings s = NothingOn();
  s.maxVertices = 200000;
  const Render identity = [&] {
    RecordingTarget g;
    return Draw(g, s, IdentityIsometry, 7, 3, Preset(0));
  }();
  ASSERT_LT(identity.stats.elements, s.maxVertices);  // the disk, not the budget, ends it
  for (const double radius : {0.9999, 0.99999, 1 - 1e-12}) {
    for (const double angle : {0.0, std::numbers::pi / 4, 2.0, -1.0}) {
      RecordingTarget g;
      const Isometry view =
          Compose(Translation({radius * std::cos(angle), radius * std::sin(angle)}), Rotation(0.3));
      const Render r = Draw(g, s, view, 7, 3, Preset(0));
      EXPECT_NEAR(r.stats.elements, identity.stats.elements, 0.05 * identity.stats.elements)
          << radius << " " << angle;
      // The window adopts the re-centred view: a vertex near the centre.
      EXPECT_LT(std::hypot(r.outView.b.re, r.outView.b.im), 0.3) << radius << " " << angle;
    }
  }
}

TEST(RenderTessellation, SchwarzTriangleIsOutlinedAndFilledFromItsCentre) {
  for (const bool high : {false, true}) {
    RecordingTarget g;
    DrawSettings s = NothingOn();
    s.drawSchwarzTriangle = true;
    s.highQuality = high;
    const Render r = Draw(g, s, FarView(), 7, 3, Preset(0));
    const auto fills = g.Only(Op::FloodFill);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].color, 0xFFFFFFu);
    const Point p0 = r.polygon[0], p1 = r.polygon[1], p2 = r.polygon[2];
    Point c;
    if (high) {
      GeodesicPoint(p0, p1, 0.5, c);
      GeodesicPoint(c, p2, 0.5, c);
    } else {
      c = {(p0.re + p1.re + p2.re) / 3, (p0.im + p1.im + p2.im) / 3};
    }
    EXPECT_NEAR(fills[0].x1, c.re, 1e-15);
    EXPECT_NEAR(fills[0].y1, c.im, 1e-15);
    EXPECT_GE(g.Count(Op::DrawLine), 3);
  }
}

// In the Klein model the outline is drawn through the Klein map; the fill must start
// inside that outline, so it colours the triangle and nothing around it.
TEST(RenderTessellation, KleinSchwarzFillStaysInsideTheDrawnTriangle) {
  for (const bool high : {false, true}) {
    SoftwareTarget g;
    g.width = g.height = 400;
    g.SetWorldWindow(-1, 1, -1, 1);
    g.Resize();
    g.Clear(0);
    DrawSettings s = NothingOn();
    s.drawSchwarzTriangle = true;
    s.model = kKleinModel;
    s.highQuality = high;
    SchwarzTriangle polygon;
    Isometry view = Translation({0.55, -0.35});
    RenderTessellation(g, SceneOf(s, view, 7, 3, Preset(0)), {.schwarzTriangle = &polygon});
    const QColor fill(112, 0, 170);
    // Away from the triangle: the background; at the Klein centroid of its corners: the fill.
    EXPECT_EQ(g.Image().pixelColor(5, 5), QColor(0, 0, 0)) << high;
    EXPECT_EQ(g.Image().pixelColor(200, 200), QColor(0, 0, 0)) << high;
    Point k{0, 0};
    for (int i = 0; i < 3; ++i) k = k + PoincareToKlein(polygon[i]) * (1.0 / 3.0);
    const int x = static_cast<int>(k.re * g.scaleX + g.offsetX);
    const int y = static_cast<int>(k.im * g.scaleY + g.offsetY);
    EXPECT_EQ(g.Image().pixelColor(x, y), fill) << high;
  }
}

TEST(RenderTessellation, JitteredOutlineMovesTheStoredPolygon) {
  RecordingTarget g;
  DrawSettings s = NothingOn();
  s.drawSchwarzTriangle = true;
  s.randomJitter = true;
  const Render r = Draw(g, s, IdentityIsometry, 7, 3, Preset(0));
  const std::optional<Vector<Point>> built = BuildFundamentalTriangle(7, 3);
  ASSERT_TRUE(built);
  const Vector<Point>& triangle = *built;
  double moved = 0;
  for (int i = 0; i < 3; ++i) {
    moved += std::hypot(r.polygon[i].re - triangle[i].re, r.polygon[i].im - triangle[i].im);
  }
  EXPECT_GT(moved, 0.0);
}

TEST(RenderTessellation, WhiteOverlayAloneChangesNothing) {
  DrawSettings on;
  on.whiteOverlay = true;
  EXPECT_EQ(SquarePicture(200, on, 7, 3, Preset(0)),
            SquarePicture(200, DrawSettings(), 7, 3, Preset(0)));
}

struct Degenerate {
  int p, q;
};

class DegeneratePairs : public ::testing::TestWithParam<Degenerate> {};

// No tiling, but the grid and the circle; the view kept; three finite points.
TEST_P(DegeneratePairs, DrawNoTilingAndKeepTheView) {
  const auto [p, q] = GetParam();
  RecordingTarget g;
  DrawSettings s;
  s.drawGrid = true;
  s.drawSchwarzTriangle = true;
  s.enableSnub = true;
  const Render r = Draw(g, s, FarView(), p, q, Preset(10));
  EXPECT_TRUE(Same(r.outView, FarView()));
  ASSERT_EQ(r.polygon.count, 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(std::isfinite(r.polygon[i].re) && std::isfinite(r.polygon[i].im));
  }
  EXPECT_EQ(g.Count(Op::DrawLine), 42 + 343);
  EXPECT_EQ(g.Count(Op::FloodFill), 0);
  EXPECT_EQ(g.calls.front().op, Op::BeginFrame);
  EXPECT_EQ(g.calls.back().op, Op::EndFrame);
  EXPECT_EQ(r.stats.elements, 0);
}

INSTANTIATE_TEST_SUITE_P(Pairs, DegeneratePairs,
                         ::testing::Values(Degenerate{4, 4}, Degenerate{3, 6}, Degenerate{6, 3},
                                           Degenerate{3, 3}, Degenerate{2, 50}, Degenerate{50, 2},
                                           Degenerate{0, 0}, Degenerate{-3, 7}, Degenerate{7, -3},
                                           Degenerate{1, 1000}));

TEST(RenderTessellation, BadCoefficientsNeitherHangNorCrash) {
  const Vector<double> cases[] = {Coefficients(NAN, NAN, NAN), Coefficients(0, 0, 0),
                                  Coefficients(-1, -2, -3), Coefficients(1e300, -1e300, 0),
                                  Coefficients(INFINITY, 1, 0)};
  for (const Vector<double>& c : cases) {
    RecordingTarget g;
    DrawSettings s;
    s.enableSnub = true;
    s.maxVertices = 2000;
    s.highQuality = true;
    const Render r = Draw(g, s, FarView(), 7, 3, c);
    EXPECT_EQ(g.calls.back().op, Op::EndFrame);
    EXPECT_TRUE(std::isfinite(r.outView.b.re) && std::isfinite(r.outView.b.im));
  }
}

TEST(RenderTessellation, HugeOrdersRender) {
  RecordingTarget g;
  DrawSettings s;
  s.maxVertices = 200000;
  s.enableSnub = true;
  const Render r = Draw(g, s, IdentityIsometry, 10000, 100, Preset(10));
  EXPECT_GE(r.stats.elements, 1);
  EXPECT_EQ(r.stats.copies, r.stats.elements * 100);
  EXPECT_EQ(g.calls.back().op, Op::EndFrame);
  const Render narrow = Draw(g, s, IdentityIsometry, 3, 100, Preset(0));
  EXPECT_GE(narrow.stats.elements, 1);
}

TEST(RenderTessellation, ScaledCoefficientsDrawTheSamePicture) {
  // (1, 0, 1) once chose two cevians along one side and drew neither primal figure nor
  // boundary.
  const QImage scaled = SquarePicture(300, DrawSettings(), 5, 4, Coefficients(1, 0, 1));
  EXPECT_EQ(scaled, SquarePicture(300, DrawSettings(), 5, 4, Coefficients(0.5, 0, 0.5)));
  int primal = 0;
  for (int y = 0; y < scaled.height(); ++y) {
    for (int x = 0; x < scaled.width(); ++x) primal += scaled.pixelColor(x, y) == QColor(0, 255, 0);
  }
  EXPECT_GT(primal, 1000);
  EXPECT_EQ(scaled.pixelColor(299, 150), QColor(128, 128, 128));  // the boundary
}

TEST(RenderTessellation, TallPictureIsTheSquareOneMovedDown) {
  // A picture taller than wide: the disk inscribed in the width, centred. A visible
  // rectangle with a wrong vertical extent trims the lower part unseen elsewhere.
  DrawSettings s;
  s.highQuality = true;
  const auto picture = [&](int width, int height) {
    SoftwareTarget g;
    FitWorldWindow(g, width, height);
    g.Clear(s.backgroundColor);
    RenderTessellation(g, SceneOf(s, IdentityIsometry, 7, 3, Preset(0)));
    return g.Image().copy();
  };
  const QImage square = picture(200, 200);
  const QImage tall = picture(200, 400);
  ASSERT_EQ(tall.size(), QSize(200, 400));
  const test::ShiftComparison c = test::CompareShifted(square, tall, 100, qRgb(0, 0, 0));
  EXPECT_EQ(c.outsideLit, 0);
  EXPECT_EQ(c.unmatched, 0) << "of " << c.lit << " lit pixels";
  EXPECT_GT(c.lit, 5000);
}

// The default picture: {7, 3}, 100 vertices, on the software back-end.
class DefaultPicture : public ::testing::Test {
 protected:
  void SetUp() override {
    g_.width = g_.height = 800;
    g_.SetWorldWindow(-1, 1, -1, 1);
    g_.Resize();
    g_.Clear(settings_.backgroundColor);
    g_.SetLineWidth(1);
    RenderTessellation(g_, SceneOf(settings_, IdentityIsometry, 7, 3, Preset(0)));
  }
  QColor PixelAt(Point z) const {
    const int x = static_cast<int>(z.re * g_.scaleX + g_.offsetX);
    const int y = static_cast<int>(z.im * g_.scaleY + g_.offsetY);
    return g_.Image().pixelColor(x, y);
  }
  SoftwareTarget g_;
  DrawSettings settings_;
};

TEST_F(DefaultPicture, PrimalEdgesPassThroughTheTilingsVertices) {
  // The primal pass is drawn after the dual, so where both meet the primal colour wins;
  // the tiling's vertices are ends of primal edges.
  int checked = 0;
  for (const auto& z : test::TilingVertices(7, 3, 0.8)) {
    EXPECT_EQ(PixelAt({z.real(), z.imag()}), QColor(0, 255, 0)) << z;
    ++checked;
  }
  EXPECT_GT(checked, 20);
}

TEST_F(DefaultPicture, BoundaryCircleIsGrey) {
  // The vertices of its 343-line polyline, spread round the circle.
  for (int i = 0; i < 343; i += 21) {
    const double angle = 2 * std::numbers::pi * i / 343;
    const Point z{std::cos(angle), std::sin(angle)};
    EXPECT_EQ(PixelAt(z), QColor(128, 128, 128)) << i;
  }
}

TEST_F(DefaultPicture, DualEdgesCrossThePrimalFaces) {
  // The centre of the face above the real axis is a vertex of the dual tiling.
  const std::optional<Vector<Point>> built = BuildFundamentalTriangle(7, 3);
  ASSERT_TRUE(built);
  const Vector<Point>& triangle = *built;
  EXPECT_EQ(PixelAt(triangle[2]), QColor(255, 128, 64));
  // And between the figures the background shows.
  const Point between = {0.5 * (triangle[1].re + triangle[2].re) + 0.01,
                         0.5 * (triangle[1].im + triangle[2].im) - 0.05};
  EXPECT_EQ(PixelAt(between), QColor(0, 0, 0));
}

TEST(RenderTessellation, BoundaryIsOfferedAsOneFullCircle) {
  RecordingTarget g;
  g.takeWholeArcs = true;
  DrawSettings s = NothingOn();
  s.enableBoundary = true;
  Draw(g, s, IdentityIsometry, 7, 3, Preset(0));
  ASSERT_EQ(g.wholeArcs.size(), 1u);
  const WholeArc& circle = g.wholeArcs[0];
  EXPECT_TRUE(circle.fullCircle);
  EXPECT_FALSE(circle.straight);
  EXPECT_EQ(circle.cx, 0.0);
  EXPECT_EQ(circle.cy, 0.0);
  EXPECT_EQ(circle.radius, 1.0);
  EXPECT_EQ(circle.x1, 1.0);
  EXPECT_EQ(circle.y1, 0.0);
  EXPECT_EQ(g.Count(Op::DrawLine), 0);
}

}  // namespace
}  // namespace velquora
