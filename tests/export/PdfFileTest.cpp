// PDF pictures read by Poppler: the page size asked for, the raster against the PNG, the label
// font embedded, the arcs as curves.
#include "export/PdfFile.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "export/PictureFileRender.h"
#include "export/PictureRender.h"
#include "graphics/QtColor.h"
#include "support/PdfTools.h"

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
