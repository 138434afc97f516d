// Frames per second of a scripted left-button drag across an 800 x 800 tessellation window.
#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWindow>
#include <cstdint>

#include "BenchApplication.h"
#include "app/ControlsWindow.h"
#include "app/GLSurface.h"
#include "app/MainWindow.h"
#include "app/RadioGroup.h"
#include "app/TessellationWindow.h"
#include "platform/TickCount.h"

namespace velquora {
namespace {

constexpr int kSide = 800;
// The drag sweeps the middle row back and forth in steps of this many pixels.
constexpr int kStep = 4;
constexpr int kMargin = 100;

void ProcessEvents() {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
}

// The program as started, with the first window's settings as the benchmark wants them.
struct DragScene {
  MainWindow form;
  ControlsWindow tools{&form};
  TessellationWindow* window = nullptr;

  DragScene(int maxVertices, bool highQuality, int driver, int fillMode) {
    form.show();
    window = form.activeChild();
    window->setClientSize(kSide, kSide);
    tools.findChild<QLineEdit*>(QStringLiteral("maxVerticesEdit"))
        ->setText(QString::number(maxVertices));
    tools.findChild<RadioGroup*>(QStringLiteral("qualityGroup"))->setItemIndex(highQuality ? 1 : 0);
    tools.findChild<QComboBox*>(QStringLiteral("driverCombo"))->setCurrentIndex(driver);
    tools.settingChanged();
    Scene filled = window->scene();
    filled.drawSettings.fillMode = fillMode;
    window->setSettings(filled);
    window->redraw();
    for (int i = 0; i < 200 && !Ready(); ++i) ProcessEvents();
  }

  bool Ready() const {
    if (!form.windowHandle() || !form.windowHandle()->isExposed()) return false;
    if (window->scene().driver == Driver::OpenGL)
      return window->surface() && window->surface()->isExposed();
    return window->isVisible();
  }

  // Mouse events go where the window system would send them: the OpenGL surface covers
  // the client area on that back-end.
  void Send(QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    QObject* target = window;
    if (window->surface()) target = window->surface();
    QMouseEvent event(type, QPointF(at), QPointF(window->mapToGlobal(at)), Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
  }
};

void BM_LeftDrag(benchmark::State& state) {
  if (!EnsureApplication()) {
    state.SkipWithError("another kind of application object exists");
    return;
  }
  DragScene scene(static_cast<int>(state.range(0)), state.range(1) != 0,
                  static_cast<int>(state.range(2)), static_cast<int>(state.range(3)));
  if (!scene.Ready() || scene.window->clientWidth() != kSide) {
    state.SkipWithError("the window did not come up at 800 x 800");
    return;
  }
  // A clock that stands still: no frame-rate report resets the window's frame count.
  const TickSource previousTicks = SetTickSource([] { return std::uint32_t{0}; });
  const int row = kSide / 2;
  int x = kMargin;
  int direction = kStep;
  scene.Send(QEvent::MouseButtonPress, QPoint(x, row), Qt::LeftButton);
  const int before = scene.window->frameCount();
  for (auto _ : state) {
    x += direction;
    if (x >= kSide - kMargin || x <= kMargin) direction = -direction;
    scene.Send(QEvent::MouseMove, QPoint(x, row), Qt::LeftButton);
    ProcessEvents();
  }
  const int frames = scene.window->frameCount() - before;
  scene.Send(QEvent::MouseButtonRelease, QPoint(x, row), Qt::NoButton);
  SetTickSource(previousTicks);
  state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
  state.counters["frames_per_move"] =
      benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}
// Arguments: maximum vertices, high quality, driver (0 software, 1 OpenGL), fill mode.
BENCHMARK(BM_LeftDrag)
    ->ArgNames({"vertices", "high", "driver", "fill"})
    ->Args({100, 0, 0, 0})
    ->Args({20000, 1, 0, 0})
    ->Args({20000, 1, 0, kFillFaces})
    ->Args({100, 0, 1, 0})
    ->Args({20000, 1, 1, 0})
    ->Args({20000, 1, 1, kFillFaces})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velquora
