// The application object: its title, icon and settings name, and the display of
// exceptions escaping a handler.
#pragma once

#include <QApplication>
#include <QIcon>

namespace velquora {

inline constexpr const char* kApplicationTitle = "Velquora";
// The name of the installed desktop entry (without .desktop), the metainfo and the icon:
// the desktop matches the program's windows to its menu entry by it.
inline constexpr const char* kApplicationId = "org.velquora.Velquora";
// The program's icon in every size, velquora-<size>.png, compiled in from data/icons.
inline constexpr const char* kIconDirectory = ":/icons";

// The icon of the frame, the tessellation windows and the controls window.
QIcon ApplicationIcon();

// An exception that escapes an event handler is shown with ShowStandardError and
// the event loop goes on, instead of unwinding through Qt.
class Application : public QApplication {
 public:
  Application(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace velquora
