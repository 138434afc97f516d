// File > Export Animation... driven through the menu, the dialog's real widgets and the save
// hook: the file it writes, and the preview's Play and Stop on the window's view.
#include "app/AnimationExport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QUndoStack>

#include "AppFixture.h"
#include "app/AnimationDialog.h"
#include "video/Decoded.h"

namespace velquora {
namespace {

class AnimationExportTest : public AppFixture {
 protected:
  template <class T>
  static T* In(AnimationDialog* dialog, const char* name) {
    return dialog->findChild<T*>(name);
  }
  // Replaces an edit's or a spin box's text by typing.
  static void Type(QWidget* box, const QString& text) {
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
  }
  static void Choose(QComboBox* box, int index) {
    while (box->currentIndex() < index) QTest::keyClick(box, Qt::Key_Down);
    while (box->currentIndex() > index) QTest::keyClick(box, Qt::Key_Up);
  }
  static void ClickButton(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
  }
  QTemporaryDir dir;
};

TEST_F(AnimationExportTest, MenuItemFollowsExportPicture) {
  QAction* item = Action("actionExportAnimation");
  EXPECT_EQ(item->text(), "Export Ani&mation...");
  const QList<QAction*> file = form->findChild<QMenu*>("menuFile")->actions();
  EXPECT_EQ(file.indexOf(item), file.indexOf(Action("actionExportPicture")) + 1);
}

// A GIF of four 64 x 48 frames at 10 per second, typed and chosen as a user does.
TEST_F(AnimationExportTest, TheDialogExportsAFile) {
  const QString path = dir.filePath("loop.gif");
  WhenShown<AnimationDialog>([](AnimationDialog* dialog) {
    QCheckBox* lock = In<QCheckBox>(dialog, "lockSizeCheck");
    lock->setFocus();
    QTest::keyClick(lock, Qt::Key_Space);
    EXPECT_FALSE(lock->isChecked());
    Type(In<QLineEdit>(dialog, "widthEdit"), "64");
    Type(In<QLineEdit>(dialog, "heightEdit"), "48");
    Type(In<QSpinBox>(dialog, "framesSpin"), "4");
    Type(In<QSpinBox>(dialog, "fpsSpin"), "10");
    Choose(In<QComboBox>(dialog, "formatCombo"), 3);
    ClickButton(In<QDialogButtonBox>(dialog, "buttons")->button(QDialogButtonBox::Ok));
  });
  std::vector<SaveFileRequest> asked;
  SetSaveFileHook([&](const SaveFileRequest& r) -> std::optional<QString> {
    asked.push_back(r);
    return path;
  });
  ClickFileMenuItem("actionExportAnimation");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].title, "Export Animation");
  EXPECT_EQ(asked[0].defaultSuffix, "gif");
  const test::ProbedStream probed = test::Probe(path);
  EXPECT_EQ(probed.width, 64);
  EXPECT_EQ(probed.height, 48);
  EXPECT_EQ(probed.frameRate, "10/1");
  EXPECT_EQ(probed.frames, 4);
  EXPECT_TRUE(messages.empty());
}

// Play moves the window's view; Stop gives it back, with no undo step, and Cancel writes
// nothing.
TEST_F(AnimationExportTest, PlayMovesTheViewAndStopRestoresIt) {
  TessellationWindow* window = First();
  const Isometry view = window->scene().view;
  const int steps = window->undoStack()->count();
  bool moved = false;
  bool restored = false;
  WhenShown<AnimationDialog>([&](AnimationDialog* dialog) {
    Choose(In<QComboBox>(dialog, "motionCombo"), 1);  // Rotate
    QPushButton* play = In<QPushButton>(dialog, "playButton");
    ClickButton(play);
    EXPECT_TRUE(dialog->playing());
    moved = QTest::qWaitFor([&] { return window->scene().view.a.im != view.a.im; });
    ClickButton(play);
    EXPECT_FALSE(dialog->playing());
    const Isometry back = window->scene().view;
    restored = back.a.re == view.a.re && back.a.im == view.a.im && back.b.re == view.b.re &&
               back.b.im == view.b.im;
    ClickButton(In<QDialogButtonBox>(dialog, "buttons")->button(QDialogButtonBox::Cancel));
  });
  bool asked = false;
  SetSaveFileHook([&](const SaveFileRequest&) -> std::optional<QString> {
    asked = true;
    return std::nullopt;
  });
  ClickFileMenuItem("actionExportAnimation");
  EXPECT_TRUE(moved);
  EXPECT_TRUE(restored);
  EXPECT_FALSE(asked);
  EXPECT_EQ(window->undoStack()->count(), steps);
}

}  // namespace
}  // namespace velquora
