// The colour dialog through QColorDialog, or through the hook a test installed.
#include "platform/dialogs/ColorDialog.h"

#include <QColorDialog>

namespace velquora {
namespace {
ColorHook& Hook() {
  static ColorHook hook;
  return hook;
}
}  // namespace

std::optional<QColor> AskColor(const ColorRequest& request) {
  if (Hook()) return Hook()(request);
  // QColorDialog always shows its custom-colour part and accepts any colour.
  QColorDialog dialog(request.initial, request.owner);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QColor chosen = dialog.selectedColor();
  if (!chosen.isValid()) return std::nullopt;
  return chosen;
}

ColorHook SetColorHook(ColorHook hook) {
  ColorHook previous = std::move(Hook());
  Hook() = std::move(hook);
  return previous;
}

}  // namespace velquora
