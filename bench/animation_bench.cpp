// Animation: a 10-second 1920 x 1080 loop at 30 frames a second written as H.264, with the
// shares of the time spent drawing and encoding.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <cstdlib>
#include <memory>

#include "BenchApplication.h"
#include "animation/FrameLoop.h"
#include "video/VideoEncoder.h"

namespace velquora {
namespace {

// The frames of the loop: 300 (10 s at 30 fps); VELQUORA_BENCH_FRAMES makes a short run.
int LoopFrames() {
  const char* frames = std::getenv("VELQUORA_BENCH_FRAMES");
  return frames != nullptr && std::atoi(frames) > 0 ? std::atoi(frames) : 300;
}

// Times what the encoder thread spends in the encoder.
class TimedSink : public FrameSink {
 public:
  explicit TimedSink(FrameSink& inner) : inner_(inner) {}
  bool Write(const QImage& frame, QString* why) override {
    return Timed([&] { return inner_.Write(frame, why); });
  }
  bool Finish(QString* why) override {
    return Timed([&] { return inner_.Finish(why); });
  }
  double seconds = 0.0;

 private:
  template <typename F>
  bool Timed(F f) {
    const auto start = std::chrono::steady_clock::now();
    const bool done = f();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return done;
  }
  FrameSink& inner_;
};

// {7,3} at 20000 vertices, high quality, antialiased, one edge's loop.
void BM_AnimationH264Loop1080(benchmark::State& state) {
  if (!EnsureApplication()) state.SkipWithError("no application object");
  Scene scene;
  scene.drawSettings.highQuality = true;
  scene.drawSettings.maxVertices = 20000;
  scene.antialias = true;
  const Motion motion{.kind = MotionKind::kLoop, .frames = LoopFrames(), .framesPerSecond = 30};
  QTemporaryDir dir;
  double drawing = 0.0;
  double encoding = 0.0;
  double wall = 0.0;
  for (auto _ : state) {
    QFile file(dir.filePath("loop.mp4"));
    if (!file.open(QIODevice::WriteOnly)) state.SkipWithError("no file");
    QString why;
    const std::unique_ptr<VideoEncoder> encoder =
        VideoEncoder::Open(VideoCodec::kH264, 1920, 1080, motion.framesPerSecond, file, &why);
    if (encoder == nullptr) state.SkipWithError(why.toStdString().c_str());
    TimedSink sink(*encoder);
    const auto start = std::chrono::steady_clock::now();
    const FrameLoopResult result = RunFrameLoop(scene, motion, 1920, 1080, sink);
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (result.outcome != FrameLoopResult::Outcome::kDone) state.SkipWithError("not written");
    drawing += result.drawingSeconds;
    encoding += sink.seconds;
  }
  // Shares of the wall time; drawing and encoding overlap, so they may add up beyond 1.
  state.counters["drawing_share"] = drawing / wall;
  state.counters["encoding_share"] = encoding / wall;
  state.counters["frames_per_second"] = motion.frames * state.iterations() / wall;
}
BENCHMARK(BM_AnimationH264Loop1080)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
}  // namespace velquora
