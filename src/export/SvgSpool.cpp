// The SVG spool: finished text in memory up to a bound, the rest appended to a temporary file.
#include "export/SvgSpool.h"

#include <unistd.h>

#include <cerrno>
#include <vector>

#include <QDir>
#include <QTemporaryFile>

namespace velquora::svg {

namespace {

// Bytes read back from the file at a time while the document is written.
constexpr std::size_t kReadBytes = 1 << 20;

bool WriteAll(int fd, const char* data, std::size_t size, std::int64_t offset) {
  while (size > 0) {
    const ssize_t n = ::pwrite(fd, data, size, static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
    offset += n;
  }
  return true;
}

}  // namespace

Spool::Spool(std::int64_t heldBytes) : heldLimit_(heldBytes) {}
Spool::~Spool() = default;

Spool::Text Spool::Keep(std::string text) {
  Text kept;
  kept.size = static_cast<std::int64_t>(text.size());
  if (heldBytes_ + kept.size > heldLimit_ && !fileFailed_) {
    if (!file_) {
      // An empty path (a $TMPDIR that does not exist) would put the file in the root.
      const QString folder = QDir::tempPath();
      file_ = std::make_unique<QTemporaryFile>(folder + QStringLiteral("/velquora-svg-XXXXXX"));
      fileFailed_ = folder.isEmpty() || !file_->open();
    }
    if (!fileFailed_ &&
        WriteAll(static_cast<int>(file_->handle()), text.data(), text.size(), fileBytes_)) {
      kept.offset = fileBytes_;
      fileBytes_ += kept.size;
      return kept;
    }
    // A full temporary folder: the rest stays in memory, as it would have without the file.
    fileFailed_ = true;
  }
  heldBytes_ += kept.size;
  kept.held = std::move(text);
  return kept;
}

bool Spool::Write(const Text& text, const Sink& sink) const {
  if (text.offset < 0) return sink(text.held);
  std::vector<char> buffer(std::min<std::size_t>(kReadBytes, static_cast<std::size_t>(text.size)));
  for (std::int64_t at = 0; at < text.size;) {
    const std::size_t want =
        std::min<std::size_t>(buffer.size(), static_cast<std::size_t>(text.size - at));
    const ssize_t n = ::pread(static_cast<int>(file_->handle()), buffer.data(), want,
                              static_cast<off_t>(text.offset + at));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    if (!sink(std::string_view(buffer.data(), static_cast<std::size_t>(n)))) return false;
    at += n;
  }
  return true;
}

void Spool::Clear() {
  file_.reset();
  fileFailed_ = false;
  heldBytes_ = 0;
  fileBytes_ = 0;
}

}  // namespace velquora::svg
