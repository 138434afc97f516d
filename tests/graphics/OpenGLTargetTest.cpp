// The OpenGL back-end on real windows: pictures read back from its buffers and the screen.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLFunctions_1_1>
#include <QOpenGLVersionFunctionsFactory>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "PictureTesting.h"
#include "graphics/OpenGLTarget.h"
#include "platform/MessageBox.h"

namespace velquora {
namespace {

using test::ColorAt;
using test::PixelSet;

constexpr Color kBlack = MakeColor(0, 0, 0);

// A window that the back-end makes an OpenGL surface of; shown once the back-end
// has been fitted to it, as a tessellation window does.
struct GlWindow {
  std::unique_ptr<QWindow> window = std::make_unique<QWindow>();
  std::unique_ptr<OpenGLTarget> g;

  GlWindow(int w, int h) {
    window->resize(w, h);
    g = std::make_unique<OpenGLTarget>(window.get(), -1.0, 1.0, -1.0, 1.0);
    g->width = w;
    g->height = h;
    g->SetWorldWindow(-1.0, 1.0, -1.0, 1.0);
    g->Resize();
    window->show();
    exposed = QTest::qWaitForWindowExposed(window.get());
  }
  // World coordinates equal to pixel coordinates, y downward.
  void PixelWorld() {
    g->scaleX = g->scaleY = 1.0;
    g->offsetX = g->offsetY = 0.0;
  }
  bool exposed = false;
};

// Picks up message boxes for the lifetime of the object.
struct MessageCatcher {
  std::vector<MessageRequest> seen;
  MessageHook previous;
  MessageCatcher() {
    previous = SetMessageHook([this](const MessageRequest& r) { seen.push_back(r); });
  }
  ~MessageCatcher() { SetMessageHook(previous); }
};

TEST(OpenGLTarget, SetsUpAnOpaqueDoubleBufferedContext) {
  MessageCatcher messages;
  GlWindow w(100, 100);
  ASSERT_TRUE(w.exposed);
  ASSERT_TRUE(w.g->HasContext());
  EXPECT_TRUE(messages.seen.empty());
  const QSurfaceFormat format = w.g->Context()->format();
  EXPECT_EQ(format.swapBehavior(), QSurfaceFormat::DoubleBuffer);
  EXPECT_GE(format.redBufferSize(), 8);
  EXPECT_GE(format.depthBufferSize(), 16);
  EXPECT_LE(format.alphaBufferSize(), 0);
  EXPECT_EQ(w.window->surfaceType(), QSurface::OpenGLSurface);
  EXPECT_EQ(w.g->lineWidth, 1.0);
  EXPECT_EQ(w.g->scaleX, 49.5);
  EXPECT_EQ(w.g->offsetY, 50.0);
}

TEST(OpenGLTarget, ClearThenBeginFrameFillsWithTheClearColour) {
  GlWindow w(64, 48);
  ASSERT_TRUE(w.exposed);
  for (Color c : {MakeColor(0, 0, 0), MakeColor(255, 255, 255), MakeColor(12, 200, 77),
                  MakeColor(255, 0, 128)}) {
    w.g->Clear(c);
    w.g->BeginFrame();
    w.g->EndFrame();
    const QImage picture = w.g->ReadBackBuffer();
    ASSERT_EQ(picture.size(), QSize(64, 48));
    EXPECT_TRUE(test::PixelsNotOfColor(picture, c).empty());
  }
}

TEST(OpenGLTarget, ALineBetweenTwoPixelsAppearsInItsColour) {
  GlWindow w(100, 80);
  ASSERT_TRUE(w.exposed);
  w.PixelWorld();
  const Color ink = MakeColor(200, 30, 90);
  w.g->Clear(kBlack);
  w.g->BeginFrame();
  w.g->SetColor(ink);
  w.g->DrawLine(10.5, 20.5, 80.5, 55.5);
  w.g->EndFrame();
  const QImage picture = w.g->ReadBackBuffer();
  const PixelSet lit = test::PixelsNotOfColor(picture, kBlack);
  EXPECT_EQ(lit, test::PixelsOfColor(picture, ink));  // opaque, not blended
  // One pixel per column, each within a pixel of the ideal line.
  EXPECT_GE(lit.size(), 69u);
  EXPECT_LE(lit.size(), 71u);
  for (const auto& [x, y] : lit) {
    EXPECT_GE(x, 10);
    EXPECT_LE(x, 80);
    EXPECT_NEAR(y + 0.5, 20.5 + (x + 0.5 - 10.5) * 0.5, 1.0) << x;
  }
  EXPECT_TRUE(lit.count({10, 20}));
}

class Diagonal : public ::testing::TestWithParam<int> {};

// A point is the segment from (px, py) to (px + size, py + size).
TEST_P(Diagonal, DrawPointAddsItsDiagonal) {
  const int size = GetParam();
  GlWindow w(40, 30);
  ASSERT_TRUE(w.exposed);
  w.PixelWorld();
  w.g->Clear(kBlack);
  w.g->BeginFrame();
  w.g->SetColor(MakeColor(255, 255, 255));
  w.g->DrawPoint(10, 10, size);
  w.g->EndFrame();
  PixelSet diagonal;
  for (int i = 0; i < size; ++i) diagonal.insert({10 + i, 10 + i});
  EXPECT_EQ(test::PixelsNotOfColor(w.g->ReadBackBuffer(), kBlack), diagonal);
}

INSTANTIATE_TEST_SUITE_P(Sizes, Diagonal, ::testing::Values(1, 3, 6));

TEST(OpenGLTarget, TextsAndFillsLeaveNoTrace) {
  GlWindow w(90, 70);
  ASSERT_TRUE(w.exposed);
  auto frame = [&](bool extras) {
    w.g->Clear(MakeColor(30, 30, 60));
    w.g->BeginFrame();
    w.g->SetColor(MakeColor(255, 255, 0));
    w.g->DrawLine(-0.9, -0.8, 0.7, 0.9);
    if (extras) {
      w.g->DrawTextCentred("12", 0, 0);
      w.g->DrawTextAt("[3]", -0.5, 0.5);
      w.g->FloodFill(0.5, -0.5);
      w.g->FloodFill(0, 0);
    }
    w.g->DrawLine(0.9, -0.8, -0.7, 0.9);
    w.g->EndFrame();
    return w.g->ReadBackBuffer();
  };
  EXPECT_EQ(frame(true), frame(false));
  // And so the back-end tells that texts paint nothing: labels are never placed for it.
  PixelBox cell{1, 2, 3, 4}, reach{1, 2, 3, 4}, bound{1, 2, 3, 4};
  EXPECT_TRUE(w.g->TextBoxesCentred("12", 0, 0, &cell, &reach));
  EXPECT_TRUE(cell.left >= cell.right && reach.left >= reach.right);
  EXPECT_TRUE(w.g->TextReachBound("[##:#]", &bound));
  EXPECT_TRUE(bound.left >= bound.right);
}

TEST(OpenGLTarget, GetColorIsRebuiltFromTheComponentsAndClearLeavesIt) {
  GlWindow w(20, 20);
  EXPECT_EQ(w.g->GetColor(), kBlack);
  w.g->SetColor(MakeColor(255, 128, 64));
  EXPECT_EQ(w.g->red, 255.0);
  EXPECT_EQ(w.g->green, 128.0);
  EXPECT_EQ(w.g->blue, 64.0);
  EXPECT_EQ(w.g->GetColor(), MakeColor(255, 128, 64));
  w.g->Clear(MakeColor(1, 2, 3));
  EXPECT_EQ(w.g->GetColor(), MakeColor(255, 128, 64));
  EXPECT_EQ(w.g->red, 255.0);
  // Components written directly are truncated.
  w.g->red = 10.9;
  w.g->green = 0.5;
  w.g->blue = 200.99;
  EXPECT_EQ(w.g->GetColor(), MakeColor(10, 0, 200));
}

TEST(OpenGLTarget, ResizeMakesAZeroHeightOne) {
  GlWindow w(50, 40);
  ASSERT_TRUE(w.exposed);
  w.g->height = 0;
  w.g->Resize();
  EXPECT_EQ(w.g->height, 1);
  ASSERT_EQ(QOpenGLContext::currentContext(), w.g->Context());
  GLint viewport[4] = {-1, -1, -1, -1};
  w.g->Context()->functions()->glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(std::vector<GLint>(viewport, viewport + 4), std::vector<GLint>({0, 0, 50, 1}));
}

TEST(OpenGLTarget, LineWidthAndSmoothingReachOpenGL) {
  GlWindow w(60, 40);
  ASSERT_TRUE(w.exposed);
  w.PixelWorld();
  w.g->SetLineWidth(5);
  EXPECT_EQ(w.g->lineWidth, 5.0);
  w.g->Clear(kBlack);
  w.g->BeginFrame();
  w.g->SetColor(MakeColor(255, 255, 255));
  w.g->DrawLine(5, 20, 55, 20);
  w.g->EndFrame();
  std::set<int> rows;
  for (const auto& [x, y] : test::PixelsNotOfColor(w.g->ReadBackBuffer(), kBlack)) {
    if (x == 30) rows.insert(y);
  }
  EXPECT_EQ(rows.size(), 5u);
  w.g->SetAntialias(true);
  QOpenGLFunctions* f = w.g->Context()->functions();
  EXPECT_TRUE(f->glIsEnabled(GL_LINE_SMOOTH));
  GLfloat width = 0;
  f->glGetFloatv(GL_LINE_WIDTH, &width);
  EXPECT_EQ(width, 5.0f);
  w.g->SetAntialias(false);
  EXPECT_FALSE(f->glIsEnabled(GL_LINE_SMOOTH));
}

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

struct FaultCase {
  OglSetupFault fault;
  const char* message;
};

class SetupFailure : public ::testing::TestWithParam<FaultCase> {};

// Each failure is reported once, with the warning box captioned "Error"; the back-end
// then accepts every slot and never touches OpenGL.
TEST_P(SetupFailure, ShowsItsMessageAndThenDrawsNothing) {
  MessageCatcher messages;
  QWidget owner;
  QWindow window;
  window.resize(50, 50);
  OpenGLTarget g(&window, -1, 1, -1, 1, &owner, GetParam().fault);
  ASSERT_EQ(messages.seen.size(), 1u);
  EXPECT_EQ(messages.seen[0].text, QString::fromLatin1(GetParam().message));
  EXPECT_EQ(messages.seen[0].caption, "Error");
  EXPECT_EQ(messages.seen[0].icon, MessageIcon::Warning);
  EXPECT_EQ(messages.seen[0].owner, &owner);
  EXPECT_FALSE(g.HasContext());

  // Another context stays current through all of it.
  QOffscreenSurface surface;
  surface.create();
  QOpenGLContext other;
  ASSERT_TRUE(other.create());
  ASSERT_TRUE(other.makeCurrent(&surface));
  g.width = 50;
  g.height = 0;
  g.Resize();
  EXPECT_EQ(g.height, 1);
  g.Clear(MakeColor(1, 2, 3));
  g.SetLineWidth(4);
  EXPECT_EQ(g.lineWidth, 4.0);
  g.SetAntialias(true);
  g.BeginFrame();
  g.SetColor(MakeColor(255, 128, 64));
  EXPECT_EQ(g.GetColor(), MakeColor(255, 128, 64));
  g.DrawLine(-1, -1, 1, 1);
  g.DrawPoint(0, 0, 3);
  g.DrawTextAt("1", 0, 0);
  g.DrawTextCentred("2", 0, 0);
  g.FloodFill(0, 0);
  g.EndFrame();
  g.Present(nullptr);
  EXPECT_TRUE(g.ReadBackBuffer().isNull());
  EXPECT_EQ(QOpenGLContext::currentContext(), &other);
  other.doneCurrent();
  EXPECT_EQ(messages.seen.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SetupFailure,
    ::testing::Values(FaultCase{OglSetupFault::ChoosePixelFormat, "ChoosePixelFormat failed"},
                      FaultCase{OglSetupFault::SetPixelFormat, "SetPixelFormat failed"}));

// Real failures to make the context current on the window: no window at all, and a
// window already created for raster drawing.
TEST(OpenGLTarget, AWindowThatCannotTakeTheContextFailsToSetThePixelFormat) {
  MessageCatcher messages;
  OpenGLTarget none(nullptr, -1, 1, -1, 1);
  QWindow raster;
  raster.setSurfaceType(QSurface::RasterSurface);
  raster.resize(30, 30);
  raster.create();
  OpenGLTarget onRaster(&raster, -1, 1, -1, 1);
  ASSERT_EQ(messages.seen.size(), 2u);
  for (const MessageRequest& r : messages.seen) {
    EXPECT_EQ(r.text, "SetPixelFormat failed");
    EXPECT_EQ(r.owner, nullptr);
  }
  EXPECT_FALSE(none.HasContext());
  EXPECT_FALSE(onRaster.HasContext());
  onRaster.BeginFrame();
  onRaster.DrawLine(0, 0, 1, 1);
  onRaster.EndFrame();
  onRaster.Present(nullptr);
}

// The window may go before its back-end: the slots then do nothing.
TEST(OpenGLTarget, OutlivingItsWindowIsHarmless) {
  auto window = std::make_unique<QWindow>();
  window->resize(30, 30);
  OpenGLTarget g(window.get(), -1, 1, -1, 1);
  ASSERT_TRUE(g.HasContext());
  g.BeginFrame();
  window.reset();
  g.DrawLine(0, 0, 1, 1);
  g.EndFrame();
  g.Present(nullptr);
  g.Resize();
  EXPECT_TRUE(g.ReadBackBuffer().isNull());
}

}  // namespace
}  // namespace velquora
