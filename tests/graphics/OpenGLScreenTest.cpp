// The OpenGL back-end's pictures on the screen: vertex arrays against immediate mode, the
// screen's own pixels, windows with alpha, two back-ends side by side.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include <QGuiApplication>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLFunctions_1_1>
#include <QOpenGLVersionFunctionsFactory>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include "GlWindow.h"
#include "PictureTesting.h"
#include "graphics/OpenGLTarget.h"

namespace velquora {
namespace {

using test::ColorAt;
using test::GlWindow;
using test::kBlack;
using test::PixelSet;

// What a frame draws, as arguments of the slots: a colour, then lines and points.
struct DrawCall {
  Color color;
  bool point;
  double x1, y1, x2, y2;
  int size;
};

// Lines along arcs and scattered, short and long, and points, in changing colours: more
// end points than one batch of the vertex arrays holds.
std::vector<DrawCall> ManyCalls() {
  std::mt19937 rng(5);
  std::uniform_real_distribution<double> u(-1.0, 1.0), turn(-0.4, 0.4), length(0.001, 0.05);
  std::uniform_int_distribution<int> byte(0, 255), size(1, 3);
  std::vector<DrawCall> calls;
  double x = 0.0, y = 0.0, a = 0.0;
  Color color = MakeColor(255, 255, 255);
  for (int i = 0; i < 30000; ++i) {
    if (i % 500 == 0) color = MakeColor(byte(rng), byte(rng), byte(rng));
    if (i % 97 == 0) {
      calls.push_back({color, true, u(rng), u(rng), 0, 0, size(rng)});
      continue;
    }
    if (i % 50 == 0) {
      calls.push_back({color, false, u(rng), u(rng), u(rng), u(rng), 0});
      continue;
    }
    a += turn(rng);
    if (x * x + y * y > 0.8) a = std::atan2(-y, -x);
    const double l = length(rng);
    calls.push_back({color, false, x, y, x + l * std::cos(a), y + l * std::sin(a), 0});
    x = calls.back().x2;
    y = calls.back().y2;
  }
  return calls;
}

// The vertex arrays light exactly the pixels that one immediate-mode call per end point
// lights (the back-end's former drawing, made here with the same context), for plain
// and smoothed lines of two widths.
TEST(OpenGLTarget, VertexArraysDrawWhatImmediateModeDraws) {
  GlWindow w(400, 300);
  ASSERT_TRUE(w.exposed);
  w.g->SetWorldWindow(-4.0 / 3.0, 4.0 / 3.0, -1.0, 1.0);
  const std::vector<DrawCall> calls = ManyCalls();
  auto* gl = QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_1_1>(w.g->Context());
  ASSERT_NE(gl, nullptr);
  for (const int width : {1, 3}) {
    for (const bool smooth : {false, true}) {
      w.g->SetLineWidth(width);
      w.g->SetAntialias(smooth);
      w.g->Clear(MakeColor(20, 40, 60));
      w.g->BeginFrame();
      for (const DrawCall& c : calls) {
        w.g->SetColor(c.color);
        if (c.point) {
          w.g->DrawPoint(c.x1, c.y1, c.size);
        } else {
          w.g->DrawLine(c.x1, c.y1, c.x2, c.y2);
        }
      }
      w.g->EndFrame();
      const QImage arrays = w.g->ReadBackBuffer();

      w.g->BeginFrame();  // clears
      w.g->EndFrame();
      const OpenGLTarget& m = *w.g;
      gl->glBegin(GL_LINES);
      for (const DrawCall& c : calls) {
        gl->glColor3d(RedOf(c.color) / 255.0, GreenOf(c.color) / 255.0, BlueOf(c.color) / 255.0);
        const double px1 = c.x1 * m.scaleX + m.offsetX, py1 = c.y1 * m.scaleY + m.offsetY;
        const double px2 = c.point ? px1 + c.size : c.x2 * m.scaleX + m.offsetX;
        const double py2 = c.point ? py1 + c.size : c.y2 * m.scaleY + m.offsetY;
        gl->glVertex2d(px1, py1);
        gl->glVertex2d(px2, py2);
      }
      gl->glEnd();
      const QImage immediate = w.g->ReadBackBuffer();
      ASSERT_FALSE(arrays.isNull());
      EXPECT_EQ(arrays, immediate) << "width " << width << (smooth ? ", smoothed" : "");
      EXPECT_GT(test::PixelsNotOfColor(arrays, MakeColor(20, 40, 60)).size(), 10000u);
    }
  }
}

// The clear alpha of 0.5 must not show: the window on the screen has exactly the
// background colour, and so have the drawn lines.
TEST(OpenGLTarget, TheScreenShowsExactlyTheBackgroundColour) {
  GlWindow w(120, 90);
  ASSERT_TRUE(w.exposed);
  const Color background = MakeColor(40, 120, 200);
  const Color ink = MakeColor(250, 250, 10);
  w.g->Clear(background);
  w.g->BeginFrame();
  w.g->SetColor(ink);
  w.g->DrawLine(-1, 0, 1, 0);
  w.g->EndFrame();
  w.g->Present(nullptr);
  w.g->Context()->functions()->glFinish();
  QImage shot;
  for (int attempt = 0; attempt < 50; ++attempt) {
    QCoreApplication::processEvents();
    shot = w.window->screen()->grabWindow(w.window->winId()).toImage();
    if (!shot.isNull() && ColorAt(shot, 5, 5) == background) break;
    QTest::qWait(20);
  }
  ASSERT_EQ(shot.size(), QSize(120, 90));
  const PixelSet notBackground = test::PixelsNotOfColor(shot, background);
  EXPECT_FALSE(notBackground.empty());
  EXPECT_EQ(notBackground, test::PixelsOfColor(shot, ink));
  for (int y = 0; y < shot.height(); ++y) {
    for (int x = 0; x < shot.width(); ++x) ASSERT_EQ(qAlpha(shot.pixel(x, y)), 255);
  }
}

// A window created with an alpha channel before the back-end: the pictures still
// carry alpha 1 everywhere.
TEST(OpenGLTarget, AWindowWithAlphaStillGetsOpaquePictures) {
  QWindow window;
  window.setSurfaceType(QSurface::OpenGLSurface);
  QSurfaceFormat format = OpenGLTarget::SurfaceFormat();
  format.setAlphaBufferSize(8);
  window.setFormat(format);
  window.resize(40, 30);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  OpenGLTarget g(&window, -1, 1, -1, 1);
  ASSERT_TRUE(g.HasContext());
  ASSERT_GT(window.format().alphaBufferSize(), 0);
  g.width = 40;
  g.height = 30;
  g.SetWorldWindow(-1, 1, -1, 1);
  g.Resize();
  g.SetAntialias(true);
  g.Clear(MakeColor(10, 20, 30));
  g.BeginFrame();
  g.SetColor(MakeColor(200, 100, 0));
  g.DrawLine(-0.9, -0.7, 0.8, 0.6);
  g.EndFrame();
  std::vector<GLubyte> rgba(40 * 30 * 4);
  QOpenGLFunctions* f = g.Context()->functions();
  GLint alphaBits = 0;
  f->glGetIntegerv(GL_ALPHA_BITS, &alphaBits);
  ASSERT_GT(alphaBits, 0);
  f->glReadPixels(0, 0, 40, 30, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  for (std::size_t i = 3; i < rgba.size(); i += 4) ASSERT_EQ(rgba[i], 255) << i / 4;
  const QImage picture = g.ReadBackBuffer();
  EXPECT_EQ(ColorAt(picture, 2, 2), MakeColor(10, 20, 30));
}

// Every slot runs with the back-end's own context current, whichever was current before.
TEST(OpenGLTarget, TwoBackEndsDrawIntoTheirOwnWindows) {
  GlWindow a(60, 50), b(70, 40);
  ASSERT_TRUE(a.exposed);
  ASSERT_TRUE(b.exposed);
  a.g->Clear(MakeColor(255, 0, 0));
  b.g->Clear(MakeColor(0, 0, 255));
  a.g->SetLineWidth(1);
  b.g->SetLineWidth(3);
  a.g->BeginFrame();
  a.g->SetColor(MakeColor(255, 255, 255));
  a.g->DrawLine(-1, 0, 1, 0);
  a.g->EndFrame();
  b.g->BeginFrame();
  b.g->SetColor(MakeColor(0, 255, 0));
  b.g->DrawLine(0, -1, 0, 1);
  b.g->EndFrame();
  const QImage pa = a.g->ReadBackBuffer();
  const QImage pb = b.g->ReadBackBuffer();
  const PixelSet inkA = test::PixelsNotOfColor(pa, MakeColor(255, 0, 0));
  const PixelSet inkB = test::PixelsNotOfColor(pb, MakeColor(0, 0, 255));
  EXPECT_EQ(inkA, test::PixelsOfColor(pa, MakeColor(255, 255, 255)));
  EXPECT_EQ(inkB, test::PixelsOfColor(pb, MakeColor(0, 255, 0)));
  std::set<int> rowsA, columnsB;
  for (const auto& [x, y] : inkA) rowsA.insert(y);
  for (const auto& [x, y] : inkB) columnsB.insert(x);
  EXPECT_EQ(rowsA.size(), 1u);     // a horizontal line of width 1
  EXPECT_EQ(columnsB.size(), 3u);  // a vertical line of width 3
  a.g->Present(nullptr);
  b.g->Present(nullptr);
}

}  // namespace
}  // namespace velquora
