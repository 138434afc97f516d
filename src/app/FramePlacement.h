// The frame's place on the screen, kept between runs: the main window's geometry and the controls
// window's position.
#pragma once

#include <QRect>

class QWidget;

namespace velquora {

// Moves a window rectangle onto an available screen area: a rectangle larger than
// the area first shrinks to it, then one that reaches past an edge moves back inside.
QRect PlaceOnScreen(const QRect& window, const QRect& available);

// Written with QSettings when the program ends.
void SaveFramePlacement(const QWidget& mainWindow, const QWidget* controls);
// Each restores what was saved, placed back on the screen it would now lie on (or
// the primary screen); false, leaving the window as it is, when nothing was saved.
// The controls are placed with the decorations the last run saw, so that all of them,
// title bar and borders too, are on the screen.
bool RestoreMainWindowPlacement(QWidget& mainWindow);
bool RestoreControlsPlacement(QWidget& controls);

}  // namespace velquora
