// velquora-render under a file size limit: one line naming the file, status 1, the old file kept.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include "RenderBinary.h"
#include "RenderLimits.h"

namespace {

using namespace render_binary;

// `ulimit -f 50`: fifty blocks of 1024 bytes.
constexpr rlim_t kFileSizeLimit = 50 * 1024;

// The extension picks the picture format and, through the generator below, the test's name, so no
// two cases may share one.
struct OverLimitCase {
  const char* file;
  QStringList options;  // a picture well beyond the limit in that format
};

class RenderOverFileSizeLimit : public ::testing::TestWithParam<OverLimitCase> {};

TEST_P(RenderOverFileSizeLimit, SaysFileTooLargeAndKeepsTheOldFile) {
  const OverLimitCase& c = GetParam();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(c.file);
  const QByteArray old("the old picture");
  {
    // The block closes the file, so the 15 old bytes are on disk before the program runs.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(old), old.size());
  }
  const Outcome run = RunLimited(c.options + QStringList{"-o", path}, RLIMIT_FSIZE, kFileSizeLimit);
  // RunLimited leaves SIGXFSZ at its default, which kills a process, so status 1 with a message
  // needs the program to deal with that signal itself.
  EXPECT_EQ(run.status, 1) << run.err.toStdString();
  EXPECT_EQ(run.err.toStdString(),
            ("velquora-render: Cannot write \"" + path + "\": File too large\n").toStdString());
  EXPECT_EQ(ReadAll(path), old);
  // A temporary file left beside the old one would fail here.
  EXPECT_EQ(Entries(dir.path()), QStringList{c.file});
}

// The BMP, at three bytes a pixel, comes to 480054 bytes against a limit of 51200. GoogleTest
// takes only letters, digits and underscores in these names, so picture.png becomes png.
INSTANTIATE_TEST_SUITE_P(
    Formats, RenderOverFileSizeLimit,
    ::testing::Values(OverLimitCase{"picture.png",
                                    {"--size", "1500x1500", "--max-vertices", "20000"}},
                      OverLimitCase{"picture.svg", {"--max-vertices", "5000"}},
                      OverLimitCase{"picture.bmp", {"--size", "400x400"}}),
    [](const auto& info) { return QString(info.param.file).section('.', 1).toStdString(); });

}  // namespace
