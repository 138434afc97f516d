// Errors are shown as an error message box, through the same hook as every message.
#include "platform/dialogs/ErrorDisplay.h"

#include <QCoreApplication>

#include "platform/dialogs/MessageBox.h"

namespace velquora {

void ShowStandardError(QWidget* owner, const QString& message) {
  QString caption = QCoreApplication::applicationName();
  if (caption.isEmpty()) caption = QStringLiteral("Velquora");
  ShowMessageBox({owner, message, caption, MessageIcon::Error});
}

void ShowSetupFailure(QWidget* owner, const QString& failure) {
  ShowMessageBox({owner, failure, QStringLiteral("Error"), MessageIcon::Warning});
}

}  // namespace velquora
