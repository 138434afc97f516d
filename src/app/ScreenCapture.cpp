// Screen capture through QScreen::grabWindow of the desktop region under the widget.
#include "app/ScreenCapture.h"

#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

namespace velquora {
namespace {

// A grab of a high-density screen has its device pixels (twice the client size at a
// pixel ratio of 2); the picture keeps the client size, each pixel the average of the
// device pixels it covers, so that thin lines fade instead of vanishing.
QImage AtClientSize(QImage grabbed, QSize size) {
  if (grabbed.size() != size) {
    grabbed = grabbed.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  grabbed.setDevicePixelRatio(1.0);
  return grabbed;
}

}  // namespace

QImage CaptureClientArea(QWidget& widget) {
  QImage picture(widget.width(), widget.height(), QImage::Format_RGB888);
  picture.fill(Qt::black);
  QScreen* screen = widget.screen();
  if (!screen || picture.isNull()) return picture;
  const QRect onScreen(widget.mapToGlobal(QPoint(0, 0)), widget.size());
  const QRect visible = onScreen.intersected(screen->geometry());
  if (visible.isEmpty()) return picture;
  // grabWindow(0, ...) takes coordinates relative to the screen's own origin.
  const QPoint local = visible.topLeft() - screen->geometry().topLeft();
  const QPixmap shot =
      screen->grabWindow(0, local.x(), local.y(), visible.width(), visible.height());
  // Some window systems (Wayland) refuse screen grabs; the window's own rendering of
  // itself is then the nearest thing to what it shows.
  if (shot.isNull()) {
    return AtClientSize(widget.grab().toImage(), picture.size())
        .convertToFormat(QImage::Format_RGB888);
  }
  QPainter painter(&picture);
  painter.drawImage(visible.topLeft() - onScreen.topLeft(),
                    AtClientSize(shot.toImage(), visible.size()));
  return picture;
}

}  // namespace velquora
