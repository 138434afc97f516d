// SceneChange: one undo step of a tessellation window, the scene before and after it.
#pragma once

#include <QUndoCommand>

#include "scene/Scene.h"

namespace velquora {

class TessellationWindow;

// The states are scenes as a redraw took them (TessellationWindow::drawnScene), before
// the renderer re-centred the view: drawing one again gives the picture it gave then,
// pixel for pixel. The change is already made when the step is pushed, so the first
// redo does nothing. Steps of one gesture (a drag) share a gesture number and merge
// into one; every other step has none and merges with nothing.
class SceneChange : public QUndoCommand {
 public:
  static constexpr int kNoGesture = 0;

  SceneChange(TessellationWindow& window, const Scene& before, const Scene& after,
              const QString& text, int gesture);

  void undo() override;
  void redo() override;
  int id() const override;
  bool mergeWith(const QUndoCommand* other) override;

 private:
  TessellationWindow& window_;
  Scene before_;
  Scene after_;
  int gesture_;
  bool done_ = true;
};

}  // namespace velquora
