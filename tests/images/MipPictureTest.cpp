// The mip sampler: single pixels at a small footprint, block means between, the mean at the
// largest.
#include "images/MipPicture.h"

#include <gtest/gtest.h>

#include <QImage>

#include "support/TestPicture.h"

namespace velquora {
namespace {

TEST(MipPicture, FootprintChoosesBetweenPixelsBlocksAndTheMean) {
  // 6 × 3: odd and uneven sides, so the chain's averages repeat edge pixels.
  QImage image(6, 3, QImage::Format_RGB32);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 6; ++x) image.setPixel(x, y, qRgb(40 * x, 100 * y, x == 5 ? 255 : 0));
  }
  const MipPicture picture = BuildMipPicture(image);
  ASSERT_EQ(picture.levels.size(), 4U);  // 6 × 3, 3 × 2, 2 × 1, 1 × 1
  const test::MeanLevels mean = test::MeanOf(image);
  const Color m = MeanColor(picture);
  EXPECT_NEAR(RedOf(m), mean.red, 0.5);
  EXPECT_NEAR(GreenOf(m), mean.green, 0.5);
  EXPECT_NEAR(BlueOf(m), mean.blue, 0.5);
  // At a pixel's centre with a footprint of one pixel: that pixel.
  EXPECT_EQ(SampleMipPicture(picture, 2.5, 1.5, 1.0), MakeColor(80, 100, 0));
  EXPECT_EQ(SampleMipPicture(picture, 5.5, 0.5, 0.5), MakeColor(200, 0, 255));
  // Two pixels wide: level 1 alone, whose first texel averages the first two columns of the first
  // two rows.
  EXPECT_EQ(SampleMipPicture(picture, 1.0, 0.5, 2.0), MakeColor(20, 50, 0));
  // As wide as the picture or wider: its mean.
  EXPECT_EQ(SampleMipPicture(picture, 0.0, 0.0, 8.0), m);
  EXPECT_EQ(SampleMipPicture(picture, 3.0, 1.0, 1e9), m);
  EXPECT_TRUE(BuildMipPicture(QImage()).levels.empty());
}

}  // namespace
}  // namespace velquora
