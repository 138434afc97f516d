// Message boxes through QMessageBox, or through the hook a test installed.
#include "platform/dialogs/MessageBox.h"

#include <QMessageBox>

namespace velquora {
namespace {
// Turns a request into a modal QMessageBox, or hands it whole to the hook, which is held in a
// function-local static and is empty until SetMessageHook fills it.
MessageHook& Hook() {
  static MessageHook hook;
  return hook;
}
}  // namespace

void ShowMessageBox(const MessageRequest& request) {
  if (Hook()) {
    Hook()(request);
    return;
  }
  // Stays Information unless one of the two tests below matches.
  QMessageBox::Icon icon = QMessageBox::Information;
  if (request.icon == MessageIcon::Warning) icon = QMessageBox::Warning;
  if (request.icon == MessageIcon::Error) icon = QMessageBox::Critical;
  QMessageBox box(icon, request.caption, request.text, QMessageBox::Ok, request.owner);
  box.exec();
}

MessageHook SetMessageHook(MessageHook hook) {
  MessageHook previous = std::move(Hook());
  Hook() = std::move(hook);
  return previous;
}

}  // namespace velquora
