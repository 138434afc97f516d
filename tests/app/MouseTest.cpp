// Navigation with real mouse events: the left drag, the middle rotation, the right pick.
#include <QComboBox>
#include <cmath>

#include "AppFixture.h"
#include "app/ControlText.h"
#include "app/Navigation.h"
#include "graphics/ClientArea.h"
#include "graphics/SoftwareTarget.h"
#include "scene/TruncationPresets.h"
#include "tiling/RenderTessellation.h"

namespace velquora {
namespace {

using MouseTest = AppFixture;

// In the 401 x 401 client area, pixel (200, 200) is the disk centre and (300, 200) the
// point 0.5 + 0i.
constexpr QPoint kCentre(200, 200);

TEST_F(MouseTest, LeftDragCarriesThePointUnderTheCursor) {
  TessellationWindow* window = First();
  QTest::mousePress(window, Qt::LeftButton, {}, kCentre);
  EXPECT_TRUE(window->isTranslating());
  QTest::mouseMove(window, QPoint(300, 200));
  // The render placed the picture with the view a = 1, b = 0.5: the triangle's
  // vertex at the centre is now at 0.5.
  ASSERT_EQ(window->schwarzTriangle().count, 3);
  EXPECT_NEAR(window->schwarzTriangle()[0].re, 0.5, 1e-12);
  EXPECT_NEAR(window->schwarzTriangle()[0].im, 0.0, 1e-12);
  // The window then adopted a re-centred view of the same tiling: no nearer vertex
  // than the one the drag moved.
  EXPECT_LE(std::hypot(window->scene().view.b.re, window->scene().view.b.im), 0.5 + 1e-12);
  QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(300, 200));
  EXPECT_FALSE(window->isTranslating());
}

// The picture follows the cursor: the tiling vertex drawn at the centre pixel is drawn
// at the pixel the cursor was dragged to.
TEST_F(MouseTest, LeftDragMovesThePictureWithTheCursor) {
  TessellationWindow* window = First();
  const auto* software = dynamic_cast<SoftwareTarget*>(window->graphics());
  ASSERT_NE(software, nullptr);
  const QColor lime(0, 255, 0);
  ASSERT_EQ(software->Image().pixelColor(kCentre), lime);
  QTest::mousePress(window, Qt::LeftButton, {}, kCentre);
  QPoint at = kCentre;
  for (int step = 1; step <= 10; ++step) {
    at = kCentre + QPoint(10 * step, 0);
    QTest::mouseMove(window, at);
  }
  QTest::mouseRelease(window, Qt::LeftButton, {}, at);
  EXPECT_EQ(software->Image().pixelColor(300, 200), lime);
}

// Lime (primal) pixels within `radius` pixels of the centre.
int LimeNearTheCentre(const QImage& image, int radius) {
  int lime = 0;
  for (int y = kCentre.y() - radius; y <= kCentre.y() + radius; ++y) {
    for (int x = kCentre.x() - radius; x <= kCentre.x() + radius; ++x) {
      lime += image.pixelColor(x, y) == QColor(0, 255, 0);
    }
  }
  return lime;
}

TEST_F(MouseTest, OneStepFarOutsideTheWindowKeepsTheTilingAndLaterDragsMoveIt) {
  // The clamp lets one step carry the view's vertex to the clamp circle, where no
  // neighbour is enumerated; the picture must still show the whole tiling.
  TessellationWindow* window = First();
  const auto* software = dynamic_cast<SoftwareTarget*>(window->graphics());
  ASSERT_NE(software, nullptr);
  const int before = LimeNearTheCentre(software->Image(), 100);
  ASSERT_GT(before, 500);
  QTest::mousePress(window, Qt::LeftButton, {}, kCentre);
  QTest::mouseMove(window, QPoint(5000, 1200));
  QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(5000, 1200));
  EXPECT_GT(LimeNearTheCentre(software->Image(), 100), before / 2);
  EXPECT_LT(std::hypot(window->scene().view.b.re, window->scene().view.b.im), 0.5);

  const QImage jumped = software->Image().copy();
  const Isometry view = window->scene().view;
  QTest::mousePress(window, Qt::LeftButton, {}, kCentre);
  QTest::mouseMove(window, kCentre + QPoint(40, -25));
  QTest::mouseRelease(window, Qt::LeftButton, {}, kCentre + QPoint(40, -25));
  EXPECT_NE(software->Image(), jumped);
  EXPECT_GT(LimeNearTheCentre(software->Image(), 100), before / 2);
  EXPECT_NE(window->scene().view.b.re, view.b.re);
}

TEST_F(MouseTest, MiddleDragRotatesByAHundredthRadianPerPixel) {
  TessellationWindow* window = First();
  QTest::mousePress(window, Qt::MiddleButton, {}, kCentre);
  QTest::mouseMove(window, kCentre + QPoint(10, 0));
  EXPECT_NEAR(window->scene().view.a.re, std::cos(0.1), 1e-12);
  EXPECT_NEAR(window->scene().view.a.im, std::sin(0.1), 1e-12);  // counter-clockwise
  EXPECT_EQ(window->scene().view.b.re, 0.0);
  QTest::mouseMove(window, kCentre + QPoint(10, 60));  // vertical only
  EXPECT_NEAR(window->scene().view.a.re, std::cos(0.1), 1e-12);
  EXPECT_NEAR(window->scene().view.a.im, std::sin(0.1), 1e-12);
  QTest::mouseRelease(window, Qt::MiddleButton, {}, kCentre + QPoint(10, 60));
  EXPECT_FALSE(window->isRotating());
  // The edge midpoint turned with the view.
  EXPECT_NEAR(std::atan2(window->schwarzTriangle()[1].im, window->schwarzTriangle()[1].re), 0.1,
              1e-12);
}

TEST_F(MouseTest, RightPressPicksAndMoveClearsTheTruncationList) {
  TessellationWindow* window = First();
  QComboBox* list = Control<QComboBox>("truncationCombo");
  // (220, 190) is the disk point 0.1 + 0.05i, inside the fundamental triangle.
  QTest::mousePress(window, Qt::RightButton, {}, QPoint(220, 190));
  EXPECT_TRUE(window->isPicking());
  EXPECT_EQ(window->scene().truncationIndex, -1);
  EXPECT_EQ(list->currentIndex(), -1);
  EXPECT_GT(window->scene().coefficients[0], 0.0);
  EXPECT_GT(window->scene().coefficients[1], 0.0);
  EXPECT_GT(window->scene().coefficients[2], 0.0);
  QTest::mouseMove(window, QPoint(222, 188));
  EXPECT_EQ(list->currentIndex(), -1);
  EXPECT_EQ(window->scene().truncationIndex, -1);
  EXPECT_EQ(Text("coefficient0Edit"), CoefficientText(window->scene().coefficients[0]));
  EXPECT_EQ(Text("coefficient1Edit"), CoefficientText(window->scene().coefficients[1]));
  EXPECT_EQ(Text("coefficient2Edit"), CoefficientText(window->scene().coefficients[2]));
  QTest::mouseRelease(window, Qt::RightButton, {}, QPoint(222, 188));
  EXPECT_FALSE(window->isPicking());

  // A new window starts with the first preset, not with these custom coefficients.
  TessellationWindow* second = NewWindow();
  EXPECT_EQ(second->scene().truncationIndex, 0);
  EXPECT_EQ(second->scene().coefficients[0], 1.0);
  EXPECT_EQ(second->scene().coefficients[1], 0.0);
}

// A click alone picks the point a press picked before, and the picture and the boxes show
// it at once; a later store keeps it.
TEST_F(MouseTest, RightClickShowsThePointItPicks) {
  TessellationWindow* window = First();
  // The fold of the disk point under (220, 190), 0.1 + 0.05i, into the window's triangle,
  // as the press picked it before; the window then gets its scene back.
  const Scene before = window->scene();
  const std::optional<Point> z = DiskPointFromMouse(220, 190, kClientSide, kClientSide);
  ASSERT_TRUE(z);
  window->pickWythoffPoint(z->re, z->im);
  const std::array<double, 3> picked = window->scene().coefficients;
  window->setScene(before);

  QTest::mouseClick(window, Qt::RightButton, {}, QPoint(220, 190));
  EXPECT_EQ(window->scene().coefficients, picked);
  EXPECT_EQ(window->scene().truncationIndex, -1);
  EXPECT_EQ(Control<QComboBox>("truncationCombo")->currentIndex(), -1);
  EXPECT_EQ(Text("coefficient0Edit"), CoefficientText(picked[0]));
  EXPECT_EQ(Text("coefficient1Edit"), CoefficientText(picked[1]));
  EXPECT_EQ(Text("coefficient2Edit"), CoefficientText(picked[2]));
  // The picture is an off-screen render of the scene with the picked point.
  Scene expected = before;
  expected.coefficients = picked;
  expected.truncationIndex = -1;
  SoftwareTarget offScreen;
  FitWorldWindow(offScreen, window->clientWidth(), window->clientHeight());
  RenderTessellation(offScreen, expected);
  const auto* software = dynamic_cast<const SoftwareTarget*>(window->graphics());
  ASSERT_NE(software, nullptr);
  EXPECT_TRUE(offScreen.Image() == software->Image());

  Click("gridCheck");
  EXPECT_EQ(window->scene().truncationIndex, -1);
  EXPECT_EQ(window->scene().coefficients, picked);
}

TEST_F(MouseTest, FrameRateReportedDuringALeftDragAndClearedOnRelease) {
  TessellationWindow* window = First();
  ticks = 5000;
  QTest::mousePress(window, Qt::LeftButton, {}, kCentre);
  EXPECT_EQ(window->fpsTick(), 5000u);
  EXPECT_EQ(window->frameCount(), 0);
  ticks = 5999;  // 999 ms: not yet
  QTest::mouseMove(window, kCentre + QPoint(3, 0));
  QTest::mouseMove(window, kCentre + QPoint(6, 0));
  EXPECT_EQ(form->panelText(0), "");
  const int frames = window->frameCount() + 1;  // the next move presents one more
  ticks = 6000;
  QTest::mouseMove(window, kCentre + QPoint(9, 0));
  EXPECT_EQ(form->panelText(0), QStringLiteral("Frames per sec: %1").arg(frames));
  EXPECT_GE(frames, 3);
  EXPECT_EQ(window->frameCount(), 0);
  EXPECT_EQ(window->fpsTick(), 6000u);
  QTest::mouseRelease(window, Qt::LeftButton, {}, kCentre + QPoint(9, 0));
  EXPECT_EQ(form->panelText(0), "");
}

TEST_F(MouseTest, TickCountWrapsAroundWithoutAFalseReport) {
  TessellationWindow* window = First();
  ticks = 0xFFFFFF00u;
  QTest::mousePress(window, Qt::LeftButton, {}, kCentre);
  ticks = 0x00000100u;  // 512 ms later, across the wrap
  QTest::mouseMove(window, kCentre + QPoint(5, 0));
  EXPECT_EQ(form->panelText(0), "");
  ticks = 0x00000400u;
  QTest::mouseMove(window, kCentre + QPoint(10, 0));
  EXPECT_TRUE(form->panelText(0).startsWith("Frames per sec: "));
  QTest::mouseRelease(window, Qt::LeftButton, {}, kCentre + QPoint(10, 0));
}

TEST_F(MouseTest, AnyReleaseStopsEveryDrag) {
  TessellationWindow* window = First();
  QTest::mousePress(window, Qt::LeftButton, {}, kCentre);
  QTest::mousePress(window, Qt::MiddleButton, {}, kCentre);
  EXPECT_TRUE(window->isTranslating());
  EXPECT_TRUE(window->isRotating());
  QTest::mouseRelease(window, Qt::MiddleButton, {}, kCentre);
  EXPECT_FALSE(window->isTranslating());
  EXPECT_FALSE(window->isRotating());
  EXPECT_FALSE(window->isPicking());
  QTest::mouseRelease(window, Qt::LeftButton, {}, kCentre);
}

TEST_F(MouseTest, KleinDragPullsOutsidePointsBackInside) {
  TessellationWindow* window = First();
  SelectByKeys("modelCombo", 1);
  ASSERT_EQ(window->scene().drawSettings.model, 1);
  // From the centre to a corner of the square, outside the circle: the corner is not
  // converted (it is outside the Klein disk) and is clamped.
  QTest::mousePress(window, Qt::LeftButton, {}, kCentre);
  QTest::mouseMove(window, QPoint(400, 0));
  const Point corner = window->schwarzTriangle()[0];
  EXPECT_NEAR(std::hypot(corner.re, corner.im), 0.9999, 1e-9);
  EXPECT_NEAR(corner.re, corner.im, 1e-9);
  EXPECT_TRUE(std::isfinite(window->scene().view.b.re));
  QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(400, 0));
}

}  // namespace
}  // namespace velquora
