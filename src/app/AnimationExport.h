// File > Export Animation...: the animation dialog, the save dialog, the frames under a progress
// dialog, and the file.
#pragma once

class QWidget;

namespace velquora {

class TessellationWindow;

// Asks for the motion and the file, draws the motion's frames of the window's scene at the
// chosen size and writes them. A progress dialog counts the frames; its Cancel stops the
// export and leaves no file. Errors go to the standard error display.
void ExportAnimation(QWidget* owner, TessellationWindow& window);

}  // namespace velquora
