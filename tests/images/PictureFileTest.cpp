// Pictures read through Qt's readers: the formats there are, and the damaged or oversized files
// refused.
#include "images/PictureFile.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QtEndian>
#include <cstdint>

#include "support/TestPicture.h"

namespace velquora {
namespace {

// Holds ASSERTs, so it must return void. A failed one leaves only this helper, and the calling
// test goes on to read whatever is on disk. The file closes as the function returns, so its bytes
// are written out before ReadPicture opens it.
void Write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(file.write(bytes), bytes.size());
}

// Encodes in memory, where no file name can suggest a format, so the format is passed explicitly.
// A failed write is reported but the bytes so far are still returned.
QByteArray Encoded(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  // Top quality keeps the loss of lossy formats small enough for the colour tolerance of 12 in the
  // round trip.
  writer.setQuality(100);
  EXPECT_TRUE(writer.write(image)) << format;
  return bytes;
}

// The bitwise, reflected CRC-32 that PNG chunks carry, starting from all ones and inverted at the
// end.
std::uint32_t Crc32(const QByteArray& bytes) {
  std::uint32_t crc = 0xFFFFFFFFU;
  for (const char byte : bytes) {
    // Without the cast, a char of 0x80 or above could sign-extend and flip the upper 24 bits too.
    crc ^= static_cast<std::uint8_t>(byte);
    // 0 - (crc & 1) is all ones when the low bit is set and zero otherwise, so the polynomial is
    // applied only for a set bit.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320U & (0U - (crc & 1U)));
  }
  return ~crc;
}

// The length counts the data alone, while the checksum covers type and data. An empty chunk
// therefore takes 4 + 4 + 0 + 4 = 12 bytes.
QByteArray Chunk(const char* type, const QByteArray& data) {
  QByteArray length(4, '\0');
  qToBigEndian<quint32>(static_cast<quint32>(data.size()), length.data());
  const QByteArray body = QByteArray(type) + data;
  QByteArray crc(4, '\0');
  qToBigEndian<quint32>(Crc32(body), crc.data());
  return length + body + crc;
}

// A PNG whose header says side × side pixels, 8-bit RGB, with no image data behind it:
// only a reader that trusts the header's size can refuse it for that size.
QByteArray PngHeaderOnly(quint32 side) {
  // The bytes not set below stay zero: compression, filter and interlace methods.
  QByteArray header(13, '\0');
  qToBigEndian<quint32>(side, header.data());
  qToBigEndian<quint32>(side, header.data() + 4);
  header[8] = 8;  // bit depth
  header[9] = 2;  // RGB
  return QByteArray("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", header) + Chunk("IDAT", {}) +
         Chunk("IEND", {});
}

TEST(PictureFile, EveryListedFormatWeCanWriteReadsBackAsThePicture) {
  const QTemporaryDir dir;
  const QImage source = test::QuadrantPicture(32);
  const QList<QByteArray> readable = QImageReader::supportedImageFormats();
  for (const char* format : {"png", "bmp", "jpeg", "webp"}) {
    // Which formats exist depends on the Qt plugins installed, so an absent one is skipped, not
    // failed.
    if (!readable.contains(format) || !QImageWriter::supportedImageFormats().contains(format)) {
      continue;
    }
    SCOPED_TRACE(format);
    // A misleading suffix: the contents decide the format.
    const QString path = dir.filePath(QStringLiteral("picture-%1.data").arg(format));
    Write(path, Encoded(source, format));
    const PictureRead read = ReadPicture(path);
    ASSERT_TRUE(read.picture) << read.error.toStdString();
    const MipLevel& base = read.picture->levels.front();
    ASSERT_EQ(base.width, 32);
    // Row 24, column 4 of the row-major texels, well inside the lower left quadrant, so lossy
    // blurring at the quadrant edges at 16 barely reaches it.
    const Color lowerLeft = base.texels[24 * 32 + 4];
    EXPECT_NEAR(RedOf(lowerLeft), test::kLowerLeft.red(), 12);
    EXPECT_NEAR(BlueOf(lowerLeft), test::kLowerLeft.blue(), 12);
  }
  // The SVG is written by hand, as QImageWriter is not used for it. One flat colour makes the mean
  // exact.
  if (readable.contains("svg")) {
    const QString path = dir.filePath(QStringLiteral("square.svg"));
    Write(path,
          "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='10'>"
          "<rect width='20' height='10' fill='#0000ff'/></svg>");
    const PictureRead read = ReadPicture(path);
    ASSERT_TRUE(read.picture) << read.error.toStdString();
    EXPECT_EQ(read.picture->levels.front().width, 20);
    EXPECT_EQ(MeanColor(*read.picture, MakeColor(0, 0, 0)), MakeColor(0, 0, 255));
  }
  EXPECT_TRUE(ReadablePictureSuffixes().contains(QStringLiteral("*.png")));
}

TEST(PictureFile, DamagedEmptyMissingAndOversizedFilesAreRefusedByName) {
  const QTemporaryDir dir;
  const QByteArray png = Encoded(test::QuadrantPicture(64), "png");
  struct Case {
    const char* name;
    QByteArray bytes;
    const char* says;
  };
  // Each case fails at a different stage. The last declares 30000 * 30000 = 900000000 pixels,
  // above 67108864.
  const Case cases[] = {
      {"truncated.png", png.left(png.size() / 2), "cannot be read"},
      {"empty.png", {}, "the file is empty"},
      {"noise.png", QByteArray(300, 'x'), "not a picture"},
      {"huge.png", PngHeaderOnly(30000),
       "30000 × 30000 pixels, more than the limit of 67108864 pixels (8192 × 8192)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = dir.filePath(QString::fromLatin1(c.name));
    Write(path, c.bytes);
    const PictureRead read = ReadPicture(path);
    EXPECT_FALSE(read.picture);
    EXPECT_TRUE(read.error.startsWith(path + QStringLiteral(": "))) << read.error.toStdString();
    EXPECT_TRUE(read.error.contains(QString::fromUtf8(c.says))) << read.error.toStdString();
  }
  // This path exists but never reaches an end, so it has to be refused before its contents are
  // read.
  EXPECT_EQ(ReadPicture(QStringLiteral("/dev/zero")).error,
            QStringLiteral("/dev/zero: not a regular file, not a picture"));
  const QString missing = dir.filePath(QStringLiteral("gone.png"));
  EXPECT_EQ(ReadPicture(missing).error, missing + QStringLiteral(": no such file"));
  // Relies on huge.png written by the loop above. The header check alone must give the same
  // message as the full read, path included.
  EXPECT_EQ(PictureHeaderProblem(dir.filePath(QStringLiteral("huge.png"))),
            ReadPicture(dir.filePath(QStringLiteral("huge.png"))).error);
}

}  // namespace
}  // namespace velquora
