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

// Bounds of each step of a hand-over besides the answer: connecting and writing are local
// and quick.
constexpr int kConnectMilliseconds = 1000;
constexpr int kWriteMilliseconds = 1000;
// How long the running program waits for the whole list once a start has connected.
constexpr int kReadMilliseconds = 5000;

// The message: the list of file names in this version of QDataStream, then a mark that
// the start confirms the hand-over.
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_4;
constexpr qint32 kConfirmingStart = 2;
// The running program's answer: it will take the files; then the start's: it has not
// given up waiting, so the files are the running program's to open and no longer its own.
// Without the second a busy program could open files its start had already opened itself.
constexpr char kTaken = 'k';
constexpr char kConfirmed = 'y';
// The files a connection offered to take, kept on it until the start confirms.
constexpr const char* kOfferedProperty = "velquoraOfferedFiles";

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

bool HandFilesToRunningProgram(const QString& name, const QStringList& files,
                               int answerMilliseconds) {
  QLocalSocket socket;
  socket.connectToServer(name);
  if (!socket.waitForConnected(kConnectMilliseconds)) return false;
  QStringList absolute;
  for (const QString& file : files) absolute << Absolute(file);
  QByteArray message;
  QDataStream stream(&message, QIODevice::WriteOnly);
  stream.setVersion(kStreamVersion);
  stream << absolute << kConfirmingStart;
  socket.write(message);
  if (!socket.waitForBytesWritten(kWriteMilliseconds)) return false;
  if (!socket.waitForReadyRead(answerMilliseconds)) return false;
  if (socket.read(1) != QByteArray(1, kTaken)) return false;
  socket.write(QByteArray(1, kConfirmed));
  return socket.waitForBytesWritten(kWriteMilliseconds);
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
  const QVariant offered = socket->property(kOfferedProperty);
  if (offered.isValid()) {
    // A start that gave up meanwhile has closed its end: nothing comes, nothing opens.
    if (!socket->readAll().contains(kConfirmed)) return;
    socket->setProperty(kOfferedProperty, QVariant());
    socket->disconnectFromServer();
    const QStringList files = offered.toStringList();
    QMetaObject::invokeMethod(
        this, [this, files] { emit filesHanded(files); }, Qt::QueuedConnection);
    return;
  }
  QDataStream stream(socket);
  stream.setVersion(kStreamVersion);
  stream.startTransaction();
  QStringList files;
  qint32 mark = 0;
  stream >> files >> mark;
  // Not all of it has come yet: the next readyRead reads it again from the start.
  if (!stream.commitTransaction()) return;
  if (mark != kConfirmingStart) {
    socket->disconnectFromServer();
    return;
  }
  socket->setProperty(kOfferedProperty, files);
  socket->write(QByteArray(1, kTaken));
  socket->flush();
  // The confirmation may have come with the message.
  if (socket->bytesAvailable() > 0) readFiles(socket);
}

}  // namespace velquora
