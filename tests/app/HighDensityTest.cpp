// A screen of device pixel ratio 2 (QT_SCALE_FACTOR=2, set by CTest for this program):
// pictures at device pixels, shown unscaled, navigation in device pixels, copies at the
// client size.
#include <QClipboard>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QImage>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "AppFixture.h"
#include "BitmapHeader.h"
#include "app/ExportDialog.h"
#include "app/GLSurface.h"
#include "export/PictureRender.h"
#include "graphics/OpenGLTarget.h"
#include "graphics/QtColor.h"
#include "graphics/SoftwareTarget.h"
#include "support/SrgbPicture.h"

namespace velquora {
namespace {

constexpr double kRatio = 2.0;
// Even, so that the disk centre falls on the corner of device pixel (kSide, kSide).
constexpr int kSide = 200;

class HighDensityTest : public AppFixture {
 protected:
  HighDensityTest() { resizeFirstWindow = false; }

  void SetUp() override {
    AppFixture::SetUp();
    ASSERT_EQ(First()->devicePixelRatioF(), kRatio) << "run with QT_SCALE_FACTOR=2";
    First()->setClientSize(kSide, kSide);
    // The controls window goes where it cannot cover the picture on the screen.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    tools->move(screen.right() - tools->frameGeometry().width(),
                screen.bottom() - tools->frameGeometry().height());
    Settle();
    ASSERT_EQ(First()->clientWidth(), kSide);
    ASSERT_FALSE(tools->frameGeometry().intersects(
        QRect(First()->mapToGlobal(QPoint(0, 0)), First()->size())));
  }

  // What the screen shows of the window, in device pixels.
  static QImage Shown(const QWidget& widget) {
    const QPoint at = widget.mapToGlobal(QPoint(0, 0));
    QImage shot = QGuiApplication::primaryScreen()
                      ->grabWindow(0, at.x(), at.y(), widget.width(), widget.height())
                      .toImage()
                      .convertToFormat(QImage::Format_RGB888);
    shot.setDevicePixelRatio(1.0);
    return shot;
  }

  static QImage Unscaled(QImage image) {
    image.setDevicePixelRatio(1.0);
    return image;
  }

  QColor Boundary() const { return ToQColor(First()->scene().drawSettings.boundaryColor); }
};

// True when the colour occurs in every one of the picture's outermost rows and columns:
// the boundary circle touches all four sides.
bool TouchesAllEdges(const QImage& picture, QColor colour) {
  const int w = picture.width();
  const int h = picture.height();
  auto inColumn = [&](int x) {
    for (int y = 0; y < h; ++y) {
      if (picture.pixelColor(x, y) == colour) return true;
    }
    return false;
  };
  auto inRow = [&](int y) {
    for (int x = 0; x < w; ++x) {
      if (picture.pixelColor(x, y) == colour) return true;
    }
    return false;
  };
  return inColumn(0) && inColumn(w - 1) && inRow(0) && inRow(h - 1);
}

TEST_F(HighDensityTest, SoftwarePictureHasTheDevicePixelsAndIsShownUnscaled) {
  TessellationWindow* window = First();
  const auto* software = dynamic_cast<SoftwareTarget*>(window->graphics());
  ASSERT_NE(software, nullptr);
  EXPECT_EQ(software->Image().size(), QSize(kSide, kSide) * kRatio);
  EXPECT_TRUE(TouchesAllEdges(software->Image(), Boundary()));
  // The status bar tells the picture's device size, the one Export offers.
  EXPECT_EQ(form->panelText(1), QStringLiteral("Picture Size: 400 x 400"));
  // Every device pixel on the screen is the picture's own pixel.
  const QImage picture = Unscaled(software->Image());
  ASSERT_TRUE(QTest::qWaitFor([&] { return Shown(*window) == picture; }));
}

// A line of width 1 is 2 device pixels wide: the picture is the one drawn off screen at
// the device size with lines of width 2, not the one with lines of width 1.
TEST_F(HighDensityTest, LinesAreAsWideInDevicePixelsAsTheRatioSays) {
  TessellationWindow* window = First();
  ASSERT_EQ(window->scene().lineThickness, 1);
  const auto* software = dynamic_cast<SoftwareTarget*>(window->graphics());
  ASSERT_NE(software, nullptr);
  Scene wide = window->scene();
  wide.lineThickness = 2;
  const QImage picture = Unscaled(software->Image());
  EXPECT_TRUE(picture == RenderPicture(wide, kSide * kRatio, kSide * kRatio));
  EXPECT_FALSE(picture == RenderPicture(window->scene(), kSide * kRatio, kSide * kRatio));
}

// The commonest height of the 8-connected pieces of white in a picture: that of a digit
// of the vertex labels, in a picture whose lines are of other colours (labels that
// touch make a few taller pieces).
int CommonWhitePieceHeight(const QImage& picture) {
  const int w = picture.width();
  const int h = picture.height();
  std::vector<char> seen(static_cast<std::size_t>(w) * h, 0);
  const auto white = [&](int x, int y) { return picture.pixelColor(x, y) == QColor(Qt::white); };
  std::map<int, int> heights;
  for (int y0 = 0; y0 < h; ++y0) {
    for (int x0 = 0; x0 < w; ++x0) {
      if (seen[y0 * w + x0] || !white(x0, y0)) continue;
      int top = y0;
      int bottom = y0;
      std::vector<QPoint> open{{x0, y0}};
      seen[y0 * w + x0] = 1;
      while (!open.empty()) {
        const QPoint p = open.back();
        open.pop_back();
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            const int x = p.x() + dx;
            const int y = p.y() + dy;
            if (x < 0 || y < 0 || x >= w || y >= h || seen[y * w + x] || !white(x, y)) continue;
            seen[y * w + x] = 1;
            open.push_back({x, y});
          }
        }
      }
      ++heights[bottom - top + 1];
    }
  }
  const auto commonest = std::max_element(heights.begin(), heights.end(),
                                          [](auto a, auto b) { return a.second < b.second; });
  return commonest == heights.end() ? 0 : commonest->first;
}

// Vertex labels twice as tall in device pixels as in a picture of the client size
// drawn off screen, within a pixel of rounding of the larger font each way.
TEST_F(HighDensityTest, LabelsAreTwiceAsTallInDevicePixels) {
  TessellationWindow* window = First();
  Scene labelled = window->scene();
  labelled.drawSettings.labelVertices = true;
  window->setScene(labelled);
  window->redraw();
  const auto* software = dynamic_cast<SoftwareTarget*>(window->graphics());
  ASSERT_NE(software, nullptr);
  const int dense = CommonWhitePieceHeight(software->Image());
  const int plain = CommonWhitePieceHeight(RenderPicture(labelled, kSide, kSide));
  ASSERT_GT(plain, 4);
  EXPECT_GE(dense, 2 * plain - 1) << plain;
  EXPECT_LE(dense, 2 * plain + 1) << plain;
}

// Pressed at client pixel (100, 100), device pixel (200, 200), beside the tiling vertex
// at the disk centre (device position 200, 200); one move 60 client pixels to the right
// carries it 120 device pixels along.
TEST_F(HighDensityTest, LeftDragOfSixtyClientPixelsMovesThePictureByOneHundredTwentyDevicePixels) {
  TessellationWindow* window = First();
  const auto* software = dynamic_cast<SoftwareTarget*>(window->graphics());
  ASSERT_NE(software, nullptr);
  const QColor primal = ToQColor(window->scene().drawSettings.primalColor);
  ASSERT_EQ(software->Image().pixelColor(200, 200), primal);
  auto deviceX = [&](Point z) { return z.re * software->scaleX + software->offsetX; };
  auto deviceY = [&](Point z) { return z.im * software->scaleY + software->offsetY; };
  ASSERT_EQ(window->schwarzTriangle().count, 3);
  const Point before = window->schwarzTriangle()[0];
  EXPECT_DOUBLE_EQ(deviceX(before), 200.0);
  EXPECT_DOUBLE_EQ(deviceY(before), 200.0);

  QTest::mousePress(window, Qt::LeftButton, {}, QPoint(100, 100));
  QTest::mouseMove(window, QPoint(160, 100));
  QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(160, 100));
  // The polygon is the one drawn with the dragged view, before it was re-centred. The
  // vertex lay half a device pixel beside the grabbed point, so it lands within a pixel
  // of 120 pixels further.
  const Point after = window->schwarzTriangle()[0];
  EXPECT_NEAR(deviceX(after) - deviceX(before), 120.0, 0.5);
  EXPECT_NEAR(deviceY(after) - deviceY(before), 0.0, 0.5);
  EXPECT_EQ(software->Image().pixelColor(static_cast<int>(deviceX(after)),
                                         static_cast<int>(deviceY(after))),
            primal);
}

TEST_F(HighDensityTest, OpenGLViewportCoversTheDevicePixels) {
  TessellationWindow* window = First();
  SelectByKeys("driverCombo", 1);
  ASSERT_EQ(window->scene().driver, Driver::OpenGL);
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->surface()->isExposed(); }));
  const auto* gl = dynamic_cast<OpenGLTarget*>(window->graphics());
  ASSERT_NE(gl, nullptr);
  EXPECT_EQ(gl->width, kSide * kRatio);
  EXPECT_EQ(gl->height, kSide * kRatio);
  // A viewport of the client size would fill only the lower left quarter.
  EXPECT_TRUE(QTest::qWaitFor([&] { return TouchesAllEdges(Shown(*window), Boundary()); }));
}

// Each pixel of a copy is the mean of the 2 x 2 device pixels it covers, within the
// rounding of the scaling.
void ExpectDeviceBlocksAveraged(const QImage& copy, const QImage& device) {
  ASSERT_EQ(device.size(), copy.size() * kRatio);
  int worst = 0;
  for (int y = 0; y < copy.height(); ++y) {
    for (int x = 0; x < copy.width(); ++x) {
      const QColor c = copy.pixelColor(x, y);
      const int channels[3][2] = {{c.red(), 0}, {c.green(), 1}, {c.blue(), 2}};
      for (const auto& [value, channel] : channels) {
        int sum = 0;
        for (int dy = 0; dy < 2; ++dy) {
          for (int dx = 0; dx < 2; ++dx) {
            const QColor d = device.pixelColor(2 * x + dx, 2 * y + dy);
            sum += channel == 0 ? d.red() : channel == 1 ? d.green() : d.blue();
          }
        }
        worst = std::max(worst, std::abs(4 * value - sum));
      }
    }
  }
  EXPECT_LE(worst, 4 * 2) << "largest difference from a block mean, times 4";
}

TEST_F(HighDensityTest, CopyAndSaveKeepTheClientSize) {
  TessellationWindow* window = First();
  const auto* software = dynamic_cast<SoftwareTarget*>(window->graphics());
  ASSERT_NE(software, nullptr);
  const QImage picture = Unscaled(software->Image());
  ASSERT_TRUE(QTest::qWaitFor([&] { return Shown(*window) == picture; }));

  QGuiApplication::clipboard()->clear();
  Action("actionCopy")->trigger();
  const QImage copied = QGuiApplication::clipboard()->image();
  ASSERT_EQ(copied.size(), QSize(kSide, kSide));
  ExpectDeviceBlocksAveraged(copied, picture);

  QTemporaryDir dir;
  const QString path = dir.filePath("dense.bmp");
  SetSaveFileHook([&](const SaveFileRequest&) -> std::optional<QString> { return path; });
  Action("actionSaveBitmap")->trigger();
  const BitmapHeader h = ReadBitmapHeader(path);
  EXPECT_EQ(h.width, kSide);
  EXPECT_EQ(h.height, kSide);
  EXPECT_EQ(h.bitsPerPixel, 24);
  ExpectDeviceBlocksAveraged(QImage(path), picture);
}

// Export Picture offers the picture as the window has it, at the device's pixels, and
// then writes exactly that picture.
TEST_F(HighDensityTest, ExportOffersTheDevicePictureSize) {
  TessellationWindow* window = First();
  const auto* software = dynamic_cast<SoftwareTarget*>(window->graphics());
  ASSERT_NE(software, nullptr);
  QTemporaryDir dir;
  const QString path = dir.filePath("dense.png");
  ExportOptions offered;
  WhenShown<ExportDialog>([&offered](ExportDialog* dialog) {
    offered = dialog->options();
    QTest::mouseClick(dialog->findChild<QDialogButtonBox*>("buttons")->button(QDialogButtonBox::Ok),
                      Qt::LeftButton);
  });
  SetSaveFileHook([&](const SaveFileRequest&) -> std::optional<QString> { return path; });
  Action("actionExportPicture")->trigger();
  EXPECT_EQ(offered.width, kSide * kRatio);
  EXPECT_EQ(offered.height, kSide * kRatio);
  ASSERT_EQ(offered.format, PictureFormat::kPng);
  const QImage written = QImage(path).convertToFormat(QImage::Format_RGB888);
  ASSERT_EQ(written.size(), QSize(kSide, kSide) * kRatio);
  EXPECT_TRUE(written == test::Srgb(Unscaled(software->Image())));
}

}  // namespace
}  // namespace velquora
