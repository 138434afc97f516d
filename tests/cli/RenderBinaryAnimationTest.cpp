// velquora-render --animate run as a user runs it: files read back by ffprobe, refusals, a full
// disk, and a quiet standard error when it is no terminal.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "RenderBinary.h"
#include "video/Decoded.h"

namespace render_binary {
namespace {

QStringList Entries(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
}

const QStringList kSmall = {"--size", "64x48", "--max-vertices", "200", "--frames", "4"};

TEST(RenderBinaryAnimation, WritesWhatFfprobeCounts) {
  QTemporaryDir dir;
  for (const char* name : {"loop.webm", "loop.png", "loop.gif"}) {
    const QString path = dir.filePath(name);
    const Outcome run =
        RunRender(kSmall + QStringList{"--animate", "loop", "--fps", "10", "-o", path});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.err, "") << "no progress line without a terminal";
    const velquora::test::ProbedStream probed = velquora::test::Probe(path);
    EXPECT_EQ(probed.width, 64) << name;
    EXPECT_EQ(probed.height, 48) << name;
    EXPECT_EQ(probed.frameRate, "10/1") << name;
    EXPECT_EQ(probed.frames, 4) << name;
  }
}

// From a tessellation file, into numbered frames: the loop's frames and nothing else.
TEST(RenderBinaryAnimation, NumberedFramesFromATessellationFile) {
  QTemporaryDir dir;
  const Outcome run = RunRender(
      kSmall + QStringList{"--scene", VELQUORA_SOURCE_DIR "/docs/example.velquora", "--animate",
                           "loop", "--loop-symmetry", "vertex", "-o", dir.filePath("%03d.png")});
  ASSERT_EQ(run.status, 0) << run.err.toStdString();
  EXPECT_EQ(Entries(dir.path()), QStringList({"000.png", "001.png", "002.png", "003.png"}));
  EXPECT_EQ(QImage(dir.filePath("002.png")).size(), QSize(64, 48));
}

TEST(RenderBinaryAnimation, RefusesAFrameCountOfZeroWithStatusTwo) {
  QTemporaryDir dir;
  const QString path = dir.filePath("a.mp4");
  const Outcome run = RunRender({"--animate", "loop", "--frames", "0", "-o", path});
  EXPECT_EQ(run.status, 2);
  EXPECT_TRUE(run.err.contains("--frames: '0'")) << run.err.toStdString();
  EXPECT_TRUE(Entries(dir.path()).isEmpty());
}

// Over a file size limit (as on a full disk) or into a missing folder: status 1, the file
// named with the reason, and nothing left.
TEST(RenderBinaryAnimation, AFileThatCannotBeWrittenLeavesNothing) {
  QTemporaryDir dir;
  for (const char* name : {"a.mp4", "a.gif", "a.png"}) {
    const QString path = dir.filePath(name);
    const Outcome run =
        RunRender(kSmall + QStringList{"--animate", "loop", "-o", path}, QString(), 2000);
    EXPECT_EQ(run.status, 1) << name;
    EXPECT_TRUE(run.err.contains("Cannot write \"" + path + "\": File too large"))
        << run.err.toStdString();
    EXPECT_TRUE(Entries(dir.path()).isEmpty()) << Entries(dir.path()).join(' ').toStdString();
  }
  const QString missing = dir.filePath("none/a.webm");
  const Outcome run = RunRender(kSmall + QStringList{"--animate", "rotate", "-o", missing});
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.err.contains("Cannot write \"" + missing + "\"")) << run.err.toStdString();
  EXPECT_TRUE(Entries(dir.path()).isEmpty());
}

}  // namespace
}  // namespace render_binary
