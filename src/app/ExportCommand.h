// File > Export Picture... (the export dialog, the save dialog, the render with its progress, the
// file) and File > Save as Windows Bitmap... (the window's client area as it shows it).
#pragma once

class QWidget;

namespace velquora {

class TessellationWindow;

// Asks for the options and the file, draws the window's scene at the chosen size and
// writes it. A render that takes longer than about half a second shows a progress
// dialog whose Cancel stops it; a cancelled export writes nothing. Errors go to the
// standard error display.
void ExportPicture(QWidget* owner, const TessellationWindow& window);

// Asks for a file and writes the window's client area, as the screen shows it, as a Windows
// bitmap. Errors go to the standard error display.
void SaveWindowBitmap(QWidget* owner, TessellationWindow& window);

}  // namespace velquora
