// The Window menu: arranging, stepping through and closing the tessellation windows, and their
// list.
#pragma once

class QMdiSubWindow;
class QMenu;

namespace velquora {

class MainWindow;

// Fills `menu` with Tile, Cascade, Next (Ctrl+Tab), Previous (Ctrl+Shift+Tab), Close
// (Ctrl+W), Close All, a separator and the numbered list of the frame's windows, the
// active one checked. The list is rebuilt each time the menu opens; the commands that
// need a window are enabled only while there is one. The items are actions of the
// frame as well, so that their shortcuts work while the menu is closed.
void SetUpWindowMenu(MainWindow& frame, QMenu& menu);

// Closes every tessellation window in turn, each through its own close (which asks
// about unsaved changes); a Cancel stops there and keeps the rest. True when all closed.
bool CloseAllWindows(MainWindow& frame);

// Ctrl+W is the Window menu's Close: the item of the MDI frame's own system menu with
// the same shortcut loses it, which would make the key ambiguous (neither would close).
void TakeCloseShortcut(QMdiSubWindow& frame);

}  // namespace velquora
