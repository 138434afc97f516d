// The window program run with no display: what it answers and with which status.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include "support/ProgramRun.h"

namespace {

using Outcome = velquora::test::ProgramOutcome;

// velquora run as from a console without a display: no platform asked for either.
Outcome RunWithout(const QStringList& args, const QString& display = QString()) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    environment.remove(QString::fromLatin1(name));
  }
  if (!display.isEmpty()) environment.insert(QStringLiteral("DISPLAY"), display);
  QProcess process;
  process.setProcessEnvironment(environment);
  return velquora::test::StartAndFinish(process, QStringLiteral(VELQUORA_WINDOW_PROGRAM_PATH),
                                        args);
}

TEST(WindowProgramWithoutDisplayTest, HelpPrintsTheOptions) {
  for (const char* option : {"--help", "-h", "--help-all"}) {
    const Outcome run = RunWithout({QString::fromLatin1(option)});
    EXPECT_EQ(run.status, 0) << option << ": " << run.err.toStdString();
    EXPECT_TRUE(run.out.startsWith(QStringLiteral("Usage: "))) << option;
    EXPECT_TRUE(run.out.contains(QStringLiteral("--help-all"))) << option;
    EXPECT_TRUE(run.out.contains(QStringLiteral("Tessellation files (.velquora) to open.")));
    EXPECT_EQ(run.err, QString()) << option;
  }
  // With Qt's own options, which a graphical application lists.
  EXPECT_TRUE(
      RunWithout({QStringLiteral("--help-all")}).out.contains(QStringLiteral("--platform")));
}

TEST(WindowProgramWithoutDisplayTest, ABadOptionIsOneLineAndStatusTwo) {
  const Outcome run = RunWithout({QStringLiteral("--bogus")});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, QStringLiteral("Velquora: Unknown option 'bogus'.\n"));
  EXPECT_EQ(run.out, QString());
}

TEST(WindowProgramWithoutDisplayTest, AStartSaysThereIsNoDisplayInOneLine) {
  struct Case {
    QString display;
    QString line;
  };
  // Display 99 on a port nobody listens to: an X server that does not answer.
  const Case cases[] = {
      {QString(), QStringLiteral("velquora: no display (DISPLAY is not set)\n")},
      {QStringLiteral("127.0.0.1:59"),
       QStringLiteral("velquora: no display (the X server at DISPLAY=127.0.0.1:59 does not "
                      "answer)\n")},
  };
  for (const Case& c : cases) {
    for (const QStringList& args : {QStringList(), QStringList{QStringLiteral("x.velquora")}}) {
      const Outcome run = RunWithout(args, c.display);
      EXPECT_EQ(run.status, 1) << c.display.toStdString();
      EXPECT_EQ(run.err, c.line);
    }
  }
  EXPECT_EQ(RunWithout({QStringLiteral("--version")}).status, 0);
}

}  // namespace
