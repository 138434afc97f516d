// A rectangle filled with a colour that opens the colour choice: the colour swatches.
#pragma once

#include <QColor>
#include <QWidget>

namespace velquora {

// Works as a push button does: a press of any mouse button, or Space, Enter or Return
// while it has the focus, emits `activated`. It takes the focus from Tab and from a
// click, so it sits in its form's tab order where the .ui puts it.
class ColorSwatch : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QColor brushColor READ brushColor WRITE setBrushColor)

 public:
  explicit ColorSwatch(QWidget* parent = nullptr);

  QColor brushColor() const { return color_; }
  void setBrushColor(const QColor& color);

 signals:
  void activated();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  QColor color_{Qt::white};
};

}  // namespace velquora
