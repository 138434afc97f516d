// Exceptions are caught at the one place every event passes through; the icon comes from
// the resources.
#include "app/Application.h"

#include <QDir>
#include <QIcon>
#include <exception>

#include "platform/Version.h"
#include "platform/dialogs/ErrorDisplay.h"

namespace velquora {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName(QString::fromLatin1(kApplicationTitle));
  // The settings live under this name (QSettings).
  setOrganizationName(QString::fromLatin1(kApplicationTitle));
  setApplicationVersion(QString::fromLatin1(kVersion));
  setDesktopFileName(QString::fromLatin1(kApplicationId));
  // Every window without an icon of its own shows this one.
  setWindowIcon(ApplicationIcon());
}

QIcon ApplicationIcon() {
  QIcon icon;
  const QDir sizes(QString::fromLatin1(kIconDirectory));
  for (const QString& file : sizes.entryList({QStringLiteral("velquora-*.png")}, QDir::Files)) {
    icon.addFile(sizes.filePath(file));
  }
  return icon;
}

bool Application::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    ShowStandardError(activeWindow(), QString::fromLocal8Bit(error.what()));
  } catch (...) {
    ShowStandardError(activeWindow(), QStringLiteral("An unknown error occurred."));
  }
  return false;
}

}  // namespace velquora
