// velquora-render's --animate: velquora-render-animation started in its place, same arguments.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "cli/AnimationCommand.h"

namespace velquora {

namespace {

constexpr const char* kHelperName = "velquora-render-animation";

// The arguments as the system gave them, the program's name first.
std::vector<std::string> OwnArguments() {
  std::ifstream file("/proc/self/cmdline", std::ios::binary);
  const std::string all((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::vector<std::string> args;
  for (std::size_t at = 0; at < all.size();) {
    const std::size_t end = all.find('\0', at);
    args.push_back(all.substr(at, end - at));
    at = end == std::string::npos ? all.size() : end + 1;
  }
  return args;
}

// Beside this program (the build tree), else where the installation keeps it.
std::string HelperPath() {
  std::string self(4096, '\0');
  const ssize_t n = ::readlink("/proc/self/exe", self.data(), self.size() - 1);
  if (n > 0) {
    self.resize(static_cast<std::size_t>(n));
    const std::string beside = self.substr(0, self.rfind('/') + 1) + kHelperName;
    if (::access(beside.c_str(), X_OK) == 0) return beside;
  }
  return std::string(VELQUORA_HELPER_DIR) + "/" + kHelperName;
}

}  // namespace

int RunAnimationJob(const RenderJob&, const Scene&, std::ostream& err, bool) {
  std::vector<std::string> args = OwnArguments();
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const std::string helper = HelperPath();
  std::cout.flush();
  err.flush();
  if (args.empty()) {
    errno = ENOENT;
  } else {
    ::execv(helper.c_str(), argv.data());  // returns only when the helper cannot start
  }
  err << "velquora-render: cannot start " << helper << ": " << std::strerror(errno) << '\n';
  return kExitFailure;
}

}  // namespace velquora
