// An exported antialiased picture of a window on the OpenGL driver is the picture the window shows.
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>

#include "AppFixture.h"
#include "app/ExportDialog.h"
#include "app/GLSurface.h"

namespace velquora {
namespace {

// The export draws with the software back-end, the window with OpenGL: the two agree
// in every line's place and width but not in every pixel (OpenGL's wide smooth lines
// end square and blend twice where the pieces of a polyline overlap; ours end round,
// and a join takes the larger coverage). So: at most this fraction of the pixels may
// differ by more than kGreyTolerance levels in a channel.
constexpr double kDifferingFraction = 0.02;
constexpr int kGreyTolerance = 64;

int CountColour(const QImage& image, QColor colour) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) n += image.pixelColor(x, y) == colour;
  }
  return n;
}

// The pixels where a channel of a and b differs by more than kGreyTolerance.
int FarPixels(const QImage& a, const QImage& b) {
  int far = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
      const int d = std::max({std::abs(p.red() - q.red()), std::abs(p.green() - q.green()),
                              std::abs(p.blue() - q.blue())});
      far += d > kGreyTolerance ? 1 : 0;
    }
  }
  return far;
}

class OpenGLExportTest : public AppFixture {
 protected:
  // File > Export Picture... with the dialog as it opens, into `path`.
  void Export(const QString& path) {
    WhenShown<ExportDialog>([](ExportDialog* dialog) {
      QPushButton* ok =
          dialog->findChild<QDialogButtonBox*>("buttons")->button(QDialogButtonBox::Ok);
      QTest::mouseClick(ok, Qt::LeftButton);
    });
    SetSaveFileHook([path](const SaveFileRequest&) -> std::optional<QString> { return path; });
    ClickFileMenuItem("actionExportPicture");
  }
};

TEST_F(OpenGLExportTest, AntialiasedExportMatchesTheWindow) {
  TessellationWindow* window = First();
  SelectByKeys("driverCombo", 1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->surface()->isExposed(); }));
  for (const char* width : {"1", "2", "4"}) {
    SCOPED_TRACE(width);
    TypeInto("lineWidthEdit", width);
    if (!window->scene().antialias) Click("antialiasCheck");
    ASSERT_TRUE(window->scene().antialias);
    ASSERT_EQ(window->scene().lineThickness, std::atoi(width));
    QTemporaryDir dir;
    const QString path = dir.filePath("exported.png");
    Export(path);
    const QImage exported = QImage(path).convertToFormat(QImage::Format_RGB888);
    ASSERT_FALSE(exported.isNull());
    const double limit = kDifferingFraction * exported.width() * exported.height();
    // The swapped picture reaches the screen when the server has drawn it; a slow machine
    // takes longer, so wait for it rather than for a fixed time.
    QImage shown;
    const bool agreed = QTest::qWaitFor([&] {
      shown = ScreenOf(*window);
      return shown.size() == exported.size() && FarPixels(exported, shown) <= limit;
    });
    ASSERT_EQ(shown.size(), exported.size());
    EXPECT_TRUE(agreed);
    EXPECT_LE(FarPixels(exported, shown), limit);
    // Enough lines that a window showing none could not pass.
    const int lines = exported.width() * exported.height() - CountColour(exported, Qt::black);
    EXPECT_GT(lines, 2 * limit);
  }
  EXPECT_TRUE(messages.empty());
}

}  // namespace
}  // namespace velquora
