// The frame loop: the drawing thread fills a small queue that the encoder thread empties.
#include "animation/FrameLoop.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

#include "export/PictureRender.h"

namespace velquora {

namespace {

// The frames between the two threads. The drawing side waits while the queue is full, the
// encoding side while it is empty; either side closes it to end the other's wait.
class FrameQueue {
 public:
  // False when the encoder gave up (the frame is then dropped).
  bool Push(QImage frame) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return failed_ || frames_.size() < kFramesInFlight; });
    if (failed_) return false;
    frames_.push_back(std::move(frame));
    changed_.notify_all();
    return true;
  }

  // The next frame, or a null image once the drawing side ended and the queue is empty.
  QImage Pop() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return ended_ || !frames_.empty(); });
    if (frames_.empty()) return {};
    QImage frame = std::move(frames_.front());
    frames_.pop_front();
    changed_.notify_all();
    return frame;
  }

  void EndDrawing() {
    std::lock_guard lock(mutex_);
    ended_ = true;
    changed_.notify_all();
  }

  void FailEncoding() {
    std::lock_guard lock(mutex_);
    failed_ = true;
    frames_.clear();
    changed_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<QImage> frames_;
  bool ended_ = false;
  bool failed_ = false;
};

}  // namespace

FrameLoopResult RunFrameLoop(const Scene& scene, const Motion& motion, int width, int height,
                             FrameSink& sink, const FrameLoopSteps& steps) {
  FrameQueue queue;
  bool complete = false;  // every frame was drawn; read by the encoder after EndDrawing
  bool sinkFailed = false;
  QString why;
  std::exception_ptr thrown;
  std::thread encoder([&] {
    try {
      for (QImage frame = queue.Pop(); !frame.isNull(); frame = queue.Pop()) {
        if (!sink.Write(frame, &why)) {
          sinkFailed = true;
          queue.FailEncoding();
          return;
        }
      }
      if (complete && !sink.Finish(&why)) sinkFailed = true;
    } catch (...) {
      thrown = std::current_exception();
      queue.FailEncoding();
    }
  });
  FrameLoopResult result;
  try {
    for (int k = 0; k < motion.frames; ++k) {
      RenderStats stats;
      const auto drawing = std::chrono::steady_clock::now();
      QImage frame =
          RenderPicture(FrameScene(motion, scene, k), width, height, steps.progress, &stats);
      result.drawingSeconds +=
          std::chrono::duration<double>(std::chrono::steady_clock::now() - drawing).count();
      if (frame.isNull()) {
        result.outcome = stats.stopped ? FrameLoopResult::Outcome::kStopped
                                       : FrameLoopResult::Outcome::kDrawFailed;
        break;
      }
      if (!queue.Push(std::move(frame))) break;
      if (k + 1 == motion.frames) complete = true;
      if (steps.frameDrawn && !steps.frameDrawn(k + 1, motion.frames) && !complete) {
        result.outcome = FrameLoopResult::Outcome::kStopped;
        break;
      }
    }
  } catch (...) {
    queue.FailEncoding();
    queue.EndDrawing();
    encoder.join();
    throw;
  }
  queue.EndDrawing();
  encoder.join();
  if (thrown) std::rethrow_exception(thrown);
  if (sinkFailed) {
    result.outcome = FrameLoopResult::Outcome::kSinkFailed;
    result.why = why;
  }
  return result;
}

}  // namespace velquora
