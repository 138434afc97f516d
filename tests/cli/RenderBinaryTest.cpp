// The built velquora-render run as a user runs it: pictures read back, statuses, files left.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <cmath>
#include <cstdint>

#include "support/ChildProcess.h"
#include "support/ShiftedPicture.h"

namespace {

struct Outcome {
  int status = -1;  // -1 when the program did not end normally
  QString out;
  QString err;
};

// `output` replaces the captured standard output by a file (/dev/full) when given. With a
// file size limit, the program's writes beyond it fail as on a full disk.
Outcome RunRender(const QStringList& args, const QString& output = QString(),
                  rlim_t fileSizeLimit = RLIM_INFINITY) {
  QProcess process;
  if (!output.isEmpty()) process.setStandardOutputFile(output);
  if (fileSizeLimit != RLIM_INFINITY) {
    process.setChildProcessModifier(
        [fileSizeLimit] { velquora::test::LimitFileSize(fileSizeLimit); });
  }
  process.start(QStringLiteral(VELQUORA_RENDER_PATH), args);
  Outcome run;
  if (!process.waitForFinished(-1)) return run;
  if (process.exitStatus() == QProcess::NormalExit) run.status = process.exitCode();
  run.out = QString::fromUtf8(process.readAllStandardOutput());
  run.err = QString::fromUtf8(process.readAllStandardError());
  return run;
}

std::uint32_t LittleEndian(const QByteArray& bytes, int at, int size) {
  std::uint32_t v = 0;
  for (int i = size - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
  return v;
}

std::uint32_t BigEndian32(const QByteArray& bytes, int at) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
  return v;
}

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

// Width, height and bits per pixel straight from the file's header, not through Qt.
struct Header {
  int width = 0;
  int height = 0;
  int bitsPerPixel = 0;
};

Header BmpHeader(const QByteArray& bytes) {
  Header h;
  if (bytes.size() < 54 || !bytes.startsWith("BM")) return h;
  h.width = static_cast<std::int32_t>(LittleEndian(bytes, 18, 4));
  h.height = std::abs(static_cast<std::int32_t>(LittleEndian(bytes, 22, 4)));
  h.bitsPerPixel = static_cast<int>(LittleEndian(bytes, 28, 2));
  if (LittleEndian(bytes, 30, 4) != 0) h.bitsPerPixel = -1;  // compressed
  return h;
}

Header PngHeader(const QByteArray& bytes) {
  Header h;
  if (bytes.size() < 26 || !bytes.startsWith("\x89PNG\r\n\x1a\n") || bytes.mid(12, 4) != "IHDR") {
    return h;
  }
  h.width = static_cast<int>(BigEndian32(bytes, 16));
  h.height = static_cast<int>(BigEndian32(bytes, 20));
  const int depth = static_cast<unsigned char>(bytes[24]);
  const int colourType = static_cast<unsigned char>(bytes[25]);
  h.bitsPerPixel = colourType == 2 ? 3 * depth : -colourType;  // 2: RGB without alpha
  return h;
}

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Rgb& c) {
  return os << '(' << c.r << ", " << c.g << ", " << c.b << ')';
}

Rgb PixelAt(const QImage& image, int x, int y) {
  const QRgb p = image.pixel(x, y);
  return {qRed(p), qGreen(p), qBlue(p)};
}

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kGrey{128, 128, 128};
constexpr Rgb kLime{0, 255, 0};

// Entries of a folder other than . and ..: a failed write must not leave a temporary.
QStringList Entries(const QString& dir) {
  return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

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

TEST(RenderBinary, ReplacesAnExistingFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath("old.bmp");
  {
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("not a picture");
  }
  const Outcome run = RunRender({"--size", "64x32", "-o", path});
  ASSERT_EQ(run.status, 0) << run.err.toStdString();
  EXPECT_EQ(BmpHeader(ReadAll(path)).bitsPerPixel, 24);
  EXPECT_EQ(QImage(path).size(), QSize(64, 32));
  EXPECT_EQ(Entries(dir.path()), QStringList{"old.bmp"});
}

const QRegularExpression kStatsLine(QStringLiteral(
    R"(^elements=(\d+) copies=(\d+) segments=(\d+) render_ms=(\d+(?:\.\d+)?) coefficients=([^ ,]+),([^ ,]+),([^ ,]+)\n$)"));

TEST(RenderBinary, StatsPrintsExactlyOneLine) {
  QTemporaryDir dir;
  const Outcome run = RunRender({"--stats", "-o", dir.filePath("s.png")});
  ASSERT_EQ(run.status, 0) << run.err.toStdString();
  const QRegularExpressionMatch m = kStatsLine.match(run.out);
  ASSERT_TRUE(m.hasMatch()) << run.out.toStdString();
  const int elements = m.captured(1).toInt();
  EXPECT_GE(elements, 1);
  EXPECT_LE(elements, 100);  // the default --max-vertices
  EXPECT_EQ(m.captured(2).toInt(), elements * 3);
  EXPECT_GT(m.captured(3).toLongLong(), 0);
  EXPECT_EQ(m.captured(5) + "," + m.captured(6) + "," + m.captured(7), "1,0,0");
}

TEST(RenderBinary, StatsCoefficientsHaveFifteenSignificantDigits) {
  QTemporaryDir dir;
  struct Case {
    QStringList options;
    const char* coefficients;
  };
  const Case cases[] = {
      {{"--coefficients", "0.333333333333333333,0.75,1"}, "0.333333333333333,0.75,1"},
      {{"--truncation", "Dual"}, "0,0,1"},
      {{"--truncation", "3"}, "0.25,0.75,0"},
      {{"--coefficients", "-2.5,1e-7,123456789.123456789"}, "-2.5,1e-07,123456789.123457"},
  };
  for (const Case& c : cases) {
    const Outcome run = RunRender(c.options + QStringList{"--stats", "-o", dir.filePath("c.bmp")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QRegularExpressionMatch m = kStatsLine.match(run.out);
    ASSERT_TRUE(m.hasMatch()) << run.out.toStdString();
    EXPECT_EQ(m.captured(5) + "," + m.captured(6) + "," + m.captured(7), c.coefficients);
  }
}

double PoincareDistance(double x1, double y1, double x2, double y2) {
  const double d2 = (x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2);
  const double n1 = 1.0 - (x1 * x1 + y1 * y1);
  const double n2 = 1.0 - (x2 * x2 + y2 * y2);
  return std::acosh(1.0 + 2.0 * d2 / (n1 * n2));
}

TEST(RenderBinary, TallPictureIsTheSquareOneMovedDown) {
  QTemporaryDir dir;
  const auto picture = [&](const QString& size) {
    const QString path = dir.filePath(size + ".png");
    const Outcome run = RunRender({"--size", size, "--quality", "high", "-o", path});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    return QImage(path).convertToFormat(QImage::Format_RGB32);
  };
  const QImage square = picture("200x200");
  const QImage tall = picture("200x400");
  ASSERT_EQ(tall.size(), QSize(200, 400));
  const velquora::test::ShiftComparison c =
      velquora::test::CompareShifted(square, tall, 100, qRgb(0, 0, 0));
  EXPECT_EQ(c.outsideLit, 0);
  EXPECT_EQ(c.unmatched, 0) << "of " << c.lit << " lit pixels";
  EXPECT_GT(c.lit, 5000);
}

TEST(RenderBinary, ViewsNearTheRimDrawAsManyElementsAsTheIdentity) {
  // Once an empty disk with exit 0: nothing but the view's own vertex was enumerated.
  QTemporaryDir dir;
  const auto elementsAt = [&](const QString& point) {
    const Outcome run = RunRender({"--max-vertices", "200000", "--translate", point, "--stats",
                                   "-o", dir.filePath("rim.png")});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    const QRegularExpressionMatch m = kStatsLine.match(run.out);
    EXPECT_TRUE(m.hasMatch()) << run.out.toStdString();
    return m.captured(1).toDouble();
  };
  const double identity = elementsAt("0,0");
  ASSERT_GT(identity, 10000);
  for (const QString point :
       {"0.9999,0", "0.7071067811865475,0.7071067811865475", "0,-0.99999", "-0.999999999999,0"}) {
    EXPECT_NEAR(elementsAt(point), identity, 0.05 * identity) << point.toStdString();
  }
}

// The coefficients rebuild the snub vertex through the cevians of the triangle V = 0,
// M on the real axis, C at angle pi/3. The cevian from V (weights c1 towards M, c2
// towards C, along the diameters to them) leaves at the angle theta of
// c1 (1, 0) + c2 (cos 60, sin 60); c2, the coefficient the cevian pair leaves out, is
// the distance to side VM, and a point at hyperbolic radius rho and angle theta lies at
// distance d from the real axis with sinh d = sinh rho sin theta. The uniform snub of
// {7, 3} lies about 0.21635 from V and about 0.18773 from M.
TEST(RenderBinary, UniformSnubOfSevenThreeAndItsIndependenceOfTheView) {
  QTemporaryDir dir;
  auto coefficientsOf = [&](const QStringList& options, double c[3]) {
    const Outcome run = RunRender(
        QStringList{"--snub-uniform", "--snub", "--stats", "-o", dir.filePath("u.png")} + options);
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QRegularExpressionMatch m = kStatsLine.match(run.out);
    ASSERT_TRUE(m.hasMatch()) << run.out.toStdString();
    for (int k = 0; k < 3; ++k) c[k] = m.captured(5 + k).toDouble();
  };
  double c[3];
  coefficientsOf({}, c);
  const double s60 = std::sqrt(3.0) / 2.0;
  const double theta = std::atan2(c[2] * s60, c[1] + c[2] * 0.5);
  const double rho = std::asinh(std::sinh(c[2]) / std::sin(theta));
  EXPECT_NEAR(rho, 0.21635, 1e-5);
  const double r = std::tanh(rho / 2.0);
  const double h = std::acosh(std::cos(M_PI / 7.0) / std::sin(M_PI / 3.0));
  EXPECT_NEAR(PoincareDistance(r * std::cos(theta), r * std::sin(theta), std::tanh(h / 2.0), 0.0),
              0.18773, 1e-5);

  // The coefficients belong to the tiling: any view, up to the rim, solves the same.
  const auto at = [](double radius, double angle) {
    return QStringList{"--translate", QString::number(radius * std::cos(angle), 'g', 17) + "," +
                                          QString::number(radius * std::sin(angle), 'g', 17)};
  };
  const QStringList views[] = {{"--translate", "0.3,0.2", "--rotate", "1"},
                               at(0.9999, 0.4),
                               at(0.99999, -2.0),
                               at(1 - 1e-9, 2.5),
                               at(1 - 1e-12, -0.3),
                               at(1 - 1e-12, 1.0) + QStringList{"--rotate", "2"}};
  for (const QStringList& view : views) {
    double moved[3];
    coefficientsOf(view, moved);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(moved[k], c[k], 1e-12) << view.join(' ').toStdString();
  }
  // A view 1.3e-15 from the rim once failed to solve.
  double plain[3], rim[3];
  coefficientsOf({"-p", "13"}, plain);
  coefficientsOf({"-p", "13", "--translate", "0.9529014329968504,-0.30328016584100553"}, rim);
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(rim[k], plain[k], 1e-12) << k;
}

struct UnwritableCase {
  const char* name;
  // The output path below the test's folder; a directory of this name is made first
  // when `isDirectory`.
  const char* relative;
  bool isDirectory;
};

class UnwritableOutput : public ::testing::TestWithParam<UnwritableCase> {};

TEST_P(UnwritableOutput, FailsWithStatusOneAndLeavesNothing) {
  const UnwritableCase& c = GetParam();
  QTemporaryDir dir;
  const QString path = dir.filePath(c.relative);
  if (c.isDirectory) {
    ASSERT_TRUE(QDir().mkpath(path));
  }
  const QStringList before = Entries(dir.path());
  const Outcome run = RunRender({"--size", "32x32", "-o", path});
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.err.startsWith("velquora-render: Cannot write \"" + path + "\": "))
      << run.err.toStdString();
  EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
  EXPECT_EQ(Entries(dir.path()), before);
  if (c.isDirectory) {
    EXPECT_TRUE(QFileInfo(path).isDir());
    EXPECT_TRUE(Entries(path).isEmpty());
  } else {
    EXPECT_FALSE(QFileInfo::exists(path));
  }
}

INSTANTIATE_TEST_SUITE_P(
    BothFormats, UnwritableOutput,
    ::testing::Values(UnwritableCase{"MissingFolderBmp", "missing/x.bmp", false},
                      UnwritableCase{"MissingFolderPng", "missing/x.png", false},
                      UnwritableCase{"DirectoryBmp", "taken.bmp", true},
                      UnwritableCase{"DirectoryPng", "taken.png", true}),
    [](const auto& info) { return std::string(info.param.name); });

// The limit just below the picture's size (found by a run without it) and at Qt's 16 KB write
// buffer. 150 x 150 makes a 67854-byte BMP.
TEST(RenderBinary, APictureOverTheFileSizeLimitFailsWithStatusOneAndLeavesNothing) {
  for (const char* name : {"a.bmp", "a.png"}) {
    for (const char* size : {"150x150", "40x40"}) {
      QTemporaryDir dir;
      const QString path = dir.filePath(name);
      ASSERT_EQ(RunRender({"--size", size, "-o", path}).status, 0);
      const qint64 whole = QFileInfo(path).size();
      ASSERT_TRUE(QFile::remove(path));
      for (const qint64 limit : {whole - 1, std::min<qint64>(whole - 2, 16384)}) {
        const Outcome run =
            RunRender({"--size", size, "-o", path}, QString(), static_cast<rlim_t>(limit));
        EXPECT_EQ(run.status, 1) << name << " " << size << " limit " << limit;
        EXPECT_TRUE(run.err.contains("Cannot write \"" + path + "\": File too large"))
            << run.err.toStdString();
        EXPECT_TRUE(Entries(dir.path()).isEmpty()) << Entries(dir.path()).join(' ').toStdString();
      }
    }
  }
}

// A FIFO (or a link to one) is not replaced by a regular file; a link to a file is kept.
TEST(RenderBinary, ASpecialFileIsRefusedAndALinkToAFileIsKept) {
  QTemporaryDir dir;
  const QString fifo = dir.filePath("fifo.png");
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
  ASSERT_TRUE(QFile::link("fifo.png", dir.filePath("to-fifo.bmp")));
  for (const QString& path : {fifo, dir.filePath("to-fifo.bmp")}) {
    const Outcome run = RunRender({"--size", "16x16", "-o", path});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "velquora-render: Cannot write \"" + path + "\": it is not a regular file.\n");
  }
  EXPECT_TRUE(QFileInfo(fifo).exists() && !QFileInfo(fifo).isFile());
  ASSERT_TRUE(QFile::link("real.png", dir.filePath("link.png")));
  ASSERT_EQ(RunRender({"--size", "16x16", "-o", dir.filePath("link.png")}).status, 0);
  EXPECT_TRUE(QFileInfo(dir.filePath("link.png")).isSymLink());
  EXPECT_EQ(PngHeader(ReadAll(dir.filePath("real.png"))).width, 16);
}

struct BadLine {
  QStringList options;  // -o is appended
  const char* fragment;
};

// Rejected lines write nothing, and an existing file of that name stays as it was.
TEST(RenderBinary, BadInputLeavesNoFileAndStatusTwo) {
  const BadLine cases[] = {
      {{"-p", "6"}, "velquora-render: -p/-q: {6, 3} is not hyperbolic"},
      {{"--bogus"}, "velquora-render: unknown option '--bogus'"},
      {{"--size", "0x10"}, "velquora-render: --size: '0x10' needs width and height"},
      {{"--translate", "1,0"}, "velquora-render: --translate: '1,0' lies outside the unit disk"},
      {{"--dual-color", "#12345"}, "velquora-render: --dual-color: '#12345' is not a colour"},
      {{"--max-vertices", "nan"}, "velquora-render: --max-vertices: 'nan' is not an integer"},
      {{"--line-width"}, "velquora-render: --line-width needs a value"},
      {{"--fill", "hexagons"},
       "velquora-render: --fill: 'hexagons' must be none, faces or triangles"},
      {{"--centre-face-color", "#12"},
       "velquora-render: --centre-face-color: '#12' is not a colour"},
  };
  QTemporaryDir dir;
  for (const BadLine& c : cases) {
    for (const char* name : {"bad.png", "bad.bmp"}) {
      const QString path = dir.filePath(name);
      const Outcome run = RunRender(c.options + QStringList{"-o", path});
      EXPECT_EQ(run.status, 2) << c.fragment;
      EXPECT_TRUE(run.err.startsWith(c.fragment)) << run.err.toStdString();
      EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
      EXPECT_TRUE(run.out.isEmpty());
      EXPECT_FALSE(QFileInfo::exists(path)) << c.fragment;
    }
  }
  EXPECT_TRUE(Entries(dir.path()).isEmpty());

  const QString existing = dir.filePath("keep.bmp");
  {
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("keep");
  }
  EXPECT_EQ(RunRender({"-p", "6", "-o", existing}).status, 2);
  EXPECT_EQ(ReadAll(existing), QByteArray("keep"));

  const Outcome wrongExtension = RunRender({"-o", dir.filePath("x.jpg")});
  EXPECT_EQ(wrongExtension.status, 2);
  EXPECT_TRUE(wrongExtension.err.contains("must end in .bmp, .png or .svg"));
  const Outcome noOutput = RunRender({"-p", "8"});
  EXPECT_EQ(noOutput.status, 2);
  EXPECT_TRUE(noOutput.err.startsWith("velquora-render: -o FILE is required"));
  EXPECT_EQ(Entries(dir.path()), QStringList{"keep.bmp"});
}

// A full standard output loses what was to be printed: that is a failure, as for the
// standard tools, reported on standard error.
TEST(RenderBinary, FailedWriteToStandardOutputIsStatusOne) {
  ASSERT_TRUE(QFileInfo::exists("/dev/full"));
  QTemporaryDir dir;
  const Outcome stats = RunRender({"--stats", "-o", dir.filePath("a.png")}, "/dev/full");
  EXPECT_EQ(stats.status, 1);
  EXPECT_TRUE(stats.err.startsWith("velquora-render: --stats: cannot write to standard output"))
      << stats.err.toStdString();
  EXPECT_EQ(stats.err.count('\n'), 1) << stats.err.toStdString();
  const Outcome help = RunRender({"--help"}, "/dev/full");
  EXPECT_EQ(help.status, 1);
  EXPECT_TRUE(help.err.startsWith("velquora-render: --help: cannot write to standard output"))
      << help.err.toStdString();
  // Without --stats nothing goes to standard output, and nothing can fail there.
  EXPECT_EQ(RunRender({"-o", dir.filePath("b.png")}, "/dev/full").status, 0);
}

TEST(RenderBinary, VersionPrintsTheProjectVersion) {
  const Outcome run = RunRender({"--version"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, QStringLiteral("velquora-render " VELQUORA_PROJECT_VERSION "\n"));
  EXPECT_EQ(run.err, QString());
  EXPECT_EQ(RunRender({"--version"}, "/dev/full").status, 1);
}

// Coefficients with no Wythoff point would give a picture without its figures (not even
// the boundary): they are refused before anything is drawn.
TEST(RenderBinary, CoefficientsWithoutWythoffPointAreRefused) {
  QTemporaryDir dir;
  for (const char* coefficients : {"0,0,0", "1e-400,0,0"}) {
    const QString path = dir.filePath("none.png");
    const Outcome run = RunRender({"--coefficients", coefficients, "-o", path});
    EXPECT_EQ(run.status, 2) << coefficients;
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("velquora-render: --coefficients: '") +
                                   coefficients + "' give no Wythoff point of {7, 3}"))
        << run.err.toStdString();
    EXPECT_EQ(run.err.count('\n'), 1);
    EXPECT_FALSE(QFileInfo::exists(path));
  }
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

TEST(RenderBinary, HelpPrintsUsageAndSucceeds) {
  const Outcome run = RunRender({"--help"});
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(run.out.startsWith("Usage: velquora-render")) << run.out.toStdString();
  EXPECT_TRUE(run.out.contains(".svg")) << run.out.toStdString();
  EXPECT_TRUE(run.err.isEmpty());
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

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
