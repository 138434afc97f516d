// Writing a whole file or nothing: through a temporary file that replaces the target on success.
#pragma once

#include <functional>

#include <QString>

class QIODevice;

namespace velquora {

// Writes the file at `path` with `write`, which streams the contents into `out` and returns
// false when it cannot finish (a write to `out` fails as the file's write failed, with its
// reason). The bytes go straight to a temporary file beside the target that replaces it only
// once everything is written, flushed and synced, so a failure, a crash or a kill leaves
// neither a partial file nor a damaged old one.
// - A symlink is followed: the file it points to is written and the link stays.
// - An existing target that is not a regular file (a folder, FIFO, device, socket) is refused.
// - A replaced file keeps its permission bits (set-user-id and set-group-id are dropped), and
//   its owner and group where the process may set them.
// - Where no temporary file can be made beside it (a folder without write permission), an
//   existing file that may be read and written is written in place: the new contents are made
//   in a spool in the temporary folder first, the old ones copied there too, and the new size
//   reserved (posix_fallocate) before an old byte is overwritten, so that a full disk or a
//   file size limit leaves the old file as it was; a write that fails later puts the old
//   contents back. Only a kill or a crash in the middle of that write leaves a mixed file.
// On failure returns false and, when error is given, FileErrorMessage(path, the reason).
bool WriteFileSafely(const QString& path, const std::function<bool(QIODevice& out)>& write,
                     QString* error);

// "Cannot write "path": why" - the wording of every file error the program shows.
QString FileErrorMessage(const QString& path, const QString& why);

}  // namespace velquora
