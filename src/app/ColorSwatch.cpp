// The swatch paints its colour inside a one-pixel black outline, and a focus frame while it has the
// focus.
#include "app/ColorSwatch.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace velquora {
namespace {

// The focus frame lies this far inside the outline, over the colour.
constexpr int kFocusInset = 2;

}  // namespace

ColorSwatch::ColorSwatch(QWidget* parent) : QWidget(parent) {
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
}

void ColorSwatch::setBrushColor(const QColor& color) {
  color_ = color;
  update();
}

void ColorSwatch::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  painter.fillRect(rect(), Qt::black);
  painter.fillRect(rect().adjusted(1, 1, -1, -1), color_);
  if (!hasFocus()) return;
  QStyleOptionFocusRect frame;
  frame.initFrom(this);
  frame.rect = rect().adjusted(kFocusInset, kFocusInset, -kFocusInset, -kFocusInset);
  frame.backgroundColor = color_;
  painter.drawPrimitive(QStyle::PE_FrameFocusRect, frame);
}

void ColorSwatch::mousePressEvent(QMouseEvent*) {
  emit activated();
}

void ColorSwatch::keyPressEvent(QKeyEvent* event) {
  // Auto-repeat would open the dialog again behind the one just closed; the keypad's
  // Enter comes with the keypad modifier.
  const bool opens = (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return ||
                      event->key() == Qt::Key_Enter) &&
                     (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
                     !event->isAutoRepeat();
  if (!opens) {
    QWidget::keyPressEvent(event);
    return;
  }
  emit activated();
}

void ColorSwatch::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  update();
}

void ColorSwatch::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update();
}

}  // namespace velquora
