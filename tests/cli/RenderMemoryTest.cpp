// velquora-render under an address space limit: status 0 or 1 and at most one line, never an abort.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include "RenderBinary.h"
#include "RenderLimits.h"

namespace {

using namespace render_binary;

constexpr rlim_t kMegabyte = 1024 * 1024;

struct MemoryCase {
  const char* name;
  QStringList options;  // the output file is added
  const char* file;
};

// The pictures whose memory grows with their size, their vertices and their labels.
const MemoryCase kCases[] = {
    {"LargestPng", {"--size", "16384x16384"}, "p.png"},
    {"LargestBmp", {"--size", "16384x16384"}, "p.bmp"},
    {"MostVerticesSvg", {"--max-vertices", "200000"}, "p.svg"},
    {"LabelledSvg", {"--max-vertices", "200000", "--label-vertices", "--label-segments"}, "p.svg"},
    {"FilledFaces", {"--max-vertices", "200000", "--fill", "faces"}, "p.png"},
};

// Limits that stop each picture early, in the drawing or before it, so that the runs stay
// short; the sweep up to 3 GB is done by hand.
constexpr rlim_t kLimits[] = {150 * kMegabyte, 250 * kMegabyte};

TEST(RenderMemory, EveryPictureEndsWithAStatusAndOneLineUnderAMemoryLimit) {
  const QRegularExpression oneLine(
      "^velquora-render: Cannot write \"[^\"]+\": (a picture of \\d+ x \\d+ pixels cannot be "
      "made|not enough memory for a picture of \\d+ x \\d+ with \\d+ vertices)\n$");
  for (const MemoryCase& c : kCases) {
    for (const rlim_t limit : kLimits) {
      QTemporaryDir dir;
      const QString path = dir.filePath(c.file);
      const Outcome run = RunLimited(c.options + QStringList{"-o", path}, RLIMIT_AS, limit);
      const std::string what = std::string(c.name) + " in " + std::to_string(limit / kMegabyte) +
                               " MB: " + run.err.toStdString();
      ASSERT_TRUE(run.status == 0 || run.status == 1) << run.status << ", " << what;
      if (run.status == 0) {
        EXPECT_EQ(run.err, QString()) << what;
      } else {
        EXPECT_TRUE(oneLine.match(run.err).hasMatch()) << what;
        EXPECT_EQ(Entries(dir.path()), QStringList()) << what;
      }
    }
  }
}

// The SVG document holds its picture, not its file: a labelled picture of 120 MB is written
// within about twice the address space its PNG needs (130 MB), where the document held
// whole, or written from a copy, did not fit.
// With four drawing threads, so that their stacks take the same room on any machine.
TEST(RenderMemory, ALabelledSvgIsWrittenInTheMemoryOfItsPng) {
  constexpr rlim_t kLimit = 225 * kMegabyte;
  const QStringList scene{"--max-vertices", "60000", "--label-vertices", "--label-segments"};
  for (const char* file : {"labelled.png", "labelled.svg"}) {
    QTemporaryDir dir;
    const QString path = dir.filePath(file);
    const Outcome run =
        RunLimited(scene + QStringList{"-o", path}, RLIMIT_AS, kLimit, {"VELQUORA_THREADS=4"});
    EXPECT_EQ(run.status, 0) << file << ": " << run.err.toStdString();
    EXPECT_GT(QFileInfo(path).size(), 0) << file;
  }
}

}  // namespace
