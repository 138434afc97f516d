// The image tiling's colours at copies of region points, found by reflections the test composes
// itself.
#include "images/ImageTiling.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <complex>
#include <string>
#include <thread>
#include <vector>

#include "support/ImageCopies.h"

namespace velquora {
namespace {

using test::C;
using test::FrameOf;
using test::kProbes;
using test::Near;
using test::Probe;
using test::ProbePoint;
using test::RegionFrame;

constexpr int kPictureSide = 128;
constexpr double kScale = 0.15;  // the whole picture inside every region
constexpr double kTinyFootprint = 1e-9;

struct Pair {
  int p;
  int q;
};
constexpr Pair kPairs[] = {{7, 3}, {4, 5}};

TEST(ImageTiling, CopiesShowTheRegionsPictureTurnedOrMirroredAsTheMappingSays) {
  const MipPicture picture = BuildMipPicture(test::QuadrantPicture(kPictureSide));
  for (const Pair pair : kPairs) {
    for (int mapping = kImageMappingTriangle; mapping <= kImageMappingFace; ++mapping) {
      SCOPED_TRACE(std::to_string(pair.p) + "," + std::to_string(pair.q) + " " +
                   kImageMappingNames[mapping]);
      const std::optional<ImageTiling> tiling = MakeImageTiling(
          pair.p, pair.q, mapping, ImagePlacement{kScale, 0.0, {0.0, 0.0}}, MakeColor(0, 0, 0));
      ASSERT_TRUE(tiling);
      test::ExpectCopiesOfProbes(pair.p, pair.q, mapping, kScale, [&](Point z) {
        return ImageColorAt(*tiling, picture, z, kTinyFootprint);
      });
    }
  }
}

TEST(ImageTiling, PointsOutsideThePictureOrTheDiskTakeTheOutsideColour) {
  const MipPicture picture = BuildMipPicture(test::QuadrantPicture(kPictureSide));
  const Color outside = MakeColor(1, 2, 3);
  const std::optional<ImageTiling> tiling =
      MakeImageTiling(7, 3, kImageMappingFace, ImagePlacement{kScale, 0.0, {0.0, 0.0}}, outside);
  ASSERT_TRUE(tiling);
  // The face's corner lies beyond the quarter-size picture; (1, 0) is the rim.
  const Vector<Point> t = test::FundamentalTriangle(7, 3);
  EXPECT_EQ(ImageColorAt(*tiling, picture, t[0], kTinyFootprint), outside);
  EXPECT_EQ(ImageColorAt(*tiling, picture, {1.0, 0.0}, kTinyFootprint), outside);
  EXPECT_FALSE(MakeImageTiling(3, 3, kImageMappingFace, {}, outside));
  EXPECT_FALSE(MakeImageTiling(7, 3, 3, {}, outside));
}

TEST(ImageTiling, PlacementMovesTurnsAndScalesThePictureInItsRegion) {
  const MipPicture picture = BuildMipPicture(test::QuadrantPicture(kPictureSide));
  const RegionFrame frame = FrameOf(4, 5, kImageMappingFace);
  // Offset half a radius right, a quarter turn, double size: the upper right quadrant's
  // probe (0.5, 0.5) turns to (-0.5, 0.5) at double size, then moves right.
  const ImagePlacement placement{2.0 * kScale, 90.0, {0.5, 0.0}};
  const std::optional<ImageTiling> tiling =
      MakeImageTiling(4, 5, kImageMappingFace, placement, MakeColor(0, 0, 0));
  ASSERT_TRUE(tiling);
  for (const Probe& probe : kProbes) {
    const C turned = C(-probe.y, probe.x) * 2.0;
    const Probe moved{turned.real() + 0.5 / kScale, turned.imag(), probe.color};
    EXPECT_TRUE(
        Near(ImageColorAt(*tiling, picture, ProbePoint(frame, moved, kScale), kTinyFootprint),
             probe.color));
  }
}

// One tiling and one picture shared by threads that colour interleaved rows: the same
// colours as one thread's loop (and, under ThreadSanitizer, no race).
TEST(ImageTiling, ThreadsSharingATilingColourAsOneDoes) {
  const MipPicture picture = BuildMipPicture(test::QuadrantPicture(32));
  const std::optional<ImageTiling> tiling =
      MakeImageTiling(5, 4, kImageMappingRotations, {}, MakeColor(0, 0, 0));
  ASSERT_TRUE(tiling);
  constexpr int kSmall = 64;
  const auto colour = [&](int i, int j) {
    const Point z{-1.0 + (i + 0.5) * 2.0 / kSmall, 1.0 - (j + 0.5) * 2.0 / kSmall};
    return ImageColorAt(*tiling, picture, z, 2.0 / kSmall);
  };
  std::vector<Color> alone(kSmall * kSmall, 0);
  for (int j = 0; j < kSmall; ++j) {
    for (int i = 0; i < kSmall; ++i) alone[j * kSmall + i] = colour(i, j);
  }
  constexpr int kThreads = 4;
  std::vector<Color> shared(kSmall * kSmall, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int j = t; j < kSmall; j += kThreads) {
        for (int i = 0; i < kSmall; ++i) shared[j * kSmall + i] = colour(i, j);
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(shared, alone);
}

}  // namespace
}  // namespace velquora
