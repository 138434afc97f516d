// File > Export Picture... driven through the menu, the dialog and the save hook; the files it
// writes.
#include "app/ExportCommand.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QMenu>
#include <QMenuBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <numbers>

#include "AppFixture.h"
#include "app/ExportDialog.h"
#include "graphics/SoftwareTarget.h"
#include "support/SrgbPicture.h"

namespace velquora {
namespace {

class ExportCommandTest : public AppFixture {
 protected:
  // Accepts the export dialog after `configure` and answers the save dialog with `path`.
  void Export(const QString& path, std::function<void(ExportDialog*)> configure = {}) {
    WhenShown<ExportDialog>([configure](ExportDialog* dialog) {
      if (configure) configure(dialog);
      QPushButton* ok =
          dialog->findChild<QDialogButtonBox*>("buttons")->button(QDialogButtonBox::Ok);
      QTest::mouseClick(ok, Qt::LeftButton);
    });
    SetSaveFileHook([this, path](const SaveFileRequest& r) -> std::optional<QString> {
      asked.push_back(r);
      return path;
    });
    ClickFileMenuItem("actionExportPicture");
  }

  static void TypeSide(ExportDialog* dialog, const char* box, const QString& text) {
    QLineEdit* edit = dialog->findChild<QLineEdit*>(box);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
  }

  QTemporaryDir dir;
  std::vector<SaveFileRequest> asked;
};

TEST_F(ExportCommandTest, MenuItemFollowsTheSaveItem) {
  QAction* item = Action("actionExportPicture");
  EXPECT_EQ(item->text(), "&Export Picture...");
  EXPECT_EQ(item->shortcut(), QKeySequence("Ctrl+E"));
  const QList<QAction*> file = form->findChild<QMenu*>("menuFile")->actions();
  const qsizetype save = file.indexOf(Action("actionSaveBitmap"));
  ASSERT_GE(save, 0);
  EXPECT_EQ(file.indexOf(item), save + 1);
}

TEST_F(ExportCommandTest, PngAtTheClientSizeIsTheWindowsPicture) {
  const QString path = dir.filePath("exported.png");
  Export(path);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].title, "Export Picture");
  EXPECT_EQ(asked[0].defaultSuffix, "png");
  EXPECT_EQ(asked[0].proposedName, "Tessellation 1.png");
  EXPECT_TRUE(asked[0].filter.startsWith("PNG Images (*.png)"));
  const QImage exported(path);
  ASSERT_FALSE(exported.isNull());
  const auto* software = dynamic_cast<const SoftwareTarget*>(First()->graphics());
  ASSERT_NE(software, nullptr);
  EXPECT_EQ(exported.convertToFormat(QImage::Format_RGB888),
            test::Srgb(software->Image().convertToFormat(QImage::Format_RGB888)));
  EXPECT_TRUE(messages.empty());
}

TEST_F(ExportCommandTest, SvgAndBmpGetTheirFilterAndSize) {
  const QString svg = dir.filePath("exported.svg");
  Export(svg, [](ExportDialog* dialog) {
    auto* format = dialog->findChild<QComboBox*>("formatCombo");
    format->setFocus();
    QTest::keyClick(format, Qt::Key_Down);
    TypeSide(dialog, "widthEdit", "1000");
  });
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].defaultSuffix, "svg");
  EXPECT_EQ(asked[0].proposedName, "Tessellation 1.svg");
  QFile file(svg);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.readAll().contains("viewBox=\"0 0 1000 1000\""));

  const QString bmp = dir.filePath("exported.bmp");
  Export(bmp, [](ExportDialog* dialog) {
    auto* format = dialog->findChild<QComboBox*>("formatCombo");
    format->setFocus();
    QTest::keyClick(format, Qt::Key_Down);
    QTest::keyClick(format, Qt::Key_Down);
    QTest::mouseClick(dialog->findChild<QCheckBox*>("lockSizeCheck"), Qt::LeftButton);
    TypeSide(dialog, "widthEdit", "300");
  });
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[1].defaultSuffix, "bmp");
  EXPECT_EQ(QImage(bmp).size(), QSize(300, kClientSide));
}

// A line width typed as a length is the file's own: 0.5 mm at 254 dpi are 5 pixels, the
// width the SVG's style sheet gives its lines, and the hairline is the thinnest.
TEST_F(ExportCommandTest, ALineWidthInMillimetresIsTheSvgsOwn) {
  const auto exported = [this](const char* name, const QString& width) {
    const QString svg = dir.filePath(name);
    Export(svg, [width](ExportDialog* dialog) {
      // The format is remembered from the export before: PNG first, then SVG.
      auto* format = dialog->findChild<QComboBox*>("formatCombo");
      format->setFocus();
      QTest::keyClick(format, Qt::Key_Home);
      QTest::keyClick(format, Qt::Key_Down);
      TypeSide(dialog, "resolutionEdit", "254");
      TypeSide(dialog, "lineWidthEdit", width);
    });
    QFile file(svg);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
  };
  EXPECT_TRUE(exported("half.svg", "0.5mm").contains("{stroke-width:5px}"));
  EXPECT_TRUE(exported("hair.svg", "hairline").contains("{stroke-width:0.001px}"));
  EXPECT_FALSE(exported("own.svg", "").contains("{stroke-width:"));
}

TEST_F(ExportCommandTest, UnwritablePathIsReportedAndWritesNothing) {
  Export(dir.filePath("missing/folder/x.png"));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].icon, MessageIcon::Error);
  EXPECT_TRUE(messages[0].text.contains("x.png")) << messages[0].text.toStdString();
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(ExportCommandTest, CancelInTheProgressDialogWritesNothing) {
  TessellationWindow* window = First();
  Scene large = window->scene();
  large.drawSettings.maxVertices = 200000;
  large.drawSettings.highQuality = true;
  window->setSettings(large);
  bool cancelled = false;
  WhenShown<QProgressDialog>([&cancelled](QProgressDialog* progress) {
    cancelled = true;
    QTest::mouseClick(progress->findChild<QPushButton*>(), Qt::LeftButton);
  });
  const QString path = dir.filePath("big.png");
  Export(path, [](ExportDialog* dialog) { TypeSide(dialog, "widthEdit", "6000"); });
  EXPECT_TRUE(cancelled);
  EXPECT_FALSE(QFile::exists(path));
  EXPECT_TRUE(messages.empty());
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

// Pixels of the boundary circle's colour per pixel of the picture's side: the ring takes
// about pi times the side times its width (a little less where the tiling's lines cross
// it), so this measures the width drawn.
double BoundaryPerSide(const QImage& picture, Color boundary) {
  const QRgb ring = qRgb(RedOf(boundary), GreenOf(boundary), BlueOf(boundary));
  long count = 0;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) count += (picture.pixel(x, y) | 0xFF000000) == ring;
  }
  return static_cast<double>(count) / std::min(picture.width(), picture.height());
}

// "Scale line width with size" draws lines as wide against the picture as the window's
// are against its own: twice as wide at twice the window's size, half as wide at half.
// Unticked, they keep the window's width. The widths are measured on the exported
// pictures, against the export at the window's own size.
TEST_F(ExportCommandTest, ScaledLineWidthFollowsThePictureSize) {
  TessellationWindow* window = First();
  Scene scene = window->scene();
  scene.lineThickness = 4;  // halves and doubles to whole pixels
  window->setSettings(scene);
  const Color boundary = scene.drawSettings.boundaryColor;
  const auto exportAt = [&](int side, bool scale) {
    const QString path = dir.filePath(QStringLiteral("scaled-%1-%2.png").arg(side).arg(scale));
    Export(path, [side, scale](ExportDialog* dialog) {
      TypeSide(dialog, "widthEdit", QString::number(side));  // the height follows
      // The box starts as the last accepted dialog left it.
      auto* box = dialog->findChild<QCheckBox*>("scaleLineWidthCheck");
      if (box->isChecked() != scale) QTest::mouseClick(box, Qt::LeftButton);
    });
    const QImage exported(path);
    EXPECT_EQ(exported.size(), QSize(side, side));
    return exported;
  };
  constexpr double kTolerance = 0.15;  // of the width: the ring's pixels round differently
  const double shown = BoundaryPerSide(exportAt(kClientSide, false), boundary);
  EXPECT_NEAR(shown / std::numbers::pi, scene.lineThickness, kTolerance * scene.lineThickness);
  struct Case {
    int side;
    bool scale;
    double widthFactor;
  };
  for (const Case& c : {Case{2 * kClientSide, true, 2.0}, Case{kClientSide / 2, true, 0.5},
                        Case{2 * kClientSide, false, 1.0}}) {
    const double factor = BoundaryPerSide(exportAt(c.side, c.scale), boundary) / shown;
    EXPECT_NEAR(factor, c.widthFactor, kTolerance * c.widthFactor)
        << c.side << (c.scale ? " scaled" : "");
  }
  EXPECT_TRUE(messages.empty());
}

// The commands that act on the active window's picture or state.
TEST_F(ExportCommandTest, WindowCommandsDisabledWithoutAWindow) {
  const auto expectEnabled = [this](bool enabled) {
    for (const char* item : {"actionExportPicture", "actionSaveTessellationAs"}) {
      EXPECT_EQ(Action(item)->isEnabled(), enabled) << item;
    }
  };
  expectEnabled(true);
  CloseWindow(First());
  Settle();
  expectEnabled(false);
  NewWindow();
  expectEnabled(true);
}

}  // namespace
}  // namespace velquora
