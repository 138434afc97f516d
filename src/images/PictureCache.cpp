// A small cache of read pictures, by path and SHA-256, under one lock.
#include "images/PictureCache.h"

#include <QDateTime>
#include <QFileInfo>
#include <algorithm>
#include <mutex>
#include <vector>

#include "images/PictureFile.h"

namespace velquora {

namespace {

// Pictures kept: the window's own and one more (a second window, or an export of
// another file) without reading either again. Each can take hundreds of megabytes.
constexpr std::size_t kKeptPictures = 2;

// What a file looked like when it was read: a failure is kept only while the file stays
// as it was, so that a picture put back (or repaired) under its name is read again.
struct FileStamp {
  bool exists = false;
  qint64 size = 0;
  QDateTime modified;
  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

FileStamp StampOf(const QString& path) {
  const QFileInfo info(path);
  return {info.exists(), info.size(), info.lastModified()};
}

struct Entry {
  QString path;
  QByteArray sha256;
  std::shared_ptr<const MipPicture> picture;  // null: the file could not be read
  FileStamp failed;                           // the file's stamp when it could not be
};

std::mutex cacheMutex;
std::vector<Entry> cache;  // the last asked first

}  // namespace

std::shared_ptr<const MipPicture> CachedPicture(const SceneImage& image) {
  if (image.path.isEmpty()) return nullptr;
  const std::lock_guard lock(cacheMutex);
  const auto found = std::find_if(cache.begin(), cache.end(), [&](const Entry& e) {
    return e.path == image.path && e.sha256 == image.sha256;
  });
  if (found != cache.end() && (found->picture || found->failed == StampOf(image.path))) {
    std::rotate(cache.begin(), found, found + 1);
    return cache.front().picture;
  }
  if (found != cache.end()) cache.erase(found);
  // Read under the lock: threads asking for the same picture wait for one read of it.
  const FileStamp stamp = StampOf(image.path);
  PictureRead read = ReadPicture(image.path);
  std::shared_ptr<const MipPicture> picture;
  if (read.picture) picture = std::make_shared<const MipPicture>(std::move(*read.picture));
  cache.insert(cache.begin(), Entry{image.path, image.sha256, picture, stamp});
  if (cache.size() > kKeptPictures) cache.resize(kKeptPictures);
  return picture;
}

}  // namespace velquora
