// The open- and save-file dialogs, answerable by tests.
#pragma once

#include <functional>
#include <optional>

#include <QString>

class QWidget;

namespace velquora {

struct SaveFileRequest {
  QWidget* owner = nullptr;
  QString title;
  QString filter;         // Qt filter syntax, entries separated by ";;"
  QString defaultSuffix;  // without the dot
  QString proposedName;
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
};

// The chosen existing file, or nothing when the user cancels.
std::optional<QString> AskOpenFileName(const OpenFileRequest& request);

using OpenFileHook = std::function<std::optional<QString>(const OpenFileRequest&)>;
OpenFileHook SetOpenFileHook(OpenFileHook hook);

}  // namespace velquora
