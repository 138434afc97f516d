// Frame time of the per-pixel shader in an 800 x 800 tessellation window on OpenGL (needs a
// display).
#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QThread>

#include "BenchApplication.h"
#include "app/ControlsWindow.h"
#include "app/GLSurface.h"
#include "app/MainWindow.h"
#include "app/TessellationWindow.h"
#include "geometry/Isometry.h"
#include "graphics/OpenGLTarget.h"
#include "scene/Renderer.h"
#include "tiling/SnubCoefficients.h"

namespace velquora {
namespace {

constexpr int kSide = 800;
// Event rounds given to the window to be exposed, a millisecond apart.
constexpr int kExposeRounds = 2000;

// Argument 0: {7, 3} with its faces filled; 1: the uniform snub {5, 4} with its faces.
Scene BenchScene(Scene scene, int which) {
  scene.renderer = kPixelsRenderer;
  scene.drawSettings.fillMode = kFillFaces;
  scene.view = Compose(Translation({0.15, -0.1}), Rotation(0.4));
  if (which == 1) {
    scene.p = 5;
    scene.q = 4;
    scene.coefficients = UniformSnubCoefficients(5, 4).value();
    scene.drawSettings.enableSnub = true;
  }
  return scene;
}

// Each frame drawn, shown and finished (glFinish), so that the time is the shader's, not
// the queue's.
void BM_PixelShaderFrame(benchmark::State& state) {
  if (!EnsureApplication()) {
    state.SkipWithError("another application object");
    return;
  }
  MainWindow form;
  ControlsWindow tools{&form};
  form.show();
  TessellationWindow* window = form.activeChild();
  window->setClientSize(kSide, kSide);
  tools.findChild<QComboBox*>(QStringLiteral("driverCombo"))->setCurrentIndex(1);
  tools.settingChanged();
  window->setSettings(BenchScene(window->scene(), static_cast<int>(state.range(0))));
  for (int i = 0; i < kExposeRounds && !(window->surface() && window->surface()->isExposed());
       ++i) {
    QCoreApplication::processEvents();
    QThread::msleep(1);
  }
  auto* gl = dynamic_cast<OpenGLTarget*>(window->graphics());
  if (gl == nullptr || !gl->HasContext() || !window->surface()->isExposed()) {
    state.SkipWithError("no OpenGL window");
    return;
  }
  for (auto _ : state) {
    window->redraw();
    gl->Context()->functions()->glFinish();
  }
}
BENCHMARK(BM_PixelShaderFrame)
    ->ArgName("scene")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace velquora
