// The open- and save-file dialogs, answerable by tests, and the folder each one starts in.
#pragma once

#include <functional>
#include <optional>

#include <QString>

class QWidget;

namespace velquora {

// Where a dialog starts the first time, before it has a folder of its own to remember.
enum class FirstFolder { Documents, Pictures };

// Each dialog that has a `folderKey` remembers, under that name in the settings, the
// folder of the file last chosen in it, and starts there the next time (in this run or
// a later one). The first time, or when that folder is gone, it starts in the user's
// `firstFolder` (their home folder if that is missing too), never in the current one.
// AskSaveFileName and AskOpenFileName fill in `startFolder` before they show the
// dialog or hand the request to a hook, and remember the folder of what comes back.
// (The empty braces keep brace-initialised requests that stop before these fields free
// of missing-initialiser warnings.)

struct SaveFileRequest {
  QWidget* owner = nullptr;
  QString title;
  QString filter;         // Qt filter syntax, entries separated by ";;"
  QString defaultSuffix;  // without the dot
  QString proposedName;   // a bare name, put in startFolder
  QString folderKey{};
  FirstFolder firstFolder = FirstFolder::Documents;
  QString startFolder{};
};

// The chosen path, or nothing when the user cancels. The dialog asks before
// overwriting an existing file.
std::optional<QString> AskSaveFileName(const SaveFileRequest& request);

using SaveFileHook = std::function<std::optional<QString>(const SaveFileRequest&)>;
SaveFileHook SetSaveFileHook(SaveFileHook hook);

struct OpenFileRequest {
  QWidget* owner = nullptr;
  QString title;
  QString filter;  // Qt filter syntax, entries separated by ";;"
  QString folderKey{};
  FirstFolder firstFolder = FirstFolder::Documents;
  QString startFolder{};
};

// The chosen existing file, or nothing when the user cancels.
std::optional<QString> AskOpenFileName(const OpenFileRequest& request);

using OpenFileHook = std::function<std::optional<QString>(const OpenFileRequest&)>;
OpenFileHook SetOpenFileHook(OpenFileHook hook);

// The folder a dialog with this key starts in (see above); with no key, the first folder.
QString StartFolder(const QString& folderKey, FirstFolder firstFolder);
// Remembers the folder of `chosenFile` for the dialog with this key; no key, nothing.
void RememberFolder(const QString& folderKey, const QString& chosenFile);

}  // namespace velquora
