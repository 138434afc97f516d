// Image tilings drawn pixel by pixel: the same under a symmetry of the tiling, and the mean colour
// at the rim.
#include "images/ImageFill.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include "support/TestPicture.h"
#include "tiling/FundamentalTriangle.h"

namespace velquora {
namespace {

constexpr int kSide = 160;
constexpr WorldBox kDiskBox{-1.0, -1.0, 1.0, 1.0};
constexpr double kCoveringScale = 1.25;
// Beyond this radius a pixel of the picture above covers a whole copy of the picture or
// nearly: there the sampler's mean colour takes over.
constexpr double kRim = 0.993;

// A view that shows the same tiling: the turn about the face centre by 2 pi / p, which
// moves the centre vertex away. Face turns each copy towards the centre vertex, so its
// copies keep only the turns about that vertex.
Isometry Symmetry(int p, int q, int mapping) {
  TilingFrame frame;
  BuildFrameRotations(p, q, frame);
  return mapping == kImageMappingFace ? frame.vertexRotation : frame.faceRotation;
}

struct Case {
  int p;
  int q;
  int mapping;
};
constexpr Case kCases[] = {{7, 3, kImageMappingTriangle},  {7, 3, kImageMappingRotations},
                           {7, 3, kImageMappingFace},      {4, 5, kImageMappingTriangle},
                           {4, 5, kImageMappingRotations}, {4, 5, kImageMappingFace}};

bool InDisk(int i, int j, double within) {
  const double x = -1.0 + (i + 0.5) * 2.0 / kSide;
  const double y = 1.0 - (j + 0.5) * 2.0 / kSide;
  return std::hypot(x, y) < within;
}

TEST(ImageFill, AViewMovedByASymmetryDrawsTheSamePicture) {
  const MipPicture picture = BuildMipPicture(test::QuadrantPicture(64));
  for (const Case c : kCases) {
    SCOPED_TRACE(std::to_string(c.p) + "," + std::to_string(c.q) + " " +
                 kImageMappingNames[c.mapping]);
    const std::optional<ImageTiling> tiling =
        MakeImageTiling(c.p, c.q, c.mapping, {}, MakeColor(0, 0, 0));
    ASSERT_TRUE(tiling);
    const QImage still = DrawImageFill(*tiling, picture, IdentityIsometry, kDiskBox, kSide, kSide);
    const QImage moved =
        DrawImageFill(*tiling, picture, Symmetry(c.p, c.q, c.mapping), kDiskBox, kSide, kSide);
    int inside = 0;
    int agree = 0;
    for (int j = 0; j < kSide; ++j) {
      for (int i = 0; i < kSide; ++i) {
        if (!InDisk(i, j, 1.0)) continue;
        ++inside;
        const QRgb a = still.pixel(i, j);
        const QRgb b = moved.pixel(i, j);
        agree += std::abs(qRed(a) - qRed(b)) <= 2 && std::abs(qGreen(a) - qGreen(b)) <= 2 &&
                 std::abs(qBlue(a) - qBlue(b)) <= 2;
      }
    }
    EXPECT_GE(agree, 0.99 * inside) << agree << " of " << inside;
  }
}

TEST(ImageFill, CopiesAtTheRimAverageToThePicturesMeanColour) {
  const QImage source = test::QuadrantPicture(64);
  const MipPicture picture = BuildMipPicture(source);
  const test::MeanLevels want = test::MeanOf(source);
  for (const Case c : kCases) {
    SCOPED_TRACE(std::to_string(c.p) + "," + std::to_string(c.q) + " " +
                 kImageMappingNames[c.mapping]);
    // At scale 1 a face's corners reach beyond the picture's square (its inscribed disk
    // is the face's): a little larger, the picture covers every region.
    const ImagePlacement covering{kCoveringScale, 0.0, {0.0, 0.0}};
    const std::optional<ImageTiling> tiling =
        MakeImageTiling(c.p, c.q, c.mapping, covering, MakeColor(0, 0, 0));
    ASSERT_TRUE(tiling);
    const QImage drawn = DrawImageFill(*tiling, picture, IdentityIsometry, kDiskBox, kSide, kSide);
    test::MeanLevels got;
    int count = 0;
    for (int j = 0; j < kSide; ++j) {
      for (int i = 0; i < kSide; ++i) {
        if (!InDisk(i, j, 1.0) || InDisk(i, j, kRim)) continue;
        const QRgb rgb = drawn.pixel(i, j);
        got.red += qRed(rgb);
        got.green += qGreen(rgb);
        got.blue += qBlue(rgb);
        ++count;
      }
    }
    ASSERT_GT(count, 100);
    EXPECT_NEAR(got.red / count, want.red, 5.0);
    EXPECT_NEAR(got.green / count, want.green, 5.0);
    EXPECT_NEAR(got.blue / count, want.blue, 5.0);
  }
}

// One tiling and one picture shared by threads that colour interleaved rows: the same
// colours as one thread's loop (and, under ThreadSanitizer, no race).
TEST(ImageFill, ThreadsSharingATilingColourAsOneDoes) {
  const MipPicture picture = BuildMipPicture(test::QuadrantPicture(32));
  const std::optional<ImageTiling> tiling =
      MakeImageTiling(5, 4, kImageMappingRotations, {}, MakeColor(0, 0, 0));
  ASSERT_TRUE(tiling);
  constexpr int kSmall = 64;
  const QImage alone = DrawImageFill(*tiling, picture, IdentityIsometry, kDiskBox, kSmall, kSmall);
  constexpr int kThreads = 4;
  std::vector<Color> shared(kSmall * kSmall, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int j = t; j < kSmall; j += kThreads) {
        for (int i = 0; i < kSmall; ++i) {
          const Point z{-1.0 + (i + 0.5) * 2.0 / kSmall, 1.0 - (j + 0.5) * 2.0 / kSmall};
          shared[j * kSmall + i] = ModulusSquared(z) < 1.0
                                       ? ImageColorAt(*tiling, picture, z, 2.0 / kSmall)
                                       : tiling->outside;
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int j = 0; j < kSmall; ++j) {
    for (int i = 0; i < kSmall; ++i) {
      const Color c = shared[j * kSmall + i];
      ASSERT_EQ(alone.pixel(i, j), qRgb(RedOf(c), GreenOf(c), BlueOf(c))) << i << ", " << j;
    }
  }
}

}  // namespace
}  // namespace velquora
