// The hand-over of files from a second start to the running program, over a local socket.
#include "app/SingleInstance.h"

#include <unistd.h>

#include <QDataStream>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

namespace velquora {
namespace {

// Bounds of each step of a hand-over. Connecting and writing are local and quick; the
// answer waits for the running program's event loop, which may be drawing a large
// tiling, so it gets longer.
constexpr int kConnectMilliseconds = 1000;
constexpr int kWriteMilliseconds = 1000;
constexpr int kAnswerMilliseconds = 5000;
// How long the running program waits for the whole list once a start has connected.
constexpr int kReadMilliseconds = 5000;

// The message: the version of QDataStream, then the list of file names.
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_4;
// The running program's answer: the files are taken.
constexpr char kTaken = 'k';

QString Absolute(const QString& path) {
  // Plain string work: the name may hold bytes Qt's file classes cannot (FileName.h).
  return QDir::isRelativePath(path) ? QDir::currentPath() + u'/' + path : path;
}

}  // namespace

QString InstanceSocketName() {
  const QString chosen = qEnvironmentVariable(kInstanceSocketVariable);
  if (!chosen.isEmpty()) return chosen;
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty() && QDir(runtime).exists()) return runtime + QStringLiteral("/velquora");
  return QDir::tempPath() + QStringLiteral("/velquora-%1").arg(::getuid());
}

bool HandFilesToRunningProgram(const QString& name, const QStringList& files) {
  QLocalSocket socket;
  socket.connectToServer(name);
  if (!socket.waitForConnected(kConnectMilliseconds)) return false;
  QStringList absolute;
  for (const QString& file : files) absolute << Absolute(file);
  QByteArray message;
  QDataStream stream(&message, QIODevice::WriteOnly);
  stream.setVersion(kStreamVersion);
  stream << absolute;
  socket.write(message);
  if (!socket.waitForBytesWritten(kWriteMilliseconds)) return false;
  if (!socket.waitForReadyRead(kAnswerMilliseconds)) return false;
  return socket.read(1) == QByteArray(1, kTaken);
}

std::unique_ptr<InstanceServer> InstanceServer::Listen(const QString& name) {
  // Asked first: listening with access options binds elsewhere and renames the socket
  // over the name, which would take it from a program still running. One that answers
  // is left alone; a socket no one answers at is what an ended (crashed) program left.
  {
    QLocalSocket probe;
    probe.connectToServer(name);
    if (probe.waitForConnected(kConnectMilliseconds)) return nullptr;
  }
  QLocalServer::removeServer(name);
  auto server = std::make_unique<QLocalServer>();
  // Only this user's programs may hand files over.
  server->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server->listen(name)) return nullptr;
  return std::unique_ptr<InstanceServer>(new InstanceServer(std::move(server)));
}

InstanceServer::InstanceServer(std::unique_ptr<QLocalServer> server) : server_(std::move(server)) {
  connect(server_.get(), &QLocalServer::newConnection, this, &InstanceServer::takeConnection);
}

InstanceServer::~InstanceServer() = default;

void InstanceServer::takeConnection() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFiles(socket); });
    // A start that connects and never finishes its message is let go.
    QTimer::singleShot(kReadMilliseconds, socket, &QLocalSocket::disconnectFromServer);
  }
}

void InstanceServer::readFiles(QLocalSocket* socket) {
  QDataStream stream(socket);
  stream.setVersion(kStreamVersion);
  stream.startTransaction();
  QStringList files;
  stream >> files;
  // Not all of it has come yet: the next readyRead reads it again from the start.
  if (!stream.commitTransaction()) return;
  socket->write(QByteArray(1, kTaken));
  socket->flush();
  socket->disconnectFromServer();
  QMetaObject::invokeMethod(
      this, [this, files] { emit filesHanded(files); }, Qt::QueuedConnection);
}

}  // namespace velquora
