// Vertex labels on a light background show in the software picture and in the SVG as Qt's SVG
// renderer draws it.
#include <gtest/gtest.h>

#include <QImage>
#include <optional>
#include <string>

#include "SvgPictures.h"
#include "export/PictureRender.h"

namespace velquora {
namespace {

constexpr int kSide = 400;
constexpr QRgb kWhitePixel = 0xFFFFFFFF;

// Labels alone on white: the figure is drawn in the background's colour, the others are off.
Scene LabelsOnWhite() {
  Scene scene = test::SceneOf(7, 3, 0);
  DrawSettings& s = scene.drawSettings;
  s.backgroundColor = s.primalColor = MakeColor(255, 255, 255);
  s.enableDual = s.enableBoundary = false;
  s.labelVertices = true;
  s.maxVertices = 30;
  return scene;
}

// Pixels clearly darker than the white background (the SVG raster blends the glyphs' edges).
int DarkPixels(const QImage& image) {
  int dark = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb c = image.pixel(x, y) | 0xFF000000;
      if (c != kWhitePixel && qGray(c) < 128) ++dark;
    }
  }
  return dark;
}

// A few labels' worth of ink: each digit has some ten dark pixels.
constexpr int kLeastInk = 100;

TEST(LabelContrastTest, VertexLabelsShowOnWhiteInThePicture) {
  const QImage picture = RenderPicture(LabelsOnWhite(), kSide, kSide);
  ASSERT_FALSE(picture.isNull());
  EXPECT_GT(DarkPixels(picture.convertToFormat(QImage::Format_RGB32)), kLeastInk);
}

TEST(LabelContrastTest, VertexLabelsShowOnWhiteInTheSvg) {
  const std::optional<std::string> svg = RenderSvg(LabelsOnWhite(), kSide, kSide);
  ASSERT_TRUE(svg);
  EXPECT_GT(DarkPixels(test::Rasterised(*svg, kSide, kSide)), kLeastInk);
}

}  // namespace
}  // namespace velquora
