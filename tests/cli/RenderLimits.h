// velquora-render run under a resource limit that it meets as a user's shell would set it.
#pragma once

#include <sys/resource.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <csignal>

#include "RenderBinary.h"

namespace render_binary {

// Runs the program with `resource` (RLIMIT_FSIZE, RLIMIT_AS) limited to `bytes`, as
// `ulimit` does, and every signal at its default: what the program does about the limit is
// its own. `variables` ("NAME=value") are set in its environment besides.
inline Outcome RunLimited(const QStringList& args, int resource, rlim_t bytes,
                          const QStringList& variables = {}) {
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const QString& variable : variables) {
    environment.insert(variable.section('=', 0, 0), variable.section('=', 1));
  }
  process.setProcessEnvironment(environment);
  process.setChildProcessModifier([resource, bytes] {
    std::signal(SIGXFSZ, SIG_DFL);
    const rlimit limit{bytes, bytes};
    ::setrlimit(resource, &limit);
  });
  return StartAndFinish(process, args);
}

}  // namespace render_binary
