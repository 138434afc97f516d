// One program for all windows: a second start hands its files to the running program and ends.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

class QLocalServer;
class QLocalSocket;

namespace velquora {

// The environment variable that names the socket in place of the usual one, so that
// programs started by tests (or for a second session) never meet each other.
inline constexpr const char* kInstanceSocketVariable = "VELQUORA_INSTANCE_SOCKET";

// The running program's socket, one per user: $VELQUORA_INSTANCE_SOCKET when set, else
// in $XDG_RUNTIME_DIR (the user's own), else in the temporary folder with the user id
// in the name.
QString InstanceSocketName();

// How long a start waits for the running program's answer: its event loop may be drawing
// a large tiling.
inline constexpr int kHandOverAnswerMilliseconds = 5000;

// Hands the files (made absolute: the running program has its own current folder) to
// the program listening at `name`. True when it took them and this start should end;
// false when no program answers within `answerMilliseconds`, and this start goes on by
// itself (the running program then opens none of them). Every step is bounded by a
// timeout, so a start never hangs on a stuck program.
bool HandFilesToRunningProgram(const QString& name, const QStringList& files,
                               int answerMilliseconds = kHandOverAnswerMilliseconds);

// The running program's end: it listens at the name and announces the files each later
// start hands over (an empty list for a start without files).
class InstanceServer : public QObject {
  Q_OBJECT

 public:
  // Listens at `name`. A socket left by a program that ended without removing it (no
  // one answers at it) is removed first. Null when the name cannot be listened at
  // (another program listens there after all, or the folder is not writable): this
  // program then runs without taking later starts.
  static std::unique_ptr<InstanceServer> Listen(const QString& name);
  ~InstanceServer() override;

 signals:
  // Queued once the start has confirmed the hand-over: opening the files may show a
  // dialog, which must not keep the other start waiting.
  void filesHanded(const QStringList& files);

 private:
  explicit InstanceServer(std::unique_ptr<QLocalServer> server);
  void takeConnection();
  void readFiles(QLocalSocket* socket);

  std::unique_ptr<QLocalServer> server_;
};

}  // namespace velquora
