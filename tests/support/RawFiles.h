// Files read and listed by their bytes through the system's own calls, not through Qt, which
// cannot spell every name back.
#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <QByteArray>
#include <set>

namespace velquora::test {

// The names in a folder as the system lists them ("." and ".." left out).
inline std::set<QByteArray> Entries(const QByteArray& folder) {
  std::set<QByteArray> names;
  DIR* dir = ::opendir(folder.constData());
  if (dir == nullptr) return names;
  while (const dirent* entry = ::readdir(dir)) {
    const QByteArray name(entry->d_name);
    if (name != "." && name != "..") names.insert(name);
  }
  ::closedir(dir);
  return names;
}

// A whole file's bytes, or "(unreadable)" when it cannot be opened.
inline QByteArray ReadBytes(const QByteArray& name) {
  QByteArray bytes;
  const int fd = ::open(name.constData(), O_RDONLY);
  if (fd < 0) return "(unreadable)";
  char chunk[4096];
  for (ssize_t n; (n = ::read(fd, chunk, sizeof chunk)) > 0;) bytes.append(chunk, n);
  ::close(fd);
  return bytes;
}

}  // namespace velquora::test
