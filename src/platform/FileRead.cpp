// Whole-file reads through open(O_NONBLOCK), fstat and read, by the file's name as bytes.
#include "platform/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/FileName.h"

namespace velquora {
namespace {

// Bytes asked of each read(); a pipe hands over at most its buffer (64 kB) at a time anyway.
constexpr qint64 kReadChunk = 1 << 16;

// Closes the descriptor on every way out.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

FileRead ReadFileWithoutBlocking(const QString& path, qint64 maxBytes) {
  const QByteArray name = FileNameBytes(path);
  const Descriptor file{::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
  if (file.fd < 0) return {std::nullopt, errno};
  struct stat node {};
  if (::fstat(file.fd, &node) != 0) return {std::nullopt, errno};
  if (S_ISDIR(node.st_mode)) return {std::nullopt, EISDIR};
  // Past the open a FIFO's read waits only while a writer holds it open; with none it ends
  // at once. A regular file never waits, a device (a terminal) keeps O_NONBLOCK.
  if (S_ISFIFO(node.st_mode) || S_ISREG(node.st_mode)) {
    const int flags = ::fcntl(file.fd, F_GETFL);
    if (flags < 0 || ::fcntl(file.fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
      return {std::nullopt, errno};
    }
  }
  QByteArray bytes;
  while (bytes.size() < maxBytes) {
    const qint64 at = bytes.size();
    bytes.resize(at + std::min(kReadChunk, maxBytes - at));
    const ssize_t got =
        ::read(file.fd, bytes.data() + at, static_cast<std::size_t>(bytes.size() - at));
    if (got < 0 && errno == EINTR) {
      bytes.resize(at);
      continue;
    }
    if (got < 0 && errno != EAGAIN) return {std::nullopt, errno};
    bytes.resize(at + std::max<qint64>(got, 0));
    if (got <= 0) break;
  }
  return {bytes, 0};
}

bool IsSpecialFile(const QString& path) {
  struct stat node {};
  return ::stat(FileNameBytes(path).constData(), &node) == 0 && !S_ISREG(node.st_mode) &&
         !S_ISDIR(node.st_mode);
}

}  // namespace velquora
