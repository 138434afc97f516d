// The Faces page's Draw button, stroke swatch and Clear Motif button, and the Draw Motif action.
#include "app/MotifControls.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "app/ColorSwatch.h"
#include "graphics/QtColor.h"
#include "platform/dialogs/ColorDialog.h"

namespace velquora {

namespace {

// Below the four face colours of the page (the last at y 128), in the page's pixels.
constexpr int kTop = 150;
constexpr int kLeft = 8;
constexpr int kRowHeight = 22;

}  // namespace

MotifControls::MotifControls(QWidget* page, QWidget* frame) : QObject(page) {
  // Put on the frame as well as on the button, so that its key works in the frame's windows
  // too; the frame's list of keys finds it among the frame's descendants.
  drawAction_ = new QAction(QStringLiteral("Draw Motif"), this);
  drawAction_->setObjectName(QStringLiteral("drawMotifAction"));
  drawAction_->setCheckable(true);
  drawAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
  drawAction_->setToolTip(
      QStringLiteral("Draw mode: the left button draws strokes, repeated in every copy of the "
                     "fundamental triangle, instead of moving the plane (Ctrl+D)"));
  if (frame) frame->addAction(drawAction_);

  drawButton_ = new QToolButton(page);
  drawButton_->setObjectName(QStringLiteral("drawMotifButton"));
  drawButton_->setDefaultAction(drawAction_);
  drawButton_->setText(QStringLiteral("Draw"));
  drawButton_->setGeometry(kLeft, kTop, 60, kRowHeight);

  auto* label = new QLabel(QStringLiteral("Strokes:"), page);
  label->setGeometry(kLeft + 68, kTop + 4, 46, 13);
  swatch_ = new ColorSwatch(page);
  swatch_->setObjectName(QStringLiteral("motifSwatch"));
  swatch_->setGeometry(kLeft + 116, kTop + 4, 29, 13);
  swatch_->setBrushColor(ToQColor(kDefaultStrokeColor));
  swatch_->setToolTip(QStringLiteral("The colour of the strokes drawn from now on"));
  connect(swatch_, &ColorSwatch::activated, this, [this] {
    if (const std::optional<QColor> chosen = AskColor({swatch_->window(), swatch_->brushColor()}))
      swatch_->setBrushColor(*chosen);
  });

  clearButton_ = new QPushButton(QStringLiteral("Clear Motif"), page);
  clearButton_->setObjectName(QStringLiteral("clearMotifButton"));
  clearButton_->setGeometry(kLeft, kTop + kRowHeight + 6, 90, kRowHeight);
  clearButton_->setToolTip(QStringLiteral("Removes every stroke of the window's motif"));
  connect(clearButton_, &QPushButton::clicked, this, &MotifControls::clearRequested);
  for (QWidget* widget : {static_cast<QWidget*>(drawButton_), static_cast<QWidget*>(label),
                          static_cast<QWidget*>(swatch_), static_cast<QWidget*>(clearButton_)}) {
    widget->show();
  }
}

bool MotifControls::drawing() const {
  return drawAction_->isChecked();
}

Color MotifControls::strokeColor() const {
  return ToColor(swatch_->brushColor());
}

}  // namespace velquora
