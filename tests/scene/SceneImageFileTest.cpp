// A scene's picture in its file: the path relative to the file, the hash checked, bad fields
// refused.
#include "scene/SceneImageFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "scene/SceneFile.h"
#include "support/SceneFields.h"

namespace velquora {
namespace {

// Saves scenes that carry a fill picture, loads them back, and feeds hand-written JSON to the
// parser to see which image fields it rejects. PictureScene lays out a temporary folder, writes
// the picture through Write and hashes it, so every test starts from a scene whose hash matches
// the bytes on disk. A picture that is gone or altered costs only the picture and a warning, while
// a malformed field fails the whole load. The ASSERT macros in Write return from Write alone, so
// its caller carries on after a failure.
void Write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(file.write(bytes), bytes.size());
}

// A scene filled with a picture in pictures/ beside the folder the file goes to.
struct PictureScene {
  // Owns the folder on disk and removes it with everything inside when the struct is destroyed, so
  // the paths below are good only while this object lives.
  QTemporaryDir dir;
  QString picture;
  QString file;
  Scene scene;

  PictureScene() {
    QDir(dir.path()).mkpath(QStringLiteral("pictures"));
    QDir(dir.path()).mkpath(QStringLiteral("scenes"));
    // The quotes in the name make the saver escape the path in JSON and the loader undo it.
    picture = dir.filePath(QStringLiteral("pictures/tile \"one\".png"));
    file = dir.filePath(QStringLiteral("scenes/tiling.velquora"));
    Write(picture, "not really a picture: the file only hashes its bytes");
    scene.drawSettings.fillMode = kFillImage;
    scene.image.path = picture;
    // The picture must already be written here: the optional is dereferenced unchecked, and the
    // hash has to be that of the final bytes.
    scene.image.sha256 = *FileSha256(picture);
    scene.image.mapping = kImageMappingFace;
    // These numbers are exact in binary, so the comparison after the trip through text can be
    // exact too.
    scene.image.placement = {0.75, -30.5, {0.125, -0.5}};
  }
};

TEST(SceneImageFile, APictureRoundTripsWithItsPathRelativeToTheFile) {
  PictureScene s;
  // The SHA-256 of the bytes above, by sha256sum.
  EXPECT_EQ(s.scene.image.sha256,
            QByteArray("152253e037b3dda22d7324cf0f271da875659779a2e9b05e1e82edae40955b02"));
  QString error;
  ASSERT_TRUE(SaveSceneFile(s.file, s.scene, &error)) << error.toStdString();
  QFile saved(s.file);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  const QByteArray text = saved.readAll();
  // From scenes/ the path climbs one level and goes down into pictures/. The indent, the comma and
  // the newline are matched as well, so this also pins the layout of the file.
  EXPECT_TRUE(text.contains("    \"path\": \"../pictures/tile \\\"one\\\".png\",\n"))
      << text.data();
  EXPECT_TRUE(text.contains("\"mapping\": \"face\"")) << text.data();
  EXPECT_TRUE(text.contains("\"offset\": [0.125, -0.5]")) << text.data();
  Scene read;
  QString warning;
  ASSERT_TRUE(LoadSceneFile(s.file, read, &error, &warning)) << error.toStdString();
  EXPECT_TRUE(warning.isEmpty()) << warning.toStdString();
  ExpectSameScene(s.scene, read);
  EXPECT_TRUE(read == s.scene);
  // A device is never read through.
  EXPECT_FALSE(FileSha256(QStringLiteral("/dev/zero")));
  // No picture, no member: the files of other scenes stay as they were.
  EXPECT_FALSE(SceneToJson(Scene{}).contains("image"));
}

TEST(SceneImageFile, AMissingOrChangedPictureOpensWithoutItAndAWarningNamingIt) {
  struct Case {
    const char* what;
    void (*change)(const QString& picture);
    const char* says;
  };
  // The lambdas capture nothing, which lets them convert to the plain function pointer in Case.
  const Case cases[] = {{"removed", [](const QString& p) { QFile::remove(p); }, "cannot be read"},
                        {"changed", [](const QString& p) { Write(p, "other bytes"); },
                         "has changed since the file was saved (another SHA-256)"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case damages its picture, so each needs a new folder and scene.
    PictureScene s;
    QString error;
    ASSERT_TRUE(SaveSceneFile(s.file, s.scene, &error)) << error.toStdString();
    // The damage falls between saving and loading, so the file still holds the hash of the old
    // bytes.
    c.change(s.picture);
    Scene read;
    QString warning;
    ASSERT_TRUE(LoadSceneFile(s.file, read, &error, &warning)) << error.toStdString();
    EXPECT_TRUE(warning.startsWith(QDir::toNativeSeparators(s.file) +
                                   QStringLiteral(": the image ") +
                                   QDir::toNativeSeparators(s.picture)))
        << warning.toStdString();
    EXPECT_TRUE(warning.contains(QString::fromLatin1(c.says))) << warning.toStdString();
    // The path is cleared and the fill turned off together, while the mapping survives the lost
    // picture.
    EXPECT_TRUE(read.image.path.isEmpty());
    EXPECT_EQ(read.drawSettings.fillMode, kFillNone);
    EXPECT_EQ(read.image.mapping, kImageMappingFace);
  }
}

TEST(SceneImageFile, BrokenMembersAreRefusedNamingTheField) {
  PictureScene s;
  // A valid hash lets the later cases get past the sha256 check, leaving the one field under test
  // to fail.
  const QByteArray sha = s.scene.image.sha256;
  const QByteArray path = "x.png";  // the fields are checked before the picture is looked for
  struct Case {
    // The raw JSON value of the image member, spliced unquoted into the document below; this is
    // how a bare 3 can stand where an object belongs.
    QByteArray image;
    const char* says;
  };
  const Case cases[] = {
      {"3", "image: expected an object"},
      {"{\"sha256\": \"" + sha + "\"}", "image.path: expected the picture's file name"},
      {"{\"path\": \"" + path + "\", \"sha256\": \"abc\"}", "image.sha256: expected 64"},
      {"{\"path\": \"" + path + "\", \"sha256\": \"" + sha + "\", \"mapping\": \"disk\"}",
       "image.mapping: expected \"triangle\", \"rotations\" or \"face\""},
      {"{\"path\": \"" + path + "\", \"sha256\": \"" + sha + "\", \"scale\": 100}",
       "image.scale: 100 is outside 0.05..20"},
      {"{\"path\": \"" + path + "\", \"sha256\": \"" + sha + "\", \"offset\": [0, 9]}",
       "image.offset: 9 is outside -4..4"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.image.toStdString());
    const QByteArray text =
        "{\"format\": \"velquora-tessellation\", \"version\": 1, \"image\": " + c.image + "}";
    Scene read;
    QString error;
    EXPECT_FALSE(
        SceneFromJson(text, QStringLiteral("t.velquora"), read, &error, nullptr, s.dir.path()));
    // Only the start is compared, so a message may go on after the quoted part, as after "expected
    // 64".
    EXPECT_TRUE(error.startsWith(QStringLiteral("t.velquora: ") + QString::fromUtf8(c.says)))
        << error.toStdString();
  }
}

}  // namespace
}  // namespace velquora
