// A window drawn by pixels on the OpenGL driver shows the software picture of its scene.
#include <QImage>
#include <QTest>

#include "AppFixture.h"
#include "app/GLSurface.h"
#include "export/PictureRender.h"
#include "graphics/OpenGLTarget.h"
#include "scene/Renderer.h"

namespace velquora {
namespace {

using PixelsOnOpenGLTest = AppFixture;

// Pixels of the screen allowed to differ from the picture (its frame and the
// composition), one in this many.
constexpr int kPixelsPerDifference = 200;

int Differences(const QImage& a, const QImage& b) {
  int differ = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) differ += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
  }
  return differ;
}

TEST_F(PixelsOnOpenGLTest, TheSoftwarePictureIsShown) {
  TessellationWindow* window = First();
  ShowPage(0);
  QTest::mouseClick(Control<RadioGroup>("rendererGroup")->button(1), Qt::LeftButton);
  SelectByKeys("driverCombo", 1);
  ASSERT_EQ(window->scene().driver, Driver::OpenGL);
  ASSERT_EQ(window->scene().renderer, kPixelsRenderer);
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->surface()->isExposed(); }));
  const QSize size = window->devicePictureSize();
  const QImage expected = RenderPicture(window->deviceScene(), size.width(), size.height())
                              .convertToFormat(QImage::Format_RGB888);
  ASSERT_FALSE(expected.isNull());
  const int allowed = size.width() * size.height() / kPixelsPerDifference;
  window->redraw();
  EXPECT_TRUE(QTest::qWaitFor([&] { return Differences(ScreenOf(*window), expected) <= allowed; }))
      << Differences(ScreenOf(*window), expected);
}

}  // namespace
}  // namespace velquora
