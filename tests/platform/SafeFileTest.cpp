// The safe file writer: whole files or none, special files refused, links, modes and owners kept.
#include "platform/SafeFile.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QTemporaryDir>
#include <string>

#include "support/ChildProcess.h"

namespace velquora {
namespace {

using test::LimitFileSize;
using test::RunInChild;

// The user and group nobody: an unprivileged identity for a root test run.
constexpr uid_t kNobody = 65534;
constexpr const char* kTooLarge = "File too large";  // strerror(EFBIG)

QByteArray Bytes(qint64 count) {
  QByteArray bytes(count, '\0');
  for (qint64 i = 0; i < count; ++i) bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
  return bytes;
}

// A writer that hands the bytes over in pieces of `chunk`.
std::function<bool(QIODevice&)> Writes(const QByteArray& bytes, qint64 chunk = 4096) {
  return [bytes, chunk](QIODevice& out) {
    for (qint64 at = 0; at < bytes.size(); at += chunk) {
      const qint64 n = std::min(chunk, bytes.size() - at);
      if (out.write(bytes.constData() + at, n) != n) return false;
    }
    return true;
  };
}

QStringList Entries(const QString& folder) {
  return QDir(folder).entryList(
      QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return "(unreadable)";
  return file.readAll();
}

bool Put(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

struct stat Node(const QString& path) {
  struct stat node {};
  ::lstat(QFile::encodeName(path).constData(), &node);
  return node;
}

const char* Path(const QString& path) {
  static thread_local QByteArray encoded;
  encoded = QFile::encodeName(path);
  return encoded.constData();
}

TEST(SafeFile, WritesTheWholeFileAndNothingBeside) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath("picture.bin");
  for (const qint64 size : {0, 1, 16383, 16384, 16385, 100000}) {
    for (const qint64 chunk : {1, 4096, 1 << 20}) {
      if (chunk == 1 && size > 20000) continue;  // byte by byte only where it stays quick
      QString error;
      ASSERT_TRUE(WriteFileSafely(path, Writes(Bytes(size), chunk), &error)) << error.toStdString();
      ASSERT_EQ(ReadAll(path), Bytes(size)) << size << " in pieces of " << chunk;
      ASSERT_EQ(Entries(dir.path()), QStringList({"picture.bin"}));
    }
  }
  // A new file gets the usual mode of a new file: 0666 less the umask.
  const QString fresh = dir.filePath("fresh.bin");
  ASSERT_TRUE(WriteFileSafely(fresh, Writes("x"), nullptr));
  const mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(Node(fresh).st_mode & 07777, 0666 & ~mask);
}

// A writer may seek back and fill in what it left open (a video container's sizes); the
// file's length is the end of its furthest write.
TEST(SafeFile, AWriterThatSeeksBackFillsInItsBytes) {
  QTemporaryDir dir;
  const QString path = dir.filePath("sought.bin");
  QString error;
  ASSERT_TRUE(WriteFileSafely(
      path,
      [](QIODevice& out) {
        return out.write("abcdef", 6) == 6 && out.size() == 6 && out.seek(1) &&
               out.write("XY", 2) == 2 && out.seek(out.size()) && out.write("g", 1) == 1;
      },
      &error))
      << error.toStdString();
  EXPECT_EQ(ReadAll(path), "aXYdefg");
}

TEST(SafeFile, AWriterThatFailsTouchesNoFile) {
  QTemporaryDir dir;
  const QString old = dir.filePath("old.bin");
  ASSERT_TRUE(Put(old, "old contents"));
  const auto failing = [](QIODevice& out) {
    out.write("partial");
    return false;
  };
  for (const QString& path : {old, dir.filePath("new.bin")}) {
    QString error;
    EXPECT_FALSE(WriteFileSafely(path, failing, &error));
    EXPECT_TRUE(error.startsWith("Cannot write \"" + QDir::toNativeSeparators(path) + "\": "))
        << error.toStdString();
  }
  EXPECT_EQ(Entries(dir.path()), QStringList({"old.bin"}));
  EXPECT_EQ(ReadAll(old), "old contents");
}

struct LimitCase {
  qint64 bytes;  // what the writer writes
  rlim_t limit;  // the largest file the process may write
};

class SafeFileLimit : public ::testing::TestWithParam<LimitCase> {};

// A full disk, made without root: the file size limit fails the write that crosses it.
TEST_P(SafeFileLimit, AWriteBeyondTheLimitFailsWithItsOwnErrorAndLeavesNoFile) {
  const LimitCase c = GetParam();
  QTemporaryDir dir;
  const QString old = dir.filePath("old.bin");
  ASSERT_TRUE(Put(old, "old contents"));
  const std::string problems = RunInChild([&]() -> std::string {
    if (!LimitFileSize(c.limit)) return "setrlimit failed";
    std::string found;
    for (const QString& path : {old, dir.filePath("new.bin")}) {
      QString error;
      if (WriteFileSafely(path, Writes(Bytes(c.bytes)), &error)) {
        found += "succeeded for " + path.toStdString() + "; ";
      } else if (!error.contains(kTooLarge) || !error.contains(path)) {
        found += "wrong message: " + error.toStdString() + "; ";
      }
    }
    return found;
  });
  EXPECT_EQ(problems, "");
  EXPECT_EQ(Entries(dir.path()), QStringList({"old.bin"}));
  EXPECT_EQ(ReadAll(old), "old contents");
}

// Around Qt's 16 KB write buffer, whose last bytes used to go out unchecked at commit.
INSTANTIATE_TEST_SUITE_P(Sizes, SafeFileLimit,
                         ::testing::Values(LimitCase{1, 0}, LimitCase{100, 99},
                                           LimitCase{16383, 16382}, LimitCase{16384, 16383},
                                           LimitCase{16385, 16384}, LimitCase{16385, 16383},
                                           LimitCase{32769, 32768}, LimitCase{67854, 65536},
                                           LimitCase{200000, 16384}));

TEST(SafeFile, AnExistingTargetThatIsNotARegularFileIsRefusedAndKept) {
  QTemporaryDir dir;
  const QString fifo = dir.filePath("fifo.png");
  ASSERT_EQ(::mkfifo(Path(fifo), 0644), 0);
  ASSERT_TRUE(QDir(dir.path()).mkdir("folder.png"));
  ASSERT_TRUE(QFile::link("fifo.png", dir.filePath("to-fifo.png")));
  ASSERT_TRUE(QFile::link(dir.filePath("to-fifo.png"), dir.filePath("to-to-fifo.png")));
  ASSERT_TRUE(QFile::link("folder.png", dir.filePath("to-folder.png")));
  ASSERT_TRUE(QFile::link("loop-b.png", dir.filePath("loop-a.png")));
  ASSERT_TRUE(QFile::link("loop-a.png", dir.filePath("loop-b.png")));
  const QStringList before = Entries(dir.path());
  for (const char* name :
       {"fifo.png", "to-fifo.png", "to-to-fifo.png", "folder.png", "to-folder.png", "loop-a.png"}) {
    const QString path = dir.filePath(name);
    const mode_t type = Node(path).st_mode & S_IFMT;
    QString error;
    EXPECT_FALSE(WriteFileSafely(path, Writes("picture"), &error)) << name;
    EXPECT_TRUE(error.contains(QDir::toNativeSeparators(path))) << error.toStdString();
    EXPECT_EQ(Node(path).st_mode & S_IFMT, type) << name;
  }
  EXPECT_EQ(Node(fifo).st_mode & S_IFMT, static_cast<mode_t>(S_IFIFO));
  EXPECT_EQ(Entries(dir.path()), before);
  EXPECT_TRUE(Entries(dir.filePath("folder.png")).isEmpty());
}

TEST(SafeFile, ASymlinkToARegularFileWritesThatFileAndStays) {
  QTemporaryDir dir;
  ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
  const QString real = dir.filePath("sub/real.png");
  ASSERT_TRUE(Put(real, "old"));
  // A relative link, resolved from its own folder, reached through an absolute one.
  ASSERT_TRUE(QFile::link("sub/real.png", dir.filePath("relative.png")));
  ASSERT_TRUE(QFile::link(dir.filePath("relative.png"), dir.filePath("sub/absolute.png")));
  // A link to nothing yet makes the file it names.
  ASSERT_TRUE(QFile::link("made.png", dir.filePath("sub/dangling.png")));
  for (const char* name : {"relative.png", "sub/absolute.png"}) {
    const QByteArray contents = QByteArray("through ") + name;
    QString error;
    ASSERT_TRUE(WriteFileSafely(dir.filePath(name), Writes(contents), &error))
        << error.toStdString();
    EXPECT_EQ(ReadAll(real), contents);
  }
  ASSERT_TRUE(WriteFileSafely(dir.filePath("sub/dangling.png"), Writes("made"), nullptr));
  EXPECT_EQ(ReadAll(dir.filePath("sub/made.png")), "made");
  EXPECT_EQ(QFile::symLinkTarget(dir.filePath("relative.png")), real);
  EXPECT_EQ(QFileInfo(dir.filePath("sub/absolute.png")).symLinkTarget(),
            dir.filePath("relative.png"));
  EXPECT_TRUE(QFileInfo(dir.filePath("sub/dangling.png")).isSymLink());
  EXPECT_EQ(Entries(dir.path()), QStringList({"relative.png", "sub"}));
  EXPECT_EQ(Entries(dir.filePath("sub")),
            QStringList({"absolute.png", "dangling.png", "made.png", "real.png"}));
}

TEST(SafeFile, AReplacedFileKeepsItsPermissionBitsButNoSetIdBits) {
  QTemporaryDir dir;
  const QString path = dir.filePath("picture.png");
  const std::pair<mode_t, mode_t> cases[] = {{0444, 0444},  {0600, 0600},  {0755, 0755},
                                             {04755, 0755}, {02775, 0775}, {01644, 0644}};
  for (const auto& [before, after] : cases) {
    ASSERT_TRUE(Put(path, "old"));
    ASSERT_EQ(::chmod(Path(path), before), 0);
    const ino_t oldNode = Node(path).st_ino;
    QString error;
    ASSERT_TRUE(WriteFileSafely(path, Writes("new"), &error)) << error.toStdString();
    EXPECT_EQ(ReadAll(path), "new");
    EXPECT_EQ(Node(path).st_mode & 07777, after) << std::oct << before;
    EXPECT_NE(Node(path).st_ino, oldNode) << "replaced, not written in place";
    ASSERT_TRUE(QFile::remove(path));
  }
}

TEST(SafeFile, AReplacedFileKeepsItsOwnerAndGroupWhereTheWriterMaySetThem) {
  QTemporaryDir dir;
  const QString path = dir.filePath("picture.png");
  ASSERT_TRUE(Put(path, "old"));
  // Root may give the file to anyone; any other writer owns what it writes anyway.
  const uid_t owner = ::geteuid() == 0 ? kNobody : ::geteuid();
  const gid_t group = ::geteuid() == 0 ? kNobody : ::getegid();
  ASSERT_EQ(::chown(Path(path), owner, group), 0);
  ASSERT_TRUE(WriteFileSafely(path, Writes("new"), nullptr));
  EXPECT_EQ(ReadAll(path), "new");
  EXPECT_EQ(Node(path).st_uid, owner);
  EXPECT_EQ(Node(path).st_gid, group);
}

// Root may make files in any folder, so the folder test runs as nobody when it runs as root.
std::string BecomeUnprivileged() {
  if (::geteuid() != 0) return {};
  if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) return "cannot become nobody";
  return {};
}

TEST(SafeFile, AWritableFileInAReadOnlyFolderIsWrittenInPlace) {
  QTemporaryDir dir;
  ASSERT_EQ(::chmod(Path(dir.path()), 0755), 0);  // nobody may look inside
  ASSERT_TRUE(QDir(dir.path()).mkdir("read-only"));
  const QString folder = dir.filePath("read-only");
  const QString writable = folder + "/writable.png";
  const QString locked = folder + "/locked.png";
  const QString overLimit = folder + "/over-limit.png";
  const QString shrinks = folder + "/shrinks.png";
  for (const QString& path : {writable, locked, overLimit, shrinks}) {
    ASSERT_TRUE(Put(path, path == shrinks ? Bytes(30000) : QByteArray("old")));
    if (::geteuid() == 0) {
      ASSERT_EQ(::chown(Path(path), kNobody, kNobody), 0);
    }
  }
  ASSERT_EQ(::chmod(Path(locked), 0444), 0);
  const ino_t writableNode = Node(writable).st_ino;
  ASSERT_EQ(::chmod(Path(folder), 0555), 0);
  const std::string problems = RunInChild([&]() -> std::string {
    if (std::string why = BecomeUnprivileged(); !why.empty()) return why;
    std::string found;
    QString error;
    if (!WriteFileSafely(writable, Writes(Bytes(50000)), &error)) {
      found += "in place: " + error.toStdString() + "; ";
    }
    if (WriteFileSafely(locked, Writes("new"), &error)) found += "a 0444 file was written; ";
    if (WriteFileSafely(folder + "/new.png", Writes("new"), &error)) found += "a file was made; ";
    if (!WriteFileSafely(shrinks, Writes("short"), &error)) {
      found += "shorter: " + error.toStdString() + "; ";
    }
    // The limit is met before a byte of the old file is overwritten.
    if (!LimitFileSize(1000)) return "setrlimit failed";
    if (WriteFileSafely(overLimit, Writes(Bytes(5000)), &error)) found += "over the limit; ";
    if (!error.contains(kTooLarge)) found += "message: " + error.toStdString();
    return found;
  });
  ASSERT_EQ(::chmod(Path(folder), 0755), 0);
  EXPECT_EQ(problems, "");
  EXPECT_EQ(ReadAll(writable), Bytes(50000));
  EXPECT_EQ(Node(writable).st_ino, writableNode);
  EXPECT_EQ(ReadAll(locked), "old");
  EXPECT_EQ(ReadAll(overLimit), "old");
  EXPECT_EQ(ReadAll(shrinks), "short");
  EXPECT_EQ(Entries(folder),
            QStringList({"locked.png", "over-limit.png", "shrinks.png", "writable.png"}));
}

// A full disk, in place: a small tmpfs of its own, mounted in a mount namespace of the child's
// (so that nothing else sees it and it goes with the child), its root not writable by nobody.
TEST(SafeFile, AFullDiskLeavesAFileWrittenInPlaceAsItWas) {
  // The test command runs as root, as the README says.
  ASSERT_EQ(::geteuid(), 0u) << "mounting a small tmpfs needs root";
  QTemporaryDir dir;
  ASSERT_EQ(::chmod(Path(dir.path()), 0755), 0);  // nobody may look inside
  const QString folder = dir.filePath("disk");
  ASSERT_TRUE(QDir(dir.path()).mkdir("disk"));
  const std::string problems = RunInChild([&]() -> std::string {
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", Path(folder), "tmpfs", 0, "size=64k,mode=0755") != 0) {
      return "cannot mount a tmpfs";
    }
    const QString path = folder + "/picture.png";
    const QByteArray old = Bytes(20000);
    if (!Put(path, old) || ::chown(Path(path), kNobody, kNobody) != 0 ||
        ::chmod(Path(folder), 0555) != 0) {
      return "cannot make the old file";
    }
    std::string found;
    if (const pid_t child = ::fork(); child == 0) {
      // As nobody, so that the folder's permissions count: no temporary can be made there.
      std::string why = BecomeUnprivileged();
      QString error;
      if (why.empty() && WriteFileSafely(path, Writes(Bytes(100000)), &error)) why = "written";
      if (why.empty() && !error.contains("No space left on device")) why = error.toStdString();
      ::_exit(why.empty() ? 0 : 1);
    } else {
      int status = 0;
      ::waitpid(child, &status, 0);
      if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        found += "the write did not fail as it should; ";
    }
    if (ReadAll(path) != old) found += "the old file changed; ";
    if (Entries(folder) != QStringList({"picture.png"})) found += "other files left; ";
    return found;
  });
  EXPECT_EQ(problems, "");
}

}  // namespace
}  // namespace velquora
