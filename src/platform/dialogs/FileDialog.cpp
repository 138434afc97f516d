// The file dialogs through QFileDialog, or through the hooks a test installed.
#include "platform/dialogs/FileDialog.h"

#include <QFileDialog>

namespace velquora {
namespace {
SaveFileHook& Hook() {
  static SaveFileHook hook;
  return hook;
}
OpenFileHook& OpenHook() {
  static OpenFileHook hook;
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
  dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
  dialog.setSizeGripEnabled(true);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().front();
}

SaveFileHook SetSaveFileHook(SaveFileHook hook) {
  SaveFileHook previous = std::move(Hook());
  Hook() = std::move(hook);
  return previous;
}

std::optional<QString> AskOpenFileName(const OpenFileRequest& request) {
  if (OpenHook()) return OpenHook()(request);
  QFileDialog dialog(request.owner, request.title);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilter(request.filter);
  dialog.setSizeGripEnabled(true);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().front();
}

OpenFileHook SetOpenFileHook(OpenFileHook hook) {
  OpenFileHook previous = std::move(OpenHook());
  OpenHook() = std::move(hook);
  return previous;
}

}  // namespace velquora
