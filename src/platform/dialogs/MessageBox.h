// Modal message boxes with one OK button, answerable by tests.
#pragma once

#include <functional>

#include <QString>

class QWidget;

namespace velquora {

enum class MessageIcon { Information, Warning, Error };

struct MessageRequest {
  QWidget* owner = nullptr;
  QString text;
  QString caption;
  MessageIcon icon = MessageIcon::Information;
};

// Shows the box and returns when it is answered.
void ShowMessageBox(const MessageRequest& request);

// While a hook is installed, ShowMessageBox hands it the request instead of showing
// a dialog; an empty function restores the real dialog. Returns the previous hook.
using MessageHook = std::function<void(const MessageRequest&)>;
MessageHook SetMessageHook(MessageHook hook);

}  // namespace velquora
