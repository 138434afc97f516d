// The cascade of new MDI children.
#include "app/Cascade.h"

#include <algorithm>

namespace velquora {
namespace {

// A new frame takes this fraction of the workspace.
constexpr int kSizeNumerator = 3;
constexpr int kSizeDenominator = 4;
// Below this side the MDI area is not laid out yet; the form's stored size is used.
constexpr int kSmallestWorkspaceSide = 64;

}  // namespace

QRect CascadeFrame(std::optional<QPoint> previous, int step, QSize workspace, QSize stored,
                   const std::vector<QPoint>& taken) {
  QSize size = stored;
  if (workspace.width() >= kSmallestWorkspaceSide && workspace.height() >= kSmallestWorkspaceSide) {
    size = workspace * kSizeNumerator / kSizeDenominator;
  }
  const QRect area(QPoint(0, 0), workspace);
  QRect next(previous ? *previous + QPoint(step, step) : QPoint(0, 0), size);
  if (!previous || !area.contains(next)) next.moveTopLeft(QPoint(0, 0));
  const auto isTaken = [&](const QRect& frame) {
    return std::find(taken.begin(), taken.end(), frame.topLeft()) != taken.end();
  };
  // A step of 0 would never get past anything.
  if (step <= 0) return next;
  for (QRect shifted = next; area.contains(shifted); shifted.translate(step, 0)) {
    if (!isTaken(shifted)) return shifted;
  }
  return next;
}

}  // namespace velquora
