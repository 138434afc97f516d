// The print dialogs through Qt Print Support, or through the hooks a test installed.
#include "platform/dialogs/PrintDialog.h"

#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace velquora {

namespace {

// Sets up a printer or previews pages on it, each through its own hook, so that a test can replace
// one and leave the other real. Both work on the caller's QPrinter by reference.
PrintHook& PrinterHook() {
  static PrintHook hook;
  return hook;
}

PreviewHook& PagesHook() {
  static PreviewHook hook;
  return hook;
}

}  // namespace

bool AskPrinter(QPrinter& printer, QWidget* owner) {
  if (PrinterHook()) return PrinterHook()(printer);
  QPrintDialog dialog(&printer, owner);
  return dialog.exec() == QDialog::Accepted;
}

PrintHook SetPrintHook(PrintHook hook) {
  PrintHook previous = std::move(PrinterHook());
  PrinterHook() = std::move(hook);
  return previous;
}

void ShowPrintPreview(QPrinter& printer, QWidget* owner, const PrintPages& pages) {
  if (PagesHook()) {
    PagesHook()(printer, pages);
    return;
  }
  QPrintPreviewDialog dialog(&printer, owner);
  // The preview can ask for its pages more than once, so `pages` must be able to draw them again.
  // Capturing it by reference holds because exec returns only after the dialog closes.
  QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested,
                   [&pages](QPrinter* shown) { pages(*shown); });
  dialog.exec();
}

PreviewHook SetPreviewHook(PreviewHook hook) {
  PreviewHook previous = std::move(PagesHook());
  PagesHook() = std::move(hook);
  return previous;
}

}  // namespace velquora
