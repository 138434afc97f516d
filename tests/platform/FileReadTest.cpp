// Whole-file reads: files, folders, FIFOs with and without a writer, link loops, names as bytes.
#include "platform/FileRead.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <thread>

#include "platform/FileName.h"

namespace velquora {
namespace {

// A file written under the exact bytes of its name, by the system call and not through Qt.
bool PutBytes(const QByteArray& name, const QByteArray& bytes) {
  const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return false;
  const bool written = ::write(fd, bytes.constData(), bytes.size()) == bytes.size();
  return ::close(fd) == 0 && written;
}

TEST(FileRead, FilesFoldersAndLinksGiveBytesOrTheirCause) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QByteArray folder = QFile::encodeName(dir.path()) + '/';
  ASSERT_TRUE(PutBytes(folder + "plain", "contents"));
  ASSERT_EQ(::symlink("loop-b", folder + "loop-a"), 0);
  ASSERT_EQ(::symlink("loop-a", folder + "loop-b"), 0);
  struct Case {
    const char* name;
    qint64 maxBytes;
    QByteArray bytes;
    int errorCode;
  };
  const Case cases[] = {{"plain", 100, "contents", 0},
                        {"plain", 3, "con", 0},
                        {"", 100, {}, EISDIR},
                        {"missing", 100, {}, ENOENT},
                        {"loop-a", 100, {}, ELOOP}};
  for (const Case& c : cases) {
    const FileRead read = ReadFileWithoutBlocking(FileNameFromBytes(folder + c.name), c.maxBytes);
    EXPECT_EQ(read.errorCode, c.errorCode) << c.name;
    EXPECT_EQ(read.bytes.has_value(), c.errorCode == 0) << c.name;
    if (read.bytes) {
      EXPECT_EQ(*read.bytes, c.bytes) << c.name;
    }
  }
  EXPECT_FALSE(IsSpecialFile(FileNameFromBytes(folder + "plain")));
  EXPECT_FALSE(IsSpecialFile(FileNameFromBytes(folder)));
  EXPECT_FALSE(IsSpecialFile(FileNameFromBytes(folder + "loop-a")));
  EXPECT_TRUE(IsSpecialFile(QStringLiteral("/dev/null")));
}

// Names that are no UTF-8 are read under their own bytes, not a look-alike's.
TEST(FileRead, NamesAreTheSystemsBytes) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QByteArray folder = QFile::encodeName(dir.path()) + '/';
  const QByteArray names[] = {"\xe9t\xe9", "\xff\xfe", "caf\xc3\xa9"};
  for (const QByteArray& name : names) ASSERT_TRUE(PutBytes(folder + name, name + " inside"));
  // What Qt would open instead, had the name gone through its decoder.
  ASSERT_TRUE(PutBytes(QFile::encodeName(QFile::decodeName(folder + "\xe9t\xe9")), "wrong"));
  for (const QByteArray& name : names) {
    const FileRead read = ReadFileWithoutBlocking(FileNameFromBytes(folder + name), 100);
    ASSERT_TRUE(read.bytes) << name.toHex().toStdString();
    EXPECT_EQ(*read.bytes, name + " inside");
  }
  // QTemporaryDir, by way of Qt's decoder, could not find them to remove them.
  for (const QByteArray& name : names) ::unlink(folder + name);
}

// A FIFO nobody writes to reads as empty at once; one with a writer gives all it writes.
TEST(FileRead, FifosEndWithTheirWriter) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QByteArray fifo = QFile::encodeName(dir.filePath("fifo"));
  ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
  const FileRead idle = ReadFileWithoutBlocking(FileNameFromBytes(fifo), 100);
  ASSERT_TRUE(idle.bytes);
  EXPECT_TRUE(idle.bytes->isEmpty());
  EXPECT_TRUE(IsSpecialFile(FileNameFromBytes(fifo)));

  // More than a pipe holds, in pieces: the reader must wait for each one. The writing end
  // is open before the read starts, as a shell's is; `holder` lets it open without waiting,
  // and once closed leaves a writer that is no longer read an EPIPE instead of a hang.
  std::signal(SIGPIPE, SIG_IGN);
  const QByteArray sent(200000, 'x');
  const int holder = ::open(fifo.constData(), O_RDONLY | O_NONBLOCK);
  const int writing = ::open(fifo.constData(), O_WRONLY);
  ASSERT_GE(holder, 0);
  ASSERT_GE(writing, 0);
  std::thread writer([&] {
    for (qint64 at = 0; at < sent.size(); at += 1000) {
      if (::write(writing, sent.constData() + at, 1000) != 1000) break;
    }
    ::close(writing);
  });
  const FileRead fed = ReadFileWithoutBlocking(FileNameFromBytes(fifo), 1 << 20);
  ::close(holder);
  writer.join();
  ASSERT_TRUE(fed.bytes);
  EXPECT_EQ(*fed.bytes, sent);
}

}  // namespace
}  // namespace velquora
