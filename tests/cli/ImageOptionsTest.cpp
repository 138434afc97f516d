// The image fill's options of velquora-render: a picture, mapping and placement read, bad values
// refused.
#include "cli/ImageOptions.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "cli/RenderArguments.h"
#include "scene/SceneImageFile.h"

namespace velquora {
namespace {

// Image options are followed from the command line into the scene, or into the error text. The
// first test writes a real picture, because the scene must hold that file's digest as well as its
// path, and then compares mapping and placement. The second runs a table of bad values against
// complete error messages. Both keep their files in a QTemporaryDir, which deletes them when the
// test ends, so it has to outlive the parsing.
TEST(ImageOptions, SetThePictureItsMappingAndItsPlacement) {
  const QTemporaryDir dir;
  const QString png = dir.filePath(QStringLiteral("tile.png"));
  QImage tile(8, 4, QImage::Format_RGB32);
  // A new QImage of a given size has uninitialised pixels, so it is filled before it is saved.
  tile.fill(Qt::red);
  ASSERT_TRUE(tile.save(png));
  const ParsedArguments parsed =
      ParseRenderArguments({"--fill", "image", "--image", png.toStdString(), "--image-mapping",
                            "rotations", "--image-scale", "0.5", "--image-rotation", "-45",
                            "--image-offset", "0.25,-1", "-o", "a.png"});
  ASSERT_EQ(parsed.action, ParsedArguments::Action::kRender) << parsed.error;
  const Scene& scene = parsed.job.scene;
  EXPECT_EQ(scene.drawSettings.fillMode, kFillImage);
  EXPECT_EQ(scene.image.path, png);
  // The expected digest is computed from the same file, so the test does not depend on the exact
  // bytes the PNG writer produces.
  EXPECT_EQ(scene.image.sha256, *FileSha256(png));
  EXPECT_EQ(scene.image.mapping, kImageMappingRotations);
  // The outer parentheses keep the commas inside the braces from splitting the macro's argument.
  // The rotation stays in degrees here, and all four numbers are exact in binary, so == is enough.
  EXPECT_TRUE((scene.image.placement == ImagePlacement{0.5, -45.0, {0.25, -1.0}}));
}

TEST(ImageOptions, BadValuesAreRefusedWithStatusTwoNamingThem) {
  const QTemporaryDir dir;
  const QString empty = dir.filePath(QStringLiteral("empty.png"));
  // Opening for writing creates the file, and the temporary QFile closes it at the end of the
  // statement, leaving zero bytes.
  QFile(empty).open(QIODevice::WriteOnly);
  struct Case {
    std::vector<std::string> args;
    std::string says;
  };
  const std::string gone = dir.filePath(QStringLiteral("gone.png")).toStdString();
  const Case cases[] = {
      {{"--image", gone}, "--image: " + gone + ": no such file"},
      {{"--image", empty.toStdString()}, "--image: " + empty.toStdString() + ": the file is empty"},
      {{"--image-mapping", "disk"}, "--image-mapping: 'disk' must be triangle, rotations or face"},
      {{"--image-scale", "0"}, "--image-scale: '0' is outside 0.05..20"},
      {{"--image-scale", "big"}, "--image-scale: 'big' is not a number"},
      {{"--image-rotation", "400"}, "--image-rotation: '400' is outside -360..360"},
      {{"--image-offset", "5,0"}, "--image-offset: '5,0' is outside -4..4 in x or y"},
      {{"--image-offset", "1"}, "--image-offset: '1' is not two finite numbers x,y"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    std::vector<std::string> args = c.args;
    // The output comes last, so the line is otherwise complete and a missing -o cannot be the
    // reason for the refusal.
    args.insert(args.end(), {"-o", "a.png"});
    const ParsedArguments parsed = ParseRenderArguments(args);
    EXPECT_EQ(parsed.action, ParsedArguments::Action::kReject);
    EXPECT_EQ(parsed.exitStatus, 2);
    // The whole message is compared, not a fragment, so a change of wording in the parser must be
    // repeated in the table.
    EXPECT_EQ(parsed.error, c.says);
  }
}

}  // namespace
}  // namespace velquora
