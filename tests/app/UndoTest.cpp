// Undo and redo with real input: each kind of change one step, the picture restored pixel
// for pixel, the controls showing the restored scene, the mark, the active window's steps.
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QWindow>

#include "AppFixture.h"
#include "app/ControlText.h"
#include "graphics/QtColor.h"
#include "graphics/SoftwareTarget.h"

namespace velquora {
namespace {

// A Max Vertices the controls accept, small enough to cut the picture short.
constexpr int kFewVertices = 30;

class UndoTest : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    activateFrame();
  }

  static QImage Picture(const TessellationWindow& window) {
    const auto* software = dynamic_cast<const SoftwareTarget*>(window.graphics());
    EXPECT_NE(software, nullptr);
    return software ? software->Image() : QImage();
  }

  // The controls show the window's scene: the boxes, a swatch, the list and the
  // coefficients.
  void ExpectControlsShow(const TessellationWindow& window) {
    const Scene& scene = window.scene();
    EXPECT_EQ(Text("pEdit"), QString::number(scene.p));
    EXPECT_EQ(Control<ColorSwatch>("primalSwatch")->brushColor(),
              ToQColor(scene.drawSettings.primalColor));
    EXPECT_EQ(Control<QComboBox>("truncationCombo")->currentIndex(), scene.truncationIndex);
    for (int i = 0; i < 3; ++i) {
      const std::string box = "coefficient" + std::to_string(i) + "Edit";
      EXPECT_EQ(Text(box.c_str()), CoefficientText(scene.coefficients[i])) << box;
    }
  }

  void Drag(Qt::MouseButton button, std::initializer_list<QPoint> path) {
    TessellationWindow* window = Active();
    QTest::mousePress(window, button, {}, *path.begin());
    for (const QPoint& at : path) QTest::mouseMove(window, at);
    QTest::mouseRelease(window, button, {}, *(path.end() - 1));
  }

  void Undo() { QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier); }
  void Redo() { QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); }
};

// Every change of one gesture or one accepted value is one step, named in the Undo
// item; undo draws the picture before it, redo the one after it, pixel for pixel.
TEST_F(UndoTest, UndoAndRedoRestoreThePicturePixelForPixel) {
  SetColorHook([](const ColorRequest&) { return std::optional<QColor>(QColor(220, 40, 160)); });
  // A case with `maxVertices` starts from a picture cut short by that many vertices, so
  // that its long drag is drawn from views the renderer keeps re-centring.
  const struct {
    const char* step;
    std::function<void()> make;
    int maxVertices = 0;
  } cases[] = {
      {"Change of p", [this] { TypeInto("pEdit", "8"); }},
      {"Change of Colour", [this] { Click("primalSwatch"); }},
      {"Change of Settings", [this] { Click("dualCheck"); }},
      {"Drag",
       [this] {
         Drag(Qt::LeftButton, {{200, 200}, {215, 195}, {230, 185}, {250, 170}});
       }},
      {"Drag",
       [this] {
         Drag(Qt::LeftButton, {{40, 200}, {150, 210}, {260, 190}, {380, 200}});
       },
       kFewVertices},
      {"Rotation",
       [this] {
         Drag(Qt::MiddleButton, {{200, 200}, {230, 200}, {260, 210}});
       }},
      {"Wythoff Point",
       [this] {
         Drag(Qt::RightButton, {{220, 190}, {224, 186}, {226, 180}});
       }},
      {"Wythoff Point",
       [this] {
         QTest::mouseClick(Active(), Qt::RightButton, {}, {230, 180});
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    TessellationWindow* window = NewWindow();
    window->setClientSize(kClientSide, kClientSide);
    if (c.maxVertices != 0) {
      Scene few = window->scene();
      few.drawSettings.maxVertices = c.maxVertices;
      window->setScene(few);
      window->redraw();
    }
    Settle();
    const QImage before = Picture(*window);
    c.make();
    const QImage after = Picture(*window);
    ASSERT_NE(after, before);
    EXPECT_EQ(window->undoStack()->count(), 1);
    EXPECT_EQ(Action("actionUndo")->text(), QStringLiteral("&Undo %1").arg(c.step));

    Undo();
    EXPECT_EQ(Picture(*window), before);
    ExpectControlsShow(*window);
    EXPECT_EQ(Action("actionRedo")->text(), QStringLiteral("&Redo %1").arg(c.step));
    Redo();
    EXPECT_EQ(Picture(*window), after);
    ExpectControlsShow(*window);
  }
}

// The saved state is the clean one: undoing back to it clears the mark, moving away
// from it (by undo or redo) sets it again.
TEST_F(UndoTest, UndoingBackToTheSavedStateClearsTheMark) {
  QTemporaryDir dir;
  const QString path = dir.filePath("steps.velquora");
  SetSaveFileHook([path](const SaveFileRequest&) { return std::optional<QString>(path); });
  TessellationWindow* window = First();
  Click("gridCheck");
  QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);
  Click("dualCheck");
  Click("snubCheck");
  EXPECT_TRUE(window->isWindowModified());
  Undo();
  EXPECT_TRUE(window->isWindowModified());
  Undo();
  EXPECT_FALSE(window->isWindowModified());
  EXPECT_EQ(form->windowHandle()->title(), QString::fromUtf8("steps — Velquora"));
  Undo();  // before the save: no longer what the file holds
  EXPECT_TRUE(window->isWindowModified());
  EXPECT_FALSE(window->scene().drawSettings.drawGrid);
  Redo();
  EXPECT_FALSE(window->isWindowModified());
  EXPECT_TRUE(window->scene().drawSettings.drawGrid);
  EXPECT_EQ(window->scene().drawSettings.enableDual, Scene{}.drawSettings.enableDual);
}

// Undo and Redo act on the active window's steps only.
TEST_F(UndoTest, TheStepsAreTheActiveWindows) {
  TessellationWindow* first = First();
  Click("gridCheck");
  TessellationWindow* second = NewWindow();
  EXPECT_FALSE(Action("actionUndo")->isEnabled());
  form->activateChild(first);
  EXPECT_TRUE(Action("actionUndo")->isEnabled());
  Undo();
  EXPECT_FALSE(first->scene().drawSettings.drawGrid);
  EXPECT_TRUE(second->scene().drawSettings.drawGrid);
  EXPECT_EQ(second->undoStack()->count(), 0);
}

}  // namespace
}  // namespace velquora
