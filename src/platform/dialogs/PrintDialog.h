// The print dialog and the print preview, answerable by tests.
#pragma once

#include <functional>

class QPrinter;
class QWidget;

namespace velquora {

// Shows QPrintDialog for the printer; true when it was accepted, the printer then set up as
// chosen there.
bool AskPrinter(QPrinter& printer, QWidget* owner);

// While a hook is installed, AskPrinter hands it the printer instead of showing a dialog:
// it sets the printer up as a user would (a PDF file, say) and answers. An empty function
// restores the real dialog. Returns the previous hook.
using PrintHook = std::function<bool(QPrinter&)>;
PrintHook SetPrintHook(PrintHook hook);

// What draws the pages on the printer it is given.
using PrintPages = std::function<void(QPrinter&)>;

// Shows QPrintPreviewDialog for the printer, its pages drawn by `pages`, and returns when it
// is closed (after printing from it or not).
void ShowPrintPreview(QPrinter& printer, QWidget* owner, const PrintPages& pages);

// While a hook is installed, ShowPrintPreview hands it the printer and the pages instead.
using PreviewHook = std::function<void(QPrinter&, const PrintPages&)>;
PreviewHook SetPreviewHook(PreviewHook hook);

}  // namespace velquora
