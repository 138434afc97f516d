// Dragging and picking in the models past the Klein disk, with real mouse events on a real window.
#include "app/ModelNavigation.h"

#include <cmath>

#include "AppFixture.h"
#include "app/Navigation.h"
#include "schwarz/WythoffPicking.h"

namespace velquora {
namespace {

using ModelNavigationTest = AppFixture;

// The world point at the centre of client pixel (x, y) of the window's picture.
Point WorldAt(TessellationWindow* window, QPoint at) {
  const QSize device = window->devicePictureSize();
  return *DiskPointFromMouse(at.x(), at.y(), device.width(), device.height(), 1.0);
}

void UseModel(TessellationWindow* window, int model) {
  Scene scene = window->scene();
  scene.drawSettings.model = model;
  window->setScene(scene);
  window->redraw();
}

// The tiling vertex at the centre is grabbed and dragged in short steps; the view's image
// of the fundamental triangle's vertex, drawn through the model, ends under the cursor.
// The drag stays short, so that vertex stays the one nearest the centre.
TEST_F(ModelNavigationTest, ADragKeepsTheGrabbedPointUnderTheCursor) {
  TessellationWindow* window = First();
  const QPoint centre(200, 200);
  for (const int model : {kUpperHalfPlaneModel, kBandModel}) {
    SCOPED_TRACE(model);
    window->resetView();
    UseModel(window, model);
    QTest::mousePress(window, Qt::LeftButton, {}, centre);
    QPoint at = centre;
    for (int step = 1; step <= 4; ++step) {
      at = centre + QPoint(4 * step, -3 * step);
      QTest::mouseMove(window, at);
    }
    QTest::mouseRelease(window, Qt::LeftButton, {}, at);
    ASSERT_EQ(window->schwarzTriangle().count, 3);
    const Point drawn = ModelForward(model, window->schwarzTriangle()[0]);
    const Point cursor = WorldAt(window, at);
    const double pixels = window->devicePictureSize().width() / 2.0;
    EXPECT_LE(std::hypot(drawn.re - cursor.re, drawn.im - cursor.im) * pixels, 1.0);
  }
}

// An arrow key carries the centre to the picture point a tenth of the width away, taken
// back to the disk through the model: the vertex at the centre is drawn there.
TEST_F(ModelNavigationTest, AnArrowKeyMovesTheCentreToItsTargetInTheModel) {
  TessellationWindow* window = First();
  UseModel(window, kUpperHalfPlaneModel);
  QTest::keyClick(window, Qt::Key_Right);
  const QSize device = window->devicePictureSize();
  const Point target = *ArrowMoveTarget(1, 0, device.width(), device.height(), 1.0);
  ASSERT_EQ(window->schwarzTriangle().count, 3);
  const Point drawn = ModelForward(kUpperHalfPlaneModel, window->schwarzTriangle()[0]);
  EXPECT_NEAR(drawn.re, target.re, 1e-9);
  EXPECT_NEAR(drawn.im, target.im, 1e-9);
}

// The right button picks the disk point that the model's inverse gives for the cursor;
// below the half-plane's boundary there is no point.
TEST_F(ModelNavigationTest, TheRightButtonPicksThroughTheModel) {
  TessellationWindow* window = First();
  UseModel(window, kUpperHalfPlaneModel);
  const QPoint at(230, 170);
  SchwarzTriangle triangle = window->schwarzTriangle();
  Vector<double> expected(triangle.count);
  for (int k = 0; k < triangle.count; ++k) expected[k] = window->scene().coefficients[k];
  const std::optional<Point> z = ModelDiskPoint(kUpperHalfPlaneModel, WorldAt(window, at));
  ASSERT_TRUE(z.has_value());
  PickWythoffPoint(triangle, expected, z->re, z->im);
  QTest::mousePress(window, Qt::RightButton, {}, at);
  QTest::mouseRelease(window, Qt::RightButton, {}, at);
  EXPECT_EQ(window->scene().truncationIndex, -1);
  for (int k = 0; k < triangle.count; ++k) {
    EXPECT_NEAR(window->scene().coefficients[k], expected[k], 1e-12) << k;
  }
  // The window's bottom row lies on the boundary line y = -1, the rows below it under.
  EXPECT_FALSE(ModelDiskPoint(kUpperHalfPlaneModel, WorldAt(window, QPoint(220, 400))));
  EXPECT_TRUE(ModelDiskPoint(kUpperHalfPlaneModel, WorldAt(window, QPoint(220, 390))));
}

}  // namespace
}  // namespace velquora
