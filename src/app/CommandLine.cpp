// The early answers: the options parsed without an application object, and the X server tried.
#include "app/CommandLine.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "app/Application.h"
#include "platform/FileName.h"
#include "platform/Version.h"

namespace velquora {

namespace {

// Qt's own options pick the platform themselves: then Qt, not this check, finds the display.
bool NamesPlatform(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--") == 0) return false;
    if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0) {
      return true;
    }
  }
  return false;
}

// Why the windows could not open on X, or nothing when the X server answers. Only when Qt
// would choose X itself: no platform named, no Wayland display.
std::optional<std::string> DisplayMissing(int argc, char** argv) {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((platform != nullptr && *platform != '\0') || (wayland != nullptr && *wayland != '\0') ||
      NamesPlatform(argc, argv)) {
    return std::nullopt;
  }
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') return std::string("DISPLAY is not set");
  // A connection made and dropped: the one Qt opens next succeeds the same way.
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  const bool failed = xcb_connection_has_error(connection) != 0;
  xcb_disconnect(connection);
  if (failed) return "the X server at DISPLAY=" + std::string(display) + " does not answer";
  return std::nullopt;
}

void DropMessage(QtMsgType, const QMessageLogContext&, const QString&) {}

}  // namespace

void AddStartOptions(QCommandLineParser& parser) {
  parser.addHelpOption();
  parser.addPositionalArgument(QStringLiteral("files"),
                               QStringLiteral("Tessellation files (.velquora) to open."),
                               QStringLiteral("[FILE...]"));
}

QStringList CommandLineWords(int argc, char** argv) {
  QStringList words;
  for (int i = 0; i < argc; ++i) words << FileNameFromBytes(argv[i]);
  return words;
}

std::optional<int> ParseStartOptions(QCommandLineParser& parser, const QStringList& words) {
  if (!parser.parse(words)) {
    // As QCommandLineParser::process says it, with the status of a misused command.
    std::fputs(qPrintable(QString::fromLatin1(kApplicationTitle) + QStringLiteral(": ") +
                          parser.errorText() + QLatin1Char('\n')),
               stderr);
    return kBadOptionStatus;
  }
  // process() prints the help and ends the program with status 0.
  if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all"))) {
    parser.process(words);
  }
  return std::nullopt;
}

std::optional<int> AnswerBeforeDisplay(int argc, char** argv) {
  // A word anywhere before "--", whatever else the line holds.
  for (int i = 1; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
    if (std::strcmp(argv[i], "--version") == 0) {
      std::cout << "velquora " << kVersion << '\n' << std::flush;
      return std::cout ? 0 : 1;
    }
  }
  const std::optional<std::string> missing = DisplayMissing(argc, argv);
  if (!missing) return std::nullopt;
  // The off-screen application takes Qt's own options out of argv as the real one would,
  // and its --help-all lists the same options.
  // Its own warnings (a missing runtime directory, fonts) would only bury the one line.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  const QtMessageHandler before = qInstallMessageHandler(DropMessage);
  const QGuiApplication offscreen(argc, argv);
  qInstallMessageHandler(before);
  QCommandLineParser parser;
  AddStartOptions(parser);
  if (const std::optional<int> status = ParseStartOptions(parser, CommandLineWords(argc, argv))) {
    return status;
  }
  std::cerr << "velquora: no display (" << *missing << ")\n";
  return kNoDisplayStatus;
}

}  // namespace velquora
