// The swatch paints its colour inside a one-pixel black outline.
#include "app/ColorSwatch.h"

#include <QMouseEvent>
#include <QPainter>

namespace velquora {

ColorSwatch::ColorSwatch(QWidget* parent) : QWidget(parent) {
  setCursor(Qt::PointingHandCursor);
}

void ColorSwatch::setBrushColor(const QColor& color) {
  color_ = color;
  update();
}

void ColorSwatch::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
  painter.fillRect(rect().adjusted(1, 1, -1, -1), color_);
}

void ColorSwatch::mousePressEvent(QMouseEvent* event) {
  emit mousePressed(event->button());
}

}  // namespace velquora
