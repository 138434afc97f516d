// The command line answered before the application object: help, version, bad options, no display.
#pragma once

#include <QCommandLineParser>
#include <QStringList>
#include <optional>

namespace velquora {

// The status a bad option ends the program with, as for a misused shell command.
inline constexpr int kBadOptionStatus = 2;
// The status of a start that finds no display to open its windows on.
inline constexpr int kNoDisplayStatus = 1;

// velquora's options and its FILE... arguments.
void AddStartOptions(QCommandLineParser& parser);

// The words of the command line as the system gave them (Qt has taken out its own once an
// application object exists), so that a file name that is no UTF-8 keeps its bytes;
// QCoreApplication::arguments() would lose them.
QStringList CommandLineWords(int argc, char** argv);

// Parses `words` into `parser` (AddStartOptions) under the application object: --help and
// --help-all print and end the program with status 0, a bad option is named in one line on
// the standard error and gives kBadOptionStatus. Nothing when the windows are to open.
std::optional<int> ParseStartOptions(QCommandLineParser& parser, const QStringList& words);

// --version answered, and a start that would find no display (DISPLAY not set, or naming an X
// server that does not answer) handled, before the application object that needs one: the
// options are parsed under an off-screen one, so that --help, --help-all and bad options
// answer as they do with a display, and a start says "velquora: no display (...)" in one line
// with kNoDisplayStatus. Nothing when there is a display (or Qt is told which platform to use).
std::optional<int> AnswerBeforeDisplay(int argc, char** argv);

}  // namespace velquora
