// Tall, wide and many-faced SVG pictures, rasterised by Qt and compared with the software picture.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "SvgDocument.h"
#include "SvgPictures.h"

namespace velquora {
namespace {

using test::Rasterised;
using test::SceneOf;
using test::SoftwarePicture;
using test::SvgPicture;

// How far a pixel is from a colour: the sum of its channels' differences.
int DistanceOf(QRgb pixel, QRgb color) {
  return std::abs(qRed(pixel) - qRed(color)) + std::abs(qGreen(pixel) - qGreen(color)) +
         std::abs(qBlue(pixel) - qBlue(color));
}

// The disk's square, cut into kCells by kCells, each cell's ink (the distance of its
// pixels from the background, summed) in the SVG's raster against the software
// picture's. The raster's antialiased 1-pixel lines spread the same ink a little thinner
// where they cross: its share of each cell has been 0.92 to 1.0. Lines are in every cell,
// the centre's too, so a part of the picture that the SVG leaves out shows as a cell with
// far less ink.
TEST(SvgPictureSizes, TallAndWidePicturesKeepTheirLinesInEveryPart) {
  Scene scene = SceneOf(7, 3, 0);
  scene.drawSettings.highQuality = true;
  scene.drawSettings.maxVertices = 2000;
  const Color bg = scene.drawSettings.backgroundColor;
  const QRgb background = qRgb(RedOf(bg), GreenOf(bg), BlueOf(bg));
  constexpr int kCells = 3;
  constexpr double kLeastShare = 0.8, kMostShare = 1.2;
  for (const auto& [w, h] : {std::pair{300, 900}, std::pair{900, 300}}) {
    const QImage software = SoftwarePicture(scene, w, h);
    const QImage svg = Rasterised(SvgPicture(scene, w, h), w, h);
    const int side = std::min(w, h);
    const int left = (w - side) / 2, top = (h - side) / 2;
    for (int row = 0; row < kCells; ++row) {
      for (int column = 0; column < kCells; ++column) {
        long softwareInk = 0, svgInk = 0;
        for (int y = top + row * side / kCells; y < top + (row + 1) * side / kCells; ++y) {
          for (int x = left + column * side / kCells; x < left + (column + 1) * side / kCells;
               ++x) {
            softwareInk += DistanceOf(software.pixel(x, y), background);
            svgInk += DistanceOf(svg.pixel(x, y), background);
          }
        }
        ASSERT_GT(softwareInk, 0) << w << " x " << h << ", cell " << column << ", " << row;
        const double share = static_cast<double>(svgInk) / softwareInk;
        EXPECT_GE(share, kLeastShare) << w << " x " << h << ", cell " << column << ", " << row;
        EXPECT_LE(share, kMostShare) << w << " x " << h << ", cell " << column << ", " << row;
      }
    }
  }
}

// A filled picture of many faces: a colour's regions make up megabytes of path data,
// which the target cuts into paths that Qt's SVG reader takes whole (it truncates one of
// half a megabyte and more, and what is cut off are the last faces, the small ones near
// the rim). Inside every 3 x 3 block of one colour in the software picture (a face's or
// the background's) the raster shows that colour: a few pixels of the raster's own
// rounding differ (ten of half a million here), the faces lost to a truncated path are
// thousands.
TEST(SvgPictureSizes, LargeFilledPicturesShowEveryFace) {
  Scene scene = SceneOf(7, 3, kOmnitruncatedRow);
  scene.drawSettings.fillMode = kFillFaces;
  scene.drawSettings.highQuality = true;
  scene.drawSettings.maxVertices = 4000;
  scene.drawSettings.enablePrimal = scene.drawSettings.enableDual = false;
  constexpr int kSize = 800;
  constexpr int kSlack = 24;  // summed over the channels, for the raster's rounding
  const QImage software = SoftwarePicture(scene, kSize, kSize);
  const std::string document = SvgPicture(scene, kSize, kSize);
  const QImage svg = Rasterised(document, kSize, kSize);
  long inside = 0, differ = 0;
  for (int y = 1; y + 1 < kSize; ++y) {
    for (int x = 1; x + 1 < kSize; ++x) {
      const QRgb color = software.pixel(x, y);
      bool uniform = true;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          uniform = uniform && software.pixel(x + dx, y + dy) == color;
        }
      }
      if (!uniform) continue;
      ++inside;
      differ += DistanceOf(svg.pixel(x, y), color) > kSlack ? 1 : 0;
    }
  }
  // Large enough that one path per colour would be truncated.
  EXPECT_GT(document.size(), 2000000u);
  EXPECT_GT(inside, kSize * kSize / 2);
  EXPECT_LE(differ, inside / 2000);
}

// The disk is a circle in every picture shape: a wide or tall picture maps its two axes by
// scales a fraction of a pixel apart, and the file draws with their mean on both. The
// circle is where the software picture's boundary is, to within a pixel.
TEST(SvgPictureSizes, TheDiskIsACircleInEveryShape) {
  Scene scene = SceneOf(7, 3, 0);
  scene.drawSettings.enablePrimal = scene.drawSettings.enableDual = false;
  for (const auto& [w, h] : {std::pair{1000, 600}, std::pair{600, 1000}, std::pair{500, 500}}) {
    const std::string document = SvgPicture(scene, w, h);
    EXPECT_TRUE(test::Named(document, "ellipse").empty()) << w << " x " << h;
    const std::vector<test::SvgElement> circles = test::Named(document, "circle");
    ASSERT_EQ(circles.size(), 1u) << w << " x " << h;
    const double r = std::stod(circles[0].Attribute("r"));
    // The software picture's boundary, its farthest pixel from the centre along the middle
    // row and column each way.
    const QImage software = SoftwarePicture(scene, w, h);
    const Color c = scene.drawSettings.boundaryColor;
    const QRgb boundary = qRgb(RedOf(c), GreenOf(c), BlueOf(c));
    const double cx = std::stod(circles[0].Attribute("cx"));
    const double cy = std::stod(circles[0].Attribute("cy"));
    for (const auto& [dx, dy] :
         {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
      int far = -1;
      for (int k = 0;; ++k) {
        const int x = w / 2 + dx * k, y = h / 2 + dy * k;
        if (x < 0 || y < 0 || x >= w || y >= h) break;
        if (software.pixel(x, y) == boundary) far = k;
      }
      ASSERT_GE(far, 0) << w << " x " << h;
      const double reach = std::hypot(w / 2 + dx * far + 0.5 - cx, h / 2 + dy * far + 0.5 - cy);
      EXPECT_NEAR(reach, r, 1.0) << w << " x " << h << " towards " << dx << ", " << dy;
    }
  }
}

}  // namespace
}  // namespace velquora
