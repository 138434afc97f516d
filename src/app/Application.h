// The application object: its title, and the display of exceptions escaping a handler.
#pragma once

#include <QApplication>

namespace velquora {

inline constexpr const char* kApplicationTitle = "Velquora";

// An exception that escapes an event handler is shown with ShowStandardError and
// the event loop goes on, instead of unwinding through Qt.
class Application : public QApplication {
 public:
  Application(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace velquora
