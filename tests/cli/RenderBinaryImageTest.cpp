// The built velquora-render with an image fill: the documents' picture, and vector output.
#include <gtest/gtest.h>

#include <QImage>
#include <QStringList>
#include <QTemporaryDir>

#include "RenderBinary.h"

namespace {

using namespace render_binary;

const QString kScene = QStringLiteral(VELQUORA_SOURCE_DIR "/docs/image-tiling.velquora");

// The picture of the documents is what the renderer draws from the file beside it (its
// picture found relative to the file), and the same file unfilled draws another picture.
TEST(RenderBinaryImage, TheDocumentsImageTilingIsDrawnFromItsFile) {
  QTemporaryDir dir;
  const QString png = dir.filePath("image-tiling.png");
  const Outcome drawn = RunRender({"--scene", kScene, "--size", "480x480", "-o", png});
  ASSERT_EQ(drawn.status, 0) << drawn.err.toStdString();
  const QImage want(QStringLiteral(VELQUORA_SOURCE_DIR "/docs/image-tiling.png"));
  ASSERT_FALSE(want.isNull());
  EXPECT_TRUE(QImage(png).convertToFormat(QImage::Format_RGB32) ==
              want.convertToFormat(QImage::Format_RGB32));
  const QString plain = dir.filePath("plain.png");
  ASSERT_EQ(
      RunRender({"--scene", kScene, "--fill", "none", "--size", "480x480", "-o", plain}).status, 0);
  EXPECT_FALSE(QImage(plain).convertToFormat(QImage::Format_RGB32) ==
               want.convertToFormat(QImage::Format_RGB32));
}

// An SVG holds the lines alone: the same document as with no fill.
TEST(RenderBinaryImage, AnSvgOfAnImageTilingHoldsItsLinesAlone) {
  QTemporaryDir dir;
  const QString filled = dir.filePath("filled.svg");
  const QString plain = dir.filePath("plain.svg");
  ASSERT_EQ(RunRender({"--scene", kScene, "--size", "200x200", "-o", filled}).status, 0);
  ASSERT_EQ(
      RunRender({"--scene", kScene, "--fill", "none", "--size", "200x200", "-o", plain}).status, 0);
  const QByteArray a = ReadAll(filled);
  EXPECT_FALSE(a.isEmpty());
  EXPECT_EQ(a, ReadAll(plain));
}

}  // namespace
