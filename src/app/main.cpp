// Start-up: --version, the application object, the hand-off to a running program, the main
// window with the files named, the controls window, the loop.
#include <QCommandLineParser>
#include <QStringList>
#include <csignal>
#include <cstring>
#include <exception>
#include <iostream>
#include <memory>

#include "app/Application.h"
#include "app/ControlsWindow.h"
#include "app/MainWindow.h"
#include "app/SingleInstance.h"
#include "platform/FileName.h"
#include "platform/LoadedLibraries.h"
#include "platform/Version.h"
#include "platform/dialogs/ErrorDisplay.h"

namespace {

// Answered before the application object exists, so that it needs no display. What
// follows "--" is no option.
bool AsksForVersion(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--") == 0) return false;
    if (std::strcmp(argv[i], "--version") == 0) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  // A write beyond the file size limit then fails with EFBIG and is reported as any failed
  // write ("File too large"), where the signal would end the program without a word.
  std::signal(SIGXFSZ, SIG_IGN);
  if (AsksForVersion(argc, argv)) {
    std::cout << "velquora " << velquora::kVersion << '\n' << std::flush;
    return std::cout ? 0 : 1;
  }
  velquora::Application application(argc, argv);
  // velquora FILE...: tessellation files opened in place of the first empty window.
  QCommandLineParser arguments;
  arguments.addHelpOption();
  arguments.addPositionalArgument(QStringLiteral("files"),
                                  QStringLiteral("Tessellation files (.velquora) to open."),
                                  QStringLiteral("[FILE...]"));
  // The arguments as the system gave them (Qt has taken out its own), so that a file name
  // that is no UTF-8 keeps its bytes; QCoreApplication::arguments() would lose them.
  QStringList words;
  for (int i = 0; i < argc; ++i) words << velquora::FileNameFromBytes(argv[i]);
  arguments.process(words);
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
#endif
    return status;
  } catch (const std::exception& error) {
    velquora::ShowStandardError(nullptr, QString::fromLocal8Bit(error.what()));
  }
  return 1;
}
