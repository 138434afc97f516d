// Writing files whose names are no UTF-8: through a stand-in, to exactly those bytes, as any other.
#include "platform/StandInName.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QIODevice>
#include <QTemporaryDir>
#include <set>

#include "support/RawFiles.h"

#include "platform/FileName.h"
#include "platform/SafeFile.h"

namespace velquora {
namespace {

using test::Entries;
using test::ReadBytes;

mode_t Mode(const QByteArray& name) {
  struct stat node {};
  return ::stat(name.constData(), &node) == 0 ? node.st_mode & 07777 : 0;
}

bool Write(const QByteArray& name, const QByteArray& bytes) {
  QString error;
  return WriteFileSafely(
      FileNameFromBytes(name), [&](QIODevice& out) { return out.write(bytes) == bytes.size(); },
      &error);
}

// A name in UTF-8 is Qt's own; one that is not gets a stand-in Qt can spell.
TEST(StandInName, OnlyNamesThatAreNoUtf8NeedOne) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QByteArray folder = QFile::encodeName(dir.path()) + '/';
  const StandInName plain((folder + "caf\xc3\xa9").toStdString());
  EXPECT_EQ(plain.qtName(), dir.filePath(QString::fromUtf8("caf\xc3\xa9")));
  {
    const StandInName latin((folder + "\xe9t\xe9").toStdString());
    ASSERT_EQ(latin.error(), 0);
    EXPECT_TRUE(latin.qtName().startsWith("/proc/self/fd/"));
    EXPECT_EQ(QFile::encodeName(QFile::decodeName(QFile::encodeName(latin.qtName()))),
              QFile::encodeName(latin.qtName()));
    EXPECT_EQ(Entries(folder).size(), 1u);  // reserved
  }
  EXPECT_TRUE(Entries(folder).empty());  // and removed, not moved
}

// New and replaced files under such names: the exact bytes, the modes of any other file.
TEST(StandInName, SafeFilesAreWrittenUnderTheirOwnBytes) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QByteArray folder = QFile::encodeName(dir.path()) + '/';
  ASSERT_TRUE(Write(folder + "plain", "a"));
  ASSERT_TRUE(Write(folder + "\xff\xfe", "b"));
  EXPECT_EQ(Mode(folder + "\xff\xfe"), Mode(folder + "plain"));
  ASSERT_EQ(::chmod(folder + "\xff\xfe", 0640), 0);
  ASSERT_TRUE(Write(folder + "\xff\xfe", "replaced"));
  EXPECT_EQ(Mode(folder + "\xff\xfe"), 0640u);
  ASSERT_EQ(::symlink("\xe9t\xe9", folder + "link"), 0);
  ASSERT_TRUE(Write(folder + "link", "through the link"));
  EXPECT_EQ(ReadBytes(folder + "\xff\xfe"), "replaced");
  EXPECT_EQ(ReadBytes(folder + "\xe9t\xe9"), "through the link");
  EXPECT_EQ(Entries(folder), (std::set<QByteArray>{"plain", "link", "\xff\xfe", "\xe9t\xe9"}));
  for (const QByteArray& name : Entries(folder)) ::unlink(folder + name);
}

}  // namespace
}  // namespace velquora
