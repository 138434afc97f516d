// BMP files read back byte by byte and through Qt's own reader; failures leave nothing.
#include <gtest/gtest.h>

#include <cstdint>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "export/BitmapFile.h"
#include "support/ChildProcess.h"

namespace velquora {
namespace {

// Writes small pictures with WriteBitmapFile and compares the files with the BMP layout: 54 bytes
// of headers, then rows of blue, green and red from the bottom up. The byte readers take the
// numbers apart low byte first, independently of Qt, and the test pattern derives each colour from
// its position, so that swapped channels, rows or columns show. The other tests replace an
// existing file and provoke failures, which must return false, name the cause or the file, and
// leave no file behind.
std::uint32_t Le32(const QByteArray& b, int at) {
  // QByteArray holds char, which can be signed; without the cast to uint8_t a byte of 128 or more
  // would spread its sign over the higher bytes.
  return std::uint32_t(std::uint8_t(b[at])) | std::uint32_t(std::uint8_t(b[at + 1])) << 8 |
         std::uint32_t(std::uint8_t(b[at + 2])) << 16 |
         std::uint32_t(std::uint8_t(b[at + 3])) << 24;
}

std::uint16_t Le16(const QByteArray& b, int at) {
  return std::uint16_t(std::uint8_t(b[at]) | std::uint8_t(b[at + 1]) << 8);
}

// Red follows the column, green the row and blue both: (1, 2) gives 43, 145, 26. In the sizes of
// the parameterized test no two columns share a red and no two rows a green.
QColor Sample(int x, int y) {
  return QColor((x * 40 + 3) % 256, (y * 70 + 5) % 256, (x * y * 13) % 256);
}

QImage Pattern(int w, int h, QImage::Format format) {
  QImage image(w, h, format);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) image.setPixelColor(x, y, Sample(x, y));
  }
  return image;
}

struct SizeCase {
  int w, h;
  QImage::Format format;
  // The length of a row in the file, padded to a multiple of four: 5 pixels are 15 bytes, stored
  // as 16.
  int rowBytes;
};

class BitmapFile : public ::testing::TestWithParam<SizeCase> {};

TEST_P(BitmapFile, WritesHeadersAndBottomUpPaddedBgrRows) {
  const SizeCase& c = GetParam();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath("picture.bmp");
  QString error;
  const QImage source = Pattern(c.w, c.h, c.format);
  // What the source holds, in 8 bits per channel (RGB16 rounds the samples).
  auto expected = [&](int x, int y) { return source.pixelColor(x, y); };
  ASSERT_TRUE(WriteBitmapFile(source, path, &error)) << error.toStdString();
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray b = file.readAll();
  // This stops the test on a wrong size, since the reads below index into the bytes; 5 x 3 gives
  // 54 + 16 * 3 = 102.
  ASSERT_EQ(b.size(), 54 + c.rowBytes * c.h);
  EXPECT_EQ(b[0], 'B');
  EXPECT_EQ(b[1], 'M');
  EXPECT_EQ(Le32(b, 2), std::uint32_t(b.size()));
  EXPECT_EQ(Le32(b, 6), 0u);
  EXPECT_EQ(Le32(b, 10), 54u);
  EXPECT_EQ(Le32(b, 14), 40u);
  EXPECT_EQ(Le32(b, 18), std::uint32_t(c.w));
  EXPECT_EQ(Le32(b, 22), std::uint32_t(c.h));  // positive height: bottom-up
  EXPECT_EQ(Le16(b, 26), 1);
  EXPECT_EQ(Le16(b, 28), 24);
  EXPECT_EQ(Le32(b, 30), 0u);  // uncompressed
  EXPECT_EQ(Le32(b, 34), std::uint32_t(c.rowBytes * c.h));
  EXPECT_EQ(Le32(b, 46), 0u);
  for (int y = 0; y < c.h; ++y) {
    // The top row is stored last: in the 5 x 3 picture y = 0 starts at byte 86 and y = 2 at byte
    // 54.
    const int row = 54 + (c.h - 1 - y) * c.rowBytes;
    for (int x = 0; x < c.w; ++x) {
      const QColor s = expected(x, y);
      ASSERT_EQ(std::uint8_t(b[row + 3 * x]), s.blue()) << x << "," << y;
      ASSERT_EQ(std::uint8_t(b[row + 3 * x + 1]), s.green());
      ASSERT_EQ(std::uint8_t(b[row + 3 * x + 2]), s.red());
    }
    for (int i = 3 * c.w; i < c.rowBytes; ++i) ASSERT_EQ(b[row + i], 0);
  }
  // Qt's own reader agrees.
  const QImage back(path);
  // A file that Qt cannot read gives a null image of size 0 x 0, which ends the test here before
  // its pixels are asked for.
  ASSERT_EQ(back.size(), QSize(c.w, c.h));
  for (int y = 0; y < c.h; ++y) {
    for (int x = 0; x < c.w; ++x) ASSERT_EQ(back.pixelColor(x, y), expected(x, y));
  }
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"picture.bmp"}));
}

// The widths cover every possible padding, from none (4 pixels) to three bytes (3 pixels), and the
// formats hold 16, 24 and 32 bits a pixel, all written as 24.
INSTANTIATE_TEST_SUITE_P(Sizes, BitmapFile,
                         ::testing::Values(SizeCase{5, 3, QImage::Format_RGB888, 16},
                                           SizeCase{4, 4, QImage::Format_RGB888, 12},
                                           SizeCase{1, 1, QImage::Format_RGB32, 4},
                                           SizeCase{3, 6, QImage::Format_ARGB32, 12},
                                           SizeCase{6, 2, QImage::Format_RGB16, 20}));

TEST(BitmapFileWrite, ReplacesAnExistingFileWhole) {
  QTemporaryDir dir;
  const QString path = dir.filePath("old.bmp");
  {
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // Far longer than the new file, so that writing over its start without cutting the rest off
    // would show in the size: two rows of 6 bytes padded to 8 make 70 in all.
    old.write(QByteArray(100000, 'x'));
  }
  ASSERT_TRUE(WriteBitmapFile(Pattern(2, 2, QImage::Format_RGB888), path, nullptr));
  EXPECT_EQ(QFileInfo(path).size(), 54 + 8 * 2);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"old.bmp"}));
}

TEST(BitmapFileWrite, AnUnwritablePathFailsWithAMessageNamingTheFile) {
  QTemporaryDir dir;
  const QString missingFolder = dir.filePath("no/such/folder/picture.bmp");
  const QString aFolder = dir.filePath("folder.bmp");
  ASSERT_TRUE(QDir(dir.path()).mkdir("folder.bmp"));
  // Two different failures: a parent folder that does not exist, and a name already taken by a
  // folder.
  for (const QString& path : {missingFolder, aFolder}) {
    QString error;
    EXPECT_FALSE(WriteBitmapFile(Pattern(3, 3, QImage::Format_RGB888), path, &error));
    EXPECT_TRUE(error.contains(QDir::toNativeSeparators(path))) << error.toStdString();
  }
  // The writer must not create the missing folders, nor put a file beside or inside the folder
  // that has the wanted name.
  EXPECT_FALSE(QFileInfo::exists(missingFolder));
  EXPECT_TRUE(QFileInfo(aFolder).isDir());
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList());
  EXPECT_TRUE(QDir(aFolder).entryList(QDir::Files).isEmpty());
}

// A full disk, made without root: the file size limit stops the file short of its end. The
// sizes lie around Qt's 16 KB write buffer, whose last bytes used to go out unchecked.
TEST(BitmapFileWrite, AFileOverTheSizeLimitFailsAndLeavesNothing) {
  QTemporaryDir dir;
  const QString path = dir.filePath("full.bmp");
  // The limit applies to a whole process, so a child takes it on and the test program can go on
  // writing. Problems come back as text, because an expectation failing in the child would not be
  // counted in the parent.
  const std::string problems = test::RunInChild([&]() -> std::string {
    std::string found;
    for (const QSize size : {QSize(1, 1), QSize(4, 1360), QSize(4, 1361), QSize(150, 150)}) {
      // The padded size: 4 x 1360 makes 16374 bytes, just below the 16384 of the buffer, and 4 x
      // 1361 makes 16386, just above.
      const qint64 whole = 54 + (size.width() * 3 + 3) / 4 * 4 * size.height();
      // The first limit lacks only the last byte; the second cuts a large file at the end of the
      // first full buffer and a small one two bytes short.
      for (const qint64 limit : {whole - 1, std::min<qint64>(whole - 2, 16384)}) {
        if (!test::LimitFileSize(static_cast<rlim_t>(limit))) return "setrlimit failed";
        QString error;
        if (WriteBitmapFile(Pattern(size.width(), size.height(), QImage::Format_RGB888), path,
                            &error)) {
          found += "written under the limit " + std::to_string(limit) + "; ";
        } else if (!error.contains("File too large")) {
          found += "message: " + error.toStdString() + "; ";
        }
        // Hidden files are listed too, since a temporary file may have a name that starts with a
        // dot.
        if (!QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty()) {
          found += "a file is left under the limit " + std::to_string(limit) + "; ";
        }
      }
    }
    return found;
  });
  EXPECT_EQ(problems, "");
}

TEST(BitmapFileWrite, AnEmptyPictureIsRefused) {
  QTemporaryDir dir;
  const QString path = dir.filePath("empty.bmp");
  QString error;
  // A null image has no rows to write, and must be refused without leaving a file of headers
  // alone.
  EXPECT_FALSE(WriteBitmapFile(QImage(), path, &error));
  EXPECT_TRUE(error.contains("empty.bmp"));
  EXPECT_FALSE(QFileInfo::exists(path));
}

}  // namespace
}  // namespace velquora
