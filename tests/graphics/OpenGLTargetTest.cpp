// The OpenGL back-end on real windows: its context, its slots read back from its buffers,
// and its set-up failures.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QString>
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

// Keeps the set-up failures a back-end reports.
struct FailureLog {
  std::vector<QString> seen;
  // The report holds a pointer to this log, so the log must stay in place and outlive the
  // back-end. The tests declare it first, and it is therefore destroyed last.
  SetupFailureReport Report() {
    return [this](const QString& failure) { seen.push_back(failure); };
  }
};

TEST(OpenGLTarget, SetsUpAnOpaqueDoubleBufferedContext) {
  FailureLog messages;
  GlWindow w(100, 100, messages.Report());
  ASSERT_TRUE(w.exposed);
  ASSERT_TRUE(w.g->HasContext());
  EXPECT_TRUE(messages.seen.empty());
  const QSurfaceFormat format = w.g->Context()->format();
  EXPECT_EQ(format.swapBehavior(), QSurfaceFormat::DoubleBuffer);
  EXPECT_GE(format.redBufferSize(), 8);
  EXPECT_GE(format.depthBufferSize(), 16);
  // QSurfaceFormat gives -1 for a size that was not set, so both -1 and 0 mean no alpha channel.
  EXPECT_LE(format.alphaBufferSize(), 0);
  EXPECT_EQ(w.window->surfaceType(), QSurface::OpenGLSurface);
  EXPECT_EQ(w.g->lineWidth, 1.0);
  // World -1 to 1 spans the centres of the first and last of 100 pixels, 99 pixels apart: 99 / 2 =
  // 49.5. World 0 falls in the middle, at 50.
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
    // The picture is read before any Present, since a buffer swap leaves the contents of the back
    // buffer undefined.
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
  // From the centre of pixel (10, 20) to the centre of pixel (80, 55): 70 columns across and 35
  // rows down, a slope of 0.5.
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
    // At column 30 the ideal height is 20.5 + (30.5 - 10.5) * 0.5 = 30.5, the centre of row 30.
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
  // The segment's end is not lit: size 3 gives (10, 10), (11, 11) and (12, 12), but not (13, 13).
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
    // Drawn after the extras without setting the colour again, so a text or fill that changed the
    // colour or other drawing state would show in this line.
    w.g->DrawLine(0.9, -0.8, -0.7, 0.9);
    w.g->EndFrame();
    return w.g->ReadBackBuffer();
  };
  // C++ leaves open which of the two frames is drawn first. Either order works, because each frame
  // sets its own background and colour and starts from a fresh fill.
  EXPECT_EQ(frame(true), frame(false));
  // And so the back-end tells that texts paint nothing: labels are never placed for it.
  PixelBox cell{1, 2, 3, 4}, reach{1, 2, 3, 4}, bound{1, 2, 3, 4};
  EXPECT_TRUE(w.g->TextBoxesCentred("12", 0, 0, &cell, &reach));
  EXPECT_TRUE(cell.left >= cell.right && reach.left >= reach.right);
  EXPECT_TRUE(w.g->TextReachBound("[##:#]", &bound));
  EXPECT_TRUE(bound.left >= bound.right);
}

TEST(OpenGLTarget, GetColorIsRebuiltFromTheComponentsAndClearLeavesIt) {
  // No exposure is asserted here: the test looks at the colour state alone and reads no pixels.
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
  // The width stays 50, so the viewport below must come out as 50 by 1.
  w.g->height = 0;
  w.g->Resize();
  EXPECT_EQ(w.g->height, 1);
  // The direct query below goes to whichever context is current, so Resize must have left the
  // back-end's own one current.
  ASSERT_EQ(QOpenGLContext::currentContext(), w.g->Context());
  // The -1 values would survive a query that wrote nothing, and the comparison would then fail.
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
    // Column 30 is the middle of the line from 5 to 55, away from its ends, so the rows lit there
    // are the line's thickness.
    if (x == 30) rows.insert(y);
  }
  EXPECT_EQ(rows.size(), 5u);
  w.g->SetAntialias(true);
  QOpenGLFunctions* f = w.g->Context()->functions();
  EXPECT_TRUE(f->glIsEnabled(GL_LINE_SMOOTH));
  GLfloat width = 0;
  // Asked for while smoothing is on, so this also shows that SetAntialias keeps the width set
  // before it.
  f->glGetFloatv(GL_LINE_WIDTH, &width);
  EXPECT_EQ(width, 5.0f);
  w.g->SetAntialias(false);
  EXPECT_FALSE(f->glIsEnabled(GL_LINE_SMOOTH));
}

// A fault handed to the back-end's constructor, and the exact text it must report for it.
struct FaultCase {
  OglSetupFault fault;
  const char* message;
};

class SetupFailure : public ::testing::TestWithParam<FaultCase> {};

// Each failure is reported once, to the owner's report (the window shows it in a warning
// box captioned "Error": see ShowSetupFailure); the back-end then accepts every slot and
// never touches OpenGL.
TEST_P(SetupFailure, ShowsItsMessageAndThenDrawsNothing) {
  FailureLog messages;
  QWindow window;
  window.resize(50, 50);
  OpenGLTarget g(&window, -1, 1, -1, 1, messages.Report(), GetParam().fault);
  // The report has already come when the constructor returns, before any slot is called.
  ASSERT_EQ(messages.seen.size(), 1u);
  EXPECT_EQ(messages.seen[0], QString::fromLatin1(GetParam().message));
  EXPECT_FALSE(g.HasContext());

  // Another context stays current through all of it.
  QOffscreenSurface surface;
  // An offscreen surface lets the second context be made current without showing another window.
  surface.create();
  QOpenGLContext other;
  ASSERT_TRUE(other.create());
  ASSERT_TRUE(other.makeCurrent(&surface));
  g.width = 50;
  // The state kept outside OpenGL still works without a context: the zero height becomes 1, and
  // the line width and colour read back as set.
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
  // A slot that made its own context current, or released the current one, would change this
  // pointer.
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
  FailureLog messages;
  OpenGLTarget none(nullptr, -1, 1, -1, 1, messages.Report());
  QWindow raster;
  raster.setSurfaceType(QSurface::RasterSurface);
  raster.resize(30, 30);
  // Qt uses the surface type when it creates the native window, so creating it here fixes it as a
  // raster window before the back-end gets it.
  raster.create();
  OpenGLTarget onRaster(&raster, -1, 1, -1, 1, messages.Report());
  // Without a report the failure goes unsaid.
  OpenGLTarget unreported(nullptr, -1, 1, -1, 1);
  // Three back-ends failed, but the third was given no report, so two messages are logged.
  ASSERT_EQ(messages.seen.size(), 2u);
  for (const QString& failure : messages.seen) EXPECT_EQ(failure, "SetPixelFormat failed");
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
  // Without a context the slots would do nothing anyway, and losing the window would go untested.
  ASSERT_TRUE(g.HasContext());
  g.BeginFrame();
  // The window goes in the middle of a frame, so the rest of that frame, the swap, the resize and
  // the read-back all run without it.
  window.reset();
  g.DrawLine(0, 0, 1, 1);
  g.EndFrame();
  g.Present(nullptr);
  g.Resize();
  EXPECT_TRUE(g.ReadBackBuffer().isNull());
}

}  // namespace
}  // namespace velquora
