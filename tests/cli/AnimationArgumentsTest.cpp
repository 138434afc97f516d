// velquora-render's animation options: what they set, and every refusal naming its value.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "RenderArgumentsCases.h"
#include "cli/RenderArguments.h"

namespace velquora {
namespace {

// Whole command lines go through ParseRenderArguments, and the animation part of the returned job
// is checked. Accepted lines are compared value by value, then a table shows how the name after -o
// picks the format, with and without --animate. Refused lines run through a parameterised suite
// whose entries are the BadCase of the shared header: a line, and a fragment its error must
// contain.
constexpr double kPi = std::numbers::pi;

TEST(AnimationArguments, SetTheMotionAndTheFormat) {
  const ParsedArguments parsed = ParseRenderArguments(
      {"-o", "film.webm", "--animate", "translate", "--frames", "12", "--fps", "30", "--distance",
       "2.5", "--direction", "90", "--easing", "ease-in-out", "--no-dither"});
  // A refused line ends the test here and prints the parser's message, so the checks below read a
  // job only after a successful parse.
  ASSERT_EQ(parsed.action, ParsedArguments::Action::kRender) << parsed.error;
  const AnimationJob& a = parsed.job.animation;
  EXPECT_TRUE(a.requested);
  EXPECT_EQ(a.motion.kind, MotionKind::kTranslate);
  EXPECT_EQ(a.motion.frames, 12);
  EXPECT_EQ(a.motion.framesPerSecond, 30);
  EXPECT_DOUBLE_EQ(a.motion.distance, 2.5);
  // The line gives degrees and the job holds radians, so 90 arrives as kPi / 2.
  EXPECT_DOUBLE_EQ(a.motion.direction, kPi / 2);
  EXPECT_EQ(a.motion.easing, Easing::kEaseInOut);
  EXPECT_FALSE(a.dither);
  // No option on this line names the format; it follows from the ending of film.webm.
  EXPECT_EQ(a.format, AnimationFormat::kWebm);
}

TEST(AnimationArguments, TheFileNamesTheFormat) {
  // With --animate, a plain .png name means one animated PNG, while a number pattern such as %04d
  // in the name means a sequence of pictures.
  const struct {
    const char* path;
    AnimationFormat format;
  } cases[] = {{"a.mp4", AnimationFormat::kMp4},
               {"a.webm", AnimationFormat::kWebm},
               {"a.gif", AnimationFormat::kGif},
               {"a.png", AnimationFormat::kApng},
               {"frames/%04d.png", AnimationFormat::kPngSequence}};
  for (const auto& c : cases) {
    // The value -45 starts with a minus sign but is still read as the value of --angle, not as an
    // option.
    const ParsedArguments parsed =
        ParseRenderArguments({"--animate", "rotate", "--angle", "-45", "-o", c.path});
    ASSERT_EQ(parsed.action, ParsedArguments::Action::kRender) << c.path << parsed.error;
    EXPECT_EQ(parsed.job.animation.format, c.format) << c.path;
    EXPECT_DOUBLE_EQ(parsed.job.animation.motion.angle, -kPi / 4);
  }
  // Without --animate a .png is a picture, as it always was.
  const ParsedArguments still = ParseRenderArguments({"-o", "a.png", "--frames", "3"});
  // --frames alone does not ask for an animation: the flag stays false and the same a.png that
  // gave kApng above now gives a still PNG.
  EXPECT_FALSE(still.job.animation.requested);
  EXPECT_EQ(still.job.format, PictureFormat::kPng);
}

class RejectedAnimation : public ::testing::TestWithParam<BadCase> {};

TEST_P(RejectedAnimation, NamesTheValueWithStatusTwo) {
  const ParsedArguments parsed = ParseRenderArguments(GetParam().args);
  // The status and the error text are worth reading only after a refusal, hence the assertion.
  ASSERT_EQ(parsed.action, ParsedArguments::Action::kReject);
  EXPECT_EQ(parsed.exitStatus, 2);
  EXPECT_NE(parsed.error.find(GetParam().fragment), std::string::npos) << parsed.error;
}

// The fragments stop where the rule's wording would begin if only the option and value matter, as
// in "--frames: '0'". The --save-scene case shows that a scene file does not replace -o for an
// animation.
INSTANTIATE_TEST_SUITE_P(
    Lines, RejectedAnimation,
    ::testing::Values(
        BadCase{{"--animate", "loop", "--frames", "0", "-o", "a.mp4"}, "--frames: '0'"},
        BadCase{{"--animate", "loop", "--fps", "-5", "-o", "a.mp4"}, "--fps: '-5'"},
        BadCase{{"--animate", "loop", "-o", "a.avi"}, "'a.avi' is no animation's file"},
        BadCase{{"--animate", "loop", "-o", "a.svg"}, "'a.svg' is no animation's file"},
        BadCase{{"--animate", "loop", "--loop-symmetry", "corner", "-o", "a.gif"},
                "--loop-symmetry: 'corner' must be edge, face, vertex or midpoint"},
        BadCase{{"--animate", "spin", "-o", "a.gif"}, "--animate: 'spin'"},
        BadCase{{"--animate", "loop", "--easing", "fast", "-o", "a.gif"}, "--easing: 'fast'"},
        BadCase{{"--animate", "translate", "--distance", "-1", "-o", "a.gif"}, "--distance: '-1'"},
        BadCase{{"--animate", "loop", "--size", "65x48", "-o", "a.mp4"}, "65 x 48"},
        BadCase{{"--animate", "loop", "--stats", "-o", "a.gif"}, "--stats"},
        BadCase{{"--animate", "loop", "--save-scene", "a.velquora"}, "--animate needs -o"},
        // A video is no picture: without --animate, -o says what it always said.
        BadCase{{"-o", "a.mp4"}, "-o: 'a.mp4' must end in .bmp, .pdf, .png or .svg"}));

}  // namespace
}  // namespace velquora
