// Ctrl with the left button in a tessellation window: the picture of an image fill dragged in its
// region.
#pragma once

#include <Qt>
#include <optional>

#include "geometry/Complex.h"
#include "scene/Scene.h"

namespace velquora {

// A left-button press with Ctrl held drags the picture when the scene draws one; any
// other press (and Ctrl-drags of scenes without a picture) moves the view as before.
bool StartsImageDrag(const Scene& scene, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);

// The placement after the pointer moved from disk point `from` to `to` (Poincaré disk,
// the view not yet undone): the picture point under the pointer follows it. None when
// the two points fold into different copies (the pointer crossed a copy's edge) or lie
// outside the disk.
std::optional<ImagePlacement> DraggedPlacement(const Scene& scene, Point from, Point to);

}  // namespace velquora
