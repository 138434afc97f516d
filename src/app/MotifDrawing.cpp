// Draw mode: strokes begun, drawn and ended with the left button, and the motif cleared.
#include "app/MotifDrawing.h"

#include <QUndoStack>

#include "app/ControlsWindow.h"
#include "app/MotifControls.h"
#include "app/TessellationWindow.h"

namespace velquora {

std::optional<Isometry> StrokeMap(const SchwarzTriangle& triangle, const Isometry& view, Point z) {
  // The fold may put the triangle's points in its own order: it works on a copy.
  SchwarzTriangle folded = triangle;
  const std::optional<SchwarzFold> fold = FoldIntoSchwarzTriangle(folded, z.re, z.im);
  if (!fold) return std::nullopt;
  Isometry map = Compose(Inverse(view), fold->folding);
  if (fold->reflections % 2 != 0) map = Compose(kRealAxisReflection, map);
  return map;
}

bool AddStrokePoint(DrawnMotif& motif, const StrokeUnderWay& stroke, Point z) {
  if (stroke.index >= motif.strokes.size()) return false;
  std::vector<Point>& points = motif.strokes[stroke.index].points;
  const Point mapped = Apply(stroke.toTriangle, z);
  if (!(mapped.re * mapped.re + mapped.im * mapped.im < kMaxStrokeRadius * kMaxStrokeRadius)) {
    return false;
  }
  if (!points.empty() && points.back() == mapped) return false;
  if (static_cast<int>(points.size()) >= kMaxStrokePoints ||
      MotifPointCount(motif) >= kMaxMotifPoints) {
    return false;
  }
  points.push_back(mapped);
  return true;
}

// ---- The window's side (TessellationWindow's members for Draw mode) ----

bool TessellationWindow::drawModeOn() const {
  return controls_ && controls_->motifControls() && controls_->motifControls()->drawing();
}

bool TessellationWindow::beginStroke(int x, int y) {
  if (!drawModeOn()) return false;
  const std::optional<Point> z = diskPointAt(x, y);
  if (!z || !RoomForStroke(scene_.motif, kMinStrokePoints)) return true;
  const std::optional<Isometry> map = StrokeMap(schwarzTriangle_, drawnScene_.view, *z);
  if (!map) return true;
  StrokeUnderWay stroke{*map, drawnScene_, scene_.motif.strokes.size()};
  scene_.motif.strokes.push_back(
      {controls_->motifControls()->strokeColor(), scene_.lineThickness, {}});
  if (!AddStrokePoint(scene_.motif, stroke, *z)) {
    scene_.motif.strokes.pop_back();
    return true;
  }
  stroke_ = stroke;
  return true;
}

bool TessellationWindow::strokeTo(int x, int y) {
  if (!stroke_) return false;
  const std::optional<Point> z = diskPointAt(x, y);
  // The picture is drawn again only for a point that joined the stroke.
  if (z && AddStrokePoint(scene_.motif, *stroke_, *z)) redraw();
  return true;
}

void TessellationWindow::endStroke() {
  if (!stroke_) return;
  const StrokeUnderWay stroke = *stroke_;
  stroke_.reset();
  // A click that drew no line leaves no stroke (an undo may have taken it already).
  if (stroke.index < scene_.motif.strokes.size() &&
      scene_.motif.strokes[stroke.index].points.size() < kMinStrokePoints) {
    scene_.motif.strokes.erase(scene_.motif.strokes.begin() +
                               static_cast<std::ptrdiff_t>(stroke.index));
    return;
  }
  recordChange(stroke.before, QStringLiteral("Stroke"));
}

void TessellationWindow::clearMotif() {
  if (scene_.motif.strokes.empty()) return;
  const Scene before = drawnScene_;
  scene_.motif.strokes.clear();
  redraw();
  recordChange(before, QStringLiteral("Clear Motif"));
}

}  // namespace velquora
