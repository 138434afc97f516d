// A large high-quality SVG read by other programs: no attribute value is too long for libxml2,
// and librsvg's rsvg-convert (and Inkscape, where installed) draws what the software picture
// shows.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "export/PictureRender.h"
#include "support/PdfTools.h"

namespace velquora {
namespace {

// A size at which librsvg gave up on paths cut at 4000 pieces alone (about 200 kB each).
constexpr int kSide = 1000;
// The picture is compared in cells of this many pixels a side.
constexpr int kCell = 50;
// Attribute values stay below this: libxml2 refuses those over 10 MB.
constexpr qsizetype kMaxAttributeBytes = 1 << 20;

Scene LargeScene() {
  Scene scene;
  scene.drawSettings.maxVertices = 200000;
  scene.drawSettings.highQuality = true;
  return scene;
}

qsizetype LongestAttribute(const QByteArray& document) {
  QXmlStreamReader reader(document);
  qsizetype longest = 0;
  while (!reader.atEnd()) {
    if (reader.readNext() != QXmlStreamReader::StartElement) continue;
    for (const QXmlStreamAttribute& a : reader.attributes()) {
      longest = std::max(longest, a.value().toUtf8().size());
    }
  }
  EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
  return longest;
}

// The ink of each cell, on the black background: the sum of every pixel's brightest channel,
// in pixels of full brightness. An antialiased line spreads its ink over more pixels at
// lower brightness, so this is the measure in which two rasterisers agree.
std::vector<double> InkPerCell(const QImage& picture) {
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
  const int across = rgb.width() / kCell;
  std::vector<double> ink(static_cast<std::size_t>(across * (rgb.height() / kCell)), 0.0);
  for (int y = 0; y < across * kCell; ++y) {
    for (int x = 0; x < across * kCell; ++x) {
      const QRgb c = rgb.pixel(x, y);
      ink[static_cast<std::size_t>(y / kCell * across + x / kCell)] +=
          std::max({qRed(c), qGreen(c), qBlue(c)}) / 255.0;
    }
  }
  return ink;
}

// The share of cells whose ink differs from the software picture's by more than a third
// (or by more than 40 pixels where there is little ink).
double CellsThatDisagree(const std::vector<double>& drawn, const std::vector<double>& software) {
  if (drawn.size() != software.size()) return 1.0;
  int off = 0;
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    const double allowed = std::max(40.0, software[i] / 3.0);
    if (std::abs(drawn[i] - software[i]) > allowed) ++off;
  }
  return static_cast<double>(off) / static_cast<double>(drawn.size());
}

// The program's PNG of the SVG file, or nothing when it failed.
std::optional<QImage> Converted(const QString& program, const QStringList& args,
                                const QString& png) {
  QProcess run;
  run.start(program, args);
  if (!run.waitForFinished(-1) || run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0) {
    ADD_FAILURE() << program.toStdString() << ": " << run.readAllStandardError().toStdString();
    return std::nullopt;
  }
  QImage image(png);
  if (image.isNull()) return std::nullopt;
  return image;
}

class SvgReadersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::optional<std::string> document = RenderSvg(LargeScene(), kSide, kSide);
    ASSERT_TRUE(document);
    svg = QByteArray::fromStdString(*document);
    QFile file(dir.filePath(QStringLiteral("large.svg")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(svg), svg.size());
    file.close();
    software = InkPerCell(RenderPicture(LargeScene(), kSide, kSide));
  }

  QString SvgPath() const { return dir.filePath(QStringLiteral("large.svg")); }
  QString PngPath() const { return dir.filePath(QStringLiteral("large.png")); }

  QTemporaryDir dir;
  QByteArray svg;
  std::vector<double> software;
};

TEST_F(SvgReadersTest, NoAttributeValueIsLongerThanAMegabyte) {
  EXPECT_LE(LongestAttribute(svg), kMaxAttributeBytes);
}

TEST_F(SvgReadersTest, RsvgConvertDrawsThePicture) {
  const QString program = QStandardPaths::findExecutable(QStringLiteral("rsvg-convert"));
  ASSERT_FALSE(program.isEmpty()) << "rsvg-convert (librsvg2-bin, scripts/setup) is missing";
  const std::optional<QImage> drawn =
      Converted(program, {QStringLiteral("-o"), PngPath(), SvgPath()}, PngPath());
  ASSERT_TRUE(drawn);
  EXPECT_EQ(drawn->size(), QSize(kSide, kSide));
  EXPECT_LT(CellsThatDisagree(InkPerCell(*drawn), software), 0.05);
}

TEST_F(SvgReadersTest, InkscapeDrawsThePictureWhereItIsInstalled) {
  const QString program = QStandardPaths::findExecutable(QStringLiteral("inkscape"));
  if (program.isEmpty()) GTEST_SKIP() << "no inkscape";
  const std::optional<QImage> drawn =
      Converted(program,
                {QStringLiteral("--export-type=png"),
                 QStringLiteral("--export-filename=") + PngPath(), SvgPath()},
                PngPath());
  ASSERT_TRUE(drawn);
  EXPECT_EQ(drawn->size(), QSize(kSide, kSide));
  EXPECT_LT(CellsThatDisagree(InkPerCell(*drawn), software), 0.05);
}

// A picture of a few thousand vertices, small enough to compare pixel by pixel: drawn from
// the SVG by librsvg and by Inkscape, every lit pixel of theirs lies within one pixel of a
// lit pixel of the software picture of the same scene, and the other way round.
TEST(SvgReaders, LibrsvgAndInkscapeDrawTheLinesWithinAPixel) {
  constexpr int kSmallSide = 300;
  Scene scene;
  scene.drawSettings.maxVertices = 2000;
  scene.drawSettings.highQuality = true;
  QTemporaryDir dir;
  const QString svgPath = dir.filePath(QStringLiteral("small.svg"));
  const QString pngPath = dir.filePath(QStringLiteral("small.png"));
  const std::optional<std::string> document = RenderSvg(scene, kSmallSide, kSmallSide);
  ASSERT_TRUE(document);
  QFile file(svgPath);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(document->data(), static_cast<qint64>(document->size()));
  file.close();
  const QImage software = RenderPicture(scene, kSmallSide, kSmallSide);
  const QRgb background = qRgb(0, 0, 0);
  const struct {
    const char* program;
    QStringList args;
  } readers[] = {
      {"rsvg-convert", {QStringLiteral("-o"), pngPath, svgPath}},
      {"inkscape",
       {QStringLiteral("--export-type=png"), QStringLiteral("--export-filename=") + pngPath,
        svgPath}},
  };
  for (const auto& reader : readers) {
    const QString program = QStandardPaths::findExecutable(QLatin1String(reader.program));
    ASSERT_FALSE(program.isEmpty()) << reader.program << " (scripts/setup) is missing";
    const std::optional<QImage> drawn = Converted(program, reader.args, pngPath);
    ASSERT_TRUE(drawn) << reader.program;
    ASSERT_EQ(drawn->size(), software.size()) << reader.program;
    const QImage opaque = drawn->convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(test::UnmatchedLitPixels(opaque, software, background, 1), 0) << reader.program;
    EXPECT_EQ(test::UnmatchedLitPixels(software, opaque, background, 1), 0) << reader.program;
  }
}

}  // namespace
}  // namespace velquora
