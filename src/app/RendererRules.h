// The controls that only the lines renderer draws: disabled, saying so, while a window draws
// pixels.
#pragma once

#include <span>

class QWidget;

namespace velquora {

// The object names (ControlsWindow.ui) of the controls whose figures or effects only the
// lines renderer draws: the labels, jitter, the alternate drawing, the grid, the fading
// and the experimental figures.
std::span<const char* const> LinesOnlyControls();

// The tooltip those controls show while they are disabled.
inline constexpr const char* kLinesOnlyTip = "Drawn by the Lines renderer only";

// Enables the lines-only controls of the controls window for the lines renderer, and
// disables them, their tooltip saying why, for any other (Renderer.h); the tips they had
// come back with the lines renderer.
void ShowRendererRules(QWidget& controlsWindow, int renderer);

}  // namespace velquora
