// Errors are shown as an error message box, through the same hook as every message.
#include "platform/ErrorDisplay.h"

#include <QCoreApplication>

#include "platform/MessageBox.h"

namespace velquora {

void ShowStandardError(QWidget* owner, const QString& message) {
  QString caption = QCoreApplication::applicationName();
  if (caption.isEmpty()) caption = QStringLiteral("Velquora");
  ShowMessageBox({owner, message, caption, MessageIcon::Error});
}

}  // namespace velquora
