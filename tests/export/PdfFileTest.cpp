// PDF pictures read by Poppler: the page size asked for, the raster against the PNG, the label
// font embedded, the arcs as curves.
#include "export/PdfFile.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "export/PictureFileRender.h"
#include "export/PictureRender.h"
#include "graphics/QtColor.h"
#include "support/PdfTools.h"
#include "support/TestPicture.h"

namespace velquora {
namespace {

Scene Exact() {
  Scene scene;
  scene.drawSettings.highQuality = true;
  scene.drawSettings.maxVertices = 400;
  return scene;
}

PictureSpec SpecOf(Length width, Length height, double dpi, Paper paper = Paper::kNone) {
  std::string problem;
  PictureSpec spec;
  spec.size = *MakePictureSize(width, height, dpi, &problem);
  spec.paper = paper;
  return spec;
}

// Writes the scene's PDF in `dir` and gives its path.
QString WrittenPdf(const QTemporaryDir& dir, const Scene& scene, const PictureSpec& spec) {
  const QString path = dir.filePath(QStringLiteral("picture.pdf"));
  const std::optional<QString> error = RenderPictureFile(scene, spec, PictureFormat::kPdf, path);
  EXPECT_FALSE(error.has_value()) << error->toStdString();
  return path;
}

TEST(PdfFile, PageHasTheSizeAskedFor) {
  struct Case {
    const char* name;
    PictureSpec spec;
    double width;  // points
    double height;
  };
  const Case cases[] = {
      {"200 mm square at 300 dpi",
       SpecOf({200, LengthUnit::kMillimetre}, {200, LengthUnit::kMillimetre}, 300), 566.929,
       566.929},
      {"pixels at 96 per inch", SpecOf({400, LengthUnit::kPixel}, {300, LengthUnit::kPixel}, 0),
       300, 225},
      {"inches", SpecOf({4, LengthUnit::kInch}, {2, LengthUnit::kInch}, 150), 288, 144},
      {"A4", SpecOf({100, LengthUnit::kPixel}, {100, LengthUnit::kPixel}, 0, Paper::kA4), 595.276,
       841.89},
      {"Letter", SpecOf({100, LengthUnit::kPixel}, {100, LengthUnit::kPixel}, 0, Paper::kLetter),
       612, 792},
  };
  QTemporaryDir dir;
  Scene scene = Exact();
  scene.drawSettings.maxVertices = 20;
  for (const Case& c : cases) {
    const QStringList size = test::PdfPageSize(WrittenPdf(dir, scene, c.spec)).split(" x ");
    ASSERT_EQ(size.size(), 2) << c.name;
    // Qt's PDF writer gives the page in whole points.
    EXPECT_NEAR(size[0].toDouble(), c.width, 0.5) << c.name;
    EXPECT_NEAR(size[1].toDouble(), c.height, 0.5) << c.name;
  }
}

// A picture on paper is centred within the margins, made smaller to fit.
TEST(PdfFile, PictureIsCentredOnThePaper) {
  const PdfPage small =
      PlacePicture(SpecOf({96, LengthUnit::kPixel}, {96, LengthUnit::kPixel}, 0, Paper::kA4));
  EXPECT_NEAR(small.picture.center().x(), 595.276 / 2, 1e-3);
  EXPECT_NEAR(small.picture.center().y(), 841.89 / 2, 1e-3);
  EXPECT_NEAR(small.picture.width(), 72.0, 1e-9);
  const PdfPage large =
      PlacePicture(SpecOf({1, LengthUnit::kInch}, {1, LengthUnit::kInch}, 10000, Paper::kA4));
  EXPECT_NEAR(large.picture.width(), 72.0, 1e-9);
  const PdfPage wide = PlacePicture(
      SpecOf({500, LengthUnit::kMillimetre}, {100, LengthUnit::kMillimetre}, 72, Paper::kA4));
  EXPECT_NEAR(wide.picture.width(), (210.0 - 20.0) / 25.4 * 72, 1e-6);
  EXPECT_NEAR(wide.picture.height(), wide.picture.width() / 5, 1e-6);
}

// Every lit pixel of the PDF's raster (by pdftoppm, at the picture's resolution) has a lit
// pixel of the PNG within one pixel, and the other way round.
TEST(PdfFile, RasterMatchesThePngWithinAPixel) {
  const Scene scene = Exact();
  constexpr int kSide = 240;
  const QImage png = RenderPicture(scene, kSide, kSide).convertToFormat(QImage::Format_RGB888);
  QTemporaryDir dir;
  const QImage pdf = test::PdfRaster(WrittenPdf(dir, scene, PixelSpec(kSide, kSide)),
                                     static_cast<int>(kDefaultDotsPerInch));
  ASSERT_EQ(pdf.size(), png.size());
  const QRgb background = ToQColor(scene.drawSettings.backgroundColor).rgb();
  EXPECT_EQ(test::UnmatchedLitPixels(pdf, png, background, 1), 0);
  EXPECT_EQ(test::UnmatchedLitPixels(png, pdf, background, 1), 0);
}

// The mean difference of two pictures' channels, in levels, both averaged over blocks of
// 4 × 4 pixels first: the sharp edges of faces and copies fall on other pixels at another
// resolution (and JPEG, which Qt's PDF writer uses for pictures, rounds them), but the
// blocks' means agree.
double MeanDifference(const QImage& fine, const QImage& other) {
  constexpr int kBlock = 4;
  const QSize blocks = fine.size() / kBlock;
  const QImage a = fine.scaled(blocks, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  const QImage b = other.scaled(blocks, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  double sum = 0.0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y);
      const QRgb q = b.pixel(x, y);
      sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
             std::abs(qBlue(p) - qBlue(q));
    }
  }
  return sum / (3.0 * a.width() * a.height());
}

// The sum of every channel of every pixel: how much a picture on black is lit.
double Ink(const QImage& image) {
  double ink = 0.0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      ink += qRed(p) + qGreen(p) + qBlue(p);
    }
  }
  return ink;
}

// What the per-pixel renderer draws of a scene is a raster in the PDF under its vector
// lines, and in a PNG with a line width of its own: an image fill, faces by the Pixels
// renderer and faces in the band model, each read back (pdftoppm at the picture's
// resolution) as the PNG of the same scene draws it. Without the raster the faces would
// show the background. The Pixels renderer's lines keep their width in the finer raster:
// as much ink on black as in the PNG.
TEST(PdfFile, PerPixelPartsArePaintedUnderTheLines) {
  constexpr int kSide = 160;
  // Against the hundred levels and more of faces drawn as the background.
  constexpr double kFewLevels = 20.0;
  QTemporaryDir dir;
  const QString picture = dir.filePath(QStringLiteral("quadrants.png"));
  ASSERT_TRUE(test::QuadrantPicture(64).save(picture));
  Scene image = Exact();
  DrawSettings& s = image.drawSettings;
  s.enablePrimal = s.enableDual = s.enableBoundary = false;
  s.fillMode = kFillImage;
  image.image.path = picture;
  image.image.mapping = kImageMappingFace;
  Scene pixels = image;
  pixels.renderer = kPixelsRenderer;
  pixels.drawSettings.fillMode = kFillFaces;
  pixels.coefficients = {1.0, 1.0, 0.0};
  Scene band = pixels;
  band.renderer = kLinesRenderer;
  band.drawSettings.model = kBandModel;
  const auto pdfOf = [&dir](const Scene& scene) {
    return test::PdfRaster(WrittenPdf(dir, scene, PixelSpec(kSide, kSide)),
                           static_cast<int>(kDefaultDotsPerInch));
  };
  for (const Scene& scene : {image, pixels, band}) {
    SCOPED_TRACE(scene.renderer == kPixelsRenderer        ? "pixels"
                 : scene.drawSettings.model == kBandModel ? "band"
                                                          : "image");
    const QImage png = RenderPicture(scene, kSide, kSide).convertToFormat(QImage::Format_RGB888);
    const QImage pdf = pdfOf(scene);
    ASSERT_EQ(pdf.size(), png.size());
    EXPECT_LT(MeanDifference(pdf, png), kFewLevels) << MeanDifference(pdf, png);
    if (scene.renderer == kPixelsRenderer) continue;
    PictureSpec thin = PixelSpec(kSide, kSide);
    std::string problem;
    thin.lineWidth = *ReadLineWidth("0.1mm", &problem);
    const QString path = dir.filePath(QStringLiteral("thin.png"));
    ASSERT_FALSE(RenderPictureFile(scene, thin, PictureFormat::kPng, path).has_value());
    EXPECT_LT(MeanDifference(QImage(path).convertToFormat(QImage::Format_RGB888), png), kFewLevels);
  }
  Scene lines = Exact();
  lines.renderer = kPixelsRenderer;
  lines.lineThickness = 2;
  const double ratio = Ink(pdfOf(lines)) / Ink(RenderPicture(lines, kSide, kSide));
  EXPECT_GT(ratio, 0.75);
  EXPECT_LT(ratio, 1.33);
}

TEST(PdfFile, LabelsAreTextInTheEmbeddedLabelFont) {
  Scene scene = Exact();
  scene.drawSettings.maxVertices = 30;
  scene.drawSettings.labelVertices = true;
  QTemporaryDir dir;
  const QString path = WrittenPdf(dir, scene, PixelSpec(300, 300));
  const QStringList fonts = test::PdfFonts(path);
  ASSERT_EQ(fonts.size(), 1) << fonts.join('\n').toStdString();
  EXPECT_TRUE(fonts[0].contains("DejaVuSans")) << fonts[0].toStdString();
  // The columns after the type and encoding: embedded, subset, unicode.
  // "emb", the fifth column from the end (before "sub", "uni" and the object's number).
  const QStringList columns = fonts[0].split(' ', Qt::SkipEmptyParts);
  ASSERT_GE(columns.size(), 5);
  EXPECT_EQ(columns[columns.size() - 5], "yes") << fonts[0].toStdString();
}

// The arcs are cubic curves ("c"), one or a few to an arc, not polylines ("l").
TEST(PdfFile, ArcsAreCurves) {
  QTemporaryDir dir;
  const QByteArray content = test::PdfContent(WrittenPdf(dir, Exact(), PixelSpec(400, 400)));
  const int curves = test::OperatorCount(content, "c");
  const int lines = test::OperatorCount(content, "l");
  EXPECT_GT(curves, 500);
  EXPECT_LT(lines, curves / 10) << curves;
}

}  // namespace
}  // namespace velquora
