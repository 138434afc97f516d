// The Faces page's Image group and the Ctrl-drag, driven by real events on the real widgets.
#include "app/ImageControls.h"

#include <QDoubleSpinBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QUndoStack>

#include "AppFixture.h"
#include "scene/SceneFile.h"
#include "scene/SceneImageFile.h"

namespace velquora {
namespace {

// Checks that choosing, placing, dragging and losing a picture leaves the scene, the undo stack
// and the controls in agreement. A test writes a small file into the fixture's temporary folder,
// and the helpers then feed it to the open-file hook and type values into the boxes. The results
// are read back from the window's scene, so an edit has to travel the whole way from widget to
// scene. Undo counts are compared with a count taken beforehand, which makes the order of reading
// and editing matter.
class ImageControlsTest : public AppFixture {
 protected:
  static constexpr int kFacesPage = 2;

  // Chooses `path` through the Image... button, as the user does.
  void ChooseImage(const QString& path) {
    // The hook must be in place before the click, which asks for the file. It holds its own copy
    // of the path, so it stays usable after this method returns.
    SetOpenFileHook([path](const OpenFileRequest& request) -> std::optional<QString> {
      // EXPECT rather than ASSERT: a fatal assertion returns void, which a lambda with a result
      // cannot do.
      EXPECT_TRUE(request.filter.contains(QStringLiteral("*.png"))) << request.filter.toStdString();
      return path;
    });
    QTest::mouseClick(Control<QPushButton>("imageButton"), Qt::LeftButton);
  }

  // Replaces a box's value by typing it and Return, one undo step.
  static void Type(QDoubleSpinBox* box, const QString& text) {
    box->setFocus();
    // Ctrl+A selects the old value so that the typed text replaces it; without it the digits would
    // be inserted into what is there.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
  }

  QString WritePicture() {
    const QString path = dir.filePath(QStringLiteral("tile.png"));
    QImage tile(16, 16, QImage::Format_RGB32);
    tile.fill(Qt::darkCyan);
    EXPECT_TRUE(tile.save(path));
    return path;
  }

  // Each test gets a new fixture and so a new folder, removed with its files when the fixture is
  // destroyed.
  QTemporaryDir dir;
};

TEST_F(ImageControlsTest, TheGroupsControlsDriveTheSceneEachChangeOneStep) {
  TessellationWindow* window = First();
  ShowPage(kFacesPage);
  const QString picture = WritePicture();
  // The base for the count below, read before the picture is chosen so that the choice itself is
  // counted.
  const int steps = window->undoStack()->count();
  ChooseImage(picture);
  EXPECT_EQ(window->scene().image.path, picture);
  EXPECT_EQ(window->scene().image.sha256, *FileSha256(picture));
  EXPECT_EQ(window->scene().drawSettings.fillMode, kFillImage);
  EXPECT_EQ(Control<RadioGroup>("fillGroup")->itemIndex(), kFillImage);

  auto* group = tools->findChild<ImageControls*>();
  ASSERT_NE(group, nullptr);
  SelectByKeys("imageMappingCombo", kImageMappingFace);
  Type(group->scaleBox(), QStringLiteral("0.5"));
  Type(group->rotationBox(), QStringLiteral("30"));
  Type(group->offsetXBox(), QStringLiteral("0.25"));
  Type(group->offsetYBox(), QStringLiteral("-0.125"));
  const SceneImage& image = window->scene().image;
  EXPECT_EQ(image.mapping, kImageMappingFace);
  // The inner parentheses keep the macro from splitting the braced list at its commas. Exact
  // comparison works because 0.5, 30, 0.25 and -0.125 are all exact in binary.
  EXPECT_TRUE((image.placement == ImagePlacement{0.5, 30.0, {0.25, -0.125}}));
  // The picture, the two mapping steps, and one a box.
  EXPECT_EQ(window->undoStack()->count(), steps + 1 + 2 + 4);

  window->undoStack()->undo();
  // The Y offset was typed last, so one undo takes back that box alone, in the scene and in the
  // box.
  EXPECT_EQ(window->scene().image.placement.offset.im, 0.0);
  EXPECT_EQ(group->offsetYBox()->value(), 0.0);
}

TEST_F(ImageControlsTest, AnUnreadablePictureIsRefusedByName) {
  TessellationWindow* window = First();
  ShowPage(kFacesPage);
  const QString empty = dir.filePath(QStringLiteral("empty.png"));
  QFile(empty).open(QIODevice::WriteOnly);
  ChooseImage(empty);
  ASSERT_FALSE(messages.empty());
  EXPECT_TRUE(messages.back().text.contains(empty + QStringLiteral(": the file is empty")))
      << messages.back().text.toStdString();
  EXPECT_TRUE(window->scene().image.path.isEmpty());
  EXPECT_EQ(window->scene().drawSettings.fillMode, kFillNone);
}

TEST_F(ImageControlsTest, ACtrlDragMovesThePicturesOffsetAndAPlainDragTheView) {
  TessellationWindow* window = First();
  ShowPage(kFacesPage);
  ChooseImage(WritePicture());
  const Isometry view = window->scene().view;
  const int steps = window->undoStack()->count();
  // Pixel (200, 200) is the disk centre, 200 pixels a unit: the drag runs right inside
  // the fundamental triangle itself, whose frame is the picture's.
  QTest::mousePress(window, Qt::LeftButton, Qt::ControlModifier, QPoint(214, 192));
  // Four moves, to x = 216, 218, 220 and 222, must merge into one undo step. The row stays at 192,
  // so the offset's imaginary part stays at zero up to rounding.
  for (int x = 216; x <= 222; x += 2) QTest::mouseMove(window, QPoint(x, 192));
  QTest::mouseRelease(window, Qt::LeftButton, Qt::ControlModifier, QPoint(222, 192));
  const Point moved = window->scene().image.placement.offset;
  EXPECT_GT(moved.re, 0.0);
  EXPECT_NEAR(moved.im, 0.0, 1e-9);
  EXPECT_TRUE(window->scene().view == view);
  EXPECT_EQ(window->undoStack()->count(), steps + 1);
  QTest::mousePress(window, Qt::LeftButton, {}, QPoint(205, 210));
  QTest::mouseMove(window, QPoint(215, 210));
  QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(215, 210));
  EXPECT_TRUE(window->scene().image.placement.offset == moved);
  EXPECT_FALSE(window->scene().view == view);
}

TEST_F(ImageControlsTest, AFileWhosePictureIsGoneOpensWithoutItSayingSo) {
  const QString picture = WritePicture();
  Scene scene;
  scene.drawSettings.fillMode = kFillImage;
  scene.image.path = picture;
  scene.image.sha256 = *FileSha256(picture);
  const QString file = dir.filePath(QStringLiteral("tiling.velquora"));
  QString error;
  ASSERT_TRUE(SaveSceneFile(file, scene, &error)) << error.toStdString();
  // Removed only after the hash is taken and the scene saved, so the file names a picture that
  // existed then and is gone when it is opened.
  ASSERT_TRUE(QFile::remove(picture));
  TessellationWindow* window = form->openTessellationFile(file);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(form->statusBar()->currentMessage().contains(QDir::toNativeSeparators(picture)))
      << form->statusBar()->currentMessage().toStdString();
  EXPECT_TRUE(window->scene().image.path.isEmpty());
  EXPECT_EQ(window->scene().drawSettings.fillMode, kFillNone);
  EXPECT_EQ(Control<RadioGroup>("fillGroup")->itemIndex(), kFillNone);
}

}  // namespace
}  // namespace velquora
