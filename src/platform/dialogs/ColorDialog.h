// The colour dialog, opened with its custom-colour part and answerable by tests.
#pragma once

#include <QColor>
#include <functional>
#include <optional>

class QWidget;

namespace velquora {

struct ColorRequest {
  QWidget* owner = nullptr;
  QColor initial;
};

// The chosen colour, or nothing when the user cancels.
std::optional<QColor> AskColor(const ColorRequest& request);

// While a hook is installed, AskColor hands it the request instead of showing the
// dialog; an empty function restores the real dialog. Returns the previous hook.
using ColorHook = std::function<std::optional<QColor>(const ColorRequest&)>;
ColorHook SetColorHook(ColorHook hook);

}  // namespace velquora
