// The PNG encoder: pictures read back by Qt's PNG reader and by Python's zlib, the same bytes on
// any thread count, its size against Qt's encoder, failures.
#include "export/PngFile.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QColorSpace>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstring>

#include "export/PictureRender.h"
#include "parallel/WorkerPool.h"
#include "scene/TruncationPresets.h"

namespace velquora {
namespace {

QImage ReadBack(const QByteArray& bytes) {
  QImage image;
  EXPECT_TRUE(image.loadFromData(bytes, "PNG"));
  // Qt tags what it reads with the file's colour space, which == compares: the pictures
  // compared with it are not tagged, and the chunk is checked on its own.
  image.setColorSpace(QColorSpace());
  return image.convertToFormat(QImage::Format_RGB888);
}

QByteArray Encoded(const QImage& image, const PngCompression& compression = kPngCompression) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QString error;
  EXPECT_TRUE(WritePng(image, buffer, &error, compression)) << error.toStdString();
  return buffer.data();
}

Scene Antialiased() {
  Scene scene;
  scene.drawSettings.highQuality = true;
  scene.drawSettings.maxVertices = 5000;
  scene.antialias = true;
  return scene;
}

// The README's filled omnitruncated {7, 3}, antialiased: coloured faces, antialiased edges.
Scene Filled() {
  Scene scene = Antialiased();
  scene.truncationIndex = kOmnitruncatedRow;
  scene.coefficients = {TruncationPresets[kOmnitruncatedRow][0],
                        TruncationPresets[kOmnitruncatedRow][1],
                        TruncationPresets[kOmnitruncatedRow][2]};
  scene.drawSettings.enableDual = false;
  scene.drawSettings.fillMode = kFillFaces;
  scene.drawSettings.backgroundColor = MakeColor(250, 245, 230);
  return scene;
}

// Pictures of more than one band of rows (about 1 MB of filtered rows each): two bands, the
// second short; bands that end with the picture; 16384 wide, where the row above lies
// beyond deflate's window; lines on black, whose bands are mostly zeros.
struct Banded {
  const char* name;
  bool linesOnBlack;
  int width;
  int height;
};
constexpr Banded kBanded[] = {{"two bands", false, 400, 1000},
                              {"full bands", false, 400, 3 * ((1 << 20) / 1201)},
                              {"widest", false, 16384, 40},
                              {"lines on black", true, 400, 1000}};

// A decoder of our own, independent of Qt's: Python's zlib inflates the IDAT chunks as one
// stream (checking its Adler-32) and the rows are unfiltered here; prints the pixels' bytes
// after a line "<width> <height> <rows of filter 0> ... <rows of filter 4>".
constexpr const char* kPythonDecoder = R"(
import struct, sys, zlib
data = open(sys.argv[1], 'rb').read()
assert data[:8] == b'\x89PNG\r\n\x1a\n'
pos, idat, width, height = 8, b'', 0, 0
while pos < len(data):
    n, kind = struct.unpack('>I4s', data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + n]
    assert struct.unpack('>I', data[pos + 8 + n:pos + 12 + n])[0] == zlib.crc32(kind + body)
    if kind == b'IHDR':
        width, height, depth, colour, method, filtering, interlace = struct.unpack('>IIBBBBB', body)
        assert (depth, colour, method, filtering, interlace) == (8, 2, 0, 0, 0)
    if kind == b'IDAT':
        idat += body
    pos += 12 + n
stream = zlib.decompressobj()
raw = stream.decompress(idat)
assert stream.eof and stream.unused_data == b'' and len(raw) == height * (3 * width + 1)
row_bytes = 3 * width
previous = bytearray(row_bytes)
pixels = bytearray()
used = [0] * 5
for y in range(height):
    kind = raw[y * (row_bytes + 1)]
    used[kind] += 1
    line = bytearray(raw[y * (row_bytes + 1) + 1:(y + 1) * (row_bytes + 1)])
    for i in range(row_bytes):
        a = line[i - 3] if i >= 3 else 0
        b = previous[i]
        c = previous[i - 3] if i >= 3 else 0
        if kind == 1: line[i] = (line[i] + a) & 255
        elif kind == 2: line[i] = (line[i] + b) & 255
        elif kind == 3: line[i] = (line[i] + (a + b) // 2) & 255
        elif kind == 4:
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
    pixels += line
    previous = line
sys.stdout.buffer.write(('%d %d %s\n' % (width, height, ' '.join(map(str, used)))).encode())
sys.stdout.buffer.write(pixels)
)";

// The picture's RGB bytes without the rows' padding.
QByteArray RgbBytes(const QImage& picture) {
  const QImage image = picture.convertToFormat(QImage::Format_RGB888);
  QByteArray bytes;
  const qsizetype rowBytes = 3 * image.width();
  for (int y = 0; y < image.height(); ++y) {
    bytes.append(reinterpret_cast<const char*>(image.constScanLine(y)), rowBytes);
  }
  return bytes;
}

TEST(PngFile, BandedPicturesReadBackPixelForPixelInQtAndInPython) {
  // scripts/setup installs python3: its zlib is the second decoder.
  const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
  ASSERT_FALSE(python.isEmpty()) << "no python3 to decode with";
  QTemporaryDir dir;
  for (const Banded& c : kBanded) {
    const QImage image =
        RenderPicture(c.linesOnBlack ? Antialiased() : Filled(), c.width, c.height);
    ASSERT_FALSE(image.isNull()) << c.name;
    const QByteArray png = Encoded(image);
    EXPECT_EQ(ReadBack(png), image.convertToFormat(QImage::Format_RGB888)) << c.name;
    const QString path = dir.filePath(QStringLiteral("banded.png"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(png);
    file.close();
    QProcess decoder;
    decoder.start(python, {QStringLiteral("-c"), QString::fromUtf8(kPythonDecoder), path});
    ASSERT_TRUE(decoder.waitForFinished(120000)) << c.name;
    ASSERT_EQ(decoder.exitCode(), 0) << c.name << decoder.readAllStandardError().toStdString();
    const QByteArray out = decoder.readAllStandardOutput();
    const qsizetype newline = out.indexOf('\n');
    ASSERT_GT(newline, 0) << c.name;
    const QList<QByteArray> head = out.left(newline).split(' ');
    ASSERT_EQ(head.size(), 7) << c.name;
    EXPECT_EQ(head[0].toInt(), c.width);
    EXPECT_EQ(head[1].toInt(), c.height);
    // More than one filter at work: the test sees rows that need unfiltering.
    int filtersUsed = 0;
    for (int f = 2; f < 7; ++f) filtersUsed += head[f].toInt() > 0 ? 1 : 0;
    EXPECT_GE(filtersUsed, 2) << c.name << ": " << out.left(newline).toStdString();
    EXPECT_TRUE(out.mid(newline + 1) == RgbBytes(image)) << c.name;
  }
}

// Where runs of one byte are most of a band, zlib's run-length strategy may find them best
// (here in some bands of antialiased lines on black), and the file is smaller.
TEST(PngFile, BandsOfRunsAreDeflatedByRunLengths) {
  const QImage image = RenderPicture(Antialiased(), 2000, 2000);
  PngCompression usualOnly = kPngCompression;
  usualOnly.runLengthToo = false;
  const QByteArray runs = Encoded(image);
  EXPECT_LT(runs.size(), Encoded(image, usualOnly).size());
  EXPECT_EQ(ReadBack(runs), image.convertToFormat(QImage::Format_RGB888));
}

// The bands follow from the picture alone: 1, 2, 4, 7 threads and all of them write the
// same bytes.
TEST(PngFile, EveryThreadCountWritesTheSameBytes) {
  const QImage image = RenderPicture(Filled(), 1200, 1500);
  SetDrawingThreads(1);
  const QByteArray serial = Encoded(image);
  ASSERT_FALSE(serial.isEmpty());
  for (const int threads : {2, 4, 7, ConfiguredThreadCount()}) {
    SetDrawingThreads(threads);
    EXPECT_TRUE(Encoded(image) == serial) << threads << " threads";
  }
  SetDrawingThreads(ConfiguredThreadCount());
  EXPECT_EQ(ReadBack(serial), image.convertToFormat(QImage::Format_RGB888));
}

// A small picture of a new window's scene is drawn and written without starting the pool's
// threads.
TEST(PngFile, ASmallPictureStartsNoThreads) {
  SetDrawingThreads(4);
  Encoded(RenderPicture(Scene{}, 300, 300));
  EXPECT_FALSE(DrawingPoolStarted());
  SetDrawingThreads(ConfiguredThreadCount());
}

TEST(PngFile, PicturesReadBackPixelForPixel) {
  QImage odd(7, 3, QImage::Format_RGB888);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 7; ++x) odd.setPixel(x, y, qRgb(x * 30, y * 80, (x * y) % 256));
  }
  QImage argb(5, 5, QImage::Format_ARGB32);
  argb.fill(qRgba(10, 20, 30, 128));
  for (const QImage& image :
       {RenderPicture(Antialiased(), 640, 480), RenderPicture(Scene{}, 1, 1), odd, argb}) {
    const QImage back = ReadBack(Encoded(image));
    EXPECT_EQ(back, image.convertToFormat(QImage::Format_RGB888));
  }
}

TEST(PngFile, KeepsThePicturesResolution) {
  QImage image = RenderPicture(Scene{}, 50, 50);
  image.setDotsPerMeterX(3780);
  image.setDotsPerMeterY(5000);
  QImage back;
  ASSERT_TRUE(back.loadFromData(Encoded(image), "PNG"));
  EXPECT_EQ(back.dotsPerMeterX(), 3780);
  EXPECT_EQ(back.dotsPerMeterY(), 5000);
}

// The chunks in order as Python reads them, "TYPE:body-in-hex" for the small ones before the
// rows and the rows' chunks as one "IDAT".
QString ChunkList(const QByteArray& png) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("chunks.png"));
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(png) == png.size());
  file.close();
  QProcess python;
  python.start(QStandardPaths::findExecutable(QStringLiteral("python3")),
               {QStringLiteral("-c"), QStringLiteral(R"(
import struct, sys
data, pos, out = open(sys.argv[1], 'rb').read(), 8, []
while pos < len(data):
    n, kind = struct.unpack('>I4s', data[pos:pos + 8])
    item = kind.decode() + ('' if kind in (b'IDAT', b'IEND') else ':' + data[pos + 8:pos + 8 + n].hex())
    if not out or out[-1] != item: out.append(item)
    pos += 12 + n
print(' '.join(out[1:]))
)"),
                path});
  EXPECT_TRUE(python.waitForFinished());
  return QString::fromLatin1(python.readAllStandardOutput()).trimmed();
}

// Every file says its colours are sRGB (perceptual intent); the resolution follows the
// image's, 300 dots per inch being 11811 per metre (0x2e23).
TEST(PngFile, SaysItsColoursAreSrgbAndGivesTheResolution) {
  QImage image = RenderPicture(Scene{}, 20, 20);
  image.setDotsPerMeterX(11811);
  image.setDotsPerMeterY(11811);
  EXPECT_EQ(ChunkList(Encoded(image)), QStringLiteral("sRGB:00 pHYs:00002e2300002e2301 IDAT IEND"));
}

// Within 1.5 times what Qt's encoder makes at its default compression; coloured faces on
// a light background within 1.1 times.
TEST(PngFile, FilesStayCloseToTheDefaultEncodersSize) {
  const auto reference = [](const QImage& image) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(QImageWriter(&buffer, "PNG").write(image));
    return buffer.data().size();
  };
  const QImage image = RenderPicture(Antialiased(), 1600, 1600);
  EXPECT_LE(Encoded(image).size(), reference(image) * 3 / 2);
  const QImage filled = RenderPicture(Filled(), 1600, 1600);
  EXPECT_LE(Encoded(filled).size(), reference(filled) * 11 / 10);
}

TEST(PngFile, RefusingDeviceIsAnError) {
  QBuffer closed;  // never opened: every write fails
  QString error;
  EXPECT_FALSE(WritePng(RenderPicture(Scene{}, 20, 20), closed, &error));
  EXPECT_FALSE(error.isEmpty());
  QBuffer open;
  open.open(QIODevice::WriteOnly);
  EXPECT_FALSE(WritePng(QImage(), open, &error));
}

}  // namespace
}  // namespace velquora
