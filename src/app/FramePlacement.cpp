// The frame's placement in QSettings, and the fit onto a smaller screen.
#include "app/FramePlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>
#include <algorithm>

namespace velquora {
namespace {

// Positions are those of the frames (QWidget::pos of a window includes the window
// manager's frame); sizes are of the client areas.
const char* const kMainPosition = "frame/mainWindowPosition";
const char* const kMainSize = "frame/mainWindowSize";
const char* const kMainMaximized = "frame/mainWindowMaximized";
const char* const kControlsPosition = "frame/controlsPosition";
// The controls' size with the window manager's decorations, as the last run saw them:
// before a window is shown Qt knows only its client area.
const char* const kControlsFrameSize = "frame/controlsFrameSize";

QRect AvailableAreaFor(const QRect& window) {
  const QScreen* screen = QGuiApplication::screenAt(window.center());
  if (!screen) screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : window;
}

}  // namespace

QRect PlaceOnScreen(const QRect& window, const QRect& available) {
  QRect placed(window.topLeft(), window.size().boundedTo(available.size()));
  placed.moveLeft(
      std::clamp(placed.left(), available.left(), available.right() - placed.width() + 1));
  placed.moveTop(
      std::clamp(placed.top(), available.top(), available.bottom() - placed.height() + 1));
  return placed;
}

void SaveFramePlacement(const QWidget& mainWindow, const QWidget* controls) {
  QSettings settings;
  const QRect normal = mainWindow.normalGeometry();
  settings.setValue(kMainPosition, mainWindow.isMaximized() ? normal.topLeft() : mainWindow.pos());
  settings.setValue(kMainSize, mainWindow.isMaximized() ? normal.size() : mainWindow.size());
  settings.setValue(kMainMaximized, mainWindow.isMaximized());
  if (controls) {
    settings.setValue(kControlsPosition, controls->pos());
    settings.setValue(kControlsFrameSize, controls->frameGeometry().size());
  }
}

bool RestoreMainWindowPlacement(QWidget& mainWindow) {
  const QSettings settings;
  const QVariant position = settings.value(kMainPosition);
  const QVariant size = settings.value(kMainSize);
  if (!position.canConvert<QPoint>() || !size.canConvert<QSize>()) return false;
  const QRect saved(position.toPoint(), size.toSize());
  if (saved.isEmpty()) return false;
  const QRect placed = PlaceOnScreen(saved, AvailableAreaFor(saved));
  mainWindow.resize(placed.size());
  mainWindow.move(placed.topLeft());
  if (settings.value(kMainMaximized).toBool()) mainWindow.setWindowState(Qt::WindowMaximized);
  return true;
}

bool RestoreControlsPlacement(QWidget& controls) {
  const QSettings settings;
  const QVariant position = settings.value(kControlsPosition);
  if (!position.canConvert<QPoint>()) return false;
  // Decorations are never negative: a frame size smaller than the client area is none.
  const QSize frame =
      settings.value(kControlsFrameSize).toSize().expandedTo(controls.frameGeometry().size());
  const QRect saved(position.toPoint(), frame);
  controls.move(PlaceOnScreen(saved, AvailableAreaFor(saved)).topLeft());
  return true;
}

}  // namespace velquora
