// Stand-in names: reserved with mkstemp beside the target, renamed with renameat.
#include "platform/StandInName.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>
#include <utility>

#include <QFile>

namespace velquora {
namespace {

// Hidden, and plainly ours should one be left by a crash; a random suffix follows.
constexpr const char* kStandInPrefix = ".velquora-name-";
// Names tried before giving up on a folder full of them.
constexpr int kMostAttempts = 100;

bool QtSpells(const std::string& name) {
  return QFile::encodeName(QFile::decodeName(name.c_str())).toStdString() == name;
}

}  // namespace

StandInName::StandInName(std::string target) : target_(std::move(target)) {
  if (QtSpells(target_)) {
    qtName_ = QFile::decodeName(target_.c_str());
    return;
  }
  const std::string::size_type slash = target_.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : target_.substr(0, slash + 1);
  folder_ = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (folder_ < 0) {
    error_ = errno;
    return;
  }
  // Made as any new file is (0666 less the umask), since QSaveFile passes an existing
  // file's permissions on to the one it writes.
  const std::string through = "/proc/self/fd/" + std::to_string(folder_) + '/';
  std::random_device random;
  int fd = -1;
  std::string reserved;
  for (int attempt = 0; attempt < kMostAttempts && fd < 0; ++attempt) {
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "%08x", random());
    reserved = through + kStandInPrefix + suffix;
    fd = ::open(reserved.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    error_ = errno;
    return;
  }
  ::close(fd);
  standIn_ = reserved.substr(through.size());
  qtName_ = QString::fromStdString(reserved);
}

StandInName::~StandInName() {
  if (!standIn_.empty()) ::unlinkat(folder_, standIn_.c_str(), 0);
  if (folder_ >= 0) ::close(folder_);
}

int StandInName::MoveToTarget() {
  if (standIn_.empty()) return 0;
  const std::string::size_type slash = target_.rfind('/');
  const std::string name = slash == std::string::npos ? target_ : target_.substr(slash + 1);
  if (::renameat(folder_, standIn_.c_str(), folder_, name.c_str()) != 0) return errno;
  standIn_.clear();
  return 0;
}

}  // namespace velquora
