// A small cache of read pictures, by path and SHA-256, under one lock.
#include "images/PictureCache.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "images/PictureFile.h"

namespace velquora {

namespace {

// Pictures kept: the window's own and one more (a second window, or an export of
// another file) without reading either again. Each can take hundreds of megabytes.
constexpr std::size_t kKeptPictures = 2;

struct Entry {
  QString path;
  QByteArray sha256;
  std::shared_ptr<const MipPicture> picture;  // null: the file could not be read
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
  if (found != cache.end()) {
    std::rotate(cache.begin(), found, found + 1);
    return cache.front().picture;
  }
  // Read under the lock: threads asking for the same picture wait for one read of it.
  PictureRead read = ReadPicture(image.path);
  std::shared_ptr<const MipPicture> picture;
  if (read.picture) picture = std::make_shared<const MipPicture>(std::move(*read.picture));
  cache.insert(cache.begin(), Entry{image.path, image.sha256, picture});
  if (cache.size() > kKeptPictures) cache.resize(kKeptPictures);
  return picture;
}

}  // namespace velquora
