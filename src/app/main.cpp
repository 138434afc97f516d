// Start-up: the answers that need no display, the application object, the hand-off to a
// running program, the main window with the files named, the controls window, the loop.
#include <QCommandLineParser>
#include <csignal>
#include <exception>
#include <optional>

#include "app/Application.h"
#include "app/CommandLine.h"
#include "app/ControlsWindow.h"
#include "app/MainWindow.h"
#include "app/SingleInstance.h"
#include "platform/LeakCheck.h"
#include "platform/LoadedLibraries.h"
#include "platform/dialogs/ErrorDisplay.h"

int main(int argc, char** argv) {
  // A write beyond the file size limit then fails with EFBIG and is reported as any failed
  // write ("File too large"), where the signal would end the program without a word.
  std::signal(SIGXFSZ, SIG_IGN);
  // Answered before the application object exists, so that they need no display.
  if (const std::optional<int> status = velquora::AnswerBeforeDisplay(argc, argv)) return *status;
  velquora::Application application(argc, argv);
  // velquora FILE...: tessellation files opened in place of the first empty window.
  QCommandLineParser arguments;
  velquora::AddStartOptions(arguments);
  if (const std::optional<int> status =
          velquora::ParseStartOptions(arguments, velquora::CommandLineWords(argc, argv))) {
    return *status;
  }
  // One program for all windows: a program already running opens the files (or only
  // comes up) and this start ends; when none answers, this one takes later starts.
  const QString instance = velquora::InstanceSocketName();
  if (velquora::HandFilesToRunningProgram(instance, arguments.positionalArguments())) return 0;
  try {
    velquora::MainWindow form1;
    velquora::ControlsWindow tools(&form1);
    const std::unique_ptr<velquora::InstanceServer> laterStarts =
        velquora::InstanceServer::Listen(instance);
    if (laterStarts) {
      QObject::connect(laterStarts.get(), &velquora::InstanceServer::filesHanded, &form1,
                       &velquora::MainWindow::openHandedFiles);
    }
    form1.setStartFiles(arguments.positionalArguments());
    form1.show();
    const int status = application.exec();
#if defined(__SANITIZE_ADDRESS__)
    // Before the windows and the application object close the display, and Mesa with it.
    velquora::PinLoadedLibraries();
    velquora::CheckLeaksNow();
#endif
    return status;
  } catch (const std::exception& error) {
    velquora::ShowStandardError(nullptr, QString::fromLocal8Bit(error.what()));
  }
  return 1;
}
