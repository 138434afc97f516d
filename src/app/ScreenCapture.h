// What the screen shows of a widget, as a 24-bit picture of the widget's exact size.
#pragma once

#include <QImage>

class QWidget;

namespace velquora {

// RGB888, width() x height() of the widget, taken from the screen's pixels at the
// widget's place: whatever covers the widget is captured with it (including native
// OpenGL children), and parts off the screen stay black. Where the window system
// refuses screen grabs, the widget renders itself instead.
QImage CaptureClientArea(QWidget& widget);

}  // namespace velquora
