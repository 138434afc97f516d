// The built velquora-render run as a user runs it: exit statuses, messages and the files left.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <cmath>
#include <cstdint>

#include "RenderBinary.h"
#include "support/ChildProcess.h"
#include "support/ShiftedPicture.h"

namespace {

using namespace render_binary;

// Seeds the target with text that is no picture, so the header and size checks can pass only if
// the new image took its place completely.
TEST(RenderBinary, ReplacesAnExistingFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath("old.bmp");
  {
    // The inner block closes the file, which flushes its text to disk before the program is
    // started on the same path.
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("not a picture");
  }
  const Outcome run = RunRender({"--size", "64x32", "-o", path});
  ASSERT_EQ(run.status, 0) << run.err.toStdString();
  EXPECT_EQ(BmpHeader(ReadAll(path)).bitsPerPixel, 24);
  EXPECT_EQ(QImage(path).size(), QSize(64, 32));
  // An exact listing, so a temporary file left beside the finished picture would fail the test
  // too.
  EXPECT_EQ(Entries(dir.path()), QStringList{"old.bmp"});
}

struct UnwritableCase {
  // Becomes the suffix of the GoogleTest name, so it must be unique in the suite and hold only
  // letters, digits and underscores.
  const char* name;
  // The output path below the test's folder; a directory of this name is made first
  // when `isDirectory`.
  const char* relative;
  bool isDirectory;
};

class UnwritableOutput : public ::testing::TestWithParam<UnwritableCase> {};

TEST_P(UnwritableOutput, FailsWithStatusOneAndLeavesNothing) {
  const UnwritableCase& c = GetParam();
  QTemporaryDir dir;
  const QString path = dir.filePath(c.relative);
  if (c.isDirectory) {
    ASSERT_TRUE(QDir().mkpath(path));
  }
  // Taken after mkpath, so the directory the test makes itself does not count as something the
  // program left behind.
  const QStringList before = Entries(dir.path());
  const Outcome run = RunRender({"--size", "32x32", "-o", path});
  EXPECT_EQ(run.status, 1);
  // The comparison stops before the reason, which differs between a missing folder and a path that
  // is a directory.
  EXPECT_TRUE(run.err.startsWith("velquora-render: Cannot write \"" + path + "\": "))
      << run.err.toStdString();
  EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
  EXPECT_EQ(Entries(dir.path()), before);
  // A directory in the way must survive as a directory and stay empty; in the other cases no file
  // may appear at the path.
  if (c.isDirectory) {
    EXPECT_TRUE(QFileInfo(path).isDir());
    EXPECT_TRUE(Entries(path).isEmpty());
  } else {
    EXPECT_FALSE(QFileInfo::exists(path));
  }
}

// The extension selects the format, so each of the two failures is met once with BMP and once with
// PNG output.
INSTANTIATE_TEST_SUITE_P(
    BothFormats, UnwritableOutput,
    ::testing::Values(UnwritableCase{"MissingFolderBmp", "missing/x.bmp", false},
                      UnwritableCase{"MissingFolderPng", "missing/x.png", false},
                      UnwritableCase{"DirectoryBmp", "taken.bmp", true},
                      UnwritableCase{"DirectoryPng", "taken.png", true}),
    [](const auto& info) { return std::string(info.param.name); });

// The limit just below the picture's size (found by a run without it) and at Qt's 16 KB write
// buffer. 150 x 150 makes a 67854-byte BMP.
TEST(RenderBinary, APictureOverTheFileSizeLimitFailsWithStatusOneAndLeavesNothing) {
  // A 24-bit BMP row is padded to a multiple of 4 bytes: 150 pixels take 450, padded to 452, and
  // 150 rows plus 54 header bytes make 67854. At 40 x 40 it is 40 * 120 + 54 = 4854.
  for (const char* name : {"a.bmp", "a.png"}) {
    for (const char* size : {"150x150", "40x40"}) {
      QTemporaryDir dir;
      const QString path = dir.filePath(name);
      ASSERT_EQ(RunRender({"--size", size, "-o", path}).status, 0);
      const qint64 whole = QFileInfo(path).size();
      // The measuring run's picture has to go, or the empty-folder check after the limited runs
      // would find it.
      ASSERT_TRUE(QFile::remove(path));
      // For the 67854-byte BMP the limits are 67853 and 16384; for the 4854-byte one they are 4853
      // and 4852. Taking whole - 2 in the minimum keeps the second limit below the file's size and
      // different from the first.
      for (const qint64 limit : {whole - 1, std::min<qint64>(whole - 2, 16384)}) {
        const Outcome run =
            RunRender({"--size", size, "-o", path}, QString(), static_cast<rlim_t>(limit));
        EXPECT_EQ(run.status, 1) << name << " " << size << " limit " << limit;
        // Passing the file size limit raises SIGXFSZ, which by default ends a process. This
        // message can appear only when the write returns an error instead and the program lives to
        // report it.
        EXPECT_TRUE(run.err.contains("Cannot write \"" + path + "\": File too large"))
            << run.err.toStdString();
        EXPECT_TRUE(Entries(dir.path()).isEmpty()) << Entries(dir.path()).join(' ').toStdString();
      }
    }
  }
}

// A FIFO (or a link to one) is not replaced by a regular file; a link to a file is kept.
TEST(RenderBinary, ASpecialFileIsRefusedAndALinkToAFileIsKept) {
  QTemporaryDir dir;
  const QString fifo = dir.filePath("fifo.png");
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
  // The link's target is relative and is resolved from the link's own folder. Its .bmp name also
  // brings the second format into the check.
  ASSERT_TRUE(QFile::link("fifo.png", dir.filePath("to-fifo.bmp")));
  for (const QString& path : {fifo, dir.filePath("to-fifo.bmp")}) {
    // A blocking open of a FIFO for writing waits for a reader, and there is none here, so a
    // program that simply opened the path would hang.
    const Outcome run = RunRender({"--size", "16x16", "-o", path});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "velquora-render: Cannot write \"" + path + "\": it is not a regular file.\n");
  }
  EXPECT_TRUE(QFileInfo(fifo).exists() && !QFileInfo(fifo).isFile());
  // real.png does not exist yet, so the link dangles until the run creates the picture through it.
  ASSERT_TRUE(QFile::link("real.png", dir.filePath("link.png")));
  ASSERT_EQ(RunRender({"--size", "16x16", "-o", dir.filePath("link.png")}).status, 0);
  EXPECT_TRUE(QFileInfo(dir.filePath("link.png")).isSymLink());
  EXPECT_EQ(PngHeader(ReadAll(dir.filePath("real.png"))).width, 16);
}

struct BadLine {
  QStringList options;  // -o is appended
  // Compared with startsWith, so it must begin with the program's name; the message may go on
  // after it.
  const char* fragment;
};

// Rejected lines write nothing, and an existing file of that name stays as it was.
TEST(RenderBinary, BadInputLeavesNoFileAndStatusTwo) {
  // With q left at 3, p = 6 gives (6 - 2)(3 - 2) = 4, the Euclidean case; hyperbolic tilings need
  // more than 4. '0x10' is width 0 and height 10, not a hexadecimal number, and '1,0' lies exactly
  // on the unit circle, which already counts as outside. --line-width is followed by the appended
  // -o, which is not taken as its value.
  const BadLine cases[] = {
      {{"-p", "6"}, "velquora-render: -p/-q: {6, 3} is Euclidean"},
      {{"--bogus"}, "velquora-render: unknown option '--bogus'"},
      {{"--size", "0x10"}, "velquora-render: --size: '0x10' needs width and height"},
      {{"--translate", "1,0"}, "velquora-render: --translate: '1,0' lies outside the unit disk"},
      {{"--dual-color", "#12345"}, "velquora-render: --dual-color: '#12345' is not a colour"},
      {{"--max-vertices", "nan"}, "velquora-render: --max-vertices: 'nan' is not an integer"},
      {{"--line-width"}, "velquora-render: --line-width needs a value"},
      {{"--fill", "hexagons"},
       "velquora-render: --fill: 'hexagons' must be none, faces, triangles or image"},
      {{"--renderer", "raytrace"},
       "velquora-render: --renderer: 'raytrace' must be lines or pixels"},
      {{"--centre-face-color", "#12"},
       "velquora-render: --centre-face-color: '#12' is not a colour"},
  };
  // One folder serves all the cases, so the listing after the loop covers every rejected run at
  // once.
  QTemporaryDir dir;
  for (const BadLine& c : cases) {
    for (const char* name : {"bad.png", "bad.bmp"}) {
      const QString path = dir.filePath(name);
      const Outcome run = RunRender(c.options + QStringList{"-o", path});
      EXPECT_EQ(run.status, 2) << c.fragment;
      EXPECT_TRUE(run.err.startsWith(c.fragment)) << run.err.toStdString();
      EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
      EXPECT_TRUE(run.out.isEmpty());
      EXPECT_FALSE(QFileInfo::exists(path)) << c.fragment;
    }
  }
  EXPECT_TRUE(Entries(dir.path()).isEmpty());

  const QString existing = dir.filePath("keep.bmp");
  {
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("keep");
  }
  // The options must be rejected before the output is opened for writing, since opening could
  // already truncate the old contents.
  EXPECT_EQ(RunRender({"-p", "6", "-o", existing}).status, 2);
  EXPECT_EQ(ReadAll(existing), QByteArray("keep"));

  const Outcome wrongExtension = RunRender({"-o", dir.filePath("x.jpg")});
  EXPECT_EQ(wrongExtension.status, 2);
  EXPECT_TRUE(wrongExtension.err.contains("must end in .bmp, .pdf, .png or .svg"));
  const Outcome noOutput = RunRender({"-p", "8"});
  EXPECT_EQ(noOutput.status, 2);
  EXPECT_TRUE(noOutput.err.startsWith("velquora-render: -o FILE is required"));
  EXPECT_EQ(Entries(dir.path()), QStringList{"keep.bmp"});
}

// A full standard output loses what was to be printed: that is a failure, as for the
// standard tools, reported on standard error.
TEST(RenderBinary, FailedWriteToStandardOutputIsStatusOne) {
  // On Linux each write to this device fails with "no space left", which stands in for a full
  // disk.
  ASSERT_TRUE(QFileInfo::exists("/dev/full"));
  QTemporaryDir dir;
  // The second argument names where standard output goes. So short a line can sit in a buffer, so
  // the error may surface only when the program flushes it.
  const Outcome stats = RunRender({"--stats", "-o", dir.filePath("a.png")}, "/dev/full");
  EXPECT_EQ(stats.status, 1);
  EXPECT_TRUE(stats.err.startsWith("velquora-render: --stats: cannot write to standard output"))
      << stats.err.toStdString();
  EXPECT_EQ(stats.err.count('\n'), 1) << stats.err.toStdString();
  const Outcome help = RunRender({"--help"}, "/dev/full");
  EXPECT_EQ(help.status, 1);
  EXPECT_TRUE(help.err.startsWith("velquora-render: --help: cannot write to standard output"))
      << help.err.toStdString();
  // Without --stats nothing goes to standard output, and nothing can fail there.
  EXPECT_EQ(RunRender({"-o", dir.filePath("b.png")}, "/dev/full").status, 0);
}

TEST(RenderBinary, VersionPrintsTheProjectVersion) {
  const Outcome run = RunRender({"--version"});
  EXPECT_EQ(run.status, 0);
  // The version macro is joined to its neighbours as adjacent literals, so it must itself be a
  // string literal.
  EXPECT_EQ(run.out, QStringLiteral("velquora-render " VELQUORA_PROJECT_VERSION "\n"));
  EXPECT_EQ(run.err, QString());
  EXPECT_EQ(RunRender({"--version"}, "/dev/full").status, 1);
}

// Coefficients with no Wythoff point would give a picture without its figures (not even
// the boundary): they are refused before anything is drawn.
TEST(RenderBinary, CoefficientsWithoutWythoffPointAreRefused) {
  QTemporaryDir dir;
  // 1e-400 is below the smallest double and underflows to 0, so the second triple amounts to the
  // first; the message still quotes it as typed.
  for (const char* coefficients : {"0,0,0", "1e-400,0,0"}) {
    const QString path = dir.filePath("none.png");
    const Outcome run = RunRender({"--coefficients", coefficients, "-o", path});
    EXPECT_EQ(run.status, 2) << coefficients;
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("velquora-render: --coefficients: '") +
                                   coefficients + "' give no Wythoff point of {7, 3}"))
        << run.err.toStdString();
    EXPECT_EQ(run.err.count('\n'), 1);
    EXPECT_FALSE(QFileInfo::exists(path));
  }
}

// Help needs no -o, unlike a drawing run, and goes to standard output with nothing on standard
// error.
TEST(RenderBinary, HelpPrintsUsageAndSucceeds) {
  const Outcome run = RunRender({"--help"});
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(run.out.startsWith("Usage: velquora-render")) << run.out.toStdString();
  EXPECT_TRUE(run.out.contains(".svg")) << run.out.toStdString();
  EXPECT_TRUE(run.err.isEmpty());
}

}  // namespace
