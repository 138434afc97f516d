// The built velquora-render run as a user runs it: the pictures it draws, read back.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <cmath>
#include <cstdint>

#include "RenderBinary.h"
#include "support/ChildProcess.h"
#include "support/ShiftedPicture.h"

namespace {

using namespace render_binary;

class DefaultPicture : public ::testing::TestWithParam<const char*> {};

// On 800 x 800 pixels the world square [-1, 1]^2 maps x to x * 399.5 + 400 and y to
// 400 - y * 399.5: the point (1, 0) of the boundary circle is pixel (799, 400), and the
// primal edge from the origin along the positive real axis runs through row 400.
TEST_P(DefaultPicture, IsWrittenIn24BitsAndShowsTheDefaultTiling) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("default.") + GetParam());
  const Outcome run = RunRender({"-o", path});
  ASSERT_EQ(run.status, 0) << run.err.toStdString();
  EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
  EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();

  const QByteArray bytes = ReadAll(path);
  const Header header = QString(GetParam()) == "bmp" ? BmpHeader(bytes) : PngHeader(bytes);
  EXPECT_EQ(header.width, 800);
  EXPECT_EQ(header.height, 800);
  EXPECT_EQ(header.bitsPerPixel, 24);

  const QImage image(path);
  ASSERT_FALSE(image.isNull());
  ASSERT_EQ(image.size(), QSize(800, 800));
  EXPECT_EQ(PixelAt(image, 799, 400), kGrey);
  EXPECT_EQ(PixelAt(image, 0, 0), kBlack);
  EXPECT_EQ(PixelAt(image, 799, 799), kBlack);
  EXPECT_EQ(PixelAt(image, 450, 400), kLime);
  EXPECT_EQ(Entries(dir.path()), QStringList{QFileInfo(path).fileName()});
}

INSTANTIATE_TEST_SUITE_P(BothFormats, DefaultPicture, ::testing::Values("bmp", "png", "PNG"));

// 400 x 200: the world window is [-2, 2] x [-1, 1], x * 99.75 + 200 and 100 - y * 99.5.
TEST(RenderBinary, WidePictureInscribesTheDiskInItsHeight) {
  QTemporaryDir dir;
  const QString path = dir.filePath("wide.bmp");
  const Outcome run = RunRender({"--size", "400x200", "-o", path});
  ASSERT_EQ(run.status, 0) << run.err.toStdString();
  const QImage image(path);
  ASSERT_EQ(image.size(), QSize(400, 200));
  EXPECT_EQ(PixelAt(image, 299, 100), kGrey);
  EXPECT_EQ(PixelAt(image, 350, 100), kBlack);
  EXPECT_EQ(PixelAt(image, 50, 100), kBlack);
  EXPECT_EQ(PixelAt(image, 212, 100), kLime);  // world (0.125, 0), on the primal edge
}

TEST(RenderBinary, FigureSwitchesAndColoursReachThePicture) {
  QTemporaryDir dir;
  const QString path = dir.filePath("colours.png");
  const Outcome run = RunRender(
      {"--no-boundary", "--background-color=#203040", "--primal-color", "#ff0000", "-o", path});
  ASSERT_EQ(run.status, 0) << run.err.toStdString();
  const QImage image(path);
  ASSERT_EQ(image.size(), QSize(800, 800));
  const Rgb background{0x20, 0x30, 0x40};
  EXPECT_EQ(PixelAt(image, 0, 0), background);
  EXPECT_EQ(PixelAt(image, 799, 400), background);
  EXPECT_EQ(PixelAt(image, 450, 400), (Rgb{255, 0, 0}));
}

// The face centre C of {7, 3} (world (0.150371, 0.260451), pixel (460, 295)) lies
// inside a centre face, off every primal edge; the origin vertex lies on the edges.
TEST(RenderBinary, FilledFacesAndTrianglesReachThePicture) {
  QTemporaryDir dir;
  const QString faces = dir.filePath("faces.png");
  Outcome run =
      RunRender({"--no-dual", "--fill", "faces", "--centre-face-color", "#102030", "-o", faces});
  ASSERT_EQ(run.status, 0) << run.err.toStdString();
  const QImage image(faces);
  EXPECT_EQ(PixelAt(image, 460, 295), (Rgb{0x10, 0x20, 0x30}));
  EXPECT_EQ(PixelAt(image, 0, 0), kBlack);  // outside the disk
  // The fundamental triangle and its mirror image in the real axis.
  const QString triangles = dir.filePath("triangles.png");
  run = RunRender({"--no-dual", "--no-primal", "--fill=triangles", "--vertex-face-color", "#010203",
                   "--edge-face-color", "#040506", "-o", triangles});
  ASSERT_EQ(run.status, 0) << run.err.toStdString();
  const QImage pair(triangles);
  EXPECT_EQ(PixelAt(pair, 429, 380), (Rgb{1, 2, 3}));  // world (0.075, 0.05)
  EXPECT_EQ(PixelAt(pair, 429, 419), (Rgb{4, 5, 6}));  // world (0.075, -0.05)
}

// Every pass and drawing mode at once, in the Klein model, off centre.
TEST(RenderBinary, EveryFigureAndModeTogetherDraws) {
  QTemporaryDir dir;
  const QString path = dir.filePath("all.bmp");
  const Outcome run = RunRender({"-p",
                                 "5",
                                 "-q",
                                 "4",
                                 "--size",
                                 "200x200",
                                 "--model",
                                 "klein",
                                 "--quality",
                                 "high",
                                 "--antialias",
                                 "--line-width",
                                 "3",
                                 "--snub",
                                 "--snub-parity",
                                 "1",
                                 "--label-vertices",
                                 "--label-segments",
                                 "--jitter",
                                 "--alternate",
                                 "--grid",
                                 "--schwarz",
                                 "--fade",
                                 "--experimental1",
                                 "--experimental2",
                                 "--experimental3",
                                 "--truncation",
                                 "Omnitruncated",
                                 "--translate",
                                 "0.2,-0.1",
                                 "--rotate",
                                 "0.5",
                                 "-o",
                                 path});
  ASSERT_EQ(run.status, 0) << run.err.toStdString();
  EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
  const QImage image(path);
  ASSERT_EQ(image.size(), QSize(200, 200));
  QSet<QRgb> colours;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y));
  }
  EXPECT_GT(colours.size(), 4);
}

// Only the coefficients' ratios place the Wythoff point: a triple too large to sum
// draws as (1, 1, 1) does.
TEST(RenderBinary, HugeCoefficientsDrawLikeTheirRatios) {
  QTemporaryDir dir;
  const QStringList common{"--snub", "--size", "160x160"};
  const Outcome huge = RunRender(
      common + QStringList{"--coefficients", "1e308,1e308,1e308", "-o", dir.filePath("h.png")});
  ASSERT_EQ(huge.status, 0) << huge.err.toStdString();
  const Outcome ones =
      RunRender(common + QStringList{"--coefficients", "1,1,1", "-o", dir.filePath("o.png")});
  ASSERT_EQ(ones.status, 0) << ones.err.toStdString();
  const QImage hugeImage(dir.filePath("h.png"));
  ASSERT_FALSE(hugeImage.isNull());
  EXPECT_EQ(hugeImage, QImage(dir.filePath("o.png")));
  EXPECT_EQ(PixelAt(hugeImage, 159, 80), kGrey);  // the boundary, drawn last, is there
}

// The README's example file stays one that renders; options given replace its fields.
TEST(RenderBinary, ExampleSceneFileRenders) {
  QTemporaryDir dir;
  const QString scene = QStringLiteral(VELQUORA_SOURCE_DIR "/docs/example.velquora");
  const Outcome run = RunRender({"--scene", scene, "--size", "64x48", "-o", dir.filePath("e.png")});
  ASSERT_EQ(run.status, 0) << run.err.toStdString();
  const QImage image(dir.filePath("e.png"));
  ASSERT_EQ(image.size(), QSize(64, 48));
  EXPECT_EQ(PixelAt(image, 0, 0), (Rgb{0x0b, 0x1a, 0x33}));  // the file's background

  const Outcome replaced = RunRender({"--background-color", "#102030", "--scene", scene, "--size",
                                      "64x48", "-o", dir.filePath("r.png")});
  ASSERT_EQ(replaced.status, 0) << replaced.err.toStdString();
  EXPECT_EQ(PixelAt(QImage(dir.filePath("r.png")), 0, 0), (Rgb{0x10, 0x20, 0x30}));

  const Outcome missing = RunRender({"--scene", dir.filePath("no.velquora"), "-o", "x.png"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.err,
            "velquora-render: --scene: " + dir.filePath("no.velquora") + ": no such file\n");
}

// A path ending in .svg gets the SVG drawing of the same picture: its size, exact arcs
// for the high-quality Poincare picture, the boundary as a circle of the disk's radius.
TEST(RenderBinary, SvgOutputIsTheDrawingOfThePicture) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath("tiling.SVG");
  const Outcome run = RunRender({"--size", "240x240", "--quality", "high", "-o", path});
  ASSERT_EQ(run.status, 0) << run.err.toStdString();
  const QString svg = QString::fromUtf8(ReadAll(path));
  EXPECT_TRUE(svg.startsWith("<?xml")) << svg.left(200).toStdString();
  EXPECT_TRUE(svg.contains("viewBox=\"0 0 240 240\""));
  EXPECT_TRUE(svg.contains("<circle fill=\"none\" stroke=\"#808080\""));
  EXPECT_TRUE(svg.contains("r=\"119.5\""));
  EXPECT_GT(svg.count("A"), 100);
  EXPECT_TRUE(svg.trimmed().endsWith("</svg>"));
  EXPECT_EQ(Entries(dir.path()), QStringList{"tiling.SVG"});
}

// The SVG's bytes do not depend on the number of drawing threads: its pieces are chained
// and ordered in one place, from the order they were drawn in.
TEST(RenderBinary, SvgIsTheSameForEveryThreadCount) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QStringList scene{"--size", "300x300", "--max-vertices",   "3000",      "--fill",
                          "faces",  "--snub",  "--label-vertices", "--quality", "low"};
  QByteArray first;
  for (const char* threads : {"", "1", "2", "4", "7"}) {
    const QString path = dir.filePath(QStringLiteral("threads-%1.svg").arg(threads));
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (*threads == '\0') {
      environment.remove(QStringLiteral("VELQUORA_THREADS"));
    } else {
      environment.insert(QStringLiteral("VELQUORA_THREADS"), QString::fromLatin1(threads));
    }
    process.setProcessEnvironment(environment);
    const Outcome run = StartAndFinish(process, scene + QStringList{"-o", path});
    ASSERT_EQ(run.status, 0) << threads << ": " << run.err.toStdString();
    const QByteArray bytes = ReadAll(path);
    ASSERT_GT(bytes.size(), 100000) << threads;
    if (first.isEmpty()) first = bytes;
    EXPECT_TRUE(bytes == first) << "VELQUORA_THREADS=" << threads;
  }
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
