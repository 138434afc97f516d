// The undo step of a tessellation window's scene, and the comparison that skips empty steps.
#include "app/SceneCommands.h"

#include <utility>

#include "app/TessellationWindow.h"

namespace velquora {
namespace {

// The id of every step that may merge; mergeWith then compares the gestures.
constexpr int kGestureId = 1;

bool SameIsometry(const Isometry& a, const Isometry& b) {
  return a.a == b.a && a.b == b.b && a.orientation == b.orientation;
}

}  // namespace

bool SameScene(const Scene& a, const Scene& b) {
  return a.p == b.p && a.q == b.q && a.lineThickness == b.lineThickness &&
         a.truncationIndex == b.truncationIndex && a.antialias == b.antialias &&
         a.driver == b.driver && a.drawSettings == b.drawSettings && SameIsometry(a.view, b.view) &&
         a.zoom == b.zoom && a.coefficients == b.coefficients && a.renderer == b.renderer;
}

SceneChange::SceneChange(TessellationWindow& window, const Scene& before, const Scene& after,
                         const QString& text, int gesture)
    : QUndoCommand(text), window_(window), before_(before), after_(after), gesture_(gesture) {}

void SceneChange::undo() {
  window_.restoreScene(before_);
}

void SceneChange::redo() {
  // Pushed after the change was made and drawn.
  if (std::exchange(done_, false)) return;
  window_.restoreScene(after_);
}

int SceneChange::id() const {
  return gesture_ == kNoGesture ? -1 : kGestureId;
}

bool SceneChange::mergeWith(const QUndoCommand* other) {
  const auto* next = static_cast<const SceneChange*>(other);
  if (next->gesture_ != gesture_ || &next->window_ != &window_) return false;
  after_ = next->after_;
  // A gesture that ended where it began is no step.
  setObsolete(SameScene(before_, after_));
  return true;
}

}  // namespace velquora
