// velquora-render: draws one tiling picture from the command line, no display needed.
#include <QFile>
#include <QGuiApplication>
#include <QtGlobal>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <new>
#include <string>
#include <system_error>
#include <vector>

#include "cli/RenderArguments.h"
#include "cli/RenderCommand.h"
#include "cli/RenderOptionTable.h"
#include "cli/RenderUsage.h"
#include "export/PictureFileRender.h"

namespace {

// Standard error carries our one failure line. Qt's own chatter while it starts a
// platform (for instance the missing XDG_RUNTIME_DIR of a batch environment) would
// bury it, so only its critical and fatal messages get through.
void QuietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg) {
    std::fputs("velquora-render: ", stderr);
    std::fputs(message.toLocal8Bit().constData(), stderr);
    std::fputc('\n', stderr);
  }
}

}  // namespace

int main(int argc, char** argv) {
  using namespace velquora;
  // A write beyond the file size limit then fails with EFBIG and is reported as any failed
  // write ("File too large"), where the signal would end the program without a word.
  std::signal(SIGXFSZ, SIG_IGN);
  const std::vector<std::string> args(argv + 1, argv + argc);
  const ParsedArguments parsed = ParseRenderArguments(args);
  switch (parsed.action) {
    case ParsedArguments::Action::kHelp:
      return WriteOutput(std::cout, RenderUsage(), ShownName(*FindOption(kHelpOption)), std::cerr)
                 ? parsed.exitStatus
                 : kExitFailure;
    case ParsedArguments::Action::kVersion:
      return WriteOutput(std::cout, RenderVersion(), ShownName(*FindOption(kVersionOption)),
                         std::cerr)
                 ? parsed.exitStatus
                 : kExitFailure;
    case ParsedArguments::Action::kReject:
      std::cerr << "velquora-render: " << parsed.error << '\n';
      return parsed.exitStatus;
    case ParsedArguments::Action::kRender:
      break;
  }
  // The picture is drawn into an image; a display is never needed, and a DISPLAY that
  // names a server that has gone away must not stop a batch run. Only an explicit
  // platform choice is honoured.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  // Qt reads options such as -platform or -display from its argv; the user's arguments
  // are ours alone, so Qt sees only the program name.
  qInstallMessageHandler(QuietQtMessages);
  int qtArgc = 1;
  char* qtArgv[] = {argv[0], nullptr};
  try {
    QGuiApplication app(qtArgc, qtArgv);
    return RunRenderJob(parsed.job, std::cout, std::cerr);
  } catch (const std::bad_alloc&) {
  } catch (const std::system_error&) {  // a drawing thread that could not start
  }
  std::cerr << "velquora-render: "
            << OutOfMemoryMessage(QFile::decodeName(parsed.job.outputPath.c_str()),
                                  parsed.job.width, parsed.job.height,
                                  parsed.job.scene.drawSettings.maxVertices)
                   .toStdString()
            << '\n';
  return kExitFailure;
}
