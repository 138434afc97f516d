// The safe file writer: contents streamed into a QSaveFile's temporary, or reserved and written in
// place with the old contents kept to be put back.
#include "platform/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryFile>

#include "platform/FileName.h"
#include "platform/StandInName.h"

namespace velquora {
namespace {

// As many links as the kernel itself follows before it gives up with ELOOP.
constexpr int kMostLinksFollowed = 40;
// The permission bits a replaced file passes on; set-user-id, set-group-id and sticky are not.
constexpr mode_t kPermissionBits = 0777;
// Bytes copied at a time between the in-place target and its spool or backup.
constexpr std::size_t kCopyBytes = 1 << 20;

QString SystemError(int code) {
  return QString::fromStdString(std::generic_category().message(code));
}

// The file a write to `path` lands in, after following symlinks, and what exists there now.
struct Target {
  std::string path;
  std::optional<struct stat> existing;  // empty when nothing exists there yet
  QString refusal;                      // why it cannot be written; empty when it can
};

std::string Folder(const std::string& path) {
  const std::string::size_type slash = path.rfind('/');
  if (slash == std::string::npos) return {};
  return path.substr(0, slash + 1);
}

Target FindTarget(const QString& path) {
  Target target;
  target.path = FileNameBytes(path).toStdString();
  for (int links = 0;; ++links) {
    struct stat node {};
    if (::lstat(target.path.c_str(), &node) != 0) {
      // Nothing there (or an unreadable folder): QSaveFile makes or reports it.
      return target;
    }
    if (!S_ISLNK(node.st_mode)) {
      if (!S_ISREG(node.st_mode)) {
        target.refusal = S_ISDIR(node.st_mode) ? QStringLiteral("it is a folder.")
                                               : QStringLiteral("it is not a regular file.");
      }
      target.existing = node;
      return target;
    }
    if (links == kMostLinksFollowed) {
      target.refusal = SystemError(ELOOP);
      return target;
    }
    std::string link(static_cast<std::size_t>(node.st_size > 0 ? node.st_size : 255) + 1, '\0');
    const ssize_t length = ::readlink(target.path.c_str(), link.data(), link.size());
    if (length < 0 || static_cast<std::size_t>(length) >= link.size()) {
      target.refusal = SystemError(length < 0 ? errno : ENAMETOOLONG);
      return target;
    }
    link.resize(static_cast<std::size_t>(length));
    target.path = link.starts_with('/') ? link : Folder(target.path) + link;
  }
}

// Writes every byte at `offset`, retrying short writes, so that the error of the call that
// failed is the one reported (Qt's own write loop returns a short count without an error there).
int WriteAll(int fd, const char* data, std::size_t size, off_t offset) {
  while (size > 0) {
    const ssize_t written = ::pwrite(fd, data, size, offset);
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    data += written;
    size -= static_cast<std::size_t>(written);
    offset += written;
  }
  return 0;
}

// Copies `size` bytes from the start of `from` to the start of `to`; the errno of the first
// call that failed, or 0.
int Copy(int from, int to, off_t size) {
  std::vector<char> buffer(kCopyBytes);
  for (off_t at = 0; at < size;) {
    const ssize_t got = ::pread(from, buffer.data(), buffer.size(), at);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return got < 0 ? errno : EIO;  // a file that shrank under us
    if (const int code = WriteAll(to, buffer.data(), static_cast<std::size_t>(got), at)) {
      return code;
    }
    at += got;
  }
  return 0;
}

// The writer's output: each write goes straight to the descriptor, checked, at the device's
// position, which is the end of what was written so far unless the writer seeks back (as a
// video container does to fill in its sizes). The first failure's errno is kept and later
// writes refused.
class DescriptorOutput : public QIODevice {
 public:
  explicit DescriptorOutput(int fd) : fd_(fd) {
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
  }

  int failure() const { return failure_; }
  // The file's length: the end of the furthest write.
  off_t written() const { return written_; }
  qint64 size() const override { return written_; }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override {
    const off_t at = pos();
    if (failure_ == 0) failure_ = WriteAll(fd_, data, static_cast<std::size_t>(size), at);
    if (failure_ != 0) {
      setErrorString(SystemError(failure_));
      return -1;
    }
    written_ = std::max(written_, at + static_cast<off_t>(size));
    return size;
  }

 private:
  int fd_;
  int failure_ = 0;
  off_t written_ = 0;
};

// True when the process may not make files in the folder of `path` (QSaveFile's one reason
// to write a file directly); other failures to make the temporary are reported as they are.
bool FolderRefusesFiles(const std::string& path) {
  const std::string folder = Folder(path);
  return ::faccessat(AT_FDCWD, folder.empty() ? "." : folder.c_str(), W_OK, AT_EACCESS) != 0 &&
         errno == EACCES;
}

bool SameNode(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A file for bytes on their way, in the temporary folder ($TMPDIR), gone once closed.
std::optional<QString> OpenSpool(QTemporaryFile& spool) {
  // An empty path (a $TMPDIR that does not exist) would put the spool in the root.
  const QString folder = QDir::tempPath();
  if (folder.isEmpty()) return SystemError(ENOENT);
  spool.setFileTemplate(folder + QStringLiteral("/velquora-XXXXXX"));
  if (!spool.open()) return spool.errorString();
  return std::nullopt;
}

// Writes `spool` (of `size` bytes) over the file at `fd`, whose old contents are `oldSize`
// bytes: they are copied to `backup` first, to be written back when the write fails, and the
// new size is reserved, so that a full disk or a file size limit fails before an old byte is
// overwritten. 0, or the errno of what failed.
int OverwriteInPlace(int fd, int spool, off_t size, int backup, off_t oldSize) {
  if (const int code = Copy(fd, backup, oldSize)) return code;
  if (size > oldSize) {
    if (const int code = ::posix_fallocate(fd, oldSize, size - oldSize)) {
      static_cast<void>(::ftruncate(fd, oldSize));  // what a partial reservation added
      return code;
    }
  }
  int code = Copy(spool, fd, size);
  if (code == 0 && size < oldSize && ::ftruncate(fd, size) != 0) code = errno;
  if (code == 0 && ::fsync(fd) != 0) code = errno;
  if (code != 0) {
    // The old contents back over what was written, at their old length.
    if (Copy(backup, fd, oldSize) == 0) static_cast<void>(::ftruncate(fd, oldSize));
    static_cast<void>(::fsync(fd));
  }
  return code;
}

}  // namespace

QString FileErrorMessage(const QString& path, const QString& why) {
  return QStringLiteral("Cannot write \"%1\": %2").arg(QDir::toNativeSeparators(path), why);
}

bool WriteFileSafely(const QString& path, const std::function<bool(QIODevice& out)>& write,
                     QString* error) {
  const auto fail = [&](const QString& why) {
    if (error != nullptr) *error = FileErrorMessage(path, why);
    return false;
  };
  // The writer's own failure, or the device's when a write failed there.
  const auto produce = [&](DescriptorOutput& out) -> std::optional<QString> {
    if (write(out)) return std::nullopt;
    if (out.failure() != 0) return SystemError(out.failure());
    return QStringLiteral("the contents could not be produced.");
  };

  const Target target = FindTarget(path);
  if (!target.refusal.isEmpty()) return fail(target.refusal);

  StandInName name(target.path);
  if (name.error() != 0) return fail(SystemError(name.error()));
  QSaveFile file(name.qtName());
  // Unbuffered, so nothing waits in Qt's buffer to be written (unchecked) when it closes.
  bool opened = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
  if (!opened && target.existing && FolderRefusesFiles(target.path)) {
    // No temporary beside it (a folder without write permission): the file itself is
    // written, its new contents made first in a spool so that their size is known.
    const int fd = ::open(target.path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return fail(SystemError(errno));
    struct stat node {};
    int code = ::fstat(fd, &node) != 0 ? errno : 0;
    QTemporaryFile spool;
    QTemporaryFile backup;
    std::optional<QString> why;
    if (code == 0) why = OpenSpool(spool);
    if (code == 0 && !why) why = OpenSpool(backup);
    if (code == 0 && !why) {
      DescriptorOutput out(spool.handle());
      why = produce(out);
      if (!why) {
        code = OverwriteInPlace(fd, spool.handle(), out.written(), backup.handle(), node.st_size);
      }
    }
    if (::close(fd) != 0 && code == 0 && !why) code = errno;
    if (why) return fail(*why);
    if (code != 0) return fail(SystemError(code));
    return true;
  }
  if (!opened) {
    // Nothing there to keep: QSaveFile may still make the file itself, as it would.
    file.setDirectWriteFallback(true);
    opened = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
  }
  if (!opened) return fail(file.errorString());
  const int fd = file.handle();
  const auto abandon = [&](const QString& why) {
    file.cancelWriting();
    return fail(why);
  };
  struct stat made {};
  if (::fstat(fd, &made) != 0) return abandon(SystemError(errno));
  if (target.existing && !SameNode(made, *target.existing)) {
    // Owner and group can only be given back by a process allowed to (root), as cp -p does;
    // otherwise the file belongs to whoever writes it, like any new file.
    if (::fchown(fd, target.existing->st_uid, target.existing->st_gid) != 0 && errno != EPERM) {
      return abandon(SystemError(errno));
    }
    if (::fchmod(fd, target.existing->st_mode & kPermissionBits) != 0) {
      return abandon(SystemError(errno));
    }
  }
  DescriptorOutput out(fd);
  if (const std::optional<QString> why = produce(out)) return abandon(*why);
  if (!file.flush()) return abandon(file.errorString());
  if (!file.commit()) return fail(file.errorString());
  if (const int code = name.MoveToTarget(); code != 0) return fail(SystemError(code));
  return true;
}

}  // namespace velquora
