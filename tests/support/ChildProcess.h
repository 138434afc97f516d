// Running part of a test in a forked child, so that process-wide limits it sets end with it.
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <string>

namespace velquora::test {

// Runs `body` in a forked child and returns what it returned: empty when all was well,
// otherwise what went wrong. A child that does not end normally says so. The child ends with
// _exit, so no exit handler (nor the leak check) runs twice.
inline std::string RunInChild(const std::function<std::string()>& body) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return "pipe failed";
  const pid_t child = ::fork();
  if (child < 0) return "fork failed";
  if (child == 0) {
    ::close(pipeEnds[0]);
    const std::string result = body();
    std::size_t sent = 0;
    while (sent < result.size()) {
      const ssize_t n = ::write(pipeEnds[1], result.data() + sent, result.size() - sent);
      if (n <= 0) break;
      sent += static_cast<std::size_t>(n);
    }
    ::_exit(0);
  }
  ::close(pipeEnds[1]);
  std::string result;
  char chunk[512];
  for (ssize_t n; (n = ::read(pipeEnds[0], chunk, sizeof chunk)) > 0;) {
    result.append(chunk, static_cast<std::size_t>(n));
  }
  ::close(pipeEnds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    result += " (the child did not end normally: status " + std::to_string(status) + ")";
  }
  return result;
}

// Limits the size of every file this process writes to `bytes` (the soft limit, so a later
// call may raise it again). A write beyond it fails with EFBIG instead of raising SIGXFSZ,
// which is ignored; both carry over to programs it starts.
inline bool LimitFileSize(rlim_t bytes) {
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit{};
  if (::getrlimit(RLIMIT_FSIZE, &limit) != 0) return false;
  limit.rlim_cur = bytes;
  return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

}  // namespace velquora::test
