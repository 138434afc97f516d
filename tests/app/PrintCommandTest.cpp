// File > Print... and Print Preview... driven through the menu and the shortcut, answered
// through the print hooks with a PDF printer; its pages against the exported PDF.
#include "app/PrintCommand.h"

#include <QMenu>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>

#include "AppFixture.h"
#include "export/PdfFile.h"
#include "export/PictureFileRender.h"
#include "graphics/QtColor.h"
#include "platform/dialogs/PrintDialog.h"
#include "support/PdfTools.h"

namespace velquora {
namespace {

class PrintCommandTest : public AppFixture {
 protected:
  void TearDown() override {
    SetPrintHook({});
    SetPreviewHook({});
    AppFixture::TearDown();
  }

  // The printer a user sets up in the dialog: A4, into a PDF file.
  void PrintTo(QPrinter& printer, const QString& path) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::A4));
  }

  // The window's picture exported as a PDF on A4.
  QString ExportedOnA4() {
    PictureSpec spec =
        PixelSpec(First()->devicePictureSize().width(), First()->devicePictureSize().height());
    spec.paper = Paper::kA4;
    const QString path = dir.filePath("exported.pdf");
    EXPECT_FALSE(RenderPictureFile(First()->deviceScene(), spec, PictureFormat::kPdf, path));
    return path;
  }

  // The two PDFs drawn by pdftoppm alike, each lit pixel within a pixel of one of the other.
  void ExpectSamePages(const QString& printed, const QString& exported) {
    EXPECT_EQ(test::PdfPageSize(printed), test::PdfPageSize(exported));
    constexpr int kDpi = 100;
    const QImage a = test::PdfRaster(printed, kDpi), b = test::PdfRaster(exported, kDpi);
    ASSERT_FALSE(a.isNull());
    ASSERT_EQ(a.size(), b.size());
    const QRgb background = ToQColor(First()->scene().drawSettings.backgroundColor).rgb();
    EXPECT_EQ(test::UnmatchedLitPixels(a, b, background, 1), 0);
    EXPECT_EQ(test::UnmatchedLitPixels(b, a, background, 1), 0);
  }

  QTemporaryDir dir;
};

TEST_F(PrintCommandTest, MenuItemsFollowTheExportItems) {
  const QList<QAction*> file = form->findChild<QMenu*>("menuFile")->actions();
  const qsizetype exportItem = file.indexOf(Action("actionExportAnimation"));
  EXPECT_EQ(exportItem, file.indexOf(Action("actionExportPicture")) + 1);
  EXPECT_EQ(file.indexOf(Action("actionPrintPreview")), exportItem + 1);
  EXPECT_EQ(file.indexOf(Action("actionPrint")), exportItem + 2);
  EXPECT_EQ(Action("actionPrint")->text(), "&Print...");
  EXPECT_EQ(Action("actionPrint")->shortcut(), QKeySequence("Ctrl+P"));
  EXPECT_EQ(Action("actionPrintPreview")->text(), "Print Pre&view...");
}

TEST_F(PrintCommandTest, PrintFromTheMenuIsTheExportedPdf) {
  const QString printed = dir.filePath("printed.pdf");
  int asked = 0;
  SetPrintHook([&](QPrinter& printer) {
    ++asked;
    PrintTo(printer, printed);
    return true;
  });
  ClickFileMenuItem("actionPrint");
  ASSERT_EQ(asked, 1);
  ExpectSamePages(printed, ExportedOnA4());
}

TEST_F(PrintCommandTest, ShortcutOpensThePrintDialogAndCancelPrintsNothing) {
  int asked = 0;
  SetPrintHook([&](QPrinter& printer) {
    ++asked;
    PrintTo(printer, dir.filePath("cancelled.pdf"));
    return false;
  });
  activateFrame();
  QTest::keyClick(form.get(), Qt::Key_P, Qt::ControlModifier);
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(QFile::exists(dir.filePath("cancelled.pdf")));
}

TEST_F(PrintCommandTest, PreviewShowsThePrintedPages) {
  const QString previewed = dir.filePath("previewed.pdf");
  int shown = 0;
  SetPreviewHook([&](QPrinter& printer, const PrintPages& pages) {
    ++shown;
    PrintTo(printer, previewed);
    pages(printer);
  });
  ClickFileMenuItem("actionPrintPreview");
  ASSERT_EQ(shown, 1);
  ExpectSamePages(previewed, ExportedOnA4());
}

}  // namespace
}  // namespace velquora
