// The controls window's table: each control, by its .ui name, and the Scene field it edits.
#pragma once

#include <span>

#include "scene/Scene.h"

class QWidget;

namespace velquora {

// One control bound to a field of the scene. `load` shows the field; `store` writes the
// control's value into the field, typed values beyond what a window can draw as the
// nearest ones it can. `showStored`, for the boxes whose typed value a store may
// change, shows the stored value again where the box reads otherwise; null for the rest.
struct ControlBinding {
  const char* control;  // the object name in ControlsWindow.ui
  void (*load)(QWidget& control, const Scene& scene);
  void (*store)(const QWidget& control, Scene& scene);
  void (*showStored)(QWidget& control, const Scene& scene) = nullptr;
};

// Every control that shows a field, in the order a load assigns them: the boxes, swatches,
// check boxes and radio groups, then the Driver list, antialiasing, the line width and
// the Truncation list. A store leaves the truncation row as it was while the list shows
// none (the coefficients were picked or solved).
std::span<const ControlBinding> ControlBindings();

}  // namespace velquora
