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
// manager's frame); sizes are of the client areas, and the frame sizes with the window
// manager's decorations. A window is restored before it is shown, when its decorations
// are not known yet: the saved ones make the whole frame fit the screen.
const char* const kMainPosition = "frame/mainWindowPosition";
const char* const kMainSize = "frame/mainWindowSize";
const char* const kMainFrameSize = "frame/mainWindowFrameSize";
const char* const kMainMaximized = "frame/mainWindowMaximized";
const char* const kControlsPosition = "frame/controlsPosition";
const char* const kControlsFrameSize = "frame/controlsFrameSize";

// The saved frame size, or `fallback` when none (or a smaller one) was saved.
QSize SavedFrameSize(const QSettings& settings, const char* key, const QSize& fallback) {
  const QSize saved = settings.value(key).toSize();
  return saved.isValid() && saved.width() >= fallback.width() && saved.height() >= fallback.height()
             ? saved
             : fallback;
}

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
  // The decorations of a maximised frame are those of the normal one too.
  settings.setValue(kMainFrameSize, mainWindow.frameGeometry().size() - mainWindow.size() +
                                        settings.value(kMainSize).toSize());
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
  const QSize decorations = SavedFrameSize(settings, kMainFrameSize, saved.size()) - saved.size();
  const QRect framed(saved.topLeft(), saved.size() + decorations);
  const QRect placed = PlaceOnScreen(framed, AvailableAreaFor(framed));
  mainWindow.resize(placed.size() - decorations);
  mainWindow.move(placed.topLeft());
  if (settings.value(kMainMaximized).toBool()) mainWindow.setWindowState(Qt::WindowMaximized);
  return true;
}

bool RestoreControlsPlacement(QWidget& controls) {
  const QSettings settings;
  const QVariant position = settings.value(kControlsPosition);
  if (!position.canConvert<QPoint>()) return false;
  const QRect saved(position.toPoint(),
                    SavedFrameSize(settings, kControlsFrameSize, controls.frameGeometry().size()));
  controls.move(PlaceOnScreen(saved, AvailableAreaFor(saved)).topLeft());
  return true;
}

}  // namespace velquora
