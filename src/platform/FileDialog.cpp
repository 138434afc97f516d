// The save dialog through QFileDialog, or through the hook a test installed.
#include "platform/FileDialog.h"

#include <QFileDialog>

namespace velquora {
namespace {
// Gets a file name to save to from an installed hook or, when the hook is empty, from a modal Qt
// dialog; asking and installing share the one hook held in this function's static.
SaveFileHook& Hook() {
  static SaveFileHook hook;
  return hook;
}
}  // namespace

std::optional<QString> AskSaveFileName(const SaveFileRequest& request) {
  if (Hook()) return Hook()(request);
  QFileDialog dialog(request.owner, request.title);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilter(request.filter);
  dialog.setDefaultSuffix(request.defaultSuffix);
  dialog.selectFile(request.proposedName);
  // With the option off, Qt asks before an existing file is accepted.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
  dialog.setSizeGripEnabled(true);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().front();
}

SaveFileHook SetSaveFileHook(SaveFileHook hook) {
  // Moved out before being replaced, so the caller can reinstall it later.
  SaveFileHook previous = std::move(Hook());
  Hook() = std::move(hook);
  return previous;
}

}  // namespace velquora
