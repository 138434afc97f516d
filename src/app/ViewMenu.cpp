// The View menu's steps, each taken by the active tessellation window as one undo step.
#include "app/ViewMenu.h"

#include <QAction>

#include "app/MainWindow.h"
#include "app/TessellationWindow.h"

namespace velquora {

// Looks up the frame's active window at the moment an item is triggered, not when the items are
// connected, so a single connection per item serves whichever tessellation window is in front by
// then.
void ConnectViewSteps(MainWindow& frame, const ViewStepActions& actions) {
  // The step is copied into the slot, which runs long after this function has returned; the frame
  // is held by reference, and as the connections' context object it ends them when it is
  // destroyed.
  const auto onActive = [&frame](auto step) {
    return [&frame, step] {
      if (TessellationWindow* child = frame.activeChild()) step(*child);
    };
  };
  QObject::connect(actions.resetView, &QAction::triggered, &frame,
                   onActive([](TessellationWindow& child) { child.resetView(); }));
  QObject::connect(actions.zoomIn, &QAction::triggered, &frame,
                   onActive([](TessellationWindow& child) { child.zoomStep(1); }));
  QObject::connect(actions.zoomOut, &QAction::triggered, &frame,
                   onActive([](TessellationWindow& child) { child.zoomStep(-1); }));
  QObject::connect(actions.resetZoom, &QAction::triggered, &frame,
                   onActive([](TessellationWindow& child) { child.resetZoom(); }));
}

}  // namespace velquora
