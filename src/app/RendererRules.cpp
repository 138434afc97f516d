// Lines-only controls enabled or disabled by the renderer of the bound window.
#include "app/RendererRules.h"

#include <QVariant>
#include <QWidget>

#include "scene/Renderer.h"

namespace velquora {

namespace {

constexpr const char* kControls[] = {
    "labelVerticesCheck", "labelSegmentsCheck", "jitterCheck",
    "alternateDrawCheck", "gridCheck",          "fadeCheck",
    "midpointSplitCheck", "isoscelesMeshCheck", "whiteOverlayCheck"};

// Where a control keeps the tip it had before it was disabled.
constexpr const char* kOwnTipProperty = "velquoraLinesTip";

}  // namespace

std::span<const char* const> LinesOnlyControls() {
  return kControls;
}

void ShowRendererRules(QWidget& controlsWindow, int renderer) {
  const bool lines = renderer == kLinesRenderer;
  for (const char* name : kControls) {
    QWidget* control = controlsWindow.findChild<QWidget*>(QLatin1String(name));
    if (control == nullptr) continue;
    const QVariant own = control->property(kOwnTipProperty);
    if (lines) {
      if (own.isValid()) control->setToolTip(own.toString());
      control->setProperty(kOwnTipProperty, QVariant());
    } else {
      if (!own.isValid()) control->setProperty(kOwnTipProperty, control->toolTip());
      control->setToolTip(QString::fromLatin1(kLinesOnlyTip));
    }
    control->setEnabled(lines);
  }
}

}  // namespace velquora
