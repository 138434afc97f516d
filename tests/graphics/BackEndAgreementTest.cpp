// The software and OpenGL back-ends light the same pixels, to within one, for plain lines.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include <QTest>
#include <QWindow>

#include "PictureTesting.h"
#include "graphics/MyGraphicsGDI.h"
#include "graphics/MyGraphicsOGL.h"

namespace velquora {
namespace {

using testing::PixelSet;

constexpr TColor kBlack = MakeColor(0, 0, 0);
constexpr TColor kWhite = MakeColor(255, 255, 255);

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
  MyGraphicsGDI soft;
  soft.width = kW;
  soft.height = kH;
  soft.SetWorldWindow(-ax, ax, -1, 1);
  soft.Resize();

  QWindow window;
  window.resize(kW, kH);
  MyGraphicsOGL gl(&window, -1, 1, -1, 1);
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
    const PixelSet a = testing::PixelsOfColor(soft.Image(), kWhite);
    const PixelSet b = testing::PixelsOfColor(gl.ReadBackBuffer(), kWhite);
    ASSERT_FALSE(a.empty());
    EXPECT_TRUE(WithinOnePixel(a, b)) << l.x1 << "," << l.y1 << " " << l.x2 << "," << l.y2;
    EXPECT_TRUE(WithinOnePixel(b, a)) << l.x1 << "," << l.y1 << " " << l.x2 << "," << l.y2;
  }
}

}  // namespace
}  // namespace velquora
