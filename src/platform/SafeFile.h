// Writing a whole file or nothing: through a temporary file that replaces the target on success.
#pragma once

#include <functional>

#include <QString>

class QIODevice;

namespace velquora {

// Writes the file at `path` with `write`, which streams the contents into `out` and returns
// false when it cannot finish. The bytes go to a temporary file beside the target that
// replaces it only once everything is written, flushed and synced, so a failure leaves
// neither a partial file nor a damaged old one.
// - A symlink is followed: the file it points to is written and the link stays.
// - An existing target that is not a regular file (a folder, FIFO, device, socket) is refused.
// - A replaced file keeps its permission bits (set-user-id and set-group-id are dropped), and
//   its owner and group where the process may set them.
// - Where no temporary file can be made beside it (a folder without write permission), an
//   existing writable file is written in place; a failure then leaves it empty, never partial.
// On failure returns false and, when error is given, FileErrorMessage(path, the reason).
bool WriteFileSafely(const QString& path, const std::function<bool(QIODevice& out)>& write,
                     QString* error);

// "Cannot write "path": why" - the wording of every file error the program shows.
QString FileErrorMessage(const QString& path, const QString& why);

}  // namespace velquora
