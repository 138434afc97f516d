// The OpenGL surface window and its event forwarding.
#include "app/GLSurface.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

namespace velquora {

// Turns the expose, mouse, wheel and key events of a native OpenGL window into signals, keeping no
// state of its own, so the connected slots decide what each event does.
GLSurface::GLSurface() {
  setSurfaceType(QSurface::OpenGLSurface);
}

// Qt also sends an expose event when the window stops being visible; isExposed() is false then and
// no signal goes out.
void GLSurface::exposeEvent(QExposeEvent*) {
  if (isExposed()) emit exposed();
}

void GLSurface::mousePressEvent(QMouseEvent* event) {
  emit mousePressed(event->button(), event->position().toPoint());
}

void GLSurface::mouseMoveEvent(QMouseEvent* event) {
  emit mouseMoved(event->position().toPoint());
}

void GLSurface::mouseReleaseEvent(QMouseEvent* event) {
  emit mouseReleased(event->button(), event->position().toPoint());
}

void GLSurface::wheelEvent(QWheelEvent* event) {
  emit wheelTurned(event);
}

void GLSurface::keyPressEvent(QKeyEvent* event) {
  emit keyPressed(event);
}

}  // namespace velquora
