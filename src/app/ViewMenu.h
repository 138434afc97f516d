// The View menu's steps of the view: reset, zoom in and out, reset the zoom, on the active window.
#pragma once

class QAction;

namespace velquora {

class MainWindow;

// The menu's items, as the form makes them.
struct ViewStepActions {
  QAction* resetView = nullptr;
  QAction* zoomIn = nullptr;
  QAction* zoomOut = nullptr;
  QAction* resetZoom = nullptr;
};

// Connects each item to its step on the frame's active tessellation window (none: nothing).
void ConnectViewSteps(MainWindow& frame, const ViewStepActions& actions);

}  // namespace velquora
