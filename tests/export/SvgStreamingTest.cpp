// The SVG document written a buffer at a time, its finished text in memory or in a spool file.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>
#include <cstdint>
#include <optional>
#include <string>

#include "SvgPictures.h"
#include "export/SvgTarget.h"
#include "graphics/ClientArea.h"
#include "scene/Scene.h"
#include "tiling/RenderTessellation.h"

namespace velquora {
namespace {

using test::SceneOf;

// Holds nothing in memory: every finished chunk goes to the file.
constexpr std::int64_t kHoldNothing = 0;
// Holds everything in memory.
constexpr std::int64_t kHoldAll = std::int64_t{1} << 40;

// TMPDIR set for the life of the object, and put back after.
class TemporaryFolder {
 public:
  explicit TemporaryFolder(const QString& path) : old_(qgetenv("TMPDIR")) {
    qputenv("TMPDIR", QFile::encodeName(path));
  }
  ~TemporaryFolder() {
    if (old_.isNull()) {
      qunsetenv("TMPDIR");
    } else {
      qputenv("TMPDIR", old_);
    }
  }

 private:
  QByteArray old_;
};

struct StreamCase {
  const char* name;
  Scene scene;
};

std::vector<StreamCase> Cases() {
  Scene faces = SceneOf(7, 3, 10);  // omnitruncated, its faces filled
  faces.drawSettings.fillMode = kFillFaces;
  faces.drawSettings.maxVertices = 3000;
  Scene labelled = SceneOf(7, 3, 0);
  labelled.drawSettings.labelVertices = labelled.drawSettings.labelAllSegments = true;
  labelled.drawSettings.maxVertices = 2000;
  Scene many = SceneOf(5, 4, 0);
  many.drawSettings.enableDual = true;
  many.drawSettings.maxVertices = 20000;
  Scene outlined = SceneOf(7, 3, 0);
  outlined.drawSettings.drawSchwarzTriangle = true;
  outlined.drawSettings.maxVertices = 20000;
  return {{"faces", faces}, {"labelled", labelled}, {"many", many}, {"outlined", outlined}};
}

std::string Drawn(SvgTarget& g, const Scene& scene) {
  FitWorldWindow(g, 640, 480);
  RenderTessellation(g, scene);
  std::string written;
  EXPECT_TRUE(g.WriteDocument([&written](std::string_view text) {
    written += text;
    return true;
  }));
  return written;
}

TEST(SvgStreaming, TheDocumentIsTheSameFromMemoryFromTheSpoolFileAndWithoutOne) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const TemporaryFolder tmp(folder.path());
  for (const StreamCase& c : Cases()) {
    SvgTarget held(kHoldAll);
    const std::string expected = Drawn(held, c.scene);
    EXPECT_EQ(held.Document(), expected) << c.name;
    {
      SvgTarget spooled(kHoldNothing);
      EXPECT_EQ(Drawn(spooled, c.scene), expected) << c.name;
      EXPECT_EQ(spooled.Document(), expected) << c.name;
      EXPECT_GT(spooled.SpooledBytes(), 0) << c.name;
    }
    EXPECT_EQ(held.SpooledBytes(), 0) << c.name;
    // The spool file has no name (or is gone with the target): nothing is left behind.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList())
        << c.name;
    {
      // No folder to make the file in (a file stands in its place): the text stays in
      // memory, the document the same.
      QFile file(folder.filePath("not-a-folder"));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      const TemporaryFolder missing(file.fileName());
      SvgTarget nowhere(kHoldNothing);
      EXPECT_EQ(Drawn(nowhere, c.scene), expected) << c.name;
      EXPECT_EQ(nowhere.SpooledBytes(), 0) << c.name;
      file.remove();
    }
  }
}

TEST(SvgStreaming, ASinkThatFailsStopsTheDocument) {
  QTemporaryDir folder;
  const TemporaryFolder tmp(folder.path());
  const Scene scene = Cases()[2].scene;
  for (const std::int64_t held : {kHoldAll, kHoldNothing}) {
    SvgTarget g(held);
    const std::string whole = Drawn(g, scene);
    ASSERT_GT(whole.size(), std::size_t{3} << 20) << "several buffers";
    for (const int failAt : {0, 1, 2}) {
      int calls = 0;
      std::size_t bytes = 0;
      const bool written = g.WriteDocument([&](std::string_view text) {
        bytes += text.size();
        return calls++ < failAt;
      });
      EXPECT_FALSE(written) << held << " failing at " << failAt;
      EXPECT_EQ(calls, failAt + 1) << "nothing is handed on after a failure";
      EXPECT_LT(bytes, whole.size());
    }
  }
}

}  // namespace
}  // namespace velquora
