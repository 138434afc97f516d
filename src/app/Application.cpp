// Exceptions are caught at the one place every event passes through.
#include "app/Application.h"

#include <exception>

#include "platform/ErrorDisplay.h"

namespace velquora {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName(QString::fromLatin1(kApplicationTitle));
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
