// The built velquora-render with drawn motifs: the documents' picture, and a refused stroke.
#include <gtest/gtest.h>

#include <QImage>
#include <QStringList>
#include <QTemporaryDir>

#include "RenderBinary.h"

namespace {

using namespace render_binary;

// The picture of the documents is what the renderer draws from the file beside it, and
// without its strokes the same file draws another picture.
TEST(RenderBinaryMotif, TheDocumentsMotifIsDrawnFromItsFile) {
  QTemporaryDir dir;
  const QString scene = QStringLiteral(VELQUORA_SOURCE_DIR "/docs/motif.velquora");
  const QString png = dir.filePath("motif.png");
  const Outcome drawn = RunRender({"--scene", scene, "--size", "480x480", "-o", png});
  ASSERT_EQ(drawn.status, 0) << drawn.err.toStdString();
  const QImage want(QStringLiteral(VELQUORA_SOURCE_DIR "/docs/motif.png"));
  ASSERT_FALSE(want.isNull());
  // Both pictures are brought to one pixel format first, since QImage's comparison should depend
  // on the colours and not on how each PNG was stored.
  EXPECT_TRUE(QImage(png).convertToFormat(QImage::Format_RGB32) ==
              want.convertToFormat(QImage::Format_RGB32));

  QByteArray text = ReadAll(scene);
  const qsizetype motif = text.indexOf(",\n  \"motif\": [");
  // The search relies on the exact line break and indentation of the document's file; if those
  // change, the test stops here instead of cutting at a wrong place.
  ASSERT_GT(motif, 0);
  // The cut starts at the comma before the key and drops everything after it, so "motif" has to be
  // the last entry of the object that the added brace closes.
  text = text.left(motif) + "\n}\n";
  const QString plain = dir.filePath("plain.velquora");
  QFile file(plain);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(file.write(text), text.size());
  // Closing flushes the text to disk before the renderer, a separate process, opens it.
  file.close();
  const QString plainPng = dir.filePath("plain.png");
  ASSERT_EQ(RunRender({"--scene", plain, "--size", "480x480", "-o", plainPng}).status, 0);
  EXPECT_FALSE(QImage(plainPng).convertToFormat(QImage::Format_RGB32) ==
               want.convertToFormat(QImage::Format_RGB32));
}

TEST(RenderBinaryMotif, AStrokeOutsideTheDiskIsRefusedNamingThePoint) {
  QTemporaryDir dir;
  const QString scene = dir.filePath("bad.velquora");
  QFile file(scene);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The second point lies exactly on the circle, 0.64 + 0.36 = 1, so the rim already counts as
  // outside. Indices start at 0, hence points[1].
  file.write(R"({"format": "velquora-tessellation", "version": 1, "motif": )"
             R"([{"color": "#ff0000", "width": 1, "points": [[0, 0], [0.8, 0.6]]}]})");
  file.close();
  const Outcome refused = RunRender({"--scene", scene, "-o", dir.filePath("bad.png")});
  EXPECT_NE(refused.status, 0);
  EXPECT_TRUE(refused.err.contains(
      "bad.velquora: motif[0].points[1]: (0.8, 0.6) lies outside the unit disk"))
      << refused.err.toStdString();
  EXPECT_FALSE(QFile::exists(dir.filePath("bad.png")));
}

}  // namespace
