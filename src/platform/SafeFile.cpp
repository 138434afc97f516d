// The safe file writer: contents made in memory, then a QSaveFile written with checked system
// calls.
#include "platform/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>
#include <system_error>

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSaveFile>

#include "platform/FileName.h"
#include "platform/StandInName.h"

namespace velquora {
namespace {

// As many links as the kernel itself follows before it gives up with ELOOP.
constexpr int kMostLinksFollowed = 40;
// The permission bits a replaced file passes on; set-user-id, set-group-id and sticky are not.
constexpr mode_t kPermissionBits = 0777;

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

// Writes every byte, retrying short writes, so that the error of the call that failed is the
// one reported (Qt's own write loop returns a short count without an error there).
int WriteAll(int fd, const QByteArray& bytes) {
  const char* data = bytes.constData();
  qint64 left = bytes.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, data, static_cast<std::size_t>(left));
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    data += written;
    left -= written;
  }
  return 0;
}

bool SameNode(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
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

  // Made in memory first: a failure to produce the contents touches no file at all.
  QByteArray contents;
  {
    QBuffer buffer(&contents);
    buffer.open(QIODevice::WriteOnly);
    if (!write(buffer)) return fail(QStringLiteral("the contents could not be produced."));
  }

  const Target target = FindTarget(path);
  if (!target.refusal.isEmpty()) return fail(target.refusal);

  StandInName name(target.path);
  if (name.error() != 0) return fail(SystemError(name.error()));
  QSaveFile file(name.qtName());
  file.setDirectWriteFallback(true);
  // Unbuffered, so nothing waits in Qt's buffer to be written (unchecked) when it closes.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return fail(file.errorString());
  const int fd = file.handle();
  struct stat opened {};
  if (::fstat(fd, &opened) != 0) {
    const QString why = SystemError(errno);
    file.cancelWriting();
    return fail(why);
  }
  const bool inPlace = target.existing && SameNode(opened, *target.existing);
  const auto abandon = [&](int code) {
    // In place there is no old file left to keep; an empty one cannot pass for a picture.
    if (inPlace) static_cast<void>(::ftruncate(fd, 0));
    file.cancelWriting();
    return fail(SystemError(code));
  };

  if (target.existing && !inPlace) {
    // Owner and group can only be given back by a process allowed to (root), as cp -p does;
    // otherwise the file belongs to whoever writes it, like any new file.
    if (::fchown(fd, target.existing->st_uid, target.existing->st_gid) != 0 && errno != EPERM) {
      return abandon(errno);
    }
    if (::fchmod(fd, target.existing->st_mode & kPermissionBits) != 0) return abandon(errno);
  }
  if (const int code = WriteAll(fd, contents); code != 0) return abandon(code);
  if (!file.flush()) {
    const QString why = file.errorString();  // before cancelWriting replaces it
    file.cancelWriting();
    return fail(why);
  }
  if (!file.commit()) return fail(file.errorString());
  if (const int code = name.MoveToTarget(); code != 0) return fail(SystemError(code));
  return true;
}

}  // namespace velquora
