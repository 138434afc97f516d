// The file dialogs through QFileDialog, or through the hooks a test installed; their folders in
// QSettings.
#include "platform/dialogs/FileDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace velquora {
namespace {
// Both dialogs follow one path: copy the request, work out its start folder from the settings, get
// an answer from the hook or a modal QFileDialog, then store the folder of the chosen file under
// the same key. They share the settings group but not the hook, so opening can be answered by a
// test while saving stays real. Each hook sits in a function-local static that starts out empty.
SaveFileHook& Hook() {
  static SaveFileHook hook;
  return hook;
}
OpenFileHook& OpenHook() {
  static OpenFileHook hook;
  return hook;
}

// The settings group of the remembered folders, one value per dialog key.
constexpr const char* kFoldersGroup = "dialogFolders";

// With the key "export" this gives "dialogFolders/export"; QSettings takes the slash as a group
// separator.
QString SettingName(const QString& folderKey) {
  return QLatin1String(kFoldersGroup) + u'/' + folderKey;
}

QString FirstFolderPath(FirstFolder firstFolder) {
  const QStandardPaths::StandardLocation location = firstFolder == FirstFolder::Pictures
                                                        ? QStandardPaths::PicturesLocation
                                                        : QStandardPaths::DocumentsLocation;
  // The location is named even where it was never made.
  const QString folder = QStandardPaths::writableLocation(location);
  if (!folder.isEmpty() && QFileInfo(folder).isDir()) return folder;
  return QDir::homePath();
}
}  // namespace

QString StartFolder(const QString& folderKey, FirstFolder firstFolder) {
  if (!folderKey.isEmpty()) {
    const QString remembered = QSettings().value(SettingName(folderKey)).toString();
    // A folder that has gone is passed over but its setting stays, so it is used again if it comes
    // back before another file is chosen.
    if (!remembered.isEmpty() && QFileInfo(remembered).isDir()) return remembered;
  }
  return FirstFolderPath(firstFolder);
}

void RememberFolder(const QString& folderKey, const QString& chosenFile) {
  if (folderKey.isEmpty() || chosenFile.isEmpty()) return;
  // absolutePath drops the file name, so /home/a/x.png is stored as /home/a.
  QSettings().setValue(SettingName(folderKey), QFileInfo(chosenFile).absolutePath());
}

std::optional<QString> AskSaveFileName(const SaveFileRequest& asked) {
  SaveFileRequest request = asked;
  // Overwrites any startFolder the caller filled in; a hook sees the same value as the dialog.
  request.startFolder = StartFolder(request.folderKey, request.firstFolder);
  std::optional<QString> chosen;
  if (Hook()) {
    chosen = Hook()(request);
  } else {
    QFileDialog dialog(request.owner, request.title, request.startFolder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(request.filter);
    dialog.setDefaultSuffix(request.defaultSuffix);
    dialog.selectFile(QDir(request.startFolder).filePath(request.proposedName));
    // The option is a negative one: false keeps the overwrite question on.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    dialog.setSizeGripEnabled(true);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
      chosen = dialog.selectedFiles().front();
  }
  // Runs for a hook's answer too, so a test that returns a path with a key changes the settings; a
  // cancel leaves them alone.
  if (chosen) RememberFolder(request.folderKey, *chosen);
  return chosen;
}

SaveFileHook SetSaveFileHook(SaveFileHook hook) {
  SaveFileHook previous = std::move(Hook());
  Hook() = std::move(hook);
  return previous;
}

std::optional<QString> AskOpenFileName(const OpenFileRequest& asked) {
  OpenFileRequest request = asked;
  request.startFolder = StartFolder(request.folderKey, request.firstFolder);
  std::optional<QString> chosen;
  if (OpenHook()) {
    chosen = OpenHook()(request);
  } else {
    QFileDialog dialog(request.owner, request.title, request.startFolder);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(request.filter);
    dialog.setSizeGripEnabled(true);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
      chosen = dialog.selectedFiles().front();
  }
  if (chosen) RememberFolder(request.folderKey, *chosen);
  return chosen;
}

OpenFileHook SetOpenFileHook(OpenFileHook hook) {
  OpenFileHook previous = std::move(OpenHook());
  OpenHook() = std::move(hook);
  return previous;
}

}  // namespace velquora
