// Where a new tessellation window opens: cascading from the top left of the workspace.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>
#include <vector>

namespace velquora {

// The frame of a new MDI child in workspace coordinates (the MDI area's visible
// viewport, top left at 0, 0). Each new frame opens one step (the title bar height)
// down and right of the previous one, so every title stays visible; the first opens
// at the top left, and so does one that would reach past the workspace's right or
// bottom edge. A place where a frame already is (`taken`, their top left corners) is
// passed: the new frame moves right a step at a time until it finds a free one inside
// the workspace, so that no window hides another exactly; only when there is none
// does it open on the cascade's place all the same. The size is three quarters of the
// workspace, or the form's stored size while the workspace is too small to be laid out.
QRect CascadeFrame(std::optional<QPoint> previous, int step, QSize workspace, QSize stored,
                   const std::vector<QPoint>& taken = {});

}  // namespace velquora
