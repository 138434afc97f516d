// The one GoogleTest entry point of the test programs that need a Qt application object.
//
// Which object, as Qt's own test main chooses it: the program's Application for the window
// tests (VELQUORA_TEST_APPLICATION), a QApplication where Qt Widgets is linked (windows and
// OpenGL contexts), a QGuiApplication otherwise (texts and pictures drawn off screen).
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstdlib>

#include "platform/LeakCheck.h"
#include "platform/LoadedLibraries.h"

#if defined(VELQUORA_TEST_APPLICATION)
#include "app/Application.h"
using TestApplication = velquora::Application;
#elif defined(QT_WIDGETS_LIB)
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif

int main(int argc, char** argv) {
#if !defined(QT_WIDGETS_LIB)
  // Pictures are drawn off screen; no display is needed unless the caller asks for one.
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
#endif
  // The program's settings go to a folder of this run, never to the user's.
  const QTemporaryDir settings;
  qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
  TestApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  velquora::PinLoadedLibraries();
  velquora::CheckLeaksNow();
  return result;
}
