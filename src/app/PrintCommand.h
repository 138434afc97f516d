// File > Print... and Print Preview...: the active window's picture as vector pages.
#pragma once

#include <functional>

class QMenu;
class QAction;
class QPrinter;
class QWidget;

namespace velquora {

class TessellationWindow;
struct Scene;

// Adds "Print Preview..." and "Print..." (Ctrl+P) to the menu before `before`, each drawing
// the window `active` gives (nothing when it gives null), enabled while there is one.
void AddPrintActions(QWidget& owner, QMenu& menu, QAction* before,
                     const std::function<TessellationWindow*()>& active);

// Asks for a printer (AskPrinter) and prints the window's picture on it.
void PrintPicture(QWidget* owner, const TessellationWindow& window);
// Shows the window's picture in the print preview (ShowPrintPreview).
void PreviewPicture(QWidget* owner, const TessellationWindow& window);

// The scene drawn on the printer's first page as the exported PDF draws it: curves, faces
// and text, at the printer's resolution, a picture of width x height pixels at its size of
// 96 pixels to the inch, centred within the page's margins and made smaller to fit.
void PrintScene(QPrinter& printer, const Scene& scene, int width, int height);

}  // namespace velquora
