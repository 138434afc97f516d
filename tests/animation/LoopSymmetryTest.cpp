// Loops: frame N, one past the last, drawn as a still gives frame 0's pixels for every symmetry.
#include "animation/LoopSymmetry.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cmath>

#include "animation/Motion.h"
#include "export/PictureRender.h"
#include "tiling/FundamentalTriangle.h"

namespace velquora {
namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 48;
constexpr int kFrames = 6;

Scene LoopScene(int p, int q) {
  Scene scene;
  scene.p = p;
  scene.q = q;
  scene.drawSettings.maxVertices = 400;
  // An ordinary view, off the frame's own vertex and turned.
  scene.view = Compose(Translation({0.23, -0.11}), Rotation(0.4));
  return scene;
}

QImage Still(const Scene& scene, const Isometry& view) {
  Scene moved = scene;
  moved.view = view;
  return RenderPicture(moved, kWidth, kHeight);
}

struct LoopCase {
  int p;
  int q;
};

class LoopCloses : public ::testing::TestWithParam<LoopCase> {};

TEST_P(LoopCloses, FramePastTheLastIsTheFirst) {
  const Scene scene = LoopScene(GetParam().p, GetParam().q);
  for (const std::string_view word : kLoopSymmetryWords) {
    const Motion motion{
        .kind = MotionKind::kLoop, .loopSymmetry = *LoopSymmetryOfWord(word), .frames = kFrames};
    const QImage first = Still(scene, FrameView(motion, scene, 0));
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(Still(scene, FrameView(motion, scene, kFrames)), first) << word;
    // The middle of the loop is another picture: the motion does move.
    EXPECT_NE(Still(scene, FrameView(motion, scene, kFrames / 2)), first) << word;
  }
}

INSTANTIATE_TEST_SUITE_P(Pairs, LoopCloses,
                         ::testing::Values(LoopCase{7, 3}, LoopCase{4, 5}, LoopCase{5, 4}));

// The check can fail: a plain translation by some distance ends on another picture.
TEST(LoopCloses, PlainTranslationDoesNot) {
  const Scene scene = LoopScene(7, 3);
  const Motion motion{.kind = MotionKind::kTranslate, .distance = 0.9, .frames = kFrames};
  EXPECT_NE(Still(scene, FrameView(motion, scene, kFrames)),
            Still(scene, FrameView(motion, scene, 0)));
}

// Frame 0 of a loop shows the scene's own picture: the start is the view moved by a symmetry,
// which settles where the view itself does.
TEST(LoopStartView, ShowsTheScenesPicture) {
  const Scene scene = LoopScene(5, 4);
  for (const std::string_view word : kLoopSymmetryWords) {
    const Isometry start = LoopStartView(scene.view, 5, 4, *LoopSymmetryOfWord(word));
    EXPECT_EQ(Still(scene, SettledView(start, 5, 4)), Still(scene, SettledView(scene.view, 5, 4)))
        << word;
  }
}

// The edge loop is one edge length where q is even; longer (the next half turn's centre on the
// edge's line) where q is odd.
TEST(EdgeLoopLength, IsOneEdgeForAnEvenQ) {
  EXPECT_DOUBLE_EQ(EdgeLoopLength(5, 4), 2.0 * HalfEdgeLength(5, 4));
  EXPECT_DOUBLE_EQ(EdgeLoopLength(4, 6), 2.0 * HalfEdgeLength(4, 6));
  EXPECT_GT(EdgeLoopLength(7, 3), 2.0 * HalfEdgeLength(7, 3));
}

}  // namespace
}  // namespace velquora
