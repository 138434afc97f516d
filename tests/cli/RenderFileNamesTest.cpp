// velquora-render with the files users give it: FIFOs and pipes, link loops, names that are no
// UTF-8.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <set>

#include <string>
#include <vector>
#include "support/RawFiles.h"

extern char** environ;

namespace {

using velquora::test::Entries;
using velquora::test::ReadBytes;

// The locales the program may be run in: Qt reads names as UTF-8 in both, the bytes must
// pass through either way.
const char* const kLocales[] = {"C", "C.UTF-8"};

struct Outcome {
  int status = -1;  // -1 when the program did not end normally
  std::string err;
};

// Runs velquora-render with `args` exactly as bytes (QProcess would pass them through Qt's
// decoder) under LC_ALL=`locale`. Descriptors without close-on-exec pass on to it.
Outcome RunRender(const std::vector<QByteArray>& args, const char* locale) {
  std::vector<QByteArray> envStrings{"LC_ALL=" + QByteArray(locale)};
  for (char** e = environ; *e != nullptr; ++e) {
    if (!QByteArray(*e).startsWith("LC_ALL=")) envStrings.emplace_back(*e);
  }
  std::vector<char*> env;
  for (QByteArray& e : envStrings) env.push_back(e.data());
  env.push_back(nullptr);
  std::vector<QByteArray> argStrings{VELQUORA_RENDER_PATH};
  argStrings.insert(argStrings.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (QByteArray& a : argStrings) argv.push_back(a.data());
  argv.push_back(nullptr);

  int errPipe[2];
  if (::pipe2(errPipe, O_CLOEXEC) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
  pid_t child = -1;
  const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(errPipe[1]);
  Outcome run;
  char chunk[512];
  for (ssize_t n; (n = ::read(errPipe[0], chunk, sizeof chunk)) > 0;) {
    run.err.append(chunk, static_cast<std::size_t>(n));
  }
  ::close(errPipe[0]);
  int status = 0;
  if (spawned == 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status)) {
    run.status = WEXITSTATUS(status);
  }
  return run;
}

QByteArray Example() {
  QFile file(QStringLiteral(VELQUORA_SOURCE_DIR "/docs/example.velquora"));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool PutBytes(const QByteArray& name, const QByteArray& bytes) {
  const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return false;
  const bool written = ::write(fd, bytes.constData(), bytes.size()) == bytes.size();
  return ::close(fd) == 0 && written;
}

// Every file of a folder removed by its bytes, which QTemporaryDir cannot spell back.
void EmptyFolder(const QByteArray& folder) {
  for (const QByteArray& name : Entries(folder)) ::unlink(folder + name);
}

const std::vector<QByteArray> kSmall{"--size", "48x32"};

std::vector<QByteArray> With(std::vector<QByteArray> args) {
  args.insert(args.begin(), kSmall.begin(), kSmall.end());
  return args;
}

TEST(RenderFileNames, AFifoWithoutWriterIsAnEmptyFileAndAPipeIsRead) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QByteArray folder = QFile::encodeName(dir.path()) + '/';
  ASSERT_EQ(::mkfifo(folder + "fifo.velquora", 0600), 0);
  for (const char* locale : kLocales) {
    const Outcome idle =
        RunRender(With({"--scene", folder + "fifo.velquora", "-o", folder + "a.png"}), locale);
    EXPECT_EQ(idle.status, 2) << locale;
    EXPECT_EQ(idle.err, "velquora-render: --scene: " + (folder + "fifo.velquora").toStdString() +
                            ": the file is empty\n")
        << locale;

    // A shell's <(cat file): a pipe whose writer has written it all and closed it; its read
    // end, without close-on-exec, passes on to the program as /dev/fd/N.
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    const QByteArray example = Example();
    ASSERT_EQ(::write(ends[1], example.constData(), example.size()), example.size());
    ::close(ends[1]);
    const QByteArray piped = "/dev/fd/" + QByteArray::number(ends[0]);
    const Outcome fed = RunRender(With({"--scene", piped, "-o", folder + "piped.png"}), locale);
    ::close(ends[0]);
    EXPECT_EQ(fed.status, 0) << locale << fed.err;
  }
  ASSERT_EQ(RunRender(With({"--scene", VELQUORA_SOURCE_DIR "/docs/example.velquora", "-o",
                            folder + "direct.png"}),
                      "C")
                .status,
            0);
  EXPECT_EQ(ReadBytes(folder + "piped.png"), ReadBytes(folder + "direct.png"));
  EXPECT_EQ(Entries(folder), (std::set<QByteArray>{"direct.png", "fifo.velquora", "piped.png"}));
}

TEST(RenderFileNames, ALinkLoopSaysSo) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QByteArray folder = QFile::encodeName(dir.path()) + '/';
  ASSERT_EQ(::symlink("b.velquora", folder + "a.velquora"), 0);
  ASSERT_EQ(::symlink("a.velquora", folder + "b.velquora"), 0);
  const Outcome run =
      RunRender(With({"--scene", folder + "a.velquora", "-o", folder + "a.png"}), "C");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "velquora-render: --scene: " + (folder + "a.velquora").toStdString() +
                         ": Too many levels of symbolic links\n");
}

// Names in Latin-1 and with bytes that are no UTF-8 at all are read and written as given:
// no look-alike with U+FFFD in its place is made, read or replaced.
TEST(RenderFileNames, NamesKeepTheirBytes) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QByteArray folder = QFile::encodeName(dir.path()) + '/';
  const QByteArray lookAlike = "\xef\xbf\xbd\xef\xbf\xbd";  // U+FFFD twice
  ASSERT_TRUE(PutBytes(folder + lookAlike + ".velquora", "not a tessellation"));
  ASSERT_TRUE(PutBytes(folder + lookAlike + ".png", "unrelated"));
  const QByteArray stems[] = {"\xe9t\xe9", "\xff\xfe"};
  for (const QByteArray& stem : stems)
    ASSERT_TRUE(PutBytes(folder + stem + ".velquora", Example()));
  ASSERT_EQ(RunRender(With({"--scene", VELQUORA_SOURCE_DIR "/docs/example.velquora", "-o",
                            folder + "plain.png"}),
                      "C")
                .status,
            0);
  for (const char* locale : kLocales) {
    for (const QByteArray& stem : stems) {
      const Outcome run = RunRender(
          With({"--scene", folder + stem + ".velquora", "-o", folder + stem + ".png"}), locale);
      ASSERT_EQ(run.status, 0) << locale << ' ' << stem.toHex().toStdString() << run.err;
      EXPECT_EQ(ReadBytes(folder + stem + ".png"), ReadBytes(folder + "plain.png"));
      ::unlink(folder + stem + ".png");
    }
  }
  // A missing one is named in the message as it was typed.
  const Outcome missing =
      RunRender(With({"--scene", folder + "\xe9.velquora", "-o", folder + "x.png"}), "C");
  EXPECT_EQ(missing.err, "velquora-render: --scene: " + (folder + "\xe9.velquora").toStdString() +
                             ": no such file\n");
  EXPECT_EQ(ReadBytes(folder + lookAlike + ".png"), "unrelated");
  EXPECT_EQ(Entries(folder),
            (std::set<QByteArray>{lookAlike + ".velquora", lookAlike + ".png", "plain.png",
                                  "\xe9t\xe9.velquora", "\xff\xfe.velquora"}));
  EmptyFolder(folder);
}

}  // namespace
