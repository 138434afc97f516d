// Off-screen renders: sizes, the world window fit, line width scaling, and stopping through the
// progress.
#include "export/PictureRender.h"

#include <gtest/gtest.h>

#include <QColor>
#include <algorithm>
#include <vector>

#include "graphics/ClientArea.h"
#include "graphics/SoftwareTarget.h"
#include "parallel/RangeDrawing.h"

namespace velquora {
namespace {

constexpr Color kBoundary = MakeColor(128, 128, 128);

Scene BoundaryOnly() {
  Scene scene;
  scene.drawSettings.enablePrimal = scene.drawSettings.enableDual = false;
  return scene;
}

Scene Busy() {
  Scene scene;
  scene.drawSettings.highQuality = true;
  scene.drawSettings.maxVertices = 3000;
  scene.drawSettings.enableSnub = true;
  return scene;
}

bool IsBoundary(const QImage& image, int x, int y) {
  const QRgb c = image.pixel(x, y);
  return qRed(c) == RedOf(kBoundary) && qGreen(c) == GreenOf(kBoundary) &&
         qBlue(c) == BlueOf(kBoundary);
}

// The boundary's columns and rows: the disk is inscribed in the shorter side, centred.
TEST(PictureRender, DiskTouchesTheShorterSidesAtAnySize) {
  struct Case {
    int w, h;
  };
  for (const Case c : {Case{300, 200}, Case{200, 300}, Case{257, 257}, Case{40, 1000}}) {
    const QImage image = RenderPicture(BoundaryOnly(), c.w, c.h);
    ASSERT_EQ(image.width(), c.w);
    ASSERT_EQ(image.height(), c.h);
    int xmin = c.w, xmax = -1, ymin = c.h, ymax = -1;
    for (int y = 0; y < c.h; ++y) {
      for (int x = 0; x < c.w; ++x) {
        if (!IsBoundary(image, x, y)) continue;
        xmin = std::min(xmin, x);
        xmax = std::max(xmax, x);
        ymin = std::min(ymin, y);
        ymax = std::max(ymax, y);
      }
    }
    const int side = std::min(c.w, c.h);
    EXPECT_NEAR(xmax - xmin + 1, side, 1) << c.w << "x" << c.h;
    EXPECT_NEAR(ymax - ymin + 1, side, 1) << c.w << "x" << c.h;
    EXPECT_NEAR(xmin + xmax, c.w - 1, 1) << c.w << "x" << c.h;
    EXPECT_NEAR(ymin + ymax, c.h - 1, 1) << c.w << "x" << c.h;
  }
}

TEST(PictureRender, SizesOutsideOneTo16384GiveNoPicture) {
  EXPECT_TRUE(PictureSizeValid(1, 1));
  EXPECT_TRUE(PictureSizeValid(16384, 1));
  for (const auto& [w, h] :
       std::vector<std::pair<int, int>>{{0, 10}, {10, 0}, {16385, 10}, {10, -3}}) {
    EXPECT_FALSE(PictureSizeValid(w, h)) << w << "x" << h;
    EXPECT_TRUE(RenderPicture(BoundaryOnly(), w, h).isNull()) << w << "x" << h;
    EXPECT_FALSE(RenderSvg(BoundaryOnly(), w, h).has_value()) << w << "x" << h;
  }
  const QImage one = RenderPicture(Scene{}, 1, 1);
  EXPECT_EQ(one.size(), QSize(1, 1));
}

// The picture is filled in the background once, as it is made; it is the picture that a
// target of the window's size, cleared by the render, gets.
TEST(PictureRender, ThePictureFilledAsItIsMadeIsTheOneTheRenderClears) {
  Scene scene = Busy();
  scene.drawSettings.backgroundColor = MakeColor(240, 230, 200);
  for (const QSize size : {QSize(90, 70), QSize(300, 300)}) {
    SoftwareTarget window;
    FitWorldWindow(window, size.width(), size.height());
    RenderTessellation(window, scene, {});
    EXPECT_EQ(RenderPicture(scene, size.width(), size.height()), window.Image())
        << size.width() << " x " << size.height();
  }
}

// A Clear after drawing clears again, whatever colour it had before; a Resize keeps what
// was drawn.
TEST(PictureRender, DrawingEndsThePlainPicture) {
  constexpr Color kPaper = MakeColor(200, 10, 10);
  SoftwareTarget g;
  g.Clear(kPaper);
  FitWorldWindow(g, 40, 40);
  g.SetColor(MakeColor(0, 255, 0));
  g.DrawLine(-1.0, 0.0, 1.0, 0.0);
  const QColor line = g.Image().pixelColor(20, 20);
  FitWorldWindow(g, 60, 60);
  EXPECT_EQ(g.Image().pixelColor(20, 20), line);
  EXPECT_EQ(g.Image().pixelColor(50, 50), QColor(200, 10, 10));
  g.Clear(kPaper);
  for (int y = 0; y < 60; ++y) {
    for (int x = 0; x < 60; ++x) ASSERT_EQ(g.Image().pixelColor(x, y), QColor(200, 10, 10));
  }
}

TEST(PictureRender, LineWidthScalesWithTheShorterSide) {
  EXPECT_EQ(ScaledLineWidth(1, 400, 300, 4000, 3000), 10);
  EXPECT_EQ(ScaledLineWidth(2, 400, 400, 600, 900), 3);
  EXPECT_EQ(ScaledLineWidth(3, 400, 400, 100, 100), 1);  // 0.75 rounds to 1
  EXPECT_EQ(ScaledLineWidth(1, 400, 400, 10, 10), 1);    // never below 1
  EXPECT_EQ(ScaledLineWidth(4, 0, 400, 800, 800), 4);    // an empty window scales nothing
}

TEST(PictureRender, ProgressCountsTheCopiesOfEveryPassAndKeepsThePicture) {
  const Scene scene = Busy();
  std::vector<std::pair<long long, long long>> calls;
  const RenderProgress progress = [&calls](long long done, long long total) {
    calls.push_back({done, total});
    return true;
  };
  const long long before = ListsDrawnInRanges();
  const QImage with = RenderPicture(scene, 300, 300, &progress);
  // Asked between the ranges, the progress keeps the passes on every thread.
  if (DrawingThreads() > 1) {
    EXPECT_GT(ListsDrawnInRanges(), before);
  }
  const QImage without = RenderPicture(scene, 300, 300);
  EXPECT_EQ(with, without);
  ASSERT_GT(calls.size(), 3u);
  // Dual, snub and primal passes over all copies.
  RenderStats stats;
  SoftwareTarget probe;
  RenderTessellation(probe, scene, {.stats = &stats});
  const long long total = 3LL * stats.copies;
  for (std::size_t i = 0; i < calls.size(); ++i) {
    EXPECT_EQ(calls[i].second, total);
    EXPECT_LT(calls[i].first, total);
    if (i > 0) {
      EXPECT_GT(calls[i].first, calls[i - 1].first);
    }
  }
}

TEST(PictureRender, ProgressThatSaysStopEndsTheRenderWithNoPicture) {
  const Scene scene = Busy();
  int asked = 0;
  const RenderProgress stop = [&asked](long long, long long) {
    ++asked;
    return asked < 2;
  };
  EXPECT_TRUE(RenderPicture(scene, 300, 300, &stop).isNull());
  EXPECT_EQ(asked, 2);  // not asked again once it said stop
  asked = 0;
  EXPECT_FALSE(RenderSvg(scene, 300, 300, &stop).has_value());
  EXPECT_EQ(asked, 2);
  // The render itself stops drawing: the boundary, drawn after the motif passes, is not.
  SoftwareTarget g;
  FitWorldWindow(g, 300, 300);
  RenderStats stats;
  asked = 0;
  RenderTessellation(g, scene, {.stats = &stats, .progress = &stop});
  EXPECT_TRUE(stats.stopped);
  bool boundary = false;
  for (int x = 0; x < 300; ++x) boundary = boundary || IsBoundary(g.Image(), x, 150);
  EXPECT_FALSE(boundary);
}

}  // namespace
}  // namespace velquora
