// One panel of the main window's status bar: drawn by itself, or by its owner.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>

class QPainter;

namespace velquora {

// An owner-drawn panel hands every paint to its draw handler with the panel's
// rectangle; the other kind writes its text like a plain status-bar panel.
class StatusPanel : public QWidget {
  Q_OBJECT

 public:
  using DrawHandler = std::function<void(QPainter&, const StatusPanel&, const QRect&)>;

  StatusPanel(int index, QWidget* parent = nullptr);

  int index() const { return index_; }
  QString text() const { return text_; }
  void setText(const QString& text);
  void setDrawHandler(DrawHandler handler);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int index_;
  QString text_;
  DrawHandler draw_;
};

}  // namespace velquora
