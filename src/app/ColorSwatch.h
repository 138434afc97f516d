// A rectangle filled with a colour, reporting mouse presses: the colour swatches.
#pragma once

#include <QColor>
#include <QWidget>

namespace velquora {

class ColorSwatch : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QColor brushColor READ brushColor WRITE setBrushColor)

 public:
  explicit ColorSwatch(QWidget* parent = nullptr);

  QColor brushColor() const { return color_; }
  void setBrushColor(const QColor& color);

 signals:
  void mousePressed(Qt::MouseButton button);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QColor color_{Qt::white};
};

}  // namespace velquora
