// Render-and-write: each format drawn and written, the size message, and a write declined.
#include "export/PictureFileRender.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "export/PictureRender.h"
#include "support/SrgbPicture.h"

namespace velquora {
namespace {

// A folder that does not exist also lists as empty, so each test asserts dir.isValid() before
// relying on this. Without NoDotAndDotDot the entries "." and ".." would count.
bool IsEmptyFolder(const QString& path) {
  return QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty();
}

TEST(PictureFileRender, WritesThePictureOfEachFormat) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QImage image = RenderPicture(Scene{}, 120, 90).convertToFormat(QImage::Format_RGB888);
  for (const PictureFormat format : {PictureFormat::kPng, PictureFormat::kBmp}) {
    const QString path = dir.filePath("picture." + PictureSuffix(format));
    // Declared inside the loop so that each format starts from a fresh count; copies left over
    // from the PNG would let the BMP pass the check below.
    RenderStats stats;
    PictureFileSteps steps;
    steps.stats = &stats;
    const std::optional<QString> error = RenderPictureFile(Scene{}, 120, 90, format, path, steps);
    ASSERT_FALSE(error.has_value()) << error->toStdString();
    // Qt tags a PNG it reads with the file's colour space, which == compares, so the expected PNG
    // goes through test::Srgb while the BMP is compared as rendered.
    EXPECT_EQ(QImage(path).convertToFormat(QImage::Format_RGB888),
              format == PictureFormat::kPng ? test::Srgb(image) : image);
    EXPECT_GT(stats.copies, 0);
  }
  const QString svg = dir.filePath("picture.svg");
  ASSERT_FALSE(RenderPictureFile(Scene{}, 120, 90, PictureFormat::kSvg, svg).has_value());
  QFile file(svg);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll().toStdString(), *RenderSvg(Scene{}, 120, 90));
}

TEST(PictureFileRender, APictureThatCannotBeMadeIsNamedBySizeAndWritesNothing) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (const PictureFormat format : {PictureFormat::kPng, PictureFormat::kSvg}) {
    const QString path = dir.filePath("big." + PictureSuffix(format));
    // One past the limit on one side only: 16384 + 1 gives the 16385 in the message, and the
    // height of 10 is valid.
    const std::optional<QString> error =
        RenderPictureFile(Scene{}, kMaxPictureSide + 1, 10, format, path);
    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(error->contains("a picture of 16385 x 10 pixels cannot be made"))
        << error->toStdString();
    EXPECT_TRUE(error->contains(path)) << error->toStdString();
  }
  EXPECT_TRUE(IsEmptyFolder(dir.path()));
}

TEST(PictureFileRender, ADeclinedWriteLeavesNothingAndSaysNothing) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  int asked = 0;
  PictureFileSteps steps;
  // Returning false declines the write. The call then gives no error, just as a successful write
  // does, and with a width of 0 the decline also takes the place of the size message.
  steps.beforeWrite = [&asked] {
    ++asked;
    return false;
  };
  EXPECT_FALSE(RenderPictureFile(Scene{}, 40, 40, PictureFormat::kPng, dir.filePath("a.png"), steps)
                   .has_value());
  // Asked even when the picture could not be made, so that a dialog closes either way.
  EXPECT_FALSE(RenderPictureFile(Scene{}, 0, 40, PictureFormat::kSvg, dir.filePath("a.svg"), steps)
                   .has_value());
  EXPECT_EQ(asked, 2);
  EXPECT_TRUE(IsEmptyFolder(dir.path()));
}

TEST(PictureFileRender, AnUnwritablePathGivesTheWritersMessage) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // The size is valid, so the error can only come from writing: the folder "missing" is never
  // created, and the empty check shows that the writer does not create it either.
  const std::optional<QString> error =
      RenderPictureFile(Scene{}, 10, 10, PictureFormat::kBmp, dir.filePath("missing/picture.bmp"));
  ASSERT_TRUE(error.has_value());
  EXPECT_TRUE(error->contains("picture.bmp")) << error->toStdString();
  EXPECT_TRUE(IsEmptyFolder(dir.path()));
}

}  // namespace
}  // namespace velquora
