// The built velquora-render with tessellation files: rows edited by hand, and the files it writes.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include "RenderBinary.h"

namespace {

using namespace render_binary;

// Small pictures: every case below draws two or three.
const QStringList kSmall{"--size", "48x40"};

QByteArray SceneText(const QByteArray& fields) {
  return "{\"format\": \"velquora-tessellation\", \"version\": 1" + fields + "}\n";
}

void WriteText(const QString& path, const QByteArray& text) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(file.write(text), text.size());
}

// A file whose row was changed by hand, its coefficients still the old row's, draws the
// row it names, as --truncation of that row does, and says which coefficients it left.
TEST(RenderBinaryScene, AnEditedRowDrawsThatPresetAndWarnsNamingTheFile) {
  struct Case {
    const char* row;
    const char* name;  // as --truncation takes it
  };
  const Case cases[] = {{"8", "Dual"}, {"4", "[0][1][0]"}, {"10", "Omnitruncated"}};
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString scene = dir.filePath(QStringLiteral("row%1.velquora").arg(c.row));
    WriteText(scene, SceneText(", \"truncation\": " + QByteArray(c.row) +
                               ", \"coefficients\": [1, 0, 0], \"figures\": {\"snub\": true}"));
    const QString fromFile = dir.filePath("file.bmp");
    const QString typed = dir.filePath("typed.bmp");
    const Outcome run = RunRender(QStringList{"--scene", scene, "-o", fromFile} + kSmall);
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.startsWith("velquora-render: --scene: " + scene +
                                   ": coefficients [1, 0, 0] disagree with truncation " + c.row))
        << run.err.toStdString();
    EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
    const Outcome direct =
        RunRender(QStringList{"--truncation", c.name, "--snub", "-o", typed} + kSmall);
    ASSERT_EQ(direct.status, 0) << direct.err.toStdString();
    EXPECT_EQ(ReadAll(fromFile), ReadAll(typed));
  }
  // Coefficients that are the row's own draw without a word.
  const QString agreeing = dir.filePath("agree.velquora");
  WriteText(agreeing, SceneText(", \"truncation\": 8, \"coefficients\": [0, 0, 1]"));
  const Outcome quiet = RunRender(QStringList{"--scene", agreeing, "-o", dir.filePath("a.bmp")});
  EXPECT_EQ(quiet.status, 0);
  EXPECT_TRUE(quiet.err.isEmpty()) << quiet.err.toStdString();
}

// Coefficients with no Wythoff point are refused naming the file they came from.
TEST(RenderBinaryScene, AFilesCoefficientsWithoutAWythoffPointNameTheFile) {
  QTemporaryDir dir;
  const QString scene = dir.filePath("flat.velquora");
  WriteText(scene, SceneText(", \"truncation\": null, \"coefficients\": [0, 0, 0]"));
  const Outcome run = RunRender(QStringList{"--scene", scene, "-o", dir.filePath("f.bmp")});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err.toStdString(), ("velquora-render: --scene: " + scene +
                                    ": the file's coefficients give no Wythoff point of {7, 3}\n")
                                       .toStdString());
  EXPECT_EQ(Entries(dir.path()), QStringList{"flat.velquora"});
}

}  // namespace
