// The mip sampler: single pixels at a small footprint, block means between, the mean at the
// largest.
#include "images/MipPicture.h"

#include <gtest/gtest.h>

#include <QImage>

#include "support/TestPicture.h"

namespace velquora {
namespace {

// What shows through transparent parts; an opaque picture never shows it.
constexpr Color kUnder = MakeColor(1, 2, 3);

TEST(MipPicture, FootprintChoosesBetweenPixelsBlocksAndTheMean) {
  // 6 × 3: odd and uneven sides, so the chain's averages repeat edge pixels.
  QImage image(6, 3, QImage::Format_RGB32);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 6; ++x) image.setPixel(x, y, qRgb(40 * x, 100 * y, x == 5 ? 255 : 0));
  }
  const MipPicture picture = BuildMipPicture(image);
  ASSERT_EQ(picture.levels.size(), 4U);  // 6 × 3, 3 × 2, 2 × 1, 1 × 1
  const test::MeanLevels mean = test::MeanOf(image);
  const Color m = MeanColor(picture, kUnder);
  EXPECT_NEAR(RedOf(m), mean.red, 0.5);
  EXPECT_NEAR(GreenOf(m), mean.green, 0.5);
  EXPECT_NEAR(BlueOf(m), mean.blue, 0.5);
  // At a pixel's centre with a footprint of one pixel: that pixel.
  EXPECT_EQ(SampleMipPicture(picture, 2.5, 1.5, 1.0, kUnder), MakeColor(80, 100, 0));
  EXPECT_EQ(SampleMipPicture(picture, 5.5, 0.5, 0.5, kUnder), MakeColor(200, 0, 255));
  // Two pixels wide: level 1 alone, whose first texel averages the first two columns of the first
  // two rows.
  EXPECT_EQ(SampleMipPicture(picture, 1.0, 0.5, 2.0, kUnder), MakeColor(20, 50, 0));
  // As wide as the picture or wider: its mean.
  EXPECT_EQ(SampleMipPicture(picture, 0.0, 0.0, 8.0, kUnder), m);
  EXPECT_EQ(SampleMipPicture(picture, 3.0, 1.0, 1e9, kUnder), m);
  EXPECT_TRUE(BuildMipPicture(QImage()).levels.empty());
}

// A picture with clear, half-clear and opaque parts shows what lies under it as far as it
// is clear, at every footprint: each pixel at one pixel's footprint, the blend of both
// halves at two, and the mean of the whole over it at the widest.
TEST(MipPicture, TransparentPartsShowWhatLiesUnder) {
  QImage image(4, 2, QImage::Format_ARGB32);
  image.fill(qRgba(200, 40, 0, 255));
  image.setPixel(0, 0, qRgba(0, 0, 0, 0));
  image.setPixel(1, 0, qRgba(0, 0, 0, 0));
  image.setPixel(0, 1, qRgba(0, 0, 0, 0));
  image.setPixel(1, 1, qRgba(0, 0, 0, 0));
  image.setPixel(2, 0, qRgba(100, 100, 100, 128));
  const Color under = MakeColor(10, 200, 90);
  const MipPicture picture = BuildMipPicture(image);
  EXPECT_EQ(SampleMipPicture(picture, 0.5, 0.5, 1.0, under), under);
  EXPECT_EQ(SampleMipPicture(picture, 3.5, 1.5, 1.0, under), MakeColor(200, 40, 0));
  // 100 at half opacity is 50 premultiplied (Qt rounds 100 * 128 / 255), then half of under.
  const Color half = SampleMipPicture(picture, 2.5, 0.5, 1.0, under);
  EXPECT_NEAR(RedOf(half), 50 + 10 * 127 / 255.0, 1.0);
  EXPECT_NEAR(GreenOf(half), 50 + 200 * 127 / 255.0, 1.0);
  // The mean: the left half clear, the right three quarters opaque red and one half-clear grey.
  const Color mean = MeanColor(picture, under);
  const double opacity = (3 * 255 + 128) / 8.0 / 255.0;
  EXPECT_NEAR(RedOf(mean), (3 * 200 + 50) / 8.0 + (1 - opacity) * 10, 1.0);
  EXPECT_NEAR(GreenOf(mean), (3 * 40 + 50) / 8.0 + (1 - opacity) * 200, 1.0);
  EXPECT_NEAR(BlueOf(mean), (0 + 50) / 8.0 + (1 - opacity) * 90, 1.0);
  EXPECT_EQ(SampleMipPicture(picture, 2.0, 1.0, 1e9, under), mean);
  // Another colour under it shows in the same places.
  EXPECT_EQ(SampleMipPicture(picture, 0.5, 0.5, 1.0, MakeColor(0, 0, 0)), MakeColor(0, 0, 0));
}

}  // namespace
}  // namespace velquora
