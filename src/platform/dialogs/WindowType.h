// The kind of top-level window the X11 window manager is told a window is.
#pragma once

class QWidget;

namespace velquora {

// Declares a top-level window a tool bar torn off its main window (EWMH window type
// toolbar, then utility for managers that know only that): window managers give such
// a window no minimise or maximise function, so it cannot be lost on its own. Must
// run before the window is first shown; does nothing off X11.
void DeclareToolbarWindow(QWidget& window);

}  // namespace velquora
