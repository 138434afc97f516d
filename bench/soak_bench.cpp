// A long session in one process: windows opened and closed, then random drags, and its memory.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <random>
#include <string>

#include "BenchApplication.h"
#include "app/ControlsWindow.h"
#include "app/GLSurface.h"
#include "app/MainWindow.h"
#include "app/TessellationWindow.h"
#include "platform/TickCount.h"

namespace velquora {
namespace {

constexpr int kCycles = 1000;
constexpr int kMoves = 10000;
// A drag lasts this many moves on average before its button is released.
constexpr int kMovesPerDrag = 25;
// Posted events (a closed window's deferred deletion among them) get this many rounds.
constexpr int kSettleRounds = 50;

// A figure of this process in MB from /proc/self/status (VmRSS resident, VmHWM its peak).
double StatusMegabytes(const std::string& key) {
  std::ifstream status("/proc/self/status");
  std::string name;
  double kilobytes = 0.0;
  std::string unit;
  while (status >> name) {
    if (name == key + ":") {
      status >> kilobytes >> unit;
      return kilobytes / 1024.0;
    }
    std::getline(status, unit);
  }
  return -1.0;
}

void Settle() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

// 1000 tessellation windows opened and closed one after another, then 10,000 random mouse
// moves over the first window (inside it and far outside, with the left, middle or right
// button held), all in one process. Reports the memory after start-up, after the windows
// (and half-way through the windows) and at the end, the peak, and the end state: windows
// open, the view's radius, frames presented.
void BM_Soak(benchmark::State& state) {
  if (!EnsureApplication()) {
    state.SkipWithError("another kind of application object exists");
    return;
  }
  for (auto _ : state) {
    MainWindow form;
    ControlsWindow tools{&form};
    form.show();
    for (int i = 0; i < kSettleRounds; ++i) Settle();
    const double atStart = StatusMegabytes("VmRSS");
    double halfWay = 0.0;
    for (int i = 0; i < kCycles; ++i) {
      // Growth that goes on from the first half to the second would be a leak.
      if (i == kCycles / 2) halfWay = StatusMegabytes("VmRSS");
      form.newTessellation();
      Settle();
      QPointer<QMdiSubWindow> frame = form.activeChild()->frame();
      frame->close();
      for (int round = 0; round < kSettleRounds && !frame.isNull(); ++round) Settle();
    }
    const double afterWindows = StatusMegabytes("VmRSS");

    TessellationWindow* window = form.activeChild();
    // A clock that stands still: no frame-rate report resets the window's frame count.
    const TickSource previousTicks = SetTickSource([] { return std::uint32_t{0}; });
    // A press starts the window's count again: the frames are summed drag by drag.
    long long frames = 0;
    int counted = window->frameCount();
    std::mt19937 random(2026);
    const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::MiddleButton, Qt::RightButton};
    Qt::MouseButton held = Qt::NoButton;
    const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButton button) {
      QObject* target = window->surface() ? static_cast<QObject*>(window->surface()) : window;
      QMouseEvent event(type, QPointF(at), QPointF(window->mapToGlobal(at)), button,
                        type == QEvent::MouseButtonRelease ? Qt::NoButton : held, Qt::NoModifier);
      QCoreApplication::sendEvent(target, &event);
    };
    const int w = window->width();
    const int h = window->height();
    for (int i = 0; i < kMoves; ++i) {
      // Mostly inside the window, one move in ten up to two window sizes beyond it.
      const bool far = random() % 10 == 0;
      const QPoint at(static_cast<int>(random() % (far ? 5 * w : w)) - (far ? 2 * w : 0),
                      static_cast<int>(random() % (far ? 5 * h : h)) - (far ? 2 * h : 0));
      if (held == Qt::NoButton) {
        held = buttons[random() % 3];
        frames += window->frameCount() - counted;
        send(QEvent::MouseButtonPress, at, held);
        counted = window->frameCount();
      } else {
        send(QEvent::MouseMove, at, Qt::NoButton);
      }
      if (random() % kMovesPerDrag == 0) {
        send(QEvent::MouseButtonRelease, at, held);
        held = Qt::NoButton;
      }
      Settle();
    }
    if (held != Qt::NoButton) send(QEvent::MouseButtonRelease, QPoint(w / 2, h / 2), held);
    Settle();
    const Isometry view = window->scene().view;
    state.counters["rss_start_mb"] = atStart;
    state.counters["rss_half_windows_mb"] = halfWay;
    state.counters["rss_after_windows_mb"] = afterWindows;
    state.counters["rss_end_mb"] = StatusMegabytes("VmRSS");
    state.counters["peak_mb"] = StatusMegabytes("VmHWM");
    state.counters["windows_open"] = static_cast<double>(form.tessellationWindows().size());
    state.counters["view_radius"] = std::hypot(view.b.re, view.b.im);
    state.counters["frames"] = static_cast<double>(frames + window->frameCount() - counted);
    SetTickSource(previousTicks);
  }
}
BENCHMARK(BM_Soak)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace velquora
