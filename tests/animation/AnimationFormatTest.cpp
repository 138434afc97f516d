// Animation formats by path: extensions, frame patterns and the sizes a format refuses.
#include "animation/AnimationFormat.h"

#include <gtest/gtest.h>

namespace velquora {
namespace {

// The cases pin how a path picks its format, with the extension's case ignored and a number
// pattern counting in the file name but not in a folder's, and how frame numbers and sizes are
// treated.
TEST(AnimationFormat, OfPath) {
  const struct {
    const char* path;
    std::optional<AnimationFormat> format;
  } cases[] = {
      {"film.mp4", AnimationFormat::kMp4},
      {"a/FILM.WEBM", AnimationFormat::kWebm},
      {"film.png", AnimationFormat::kApng},
      {"film.gif", AnimationFormat::kGif},
      {"frames/%04d.png", AnimationFormat::kPngSequence},
      {"f%d.png", AnimationFormat::kPngSequence},
      {"%04d/film.png", AnimationFormat::kApng},
      {"film.avi", std::nullopt},
      {"film", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(AnimationFormatOfPath(c.path), c.format) << c.path;
}

TEST(AnimationFormat, FramePaths) {
  EXPECT_EQ(FramePath("frames/%04d.png", 7), "frames/0007.png");
  EXPECT_EQ(FramePath("f%d.png", 12), "f12.png");
  // The folder's %02d stays as literal text; the file name's pattern alone takes the 5.
  EXPECT_EQ(FramePath("%02d/f%03d.png", 5), "%02d/f005.png");
}

TEST(AnimationFormat, H264RefusesOddSides) {
  // One odd side is enough for a refusal in MP4, while WebM takes 65 x 47.
  EXPECT_TRUE(AnimationSizeProblem(AnimationFormat::kMp4, 65, 48));
  EXPECT_FALSE(AnimationSizeProblem(AnimationFormat::kMp4, 64, 48));
  EXPECT_FALSE(AnimationSizeProblem(AnimationFormat::kWebm, 65, 47));
}

}  // namespace
}  // namespace velquora
