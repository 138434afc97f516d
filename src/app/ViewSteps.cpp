// The tessellation window's view steps: the View menu's zooms and reset, arrows, Ctrl+wheel.
// Ctrl+wheel.
#include <QKeyEvent>
#include <QUndoStack>
#include <QWheelEvent>

#include "app/ModelNavigation.h"
#include "app/Navigation.h"
#include "app/TessellationWindow.h"
#include "geometry/Numeric.h"

namespace velquora {

template <typename Change>
void TessellationWindow::viewStep(const QString& text, Change change) {
  const Scene before = drawnScene_;
  change();
  redraw();
  recordChange(before, text);
}

void TessellationWindow::zoomStep(int steps) {
  const double zoom = SteppedZoom(scene_.zoom, steps);
  viewStep(steps > 0 ? QStringLiteral("Zoom In") : QStringLiteral("Zoom Out"),
           [&] { scene_.zoom = zoom; });
}

void TessellationWindow::zoomStepAt(int steps, int x, int y) {
  const double zoom = SteppedZoom(scene_.zoom, steps);
  if (zoom == scene_.zoom) return;
  viewStep(steps > 0 ? QStringLiteral("Zoom In") : QStringLiteral("Zoom Out"), [&] {
    // What the pointer showed before is moved to where the pointer is after: the disk
    // point under it at the new zoom.
    const std::optional<Point> from = diskPointAt(x, y);
    scene_.zoom = zoom;
    const std::optional<Point> to = diskPointAt(x, y);
    if (!from || !to) return;
    scene_.view =
        Compose(TranslationCarrying(ClampDragPoint(*from), ClampDragPoint(*to)), scene_.view);
  });
}

void TessellationWindow::resetZoom() {
  viewStep(QStringLiteral("Reset Zoom"), [&] { scene_.zoom = 1.0; });
}

void TessellationWindow::moveStep(int dx, int dy) {
  const QSize device = devicePictureSize();
  std::optional<Point> to = ArrowMoveTarget(dx, dy, device.width(), device.height(), scene_.zoom);
  if (!to) return;
  // The target is a point of the picture; the translation works in the Poincaré disk.
  if (scene_.drawSettings.model == kKleinModel) KleinToPoincare(*to);
  if (ThroughModelMap(scene_.drawSettings.model)) {
    to = ModelDiskPoint(scene_.drawSettings.model, to);
    if (!to) return;
  }
  viewStep(QStringLiteral("Move"), [&] {
    scene_.view = Compose(TranslationCarrying({0.0, 0.0}, *to), scene_.view);
  });
}

void TessellationWindow::turnStep(int direction) {
  viewStep(QStringLiteral("Turn"),
           [&] { scene_.view = Compose(Rotation(direction * kTurnStep), scene_.view); });
}

void TessellationWindow::resetView() {
  viewStep(QStringLiteral("Reset View"), [&] { resetOrientation(); });
}

void TessellationWindow::keyPressEvent(QKeyEvent* event) {
  int dx = 0;
  int dy = 0;
  switch (event->key()) {
    case Qt::Key_Left:
      dx = -1;
      break;
    case Qt::Key_Right:
      dx = 1;
      break;
    case Qt::Key_Up:
      dy = 1;
      break;
    case Qt::Key_Down:
      dy = -1;
      break;
    default:
      QWidget::keyPressEvent(event);
      return;
  }
  // The arrows of the keypad count as the others.
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  if (modifiers == Qt::NoModifier) {
    moveStep(dx, dy);
  } else if (modifiers == Qt::ShiftModifier && dx != 0) {
    // Shift+Left turns counter-clockwise, Shift+Right clockwise.
    turnStep(-dx);
  } else {
    QWidget::keyPressEvent(event);
    return;
  }
  event->accept();
}

void TessellationWindow::wheelEvent(QWheelEvent* event) {
  if (!(event->modifiers() & Qt::ControlModifier)) {
    QWidget::wheelEvent(event);
    return;
  }
  wheelAngle_ += event->angleDelta().y();
  const int steps = wheelAngle_ / QWheelEvent::DefaultDeltasPerStep;
  wheelAngle_ -= steps * QWheelEvent::DefaultDeltasPerStep;
  const QPoint at = event->position().toPoint();
  if (steps != 0) zoomStepAt(steps, at.x(), at.y());
  event->accept();
}

}  // namespace velquora
