// The fill pass: every face in its kind's colour, alternating triangles, lines untouched.
#include "tiling/FillPass.h"

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <complex>
#include <numbers>
#include <string>
#include <vector>

#include "IndependentTiling.h"
#include "RecordingTarget.h"
#include "TestCoefficients.h"
#include "geometry/Numeric.h"
#include "graphics/SoftwareTarget.h"
#include "parallel/RangeDrawing.h"
#include "schwarz/UniformSnub.h"
#include "schwarz/WythoffPoint.h"
#include "support/ReferenceGeometry.h"
#include "tiling/RenderTessellation.h"

namespace velquora {
namespace {

using C = std::complex<double>;
using test::Call;
using test::Op;

constexpr int kSize = 501;  // odd: the real axis runs through a row of pixel centres
constexpr double kCheckedRadius = 0.9;
constexpr Color kBackground = MakeColor(1, 2, 3);
// Face centres are checked where the face holds a disk of this many pixels around them.
constexpr double kMinPixels = 2.5;

Point FromStd(C z) {
  return {z.real(), z.imag()};
}

Vector<double> UniformSnub(int p, int q) {
  const std::optional<Vector<Point>> triangle = BuildFundamentalTriangle(p, q);
  EXPECT_TRUE(triangle);
  SchwarzTriangle polygon;
  static_cast<Vector<Point>&>(polygon) = triangle.value_or(Vector<Point>());
  const std::optional<Vector<double>> c = SolveUniformSnub(polygon);
  EXPECT_TRUE(c);
  return c.value_or(Coefficients(1, 1, 1));
}

DrawSettings Filled(int mode, int model) {
  DrawSettings s;
  s.fillMode = mode;
  s.model = model;
  s.highQuality = true;
  s.enableDual = false;
  s.maxVertices = 3000;
  s.backgroundColor = kBackground;
  return s;
}

Scene SceneOf(const DrawSettings& s, int p, int q, const Vector<double>& c,
              bool antialias = false) {
  Scene scene;
  scene.drawSettings = s;
  scene.p = p;
  scene.q = q;
  for (int k = 0; k < 3; ++k) scene.coefficients[k] = c[k];
  scene.antialias = antialias;
  return scene;
}

QImage Picture(const DrawSettings& s, int p, int q, const Vector<double>& c,
               bool antialias = false) {
  SoftwareTarget g;
  g.width = g.height = kSize;
  g.SetWorldWindow(-1, 1, -1, 1);
  g.Resize();
  g.Clear(s.backgroundColor);
  g.SetLineWidth(1);
  g.SetAntialias(antialias);
  RenderTessellation(g, SceneOf(s, p, q, c, antialias));
  return g.Image().copy();
}

// World coordinates of the centre of pixel (x, y) on the kSize picture of [-1, 1]^2.
Point PixelCentre(int x, int y) {
  const double scale = (kSize - 1.0) / 2.0;
  return {(x + 0.5 - kSize / 2.0) / scale, (kSize / 2.0 - (y + 0.5)) / scale};
}

Color ColorOf(const QImage& image, int x, int y) {
  const QRgb c = image.pixel(x, y);
  return MakeColor(qRed(c), qGreen(c), qBlue(c));
}

Color PixelAtWorld(const QImage& image, Point d) {
  const double scale = (kSize - 1.0) / 2.0;
  return ColorOf(image, static_cast<int>(d.re * scale + kSize / 2.0),
                 static_cast<int>(-d.im * scale + kSize / 2.0));
}

Point Displayed(Point z, int model) {
  return model == kKleinModel ? PoincareToKlein(z) : z;
}

// Pixels from the displayed point z to the nearest displayed point of the hyperbolic
// circle of radius rho around it (sampled; the disk is round to well within the margin
// kept below).
double DisplayedRadiusPixels(Point z, double rho, int model) {
  const double t = std::tanh(rho / 2);
  const C zc{z.re, z.im};
  double nearest = 1e300;
  for (int i = 0; i < 32; ++i) {
    const C u = t * std::polar(1.0, 2 * std::numbers::pi * i / 32);
    const C w = (u + zc) / (1.0 + std::conj(zc) * u);
    const Point d = Displayed(FromStd(w), model) - Displayed(z, model);
    nearest = std::min(nearest, std::hypot(d.re, d.im));
  }
  return 0.9 * nearest * (kSize - 1.0) / 2.0;
}

// Hyperbolic distance from x to the geodesic through a and b: half the way to x's mirror
// image in it.
double DistanceToGeodesic(C x, C a, C b) {
  return test::DiskDistance(FromStd(x), FromStd(test::ReflectInGeodesic(a, b, x))) / 2;
}

// A face kind to check: where its centre is among the walked triangle's points, its
// colour, and the radius of a disk around the centre that the face holds.
struct FaceCheck {
  int point;
  Color color;
  double inradius;
  bool evenOnly;  // a snub face: in the rotated copies only
};

struct FaceScene {
  std::string name;
  int p, q;
  std::array<double, 3> coefficients;
  bool uniformSnub;
};

std::vector<FaceScene> FaceScenes() {
  return {{"{7,3} primal", 7, 3, {1, 0, 0}, false},
          {"{4,5} omnitruncated", 4, 5, {1, 1, 1}, false},
          {"{3,8} [.5][.5][0]", 3, 8, {0.5, 0.5, 0}, false},
          {"{7,3} uniform snub", 7, 3, {0, 0, 0}, true}};
}

// The faces of the Wythoff point: one around each corner X of the triangle, bounded
// near X by the geodesics through W perpendicular to X's two sides (through W and its
// mirror image in the side); none where W lies on both sides, or for M on either.
void WythoffFaces(const std::vector<C>& tri, C w, const std::array<double, 3>& k,
                  const DrawSettings& s, std::vector<FaceCheck>& checks) {
  const bool onVM = k[2] == 0, onMC = k[0] == 0, onCV = k[1] == 0;
  auto bound = [&](int corner, int a, int b) {
    return DistanceToGeodesic(tri[corner], w, test::ReflectInGeodesic(tri[a], tri[b], w));
  };
  auto face = [&](int corner, Color color, std::vector<std::pair<double, bool>> sides) {
    double rho = 1e300;
    int open = 0;
    for (const auto& [d, onSide] : sides) {
      if (onSide) continue;
      rho = std::min(rho, d);
      ++open;
    }
    if (open > 0) checks.push_back({corner, color, rho, false});
  };
  face(0, s.vertexFaceColor, {{bound(0, 0, 1), onVM}, {bound(0, 2, 0), onCV}});
  if (!onVM && !onMC) face(1, s.edgeFaceColor, {{bound(1, 0, 1), false}, {bound(1, 1, 2), false}});
  face(2, s.centreFaceColor, {{bound(2, 1, 2), onMC}, {bound(2, 2, 0), onCV}});
}

TEST(FillPass, EveryFaceHasTheColourOfItsKind) {
  for (const FaceScene& scene : FaceScenes()) {
    for (const int model : {kPoincareModel, kKleinModel}) {
      SCOPED_TRACE(scene.name + (model == kKleinModel ? " Klein" : " Poincare"));
      const Vector<double> k =
          scene.uniformSnub
              ? UniformSnub(scene.p, scene.q)
              : Coefficients(scene.coefficients[0], scene.coefficients[1], scene.coefficients[2]);
      DrawSettings s = Filled(kFillFaces, model);
      if (scene.uniformSnub) {
        s.enableSnub = true;
        s.enablePrimal = false;
      }
      const std::vector<C> tri = test::TextbookTriangle(scene.p, scene.q);
      const std::optional<Vector<Point>> frameTriangle = BuildFundamentalTriangle(scene.p, scene.q);
      ASSERT_TRUE(frameTriangle);
      const std::optional<Point> wp = WythoffPointFromCoefficients(k, *frameTriangle);
      ASSERT_TRUE(wp);
      const C w = test::ToStd(*wp);

      std::vector<FaceCheck> checks;
      std::vector<C> extra;
      if (scene.uniformSnub) {
        // The snub's vertices around V and C: rotations about them by 2 pi / q and
        // 2 pi / p, counter-clockwise; its triangle W, F W, F R W, whose sides are equal
        // (as nearly as the solved coefficients make them).
        const double pi = std::numbers::pi;
        const C rw = w * std::polar(1.0, 2 * pi / scene.q);
        const C c = tri[2];
        auto f = [&](C z) {
          const C moved = (z - c) / (1.0 - std::conj(c) * z);
          const C turned = moved * std::polar(1.0, 2 * pi / scene.p);
          return (turned + c) / (1.0 + std::conj(c) * turned);
        };
        const C fw = f(w), frw = f(rw);
        const double edge = test::DiskDistance(FromStd(w), FromStd(rw));
        ASSERT_NEAR(test::DiskDistance(FromStd(w), FromStd(fw)), edge, 2e-3 * edge);
        ASSERT_NEAR(test::DiskDistance(FromStd(w), FromStd(frw)), edge, 2e-3 * edge);
        ASSERT_NEAR(test::DiskDistance(FromStd(fw), FromStd(frw)), edge, 2e-3 * edge);
        const C centre = (w + fw + frw) / 3.0;
        extra = {centre};
        checks.push_back({0, s.vertexFaceColor, DistanceToGeodesic(tri[0], w, rw), false});
        checks.push_back({2, s.centreFaceColor, DistanceToGeodesic(c, w, fw), false});
        const double rho =
            std::min({DistanceToGeodesic(centre, w, fw), DistanceToGeodesic(centre, fw, frw),
                      DistanceToGeodesic(centre, frw, w)});
        checks.push_back({3, s.snubFaceColor, rho, true});
      } else {
        WythoffFaces(tri, w, scene.coefficients, s, checks);
      }
      ASSERT_FALSE(checks.empty());

      const QImage image = Picture(s, scene.p, scene.q, k);
      int checked = 0;
      for (const auto& t : test::TilingTriangles(scene.p, scene.q, kCheckedRadius, extra)) {
        for (const FaceCheck& check : checks) {
          if (check.evenOnly && t.odd) continue;
          const Point z = FromStd(t.points[static_cast<std::size_t>(check.point)]);
          if (!(std::hypot(z.re, z.im) < kCheckedRadius)) continue;
          if (DisplayedRadiusPixels(z, check.inradius, model) < kMinPixels) continue;
          ++checked;
          ASSERT_EQ(PixelAtWorld(image, Displayed(z, model)), check.color)
              << "at " << z.re << ", " << z.im;
        }
      }
      EXPECT_GT(checked, 30);
      for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
          const Point d = PixelCentre(x, y);
          if (!(std::hypot(d.re, d.im) < kCheckedRadius)) continue;
          ASSERT_NE(ColorOf(image, x, y), kBackground) << x << ", " << y;
        }
      }
    }
  }
}

TEST(FillPass, TrianglesAlternateByOrientation) {
  for (const int p : {7, 4}) {
    const int q = p == 7 ? 3 : 5;
    for (const int model : {kPoincareModel, kKleinModel}) {
      SCOPED_TRACE(std::to_string(p) + "," + std::to_string(q) + " model " + std::to_string(model));
      const DrawSettings s = Filled(kFillTriangles, model);
      const QImage image = Picture(s, p, q, Coefficients(1, 0, 0));
      const std::vector<C> tri = test::TextbookTriangle(p, q);
      // The centroid of the fundamental triangle, carried through the walk, and how far
      // it lies from the sides.
      const C centroid = (tri[0] + tri[1] + tri[2]) / 3.0;
      const double rho = std::min({DistanceToGeodesic(centroid, tri[0], tri[1]),
                                   DistanceToGeodesic(centroid, tri[1], tri[2]),
                                   DistanceToGeodesic(centroid, tri[2], tri[0])});
      int checked = 0, odd = 0;
      for (const auto& t : test::TilingTriangles(p, q, kCheckedRadius, {centroid})) {
        const Point z = FromStd(t.points[3]);
        if (!(std::hypot(z.re, z.im) < kCheckedRadius)) continue;
        if (DisplayedRadiusPixels(z, rho, model) < kMinPixels) continue;
        ++checked;
        odd += t.odd ? 1 : 0;
        ASSERT_EQ(PixelAtWorld(image, Displayed(z, model)),
                  t.odd ? s.edgeFaceColor : s.vertexFaceColor)
            << "at " << z.re << ", " << z.im;
      }
      EXPECT_GT(checked, 30);
      EXPECT_GT(odd, checked / 3);
    }
  }
}

struct LineScene {
  std::string name;
  int p, q;
  std::array<double, 3> coefficients;
  int mode;
  DrawSettings settings;
  bool antialias;
};

std::vector<LineScene> LineScenes() {
  std::vector<LineScene> scenes;
  auto add = [&](std::string name, int p, int q, std::array<double, 3> k, int mode, auto tweak,
                 bool antialias = false) {
    DrawSettings s;
    s.maxVertices = 2000;
    tweak(s);
    scenes.push_back({std::move(name), p, q, k, mode, s, antialias});
  };
  add("default low quality", 7, 3, {1, 0, 0}, kFillFaces, [](DrawSettings&) {});
  add("high quality omnitruncated", 4, 5, {1, 1, 1}, kFillFaces,
      [](DrawSettings& s) { s.highQuality = true; });
  add("Klein runcinated", 5, 4, {0.5, 0, 0.5}, kFillTriangles,
      [](DrawSettings& s) { s.model = kKleinModel; });
  add("snub, grid, Schwarz polygon", 7, 3, {0.3, 0.3, 0.4}, kFillFaces, [](DrawSettings& s) {
    s.enableSnub = true;
    s.drawGrid = true;
    s.drawSchwarzTriangle = true;
    s.highQuality = true;
  });
  add("dots and labels", 4, 6, {0, 1, 0}, kFillFaces, [](DrawSettings& s) {
    s.highQuality = true;
    s.alternateDraw = true;
    s.labelVertices = true;
    s.midpointSplit = true;
    s.maxVertices = 40;
  });
  add(
      "antialiased, fading", 7, 3, {1, 1, 1}, kFillTriangles,
      [](DrawSettings& s) {
        s.highQuality = true;
        s.fadeOutColors = true;
      },
      true);
  return scenes;
}

// The recorded calls without the fill pass: its polygons and the colours set for them.
std::vector<Call> WithoutFill(const std::vector<Call>& calls) {
  std::vector<Call> out;
  for (std::size_t i = 0; i < calls.size(); ++i) {
    if (calls[i].op == Op::FillPolygon) continue;
    if (calls[i].op == Op::SetColor && i + 1 < calls.size() && calls[i + 1].op == Op::FillPolygon) {
      continue;
    }
    out.push_back(calls[i]);
  }
  return out;
}

bool SameCall(const Call& a, const Call& b) {
  return a.op == b.op && a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2 &&
         a.size == b.size && a.color == b.color && a.text == b.text;
}

class LinePasses : public ::testing::TestWithParam<LineScene> {};

TEST_P(LinePasses, DrawTheSameWithFillOnAndOff) {
  const LineScene& scene = GetParam();
  const Vector<double> k =
      Coefficients(scene.coefficients[0], scene.coefficients[1], scene.coefficients[2]);
  DrawSettings filled = scene.settings;
  filled.fillMode = scene.mode;

  test::RecordingTarget plainCalls, filledCalls;
  RenderTessellation(plainCalls, SceneOf(scene.settings, scene.p, scene.q, k));
  RenderTessellation(filledCalls, SceneOf(filled, scene.p, scene.q, k));
  EXPECT_GT(filledCalls.Count(Op::FillPolygon), 0);
  const std::vector<Call> rest = WithoutFill(filledCalls.calls);
  ASSERT_EQ(rest.size(), plainCalls.calls.size());
  for (std::size_t i = 0; i < rest.size(); ++i) {
    ASSERT_TRUE(SameCall(rest[i], plainCalls.calls[i])) << "call " << i;
  }
  // The fill comes right after the grid, before every line of the figures.
  std::size_t firstFill = 0;
  while (filledCalls.calls[firstFill].op != Op::FillPolygon) ++firstFill;
  int gridLines = 0;
  for (std::size_t i = 0; i < firstFill; ++i) gridLines += filledCalls.calls[i].op == Op::DrawLine;
  EXPECT_EQ(gridLines, scene.settings.drawGrid ? 42 : 0);

  // In the pictures, every pixel a line painted keeps its colour; the others are filled.
  // The grid comes before the fill, which covers it inside the disk.
  if (scene.antialias || scene.settings.labelVertices) return;
  DrawSettings lines = scene.settings;
  lines.drawGrid = false;
  const QImage plain = Picture(lines, scene.p, scene.q, k);
  const QImage painted = Picture(filled, scene.p, scene.q, k);
  const std::array<Color, 4> faces{filled.vertexFaceColor, filled.edgeFaceColor,
                                   filled.centreFaceColor, filled.snubFaceColor};
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const Color before = ColorOf(plain, x, y);
      const Color after = ColorOf(painted, x, y);
      if (before != scene.settings.backgroundColor) {
        ASSERT_EQ(after, before) << x << ", " << y;
      } else {
        const Point d = PixelCentre(x, y);
        if (std::hypot(d.re, d.im) < kCheckedRadius) {
          ASSERT_NE(std::find(faces.begin(), faces.end(), after), faces.end()) << x << ", " << y;
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Scenes, LinePasses, ::testing::ValuesIn(LineScenes()),
                         [](const ::testing::TestParamInfo<LineScene>& info) {
                           // Test names take letters, digits and underscores only.
                           std::string name = info.param.name;
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

// A target the drawing pool does not draw for: the fill pass runs on the calling thread.
class OnTheCallingThread : public SoftwareTarget {};

TEST(FillPass, PicturesDrawnInRangesAreThoseOfOneThread) {
  for (const int mode : {kFillFaces, kFillTriangles}) {
    DrawSettings s = Filled(mode, kPoincareModel);
    s.maxVertices = 5000;
    const Vector<double> k = Coefficients(1, 1, 1);
    const long long before = ListsDrawnInRanges();
    const QImage ranged = Picture(s, 4, 5, k);
    if (DrawingThreads() > 1) {
      EXPECT_GT(ListsDrawnInRanges(), before);
    }
    OnTheCallingThread g;
    g.width = g.height = kSize;
    g.SetWorldWindow(-1, 1, -1, 1);
    g.Resize();
    g.Clear(s.backgroundColor);
    RenderTessellation(g, SceneOf(s, 4, 5, k));
    EXPECT_EQ(ranged, g.Image()) << mode;
  }
}

TEST(FillPass, NoFillWithoutAWythoffPointOrAModel) {
  TilingFrame frame;
  BuildFrameRotations(7, 3, frame);
  BuildFrameTriangle(frame);
  Vector<Isometry> copies(1);
  copies[0] = IdentityIsometry;
  DrawSettings s;
  s.fillMode = kFillFaces;
  test::RecordingTarget g;
  EXPECT_EQ(DrawFillPass(g, frame, Coefficients(0, 0, 0), copies, s), 0);
  s.fillMode = kFillNone;
  EXPECT_EQ(DrawFillPass(g, frame, Coefficients(1, 1, 1), copies, s), 0);
  s.fillMode = kFillTriangles;
  s.model = 2;
  EXPECT_EQ(DrawFillPass(g, frame, Coefficients(1, 1, 1), copies, s), 0);
  EXPECT_EQ(g.Count(Op::FillPolygon), 0);
}

TEST(FillPass, HighQualityOutlinesFollowTheGeodesicCircle) {
  test::RecordingTarget g;
  DrawSettings s;
  s.highQuality = true;
  const Point p{0.1, 0.2}, q{-0.4, 0.1};
  std::vector<WorldPoint> out;
  AppendGeodesicOutline(g, s, p, q, out);
  ASSERT_GT(out.size(), 3u);
  EXPECT_EQ(out[0].x, p.re);
  EXPECT_EQ(out[0].y, p.im);
  // Every point lies on the circle through p and q orthogonal to the unit circle:
  // |z - O|^2 = |O|^2 - 1, that is |z|^2 + 1 = 2 Re(z conj O), with O from p and q.
  const double det = 2 * (p.re * q.im - p.im * q.re);
  const double rp = p.re * p.re + p.im * p.im + 1, rq = q.re * q.re + q.im * q.im + 1;
  const Point o{(rp * q.im - rq * p.im) / det, (p.re * rq - q.re * rp) / det};
  for (const WorldPoint& z : out) {
    EXPECT_NEAR(z.x * z.x + z.y * z.y + 1, 2 * (z.x * o.re + z.y * o.im), 1e-12);
  }
  // Low quality: the corner only; Klein: the corner's Klein image.
  s.highQuality = false;
  out.clear();
  AppendGeodesicOutline(g, s, p, q, out);
  ASSERT_EQ(out.size(), 1u);
  s.model = kKleinModel;
  out.clear();
  AppendGeodesicOutline(g, s, p, q, out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_NEAR(out[0].x, 0.190476, 1e-6);
  EXPECT_NEAR(out[0].y, 0.380952, 1e-6);
}

}  // namespace
}  // namespace velquora
