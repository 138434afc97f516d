// The cascade of new MDI children.
#include "app/Cascade.h"

namespace velquora {
namespace {

// A new frame takes this fraction of the workspace.
constexpr int kSizeNumerator = 3;
constexpr int kSizeDenominator = 4;
// Below this side the MDI area is not laid out yet; the form's stored size is used.
constexpr int kSmallestWorkspaceSide = 64;

}  // namespace

QRect CascadeFrame(std::optional<QPoint> previous, int step, QSize workspace, QSize stored) {
  QSize size = stored;
  if (workspace.width() >= kSmallestWorkspaceSide && workspace.height() >= kSmallestWorkspaceSide) {
    size = workspace * kSizeNumerator / kSizeDenominator;
  }
  const QRect next(previous ? *previous + QPoint(step, step) : QPoint(0, 0), size);
  if (!previous || !QRect(QPoint(0, 0), workspace).contains(next)) return QRect(QPoint(0, 0), size);
  return next;
}

}  // namespace velquora
