// The built velquora-render with tessellation files: rows edited by hand, and the files it writes.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QStringList>
#include <QTemporaryDir>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "RenderBinary.h"
#include "cli/RenderOptionTable.h"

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

// An unknown model word is refused with status 2, naming the word, from a file and from
// the command line alike.
TEST(RenderBinaryScene, AnUnknownModelWordIsRefusedByName) {
  QTemporaryDir dir;
  const QString scene = dir.filePath("m.velquora");
  WriteText(scene, SceneText(", \"model\": \"disc\""));
  const Outcome fromFile = RunRender(QStringList{"--scene", scene, "-o", dir.filePath("f.bmp")});
  EXPECT_EQ(fromFile.status, 2);
  EXPECT_NE(fromFile.err.toStdString().find(": model: \"disc\" is not a model"), std::string::npos)
      << fromFile.err.toStdString();
  const Outcome fromLine = RunRender(QStringList{"--model", "disc", "-o", dir.filePath("f.bmp")});
  EXPECT_EQ(fromLine.status, 2);
  EXPECT_NE(fromLine.err.toStdString().find("--model: 'disc' must be poincare, klein"),
            std::string::npos)
      << fromLine.err.toStdString();
  EXPECT_EQ(Entries(dir.path()), QStringList{"m.velquora"});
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

// A value away from the default for an option of the table, chosen by the kind of value
// its --help names; nothing for an option this test does not know yet.
// The image fill's mapping and placement are kept only with a picture: `picture` goes
// with them, and is --image's value.
std::optional<QStringList> NonDefaultValue(const velquora::RenderOption& option,
                                           const QString& picture) {
  if (!velquora::TakesValue(option)) return QStringList{};
  const std::string name = option.name;
  if (name == "image") return QStringList{picture};
  const QStringList withPicture =
      name.starts_with("image-") ? QStringList{"--image", picture} : QStringList{};
  const std::map<std::string, QString> image = {
      {"image-scale", "0.5"}, {"image-rotation", "30"}, {"image-offset", "0.2,-0.1"}};
  if (const auto named = image.find(name); named != image.end()) {
    return QStringList{named->second} + withPicture;
  }
  const std::map<std::string, QString> byName = {
      {"p", "8"}, {"q", "4"}, {"max-vertices", "40"}, {"line-width", "3"}};
  const std::map<std::string, QString> byValueName = {
      {"NAME|ROW", "Dual"}, {"a,b,c", "0.2,0.3,0.5"}, {"#rrggbb", "#3a7bd5"},
      {"x,y", "0.2,-0.1"},  {"RADIANS", "0.7"},       {"FACTOR", "2.5"}};
  if (const auto named = byName.find(option.name); named != byName.end()) {
    return QStringList{named->second};
  }
  if (const auto kind = byValueName.find(option.valueName); kind != byValueName.end()) {
    return QStringList{kind->second};
  }
  // A choice "a|b|c" starts at its first word; the last is another.
  const std::size_t bar = option.valueName.rfind('|');
  if (bar != std::string::npos) {
    return QStringList{QString::fromStdString(option.valueName.substr(bar + 1))} + withPicture;
  }
  return std::nullopt;
}

// Every option that sets a field of the file, away from its value in a new window, or
// for the figures a new window draws already, in a file with every figure flipped: the
// file written by --save-scene draws through --scene the picture the options draw, byte
// for byte, and holds what the option changed.
TEST(RenderBinaryScene, EveryOptionKeptInTheFileDrawsTheSameFromIt) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString flipped = dir.filePath("flipped.velquora");
  const QString fresh = dir.filePath("fresh.velquora");
  for (const auto& [path, figures] :
       {std::pair{fresh, QStringList{}},
        std::pair{flipped, QStringList{"--no-primal", "--no-dual", "--snub", "--no-boundary"}}}) {
    const Outcome base = RunRender(figures + QStringList{"--save-scene", path});
    ASSERT_EQ(base.status, 0) << base.err.toStdString();
  }
  const QString picture = dir.filePath("picture.png");
  QImage square(4, 4, QImage::Format_RGB32);
  square.fill(Qt::blue);
  ASSERT_TRUE(square.save(picture));
  int cases = 0;
  for (const velquora::RenderOption& option : velquora::RenderOptions()) {
    if (!velquora::SetsSceneField(option)) continue;
    SCOPED_TRACE(velquora::ShownName(option));
    const std::optional<QStringList> value = NonDefaultValue(option, picture);
    ASSERT_TRUE(value.has_value()) << "no value for " << option.valueName;
    const QStringList given =
        QStringList{QString::fromStdString(velquora::ShownName(option))} + *value;
    bool changed = false;
    // First the options alone, as a new window's: their picture drawn directly.
    for (const QString& start : {fresh, flipped}) {
      const QStringList from = start == fresh ? QStringList{} : QStringList{"--scene", start};
      const QString scene = dir.filePath("options.velquora");
      const QString direct = dir.filePath("direct.bmp");
      const QString again = dir.filePath("again.bmp");
      const Outcome save =
          RunRender(from + given + kSmall + QStringList{"--save-scene", scene, "-o", direct});
      ASSERT_EQ(save.status, 0) << save.err.toStdString();
      const Outcome draw = RunRender(QStringList{"--scene", scene, "-o", again} + kSmall);
      ASSERT_EQ(draw.status, 0) << draw.err.toStdString();
      EXPECT_TRUE(draw.err.isEmpty()) << draw.err.toStdString();
      const QByteArray picture = ReadAll(direct);
      ASSERT_FALSE(picture.isEmpty());
      EXPECT_EQ(picture, ReadAll(again));
      changed = ReadAll(scene) != ReadAll(start);
      if (changed) break;
    }
    EXPECT_TRUE(changed) << "the file does not hold what the option sets";
    ++cases;
  }
  EXPECT_GT(cases, 40);
}

// Alone, --save-scene writes the file and no picture; beside -o, the same file.
TEST(RenderBinaryScene, SaveSceneAloneWritesOnlyTheFile) {
  QTemporaryDir dir;
  const QStringList options{"-p", "5", "-q", "4", "--snub-uniform", "--snub", "--rotate", "0.3"};
  const QString alone = dir.filePath("alone.velquora");
  const Outcome run = RunRender(options + QStringList{"--save-scene", alone});
  ASSERT_EQ(run.status, 0) << run.err.toStdString();
  EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
  EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
  EXPECT_EQ(Entries(dir.path()), QStringList{"alone.velquora"});
  const QString beside = dir.filePath("beside.velquora");
  ASSERT_EQ(
      RunRender(options + kSmall + QStringList{"--save-scene", beside, "-o", dir.filePath("p.png")})
          .status,
      0);
  EXPECT_EQ(ReadAll(alone), ReadAll(beside));
  EXPECT_TRUE(ReadAll(alone).contains("\"truncation\": null,"));
}

TEST(RenderBinaryScene, AnUnwritableSceneFileFailsNamingItAndLeavesNothing) {
  QTemporaryDir dir;
  const QString path = dir.filePath("missing/s.velquora");
  const Outcome run =
      RunRender(QStringList{"--save-scene", path, "-o", dir.filePath("p.bmp")} + kSmall);
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.err.startsWith("velquora-render: Cannot write \"" + path + "\": "))
      << run.err.toStdString();
  EXPECT_EQ(run.err.count('\n'), 1);
  EXPECT_TRUE(Entries(dir.path()).isEmpty());
}

}  // namespace
