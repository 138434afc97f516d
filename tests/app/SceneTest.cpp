// A window's scene: taken and given back whole, and rendered off-screen as the window draws it.
#include <gtest/gtest.h>

#include <QImage>

#include "AppFixture.h"
#include "geometry/Isometry.h"
#include "graphics/ClientArea.h"
#include "graphics/SoftwareTarget.h"
#include "scene/Scene.h"
#include "support/SceneFields.h"
#include "tiling/RenderTessellation.h"

namespace velquora {
namespace {

class SceneTest : public AppFixture {};

// A state far from a new window's: every kind of field changed.
Scene UnusualScene() {
  Scene scene;
  scene.p = 5;
  scene.q = 4;
  scene.lineThickness = 2;
  scene.truncationIndex = -1;
  scene.antialias = true;
  scene.drawSettings.model = kKleinModel;
  scene.drawSettings.highQuality = true;
  scene.drawSettings.maxVertices = 400;
  scene.drawSettings.enableSnub = true;
  scene.drawSettings.primalColor = MakeColor(200, 30, 90);
  scene.drawSettings.backgroundColor = MakeColor(10, 20, 40);
  scene.view = Compose(Translation({0.3, -0.2}), Rotation(0.7));
  scene.coefficients = {0.2, 0.5, 0.3};
  return scene;
}

TEST_F(SceneTest, AppliedSceneComesBackWholeAndDrawsLikeAnOffScreenRender) {
  const Scene wanted = UnusualScene();
  TessellationWindow* window = First();
  window->setScene(wanted);
  ExpectSameScene(window->scene(), wanted);

  window->redraw();
  auto* software = dynamic_cast<SoftwareTarget*>(window->graphics());
  ASSERT_NE(software, nullptr);

  SoftwareTarget offScreen;
  FitWorldWindow(offScreen, window->clientWidth(), window->clientHeight());
  RenderTessellation(offScreen, wanted);
  ASSERT_EQ(offScreen.Image().size(), software->Image().size());
  EXPECT_TRUE(offScreen.Image() == software->Image());
}

}  // namespace
}  // namespace velquora
