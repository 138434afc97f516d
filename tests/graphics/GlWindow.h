// A window the OpenGL back-end draws into, shown and exposed, for the OpenGL tests.
#pragma once

#include <memory>

#include <QTest>
#include <QWindow>

#include "graphics/OpenGLTarget.h"

namespace velquora::test {

inline constexpr Color kBlack = MakeColor(0, 0, 0);

// A window that the back-end makes an OpenGL surface of; shown once the back-end
// has been fitted to it, as a tessellation window does.
struct GlWindow {
  std::unique_ptr<QWindow> window = std::make_unique<QWindow>();
  std::unique_ptr<OpenGLTarget> g;

  GlWindow(int w, int h, const SetupFailureReport& reportFailure = {}) {
    window->resize(w, h);
    g = std::make_unique<OpenGLTarget>(window.get(), -1.0, 1.0, -1.0, 1.0, reportFailure);
    g->width = w;
    g->height = h;
    g->SetWorldWindow(-1.0, 1.0, -1.0, 1.0);
    g->Resize();
    window->show();
    exposed = QTest::qWaitForWindowExposed(window.get());
  }
  // World coordinates equal to pixel coordinates, y downward.
  void PixelWorld() {
    g->scaleX = g->scaleY = 1.0;
    g->offsetX = g->offsetY = 0.0;
  }
  bool exposed = false;
};

}  // namespace velquora::test
