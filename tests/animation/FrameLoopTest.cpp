// The frame loop: frames in order to the sink, and a sink's failure ending the drawing soon.
#include "animation/FrameLoop.h"

#include <gtest/gtest.h>

#include <vector>

#include "export/PictureRender.h"

namespace velquora {
namespace {

// Runs the frame loop on a small scene into a sink that keeps its frames in memory, and checks a
// run that completes, one the sink breaks off and one the callback stops. What the sink holds, and
// whether Finish reached it, tell how far each run came. Finish is expected after the complete run
// and not after the other two.
constexpr int kWidth = 32;
constexpr int kHeight = 24;

// Keeps the frames it is given; refuses the one numbered `failAt`, if any.
class RecordingSink : public FrameSink {
 public:
  explicit RecordingSink(int failAt = -1) : failAt_(failAt) {}
  bool Write(const QImage& frame, QString* why) override {
    // The count of frames kept is the number of the one now offered, so failAt 2 takes frames 0
    // and 1 and refuses the third. The default -1 equals no count and refuses nothing.
    if (static_cast<int>(frames.size()) == failAt_) {
      *why = QStringLiteral("refused");
      return false;
    }
    frames.push_back(frame);
    return true;
  }
  bool Finish(QString*) override {
    finished = true;
    return true;
  }
  std::vector<QImage> frames;
  bool finished = false;

 private:
  int failAt_;
};

Scene SmallScene() {
  Scene scene;
  scene.drawSettings.maxVertices = 100;
  return scene;
}

TEST(FrameLoop, HandsTheFramesInOrderAndFinishes) {
  const Motion motion{.kind = MotionKind::kRotate, .angle = 1.0, .frames = 7};
  RecordingSink sink;
  const FrameLoopResult result = RunFrameLoop(SmallScene(), motion, kWidth, kHeight, sink);
  EXPECT_EQ(result.outcome, FrameLoopResult::Outcome::kDone);
  EXPECT_TRUE(sink.finished);
  ASSERT_EQ(sink.frames.size(), 7u);
  for (int k = 0; k < motion.frames; ++k) {
    // The expected picture is drawn apart from the loop for the same index, so a frame out of
    // place shows up.
    EXPECT_EQ(sink.frames[k], RenderPicture(FrameScene(motion, SmallScene(), k), kWidth, kHeight))
        << k;
  }
}

// The drawing stops within the queue's length of the refused frame, and nothing is finished.
TEST(FrameLoop, ASinkThatFailsEndsTheDrawing) {
  const Motion motion{.kind = MotionKind::kRotate, .angle = 1.0, .frames = 40};
  RecordingSink sink(2);
  int drawn = 0;
  const FrameLoopResult result =
      RunFrameLoop(SmallScene(), motion, kWidth, kHeight, sink,
                   {.progress = nullptr, .frameDrawn = [&](int done, int) {
                      drawn = done;
                      return true;
                    }});
  EXPECT_EQ(result.outcome, FrameLoopResult::Outcome::kSinkFailed);
  EXPECT_EQ(result.why, "refused");
  EXPECT_FALSE(sink.finished);
  // Three frames reach the sink, the last of them refused; the bound allows for those in flight at
  // that moment and one more, well short of the 40.
  EXPECT_LE(drawn, 3 + kFramesInFlight + 1);
}

TEST(FrameLoop, AStopLeavesTheSinkUnfinished) {
  const Motion motion{.kind = MotionKind::kRotate, .angle = 1.0, .frames = 10};
  RecordingSink sink;
  const FrameLoopResult result =
      RunFrameLoop(SmallScene(), motion, kWidth, kHeight, sink,
                   {.progress = nullptr, .frameDrawn = [](int done, int) { return done < 3; }});
  EXPECT_EQ(result.outcome, FrameLoopResult::Outcome::kStopped);
  // The callback returns false at done = 3, and the three frames drawn by then still reach the
  // sink.
  EXPECT_EQ(sink.frames.size(), 3u);
  EXPECT_FALSE(sink.finished);
}

}  // namespace
}  // namespace velquora
