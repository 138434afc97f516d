// Picture files: format names, writing each format, and failures that leave nothing behind.
#include "export/PictureFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "export/PictureRender.h"
#include "support/SrgbPicture.h"

namespace velquora {
namespace {

TEST(PictureFile, FormatsAreNamedByTheirExtension) {
  EXPECT_EQ(PictureSuffix(PictureFormat::kPng), "png");
  EXPECT_EQ(PictureSuffix(PictureFormat::kSvg), "svg");
  EXPECT_EQ(PictureSuffix(PictureFormat::kBmp), "bmp");
  // Qt's file dialogs split a filter string at ";;", so this one offers two choices.
  EXPECT_EQ(PictureFilter(PictureFormat::kSvg), "SVG Drawings (*.svg);;All Files (*.*)");
  // The extension is matched whatever its case, and only the end of the path counts, not its
  // folders.
  EXPECT_EQ(PictureFormatOfPath("a/b.PNG"), PictureFormat::kPng);
  EXPECT_EQ(PictureFormatOfPath("tiling.svg"), PictureFormat::kSvg);
  EXPECT_EQ(PictureFormatOfPath("x.bmp"), PictureFormat::kBmp);
  EXPECT_FALSE(PictureFormatOfPath("x.jpg").has_value());
  // A bare "svg" has no dot and so no extension; it names a file, not a format.
  EXPECT_FALSE(PictureFormatOfPath("svg").has_value());
}

TEST(PictureFile, EachFormatReadsBack) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // Converted to RGB888 here and after reading, because QImage's == also compares the pixel
  // format.
  const QImage image = RenderPicture(Scene{}, 120, 90).convertToFormat(QImage::Format_RGB888);
  for (const PictureFormat format : {PictureFormat::kPng, PictureFormat::kBmp}) {
    const QString path = dir.filePath("picture." + PictureSuffix(format));
    QString error;
    ASSERT_TRUE(WriteImagePicture(image, path, format, &error)) << error.toStdString();
    EXPECT_EQ(QImage(path).convertToFormat(QImage::Format_RGB888),
              format == PictureFormat::kPng ? test::Srgb(image) : image);
  }
  // Rendered once and kept, so the comparison below tests the writer alone: the file must hold
  // exactly these bytes, read without the Text flag so that line ends are not translated.
  const std::string document = *RenderSvg(Scene{}, 120, 90);
  const QString svg = dir.filePath("picture.svg");
  QString error;
  ASSERT_TRUE(WriteSvgPicture(document, svg, &error));
  QFile file(svg);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll().toStdString(), document);
}

TEST(PictureFile, UnwritablePathIsAnErrorAndLeavesNothing) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // Two folder levels are missing, and the last check fails if the writer creates even the first.
  const QString path = dir.filePath("missing/folder/picture.png");
  QString error;
  EXPECT_FALSE(
      WriteImagePicture(RenderPicture(Scene{}, 10, 10), path, PictureFormat::kPng, &error));
  EXPECT_TRUE(error.contains("picture.png")) << error.toStdString();
  // The same error string is reused. The earlier message is about picture.png, so finding
  // picture.svg shows that this call set its own.
  EXPECT_FALSE(WriteSvgPicture("<svg/>", dir.filePath("missing/picture.svg"), &error));
  EXPECT_TRUE(error.contains("picture.svg")) << error.toStdString();
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

}  // namespace
}  // namespace velquora
