// Reading a whole file that may be a pipe or a FIFO, without waiting for a writer that never comes.
#pragma once

#include <optional>

#include <QByteArray>
#include <QString>

namespace velquora {

// What ReadFileWithoutBlocking found: the bytes, or the errno that stopped it.
struct FileRead {
  std::optional<QByteArray> bytes;
  int errorCode = 0;  // 0 when bytes were read; EISDIR for a folder
};

// Reads at most `maxBytes` of the file at `path` (a name as FileNameFromBytes gives it, so any
// name the file system holds). It is opened with O_NONBLOCK, which does not wait for a FIFO's
// writer: a FIFO that nothing writes to reads as empty, while a pipe with a writer (a shell's
// <(...)) is read until its writer closes it. A device reads what it holds now.
FileRead ReadFileWithoutBlocking(const QString& path, qint64 maxBytes);

// True when `path` names something that is neither a regular file nor a folder (a FIFO, a
// device, a socket), after links; false for a missing one.
bool IsSpecialFile(const QString& path);

}  // namespace velquora
