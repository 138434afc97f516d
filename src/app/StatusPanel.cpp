// Status panels paint on their own widget, so the owner draw sees the panel's rectangle.
#include "app/StatusPanel.h"

#include <QPainter>

namespace velquora {

StatusPanel::StatusPanel(int index, QWidget* parent) : QWidget(parent), index_(index) {
  setMinimumHeight(fontMetrics().height() + 4);
}

void StatusPanel::setText(const QString& text) {
  if (text == text_) return;
  text_ = text;
  update();
}

void StatusPanel::setDrawHandler(DrawHandler handler) {
  draw_ = std::move(handler);
  update();
}

void StatusPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setFont(font());
  painter.setPen(palette().color(QPalette::WindowText));
  if (draw_) {
    draw_(painter, *this, rect());
    return;
  }
  painter.drawText(rect().adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter, text_);
}

}  // namespace velquora
