// The view from the keyboard and the wheel: zoom, moves and turns, each one undo step.
#include <gtest/gtest.h>

#include <QImage>
#include <QUndoStack>
#include <QWheelEvent>
#include <cmath>

#include "AppFixture.h"
#include "app/GLSurface.h"
#include "app/Navigation.h"
#include "export/PictureRender.h"
#include "graphics/SoftwareTarget.h"

namespace velquora {
namespace {

class ZoomKeysTest : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    activateFrame();
    window = First();
    window->setClientSize(kClientSide, kClientSide);
    Settle();
    window->setFocus();
  }

  QImage Picture() const {
    const auto* software = dynamic_cast<const SoftwareTarget*>(window->graphics());
    EXPECT_NE(software, nullptr);
    return software ? software->Image().copy() : QImage();
  }

  // The window's scene drawn off screen at its size with another view and zoom: what
  // the window must show once its keys have made them.
  QImage Expected(const Isometry& view, double zoom) const {
    Scene scene = window->scene();
    scene.view = view;
    scene.zoom = zoom;
    return RenderPicture(scene, window->clientWidth(), window->clientHeight());
  }

  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(window, key, modifiers);
  }

  void CtrlWheel(QPoint at, int angle) {
    QWheelEvent wheel(at, window->mapToGlobal(QPointF(at)), {}, {0, angle}, Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(window, &wheel);
  }

  TessellationWindow* window = nullptr;
};

// Ctrl+= zooms in by steps of 2^(1/4), four of them exactly 2, Ctrl+- back out, Ctrl+0
// to none; each is one step, and a zoom out at no zoom is none.
TEST_F(ZoomKeysTest, ZoomKeysStepAndResetTheZoom) {
  const QImage unzoomed = Picture();
  Key(Qt::Key_Equal, Qt::ControlModifier);
  EXPECT_EQ(window->scene().zoom, std::exp2(0.25));
  for (int k = 0; k < 3; ++k) Key(Qt::Key_Equal, Qt::ControlModifier);
  EXPECT_EQ(window->scene().zoom, 2.0);
  EXPECT_EQ(Picture(), Expected(IdentityIsometry, 2.0));
  EXPECT_NE(Picture(), unzoomed);
  Key(Qt::Key_Minus, Qt::ControlModifier);
  EXPECT_EQ(window->scene().zoom, std::exp2(0.75));
  Key(Qt::Key_0, Qt::ControlModifier);
  EXPECT_EQ(window->scene().zoom, 1.0);
  EXPECT_EQ(Picture(), unzoomed);
  EXPECT_EQ(window->undoStack()->count(), 6);
  Key(Qt::Key_Minus, Qt::ControlModifier);
  EXPECT_EQ(window->scene().zoom, 1.0);
  EXPECT_EQ(window->undoStack()->count(), 6);
  EXPECT_EQ(window->undoStack()->undoText(), QStringLiteral("Reset Zoom"));
}

// An arrow moves the point under the centre a tenth of the window's width (at zoom 2
// half as far in the disk), Shift+arrows turn; the pictures are those of the same views
// drawn off screen, and undo brings back every earlier picture pixel for pixel.
TEST_F(ZoomKeysTest, ArrowsMoveAndTurnAndUndoRestoresEachPicture) {
  const double width = 2.0 * window->clientWidth() / window->clientHeight();
  std::vector<QImage> pictures{Picture()};
  Key(Qt::Key_Right);
  EXPECT_EQ(Picture(), Expected(Translation({kMoveStepFraction * width, 0.0}), 1.0));
  pictures.push_back(Picture());
  Key(Qt::Key_Equal, Qt::ControlModifier);
  for (int k = 0; k < 3; ++k) Key(Qt::Key_Equal, Qt::ControlModifier);
  pictures.push_back(Picture());
  Key(Qt::Key_Up);
  pictures.push_back(Picture());
  Key(Qt::Key_Left, Qt::ShiftModifier);
  pictures.push_back(Picture());
  EXPECT_EQ(window->undoStack()->undoText(), QStringLiteral("Turn"));
  for (std::size_t k = 1; k < pictures.size(); ++k) EXPECT_NE(pictures[k], pictures[k - 1]) << k;

  QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Picture(), pictures[3]);
  QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Picture(), pictures[2]);
  for (int k = 0; k < 4; ++k) QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Picture(), pictures[1]);
  QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Picture(), pictures[0]);
}

// A turn is the view rotated about the centre, Shift+Left counter-clockwise.
TEST_F(ZoomKeysTest, ShiftArrowsTurnAboutTheCentre) {
  Key(Qt::Key_Left, Qt::ShiftModifier);
  EXPECT_EQ(Picture(), Expected(Rotation(kTurnStep), 1.0));
  Key(Qt::Key_Right, Qt::ShiftModifier);
  Key(Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(Picture(), Expected(Rotation(-kTurnStep), 1.0));
}

// Ctrl+wheel zooms about the pointer: the disk point under it stays under it, so a
// zoom with the pointer at the centre is Zoom In's, and one beside it moves the view.
TEST_F(ZoomKeysTest, CtrlWheelZoomsAboutThePointer) {
  const QPoint centre(window->clientWidth() / 2, window->clientHeight() / 2);
  const QImage unzoomed = Picture();
  CtrlWheel(centre + QPoint(60, -40), QWheelEvent::DefaultDeltasPerStep);
  EXPECT_EQ(window->scene().zoom, std::exp2(0.25));
  EXPECT_EQ(window->undoStack()->undoText(), QStringLiteral("Zoom In"));
  EXPECT_NE(Picture(), Expected(IdentityIsometry, std::exp2(0.25)));
  CtrlWheel(centre, -QWheelEvent::DefaultDeltasPerStep);
  EXPECT_EQ(window->scene().zoom, 1.0);
  QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);
  QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Picture(), unzoomed);
  // Half a notch does nothing yet; the second half makes the step.
  CtrlWheel(centre, QWheelEvent::DefaultDeltasPerStep / 2);
  EXPECT_EQ(window->scene().zoom, 1.0);
  CtrlWheel(centre, QWheelEvent::DefaultDeltasPerStep / 2);
  EXPECT_EQ(window->scene().zoom, std::exp2(0.25));
}

// On the OpenGL back-end the wheel and the keys land on its native window, which passes
// them on: Ctrl+wheel zooms and an arrow moves as on the software one.
TEST_F(ZoomKeysTest, TheOpenGLWindowZoomsAndMovesToo) {
  SelectByKeys("driverCombo", 1);
  ASSERT_EQ(window->scene().driver, Driver::OpenGL);
  GLSurface* surface = window->surface();
  ASSERT_NE(surface, nullptr);
  const int steps = window->undoStack()->count();
  const QPointF centre(window->clientWidth() / 2.0, window->clientHeight() / 2.0);
  QWheelEvent wheel(centre, surface->mapToGlobal(centre), {},
                    {0, QWheelEvent::DefaultDeltasPerStep}, Qt::NoButton, Qt::ControlModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(surface, &wheel);
  EXPECT_EQ(window->scene().zoom, std::exp2(0.25));
  QTest::keyClick(surface, Qt::Key_Right);
  EXPECT_EQ(window->undoStack()->undoText(), QStringLiteral("Move"));
  EXPECT_EQ(window->undoStack()->count(), steps + 2);
}

}  // namespace
}  // namespace velquora
