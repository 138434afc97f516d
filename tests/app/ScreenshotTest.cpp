// A real screen grab of the started program: {7,3} in lime and orange in a grey circle.
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <cmath>

#include "AppFixture.h"

namespace velquora {
namespace {

// The program as it starts, at the sizes it chooses itself.
class ScreenshotTest : public AppFixture {
 protected:
  ScreenshotTest() { resizeFirstWindow = false; }
};

bool Is(QRgb pixel, int r, int g, int b) {
  return qRed(pixel) == r && qGreen(pixel) == g && qBlue(pixel) == b;
}

TEST_F(ScreenshotTest, DefaultTilingOnScreen) {
  TessellationWindow* window = First();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(tools.get()));

  QScreen* screen = QGuiApplication::primaryScreen();
  const QRect both = form->frameGeometry().united(tools->frameGeometry());
  const auto grab = [&] {
    return screen->grabWindow(0, both.x(), both.y(), both.width(), both.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
  };
  // The window system maps and paints at its own pace: wait until the tiling shows
  // rather than for a fixed time.
  ASSERT_TRUE(QTest::qWaitFor([&] {
    const QImage probe = grab();
    int lime = 0;
    for (int y = 0; y < probe.height(); y += 2) {
      for (int x = 0; x < probe.width(); x += 2) lime += Is(probe.pixel(x, y), 0, 255, 0);
    }
    return lime > 250;
  }));
  const QImage shot = grab();
  ASSERT_FALSE(shot.isNull());
  if (const QByteArray path = qgetenv("VELQUORA_SCREENSHOT"); !path.isEmpty()) {
    shot.save(QString::fromLocal8Bit(path));
  }

  const QPoint origin = window->mapToGlobal(QPoint(0, 0)) - both.topLeft();
  const int side = window->clientWidth();
  const double centre = (side - 1) * 0.5;
  const double radius = (side - 1) * 0.5;
  int lime = 0, orange = 0, grey = 0, black = 0, other = 0;
  int outsideFigures = 0;
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const QRgb pixel = shot.pixel(origin + QPoint(x, y));
      const double r = std::hypot(x - centre, y - centre);
      if (Is(pixel, 0, 255, 0)) {
        ++lime;
        if (r > radius + 1.0) ++outsideFigures;
      } else if (Is(pixel, 255, 128, 64)) {
        ++orange;
        if (r > radius + 1.0) ++outsideFigures;
      } else if (Is(pixel, 128, 128, 128)) {
        ++grey;
        // The boundary circle: every grey pixel lies on the unit circle's pixels.
        EXPECT_NEAR(r, radius, 1.5) << x << ", " << y;
      } else if (Is(pixel, 0, 0, 0)) {
        ++black;
      } else {
        ++other;
      }
    }
  }
  EXPECT_GT(lime, 1000);
  EXPECT_GT(orange, 1000);
  // A one-pixel circle of radius r lights about 4 sqrt(2) r pixels.
  EXPECT_GT(grey, static_cast<int>(5.0 * radius));
  EXPECT_GT(black, side * side / 2);
  EXPECT_EQ(outsideFigures, 0);
  EXPECT_EQ(other, 0);
}

}  // namespace
}  // namespace velquora
