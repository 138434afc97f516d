// The native OpenGL window that fills a tessellation window's client area.
#pragma once

#include <QPoint>
#include <QWindow>

namespace velquora {

// Mouse presses, moves and releases land on this window, not on the widget around
// it, so they are passed on as signals in client coordinates (the window fills the
// client area); so is every expose, and wheel turns and key presses go to the widget's
// handlers as they are (their positions are client coordinates already).
class GLSurface : public QWindow {
  Q_OBJECT

 public:
  GLSurface();

 signals:
  void mousePressed(Qt::MouseButton button, QPoint position);
  void mouseMoved(QPoint position);
  void mouseReleased(Qt::MouseButton button, QPoint position);
  void exposed();
  void wheelTurned(QWheelEvent* event);
  void keyPressed(QKeyEvent* event);

 protected:
  void exposeEvent(QExposeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace velquora
