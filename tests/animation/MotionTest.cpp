// Motions: their words, easing, and the views of their frames against isometries built apart.
#include "animation/Motion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace velquora {
namespace {

// Checks the motion and easing words, the easing curve and the views FrameView gives, without
// drawing a picture. Expected views are composed here from translations and rotations, or worked
// out as points, and compared within rounding. Frame k of n stands at k / n of the motion before
// easing, so frame 0 is the scene's own view.
constexpr double kPi = std::numbers::pi;

// The parts of a and b may differ by rounding, the orientation not at all.
void ExpectNear(const Isometry& got, const Isometry& want) {
  EXPECT_NEAR(got.a.re, want.a.re, 1e-12);
  EXPECT_NEAR(got.a.im, want.a.im, 1e-12);
  EXPECT_NEAR(got.b.re, want.b.re, 1e-12);
  EXPECT_NEAR(got.b.im, want.b.im, 1e-12);
  EXPECT_EQ(got.orientation, want.orientation);
}

TEST(MotionWords, ReadBackEveryChoice) {
  for (const std::string_view word : kMotionWords) EXPECT_EQ(MotionWord(*MotionOfWord(word)), word);
  for (const std::string_view word : kEasingWords) EXPECT_EQ(EasingWord(*EasingOfWord(word)), word);
  for (const std::string_view word : kLoopSymmetryWords) {
    EXPECT_EQ(LoopSymmetryWord(*LoopSymmetryOfWord(word)), word);
  }
  EXPECT_FALSE(MotionOfWord("spin"));
  // A capital letter is enough for a word to be refused.
  EXPECT_FALSE(EasingOfWord("Linear"));
  EXPECT_FALSE(LoopSymmetryOfWord("edges"));
}

TEST(Easing, KeepsTheEndsAndIsSlowThere) {
  for (const Easing e : {Easing::kLinear, Easing::kEaseInOut}) {
    EXPECT_DOUBLE_EQ(Eased(e, 0.0), 0.0);
    EXPECT_DOUBLE_EQ(Eased(e, 1.0), 1.0);
    EXPECT_NEAR(Eased(e, 0.5), 0.5, 1e-15);
  }
  EXPECT_DOUBLE_EQ(Eased(Easing::kLinear, 0.1), 0.1);
  // A tenth of the way in, the eased motion has covered less than half of what the linear one has;
  // the next check mirrors this at the end.
  EXPECT_LT(Eased(Easing::kEaseInOut, 0.1), 0.05);
  EXPECT_GT(Eased(Easing::kEaseInOut, 0.9), 0.95);
}

// The point the view puts at the picture's centre moves by the distance asked, in the
// direction asked: the translation's image of the view's origin, measured independently.
TEST(MotionView, TranslatesThroughTheCentreByTheDistance) {
  Scene scene;
  scene.view = Compose(Translation({0.1, -0.2}), Rotation(0.3));
  const Motion motion{
      .kind = MotionKind::kTranslate, .direction = kPi / 3, .distance = 1.5, .frames = 4};
  const Isometry half = FrameView(motion, scene, 2);
  // A point at hyperbolic distance d from the disk's centre lies at radius tanh(d / 2). Frame 2 of
  // 4 has gone 0.75 of the 1.5, which gives tanh(0.375), about 0.358.
  const double r = std::tanh(0.375);  // half of the distance, halved for tanh
  ExpectNear(half,
             Compose(Translation({r * std::cos(kPi / 3), r * std::sin(kPi / 3)}), scene.view));
  ExpectNear(FrameView(motion, scene, 0), scene.view);
}

TEST(MotionView, RotatesAboutTheCentre) {
  Scene scene;
  scene.view = Translation({0.3, 0.1});
  const Motion motion{.kind = MotionKind::kRotate, .angle = kPi, .frames = 8};
  const Isometry quarter = FrameView(motion, scene, 4);
  // Frame 4 of 8 has turned by half of kPi, a quarter turn that takes (x, y) to (-y, x), so the
  // view's (0.3, 0.1) lands on (-0.1, 0.3).
  const Point centreImage = Apply(quarter, {0.0, 0.0});
  EXPECT_NEAR(centreImage.re, -0.1, 1e-12);
  EXPECT_NEAR(centreImage.im, 0.3, 1e-12);
}

TEST(MotionView, EasingChangesTheMiddleFramesOnly) {
  Scene scene;
  Motion linear{.kind = MotionKind::kRotate, .angle = 1.0, .frames = 10};
  Motion eased = linear;
  eased.easing = Easing::kEaseInOut;
  ExpectNear(FrameView(eased, scene, 0), FrameView(linear, scene, 0));
  // Frame 5 of 10 is the midpoint, where easing leaves the progress at 0.5 and the two views
  // agree.
  ExpectNear(FrameView(eased, scene, 5), FrameView(linear, scene, 5));
  EXPECT_LT(std::abs(FrameView(eased, scene, 1).a.im), std::abs(FrameView(linear, scene, 1).a.im));
}

}  // namespace
}  // namespace velquora
