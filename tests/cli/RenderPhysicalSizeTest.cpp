// velquora-render's physical sizes: an SVG in millimetres, a PNG's pixels, resolution and line
// width measured in the picture, a PDF on paper read by pdfinfo.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "RenderBinary.h"
#include "support/PdfTools.h"

namespace {

using render_binary::ReadAll;
using render_binary::RunRender;

// The boundary circle alone, antialiased, 200 mm square at 300 dpi.
const QStringList kBoundaryAt300 = {"--no-primal", "--no-dual", "--antialias", "--size",
                                    "200mmx200mm", "--dpi",     "300"};

TEST(RenderPhysicalSize, SvgSaysItsSizeInMillimetres) {
  QTemporaryDir dir;
  const QString path = dir.filePath("a.svg");
  ASSERT_EQ(RunRender(kBoundaryAt300 + QStringList{"-o", path}).status, 0);
  EXPECT_TRUE(ReadAll(path).contains(R"(width="200mm" height="200mm" viewBox="0 0 2362 2362")"));
}

// How much of the boundary's colour the pixels from `from` on in steps of `step` hold in
// all, a few pixels into the disk: the width of the line crossed, in pixels.
double CrossedWidth(const QImage& picture, QPoint from, QPoint step, int boundaryGrey) {
  constexpr int kSteps = 60;
  double sum = 0.0;
  for (int k = 0; k < kSteps; ++k) {
    sum += static_cast<double>(qGreen(picture.pixel(from + k * step))) / boundaryGrey;
  }
  return sum;
}

// 200 mm at 300 dpi is 2362 pixels, 11811 to the metre; a line of 0.1 mm is 1.18 pixels wide
// where the boundary crosses the middle column (a taller picture, so that the disk, touching
// the left and right sides, lies whole inside it above and below).
TEST(RenderPhysicalSize, PngHasThePixelsResolutionAndLineWidth) {
  QTemporaryDir dir;
  const QString path = dir.filePath("a.png");
  const auto run = RunRender(kBoundaryAt300 + QStringList{"--line-width", "0.1mm", "-o", path});
  ASSERT_EQ(run.status, 0) << run.err.toStdString();
  const QImage square(path);
  EXPECT_EQ(square.size(), QSize(2362, 2362));
  EXPECT_EQ(square.dotsPerMeterX(), 11811);
  EXPECT_EQ(square.dotsPerMeterY(), 11811);
  const QString tall = dir.filePath("tall.png");
  ASSERT_EQ(RunRender(kBoundaryAt300 +
                      QStringList{"--size", "200mmx204mm", "--line-width", "0.1mm", "-o", tall})
                .status,
            0);
  const QImage picture(tall);
  ASSERT_EQ(picture.size(), QSize(2362, 2409));
  constexpr int kGrey = 128;  // the boundary's colour on black
  const int middle = picture.width() / 2;
  EXPECT_NEAR(CrossedWidth(picture, {middle, 0}, {0, 1}, kGrey), 0.1 / 25.4 * 300, 0.03);
  EXPECT_NEAR(CrossedWidth(picture, {middle, picture.height() - 1}, {0, -1}, kGrey),
              0.1 / 25.4 * 300, 0.03);
}

// The SVG's lines of 0.1 mm, drawn by rsvg-convert at its pixels, are as wide as the PNG's; a BMP
// has the resolution in its header's pixels per metre (bytes 38 and 42).
TEST(RenderPhysicalSize, SvgLinesAndBmpResolutionAreAsAsked) {
  QTemporaryDir dir;
  const QString svg = dir.filePath("tall.svg"), drawn = dir.filePath("tall.png");
  ASSERT_EQ(RunRender(kBoundaryAt300 +
                      QStringList{"--size", "200mmx204mm", "--line-width", "0.1mm", "-o", svg})
                .status,
            0);
  QProcess rsvg;
  rsvg.start(QStandardPaths::findExecutable("rsvg-convert"),
             {"--width", "2362", "--height", "2409", "-o", drawn, svg});
  ASSERT_TRUE(rsvg.waitForFinished(-1));
  const QImage picture(drawn);
  ASSERT_EQ(picture.size(), QSize(2362, 2409));
  EXPECT_NEAR(CrossedWidth(picture, {picture.width() / 2, 0}, {0, 1}, 128), 0.1 / 25.4 * 300, 0.05);

  const QString bmp = dir.filePath("a.bmp");
  ASSERT_EQ(
      RunRender({"--max-vertices", "20", "--size", "1inx1in", "--dpi", "300", "-o", bmp}).status,
      0);
  const QByteArray bytes = ReadAll(bmp);
  EXPECT_EQ(render_binary::BmpHeader(bytes).width, 300);
  EXPECT_EQ(render_binary::LittleEndian(bytes, 38, 4), 11811u);
  EXPECT_EQ(render_binary::LittleEndian(bytes, 42, 4), 11811u);
}

// Without a resolution a PNG has the size it always had and nothing of a resolution asked.
TEST(RenderPhysicalSize, PixelsAloneAreAsEver) {
  QTemporaryDir dir;
  const QString plain = dir.filePath("plain.png"), sized = dir.filePath("sized.png");
  ASSERT_EQ(RunRender({"--max-vertices", "50", "-o", plain}).status, 0);
  ASSERT_EQ(RunRender({"--max-vertices", "50", "--size", "800x800", "-o", sized}).status, 0);
  EXPECT_EQ(ReadAll(plain), ReadAll(sized));
  EXPECT_NE(QImage(plain).dotsPerMeterX(), 11811);
}

TEST(RenderPhysicalSize, PdfOnPaperHasThePapersPage) {
  QTemporaryDir dir;
  const QString a4 = dir.filePath("a4.pdf"), letter = dir.filePath("letter.pdf");
  ASSERT_EQ(RunRender({"--max-vertices", "50", "--paper", "a4", "-o", a4}).status, 0);
  ASSERT_EQ(RunRender({"--max-vertices", "50", "--paper", "letter", "-o", letter}).status, 0);
  // Qt's PDF writer gives the page in whole points: A4 is 595.28 x 841.89.
  EXPECT_EQ(velquora::test::PdfPageSize(a4), "595 x 842");
  EXPECT_EQ(velquora::test::PdfPageSize(letter), "612 x 792");
}

// A hairline is the thinnest stroke each format can say: a PDF's "0 w", an SVG's thousandth.
TEST(RenderPhysicalSize, HairlineIsTheThinnestStroke) {
  QTemporaryDir dir;
  const QString pdf = dir.filePath("a.pdf"), svg = dir.filePath("a.svg");
  const QStringList args = {"--max-vertices", "50", "--line-width", "hairline", "-o"};
  ASSERT_EQ(RunRender(args + QStringList{pdf}).status, 0);
  ASSERT_EQ(RunRender(args + QStringList{svg}).status, 0);
  const QByteArray content = velquora::test::PdfContent(pdf);
  EXPECT_GT(velquora::test::OperatorCount(content, "0 w"), 0);
  EXPECT_TRUE(ReadAll(svg).contains("{stroke-width:0.001px}"));
}

}  // namespace
