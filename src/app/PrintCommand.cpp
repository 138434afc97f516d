// The print commands: the printer asked for, its margins those of a PDF on paper, the page painted.
#include "app/PrintCommand.h"

#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QPrinter>

#include "app/TessellationWindow.h"
#include "export/PdfFile.h"
#include "export/PhysicalSize.h"
#include "platform/dialogs/PrintDialog.h"

namespace velquora {

namespace {

// A printer at its full resolution, with the margins of a PDF on paper.
void SetUpPrinter(QPrinter& printer) {
  printer.setPageMargins(QMarginsF(kPaperMarginMillimetres, kPaperMarginMillimetres,
                                   kPaperMarginMillimetres, kPaperMarginMillimetres),
                         QPageLayout::Millimeter);
}

}  // namespace

// Printing and the preview both end here, so a preview page and the printed page are laid out by
// the same steps. Width and height are the picture's size in device pixels, not printer dots.
void PrintScene(QPrinter& printer, const Scene& scene, int width, int height) {
  QPainter painter;
  // A printer that cannot be started leaves the page undrawn, and the caller is not told.
  if (!painter.begin(&printer)) return;
  // The painter's origin is the top left of the page within its margins.
  const QRectF area(QPointF(0, 0),
                    printer.pageLayout().paintRectPixels(printer.resolution()).size());
  // Printer dots for one picture pixel at 96 pixels to the inch: at 600 dots per inch it is 6.25,
  // so a picture 800 pixels wide asks for 5000 dots before it is fitted to the area.
  const double perPixel = printer.resolution() / kDefaultDotsPerInch;
  const QRectF placed = CentredPicture(area, QSizeF(width * perPixel, height * perPixel), false);
  PaintScene(painter, placed, scene, PixelSpec(width, height));
}

void PrintPicture(QWidget* owner, const TessellationWindow& window) {
  QPrinter printer(QPrinter::HighResolution);
  SetUpPrinter(printer);
  // The margins are set before the printer is asked for, and the scene is fetched only once the
  // answer is yes.
  if (!AskPrinter(printer, owner)) return;
  const QSize size = window.devicePictureSize();
  PrintScene(printer, window.deviceScene(), size.width(), size.height());
}

void PreviewPicture(QWidget* owner, const TessellationWindow& window) {
  QPrinter printer(QPrinter::HighResolution);
  SetUpPrinter(printer);
  const Scene scene = window.deviceScene();
  const QSize size = window.devicePictureSize();
  // The callback holds the local scene by reference, so it must not be called after this function
  // returns. Every call paints the same copy, taken before the preview opened.
  ShowPrintPreview(printer, owner, [&scene, size](QPrinter& shown) {
    PrintScene(shown, scene, size.width(), size.height());
  });
}

void AddPrintActions(QWidget& owner, QMenu& menu, QAction* before,
                     const std::function<TessellationWindow*()>& active) {
  auto* preview = new QAction(QStringLiteral("Print Pre&view..."), &owner);
  preview->setObjectName(QStringLiteral("actionPrintPreview"));
  auto* print = new QAction(QStringLiteral("&Print..."), &owner);
  print->setObjectName(QStringLiteral("actionPrint"));
  print->setShortcut(QKeySequence::Print);
  menu.insertActions(before, {preview, print});
  // The window is looked up when the command runs, since the active one changes after the menu is
  // built. With the owner as context, the connection ends when the owner is destroyed.
  QObject::connect(preview, &QAction::triggered, &owner, [&owner, active] {
    if (const TessellationWindow* window = active()) PreviewPicture(&owner, *window);
  });
  QObject::connect(print, &QAction::triggered, &owner, [&owner, active] {
    // Ctrl+P can arrive without the menu having been opened, so null is tested here as well.
    if (const TessellationWindow* window = active()) PrintPicture(&owner, *window);
  });
  QObject::connect(&menu, &QMenu::aboutToShow, &owner, [preview, print, active] {
    const bool window = active() != nullptr;
    preview->setEnabled(window);
    print->setEnabled(window);
  });
}

}  // namespace velquora
