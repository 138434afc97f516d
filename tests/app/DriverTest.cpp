// Back-end switching: one OpenGL window at a time, and its picture on the screen.
#include <QGuiApplication>
#include <QImage>
#include <QMdiArea>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>

#include "AppFixture.h"
#include "BitmapHeader.h"
#include "app/GLSurface.h"
#include "graphics/ClientArea.h"
#include "graphics/OpenGLTarget.h"
#include "graphics/QtColor.h"
#include "graphics/SoftwareTarget.h"
#include "pixels/SceneRender.h"
#include "scene/Renderer.h"

namespace velquora {
namespace {

using DriverTest = AppFixture;

int CountColour(const QImage& image, QColor colour) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) n += image.pixelColor(x, y) == colour;
  }
  return n;
}

TEST_F(DriverTest, SecondOpenGLWindowPutsTheFirstBackOnTheSoftwareBackEnd) {
  TessellationWindow* first = First();
  SelectByKeys("driverCombo", 1);
  ASSERT_EQ(first->scene().driver, Driver::OpenGL);
  EXPECT_NE(dynamic_cast<OpenGLTarget*>(first->graphics()), nullptr);
  EXPECT_NE(first->surface(), nullptr);

  // The new window takes OpenGL from the controls.
  TessellationWindow* second = NewWindow();
  EXPECT_EQ(second->scene().driver, Driver::OpenGL);
  EXPECT_NE(dynamic_cast<OpenGLTarget*>(second->graphics()), nullptr);
  EXPECT_EQ(first->scene().driver, Driver::Software);
  EXPECT_NE(dynamic_cast<SoftwareTarget*>(first->graphics()), nullptr);
  EXPECT_EQ(first->surface(), nullptr);
  // Fitted to its client area, though not drawn yet.
  EXPECT_EQ(first->graphics()->width, first->clientWidth());

  form->activateChild(first);
  EXPECT_EQ(Control<QComboBox>("driverCombo")->currentText(), "Windows GDI");

  // Switching a window that already exists: the second goes back to the software back-end first,
  // the first takes OpenGL, then the second takes it from the first again.
  form->activateChild(second);
  SelectByKeys("driverCombo", 0);
  EXPECT_EQ(second->scene().driver, Driver::Software);
  form->activateChild(first);
  SelectByKeys("driverCombo", 1);
  EXPECT_EQ(first->scene().driver, Driver::OpenGL);
  EXPECT_EQ(second->scene().driver, Driver::Software);
  form->activateChild(second);
  EXPECT_EQ(Control<QComboBox>("driverCombo")->currentText(), "Windows GDI");
  SelectByKeys("driverCombo", 1);
  EXPECT_EQ(second->scene().driver, Driver::OpenGL);
  EXPECT_EQ(first->scene().driver, Driver::Software);
  EXPECT_NE(dynamic_cast<SoftwareTarget*>(first->graphics()), nullptr);
  form->activateChild(first);
  EXPECT_EQ(Control<QComboBox>("driverCombo")->currentText(), "Windows GDI");
  EXPECT_TRUE(messages.empty());
}

// The part of a window's client area that a frame does not cover, as the screen shows
// it, compared with the window's software picture.
struct UncoveredPixels {
  int lime = 0;
  int orange = 0;
  int differing = 0;
};

UncoveredPixels Uncovered(const TessellationWindow& window, const QRect& cover) {
  const QImage shown = ScreenOf(window);
  const QImage& picture = dynamic_cast<const SoftwareTarget&>(*window.graphics()).Image();
  const QPoint origin = window.mapToGlobal(QPoint(0, 0));
  UncoveredPixels count;
  for (int y = 0; y < shown.height(); ++y) {
    for (int x = 0; x < shown.width(); ++x) {
      if (cover.contains(origin + QPoint(x, y))) continue;
      const QColor pixel = shown.pixelColor(x, y);
      count.lime += pixel == QColor(0, 255, 0);
      count.orange += pixel == QColor(255, 128, 64);
      count.differing += pixel != picture.pixelColor(x, y);
    }
  }
  return count;
}

QRect GlobalFrame(const TessellationWindow& window) {
  const QWidget* frame = window.frame();
  return QRect(frame->mapToGlobal(QPoint(0, 0)), frame->size());
}

// A window that gives OpenGL up shows its tiling at once, with no event that would
// redraw it: when a new window takes OpenGL from the controls, and when another
// window selects it.
TEST_F(DriverTest, WindowPutBackOnSoftwareShowsItsTilingAtOnce) {
  TessellationWindow* first = First();
  // Small, in the MDI area's lower right corner, away from where a new window opens.
  first->setClientSize(300, 300);
  const QSize area = form->mdiArea()->viewport()->size();
  first->frame()->move(area.width() - first->frame()->width(),
                       area.height() - first->frame()->height());
  SelectByKeys("driverCombo", 1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return first->surface()->isExposed(); }));
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return CountColour(ScreenOf(*first), QColor(0, 255, 0)) > 200; }));

  const auto expectTiling = [](const TessellationWindow& demoted, const TessellationWindow& other) {
    ASSERT_EQ(demoted.scene().driver, Driver::Software);
    Settle();
    UncoveredPixels seen;
    const bool shown = QTest::qWaitFor([&] {
      seen = Uncovered(demoted, GlobalFrame(other));
      return seen.differing == 0;
    });
    EXPECT_TRUE(shown) << seen.differing << " pixels differ from the window's picture";
    EXPECT_GT(seen.lime, 200);
    EXPECT_GT(seen.orange, 200);
  };
  TessellationWindow* second = NewWindow();
  ASSERT_EQ(second->scene().driver, Driver::OpenGL);
  expectTiling(*first, *second);

  form->activateChild(first);
  SelectByKeys("driverCombo", 1);
  ASSERT_EQ(first->scene().driver, Driver::OpenGL);
  expectTiling(*second, *first);
}

TEST_F(DriverTest, WindowPutBackOnSoftwareKeepsItsAntialiasing) {
  TessellationWindow* first = First();
  Click("antialiasCheck");
  SelectByKeys("driverCombo", 1);
  ASSERT_TRUE(first->scene().antialias);
  NewWindow();  // OpenGL too, from the controls
  const auto* software = dynamic_cast<SoftwareTarget*>(first->graphics());
  ASSERT_NE(software, nullptr);
  EXPECT_TRUE(software->Antialias());
}

TEST_F(DriverTest, SelectingTheSameDriverKeepsTheBackEnd) {
  TessellationWindow* window = First();
  const DrawTarget* before = window->graphics();
  QComboBox* combo = Control<QComboBox>("driverCombo");
  QTest::keyClick(combo, Qt::Key_Up);  // already the first item: activated again or not at all
  Click("gridCheck");                  // a store with the same driver
  EXPECT_EQ(window->graphics(), before);
}

TEST_F(DriverTest, OpenGLPictureReachesTheScreen) {
  TessellationWindow* window = First();
  SelectByKeys("driverCombo", 1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->surface()->isExposed(); }));
  // The swapped picture reaches the screen when the server has drawn it; a slow machine
  // takes longer, so wait for it rather than for a fixed time.
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return CountColour(ScreenOf(*window), QColor(0, 255, 0)) > 500; }));
  const QImage shown = ScreenOf(*window);
  EXPECT_GT(CountColour(shown, QColor(0, 255, 0)), 500);
  EXPECT_GT(CountColour(shown, QColor(255, 128, 64)), 500);
  EXPECT_GT(CountColour(shown, QColor(0, 0, 0)), shown.width() * shown.height() / 2);

  // Saved as a 24-bit bitmap of the client area like any other picture.
  QTemporaryDir dir;
  const QString path = dir.filePath("gl.bmp");
  SetSaveFileHook([&](const SaveFileRequest&) -> std::optional<QString> { return path; });
  Action("actionSaveBitmap")->trigger();
  const BitmapHeader h = ReadBitmapHeader(path);
  EXPECT_EQ(h.width, window->clientWidth());
  EXPECT_EQ(h.height, window->clientHeight());
  EXPECT_EQ(h.bitsPerPixel, 24);
  EXPECT_GT(CountColour(QImage(path), QColor(0, 255, 0)), 500);

  // Back to the software back-end: the native surface goes, the picture comes back.
  SelectByKeys("driverCombo", 0);
  EXPECT_EQ(window->scene().driver, Driver::Software);
  EXPECT_EQ(window->surface(), nullptr);
  const QImage& software = dynamic_cast<SoftwareTarget&>(*window->graphics()).Image();
  ASSERT_TRUE(QTest::qWaitFor([&] { return ScreenOf(*window) == software; }));
  const QImage again = ScreenOf(*window);
  EXPECT_EQ(again, dynamic_cast<SoftwareTarget&>(*window->graphics()).Image());
}

// Pixels whose channels differ by more than 2 (the shader works in floats).
int Differing(const QImage& a, const QImage& b) {
  int n = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      n += std::abs(qRed(p) - qRed(q)) > 2 || std::abs(qGreen(p) - qGreen(q)) > 2 ||
           std::abs(qBlue(p) - qBlue(q)) > 2;
    }
  }
  return n;
}

// Pixels of the picture in exactly that colour.
int Counted(const QImage& picture, QRgb colour) {
  int n = 0;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) n += picture.pixel(x, y) == colour;
  }
  return n;
}

// A window on OpenGL whose scene asks for pixels shows the per-pixel picture (the shader's,
// or the one drawn in memory for what the shader does not draw, such as a drawn motif),
// not the lines; and a lines picture over an image fill shows both.
TEST_F(DriverTest, OpenGLWindowShowsThePerPixelPicture) {
  TessellationWindow* window = First();
  SelectByKeys("driverCombo", 1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->surface()->isExposed(); }));
  Scene faces = window->scene();
  faces.renderer = kPixelsRenderer;
  faces.drawSettings.fillMode = kFillFaces;
  Scene drawn = faces;
  drawn.motif.strokes.push_back(
      {.color = MakeColor(255, 255, 0), .width = 3, .points = {{0.05, 0.02}, {0.2, 0.04}}});
  // The lines renderer over an image fill: the fill in memory, the lines over it.
  QTemporaryDir dir;
  QImage quadrants(64, 64, QImage::Format_RGB32);
  quadrants.fill(Qt::darkCyan);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) quadrants.setPixel(x, y, qRgb(200, 120, 40));
  }
  ASSERT_TRUE(quadrants.save(dir.filePath("quadrants.png")));
  Scene imaged = window->scene();
  imaged.drawSettings.fillMode = kFillImage;
  imaged.image.path = dir.filePath("quadrants.png");
  imaged.image.sha256 = "any";
  for (const Scene& scene : {faces, drawn, imaged}) {
    window->setSettings(scene);
    window->redraw();
    SoftwareTarget software;
    FitWorldWindow(software, window->graphics()->width, window->graphics()->height);
    RenderScene(software, window->drawnScene());
    const QImage expected = software.Image().convertToFormat(QImage::Format_RGB888);
    // OpenGL rasterises lines in its own way: over an image fill, the pixels of the lines
    // differ (a few in a hundred here), and the lines must still be there, over the fill.
    const bool lines = scene.renderer == kLinesRenderer;
    const int allowed = expected.width() * expected.height() / (lines ? 20 : 200);
    const QRgb primal = ToQColor(scene.drawSettings.primalColor).rgb();
    EXPECT_TRUE(QTest::qWaitFor([&] {
      const QImage shown = ScreenOf(*window);
      return shown.size() == expected.size() && Differing(shown, expected) <= allowed &&
             (!lines || 2 * Counted(shown, primal) >= Counted(expected, primal));
    })) << Differing(ScreenOf(*window), expected)
        << " of " << allowed << ", renderer " << scene.renderer << ", strokes "
        << scene.motif.strokes.size();
  }
}

TEST_F(DriverTest, MouseOnTheOpenGLSurfaceNavigates) {
  TessellationWindow* window = First();
  SelectByKeys("driverCombo", 1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->surface()->isExposed(); }));
  GLSurface* surface = window->surface();
  QTest::mousePress(surface, Qt::MiddleButton, {}, QPoint(200, 200));
  QTest::mouseMove(surface, QPoint(220, 200));
  QTest::mouseRelease(surface, Qt::MiddleButton, {}, QPoint(220, 200));
  EXPECT_NEAR(window->scene().view.a.im, std::sin(0.2), 1e-12);
  EXPECT_FALSE(window->isRotating());
}

}  // namespace
}  // namespace velquora
