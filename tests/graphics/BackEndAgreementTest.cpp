// The software and OpenGL back-ends light the same pixels, to within one, for plain lines.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include <QImage>
#include <QTest>
#include <QWindow>

#include "PictureTesting.h"
#include "graphics/OpenGLTarget.h"
#include "graphics/SoftwareTarget.h"
#include "tiling/RenderTessellation.h"

namespace velquora {
namespace {

using test::PixelSet;

constexpr Color kBlack = MakeColor(0, 0, 0);
constexpr Color kWhite = MakeColor(255, 255, 255);

// Every pixel of `from` has a pixel of `to` at most one row and one column away.
bool WithinOnePixel(const PixelSet& from, const PixelSet& to) {
  for (const auto& [x, y] : from) {
    bool near = false;
    for (int dy = -1; dy <= 1 && !near; ++dy) {
      for (int dx = -1; dx <= 1 && !near; ++dx) near = to.count({x + dx, y + dy}) > 0;
    }
    if (!near) return false;
  }
  return true;
}

struct WorldLine {
  double x1, y1, x2, y2;
};

TEST(BackEndAgreement, PlainOnePixelLinesLightTheSamePixels) {
  constexpr int kW = 120, kH = 90;
  const double ax = double(kW) / kH;
  SoftwareTarget soft;
  soft.width = kW;
  soft.height = kH;
  soft.SetWorldWindow(-ax, ax, -1, 1);
  soft.Resize();

  QWindow window;
  window.resize(kW, kH);
  OpenGLTarget gl(&window, -1, 1, -1, 1);
  ASSERT_TRUE(gl.HasContext());
  gl.width = kW;
  gl.height = kH;
  gl.SetWorldWindow(-ax, ax, -1, 1);
  gl.Resize();
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

  std::vector<WorldLine> lines = {{-1, 0, 1, 0},
                                  {0, -1, 0, 1},
                                  {-0.9, -0.9, 0.9, 0.9},
                                  {0.9, -0.9, -0.9, 0.9},
                                  {-1.3, 0.2, 1.3, -0.1},
                                  {0.1, 0.1, 0.12, 0.5},
                                  {-0.5, 0.3, -0.49, 0.31},
                                  {0.3, -0.7, 0.8, -0.2}};
  std::mt19937 rng(19);
  std::uniform_real_distribution<double> ux(-ax, ax), uy(-1, 1);
  for (int i = 0; i < 60; ++i) lines.push_back({ux(rng), uy(rng), ux(rng), uy(rng)});

  for (const WorldLine& l : lines) {
    soft.Clear(kBlack);
    soft.SetColor(kWhite);
    soft.DrawLine(l.x1, l.y1, l.x2, l.y2);
    gl.Clear(kBlack);
    gl.BeginFrame();
    gl.SetColor(kWhite);
    gl.DrawLine(l.x1, l.y1, l.x2, l.y2);
    gl.EndFrame();
    const PixelSet a = test::PixelsOfColor(soft.Image(), kWhite);
    const PixelSet b = test::PixelsOfColor(gl.ReadBackBuffer(), kWhite);
    ASSERT_FALSE(a.empty());
    EXPECT_TRUE(WithinOnePixel(a, b)) << l.x1 << "," << l.y1 << " " << l.x2 << "," << l.y2;
    EXPECT_TRUE(WithinOnePixel(b, a)) << l.x1 << "," << l.y1 << " " << l.x2 << "," << l.y2;
  }
}

// Pixels of `a` that differ from `b` and have no pixel of b's colour within one row and
// one column in `a`: differences that are not an edge moved by a pixel.
int FarDifferences(const QImage& a, const QImage& b, int* differing) {
  int far = 0;
  *differing = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const Color want = test::ColorAt(b, x, y);
      if (test::ColorAt(a, x, y) == want) continue;
      ++*differing;
      bool near = false;
      for (int dy = -1; dy <= 1 && !near; ++dy) {
        for (int dx = -1; dx <= 1 && !near; ++dx) {
          const int nx = x + dx, ny = y + dy;
          near = nx >= 0 && ny >= 0 && nx < a.width() && ny < a.height() &&
                 test::ColorAt(a, nx, ny) == want;
        }
      }
      far += near ? 0 : 1;
    }
  }
  return far;
}

struct FilledScene {
  std::string name;
  int p, q;
  double w0, w1, w2;
  int mode, model;
  bool highQuality;
};

TEST(BackEndAgreement, FilledScenesAgreeExceptAlongEdges) {
  constexpr int kSize = 240;
  SoftwareTarget soft;
  soft.width = soft.height = kSize;
  soft.SetWorldWindow(-1, 1, -1, 1);
  soft.Resize();
  QWindow window;
  window.resize(kSize, kSize);
  OpenGLTarget gl(&window, -1, 1, -1, 1);
  ASSERT_TRUE(gl.HasContext());
  gl.width = gl.height = kSize;
  gl.SetWorldWindow(-1, 1, -1, 1);
  gl.Resize();
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

  const std::vector<FilledScene> scenes = {
      {"{7,3} faces, high quality", 7, 3, 1, 0, 0, kFillFaces, kPoincareModel, true},
      {"{4,5} omnitruncated faces, Klein", 4, 5, 1, 1, 1, kFillFaces, kKleinModel, false},
      {"{5,4} triangles, low quality", 5, 4, 1, 0, 0, kFillTriangles, kPoincareModel, false}};
  // The faces alone (the lines agree as the line test above says): all but 1 % of the
  // pixels equal, and every pixel that differs an edge moved by at most a pixel.
  for (const FilledScene& scene : scenes) {
    SCOPED_TRACE(scene.name);
    DrawSettings s;
    s.fillMode = scene.mode;
    s.model = scene.model;
    s.highQuality = scene.highQuality;
    s.maxVertices = 1000;
    s.enablePrimal = s.enableDual = s.enableBoundary = false;
    Scene drawn;
    drawn.drawSettings = s;
    drawn.p = scene.p;
    drawn.q = scene.q;
    drawn.coefficients = {scene.w0, scene.w1, scene.w2};
    for (DrawTarget* g : {static_cast<DrawTarget*>(&soft), static_cast<DrawTarget*>(&gl)}) {
      RenderTessellation(*g, drawn);
    }
    const QImage a = soft.Image();
    const QImage b = gl.ReadBackBuffer();
    ASSERT_EQ(a.size(), b.size());
    int differing = 0;
    EXPECT_EQ(FarDifferences(a, b, &differing), 0);
    EXPECT_EQ(FarDifferences(b, a, &differing), 0);
    EXPECT_LE(differing, kSize * kSize / 100);
    // The fill is there in both.
    EXPECT_EQ(test::ColorAt(a, kSize / 2 + 20, kSize / 2 - 20),
              test::ColorAt(b, kSize / 2 + 20, kSize / 2 - 20));
    EXPECT_NE(test::ColorAt(a, kSize / 2 + 20, kSize / 2 - 20), s.backgroundColor);
  }
}

}  // namespace
}  // namespace velquora
