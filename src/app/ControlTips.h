// The tooltips of the controls window: what each control does, by its .ui name.
#pragma once

#include <QString>
#include <vector>

class QWidget;

namespace velquora {

struct ControlTip {
  const char* control;  // the object name in ControlsWindow.ui
  QString tip;
};

// Every control of the controls window that the user works, with its tooltip. A radio
// group's tip is its buttons' too: Qt hands a tooltip request on to the parent of a
// widget that has none. Ranges come from the limits the controls and the command line
// check against, steps from the window's arrows.
std::vector<ControlTip> ControlTips(const QWidget& controlsWindow);

// The tooltip of a row of the Truncation list: the row's text and where its
// coefficients put the Wythoff point in the fundamental triangle.
QString TruncationTip(int row);

// The tooltip of a row of the Driver list.
QString DriverTip(int row);

// Gives the controls window's controls, and the rows of its two lists, their tooltips,
// as rich text that wraps.
void ShowControlTips(QWidget& controlsWindow);

}  // namespace velquora
