// A built program run to its end as a user runs it: its status and what it printed.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace velquora::test {

struct ProgramOutcome {
  int status = -1;  // -1 when the program did not end normally (a signal, an abort)
  QString out;
  QString err;
};

// Starts `program` with `args` in `process`, set up by the caller, and waits for its end.
inline ProgramOutcome StartAndFinish(QProcess& process, const QString& program,
                                     const QStringList& args) {
  process.start(program, args);
  ProgramOutcome run;
  if (!process.waitForFinished(-1)) return run;
  if (process.exitStatus() == QProcess::NormalExit) run.status = process.exitCode();
  run.out = QString::fromUtf8(process.readAllStandardOutput());
  run.err = QString::fromUtf8(process.readAllStandardError());
  return run;
}

}  // namespace velquora::test
