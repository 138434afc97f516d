// The OpenGL per-pixel shader against the software per-pixel renderer, scene by scene.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <string>

#include "GlWindow.h"
#include "geometry/Isometry.h"
#include "graphics/ClientArea.h"
#include "graphics/GLSceneRender.h"
#include "graphics/PixelShaderData.h"
#include "graphics/SoftwareTarget.h"
#include "pixels/PixelScene.h"
#include "pixels/SceneRender.h"
#include "scene/Renderer.h"
#include "tiling/SnubCoefficients.h"

namespace velquora {
namespace {

using test::GlWindow;

constexpr int kSide = 160;
// Channels this far apart are the same: the shader works in floats.
constexpr int kChannelTolerance = 2;
// The share of pixels that may differ by more, all of them beside a line.
constexpr double kDifferingShare = 0.005;
// How far from a line, in pixels, a differing pixel may lie.
constexpr int kLineReach = 2;
constexpr Color kWhite = MakeColor(255, 255, 255);

QImage SoftwarePicture(const Scene& scene) {
  SoftwareTarget g;
  FitWorldWindow(g, kSide, kSide);
  RenderScene(g, scene);
  return g.Image().convertToFormat(QImage::Format_RGB888);
}

QImage ShaderPicture(GlWindow& w, const Scene& scene, RenderOutputs outputs = {}) {
  FitWorldWindow(*w.g, kSide, kSide);
  RenderGLScene(*w.g, scene, outputs);
  return w.g->ReadBackBuffer().convertToFormat(QImage::Format_RGB888);
}

// The scene's lines alone, white on black and not antialiased: where a line is.
QImage LineMask(Scene scene) {
  DrawSettings& s = scene.drawSettings;
  s.fillMode = kFillNone;
  s.backgroundColor = MakeColor(0, 0, 0);
  s.primalColor = s.dualColor = s.snubColor = s.boundaryColor = kWhite;
  scene.antialias = false;
  return SoftwarePicture(scene);
}

bool NearLine(const QImage& mask, int x, int y) {
  for (int dy = -kLineReach; dy <= kLineReach; ++dy) {
    for (int dx = -kLineReach; dx <= kLineReach; ++dx) {
      const int u = x + dx, v = y + dy;
      if (u < 0 || v < 0 || u >= mask.width() || v >= mask.height()) continue;
      if (mask.pixel(u, v) != qRgb(0, 0, 0)) return true;
    }
  }
  return false;
}

struct Agreement {
  int differing = 0;  // by more than the tolerance in a channel
  int awayFromLines = 0;
};

Agreement Compare(const QImage& shader, const QImage& software, const QImage& mask) {
  Agreement out;
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const QRgb a = shader.pixel(x, y), b = software.pixel(x, y);
      const int worst = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                  std::abs(qBlue(a) - qBlue(b))});
      if (worst <= kChannelTolerance) continue;
      ++out.differing;
      if (!NearLine(mask, x, y)) ++out.awayFromLines;
    }
  }
  return out;
}

Scene PixelsScene(int p, int q) {
  Scene scene;
  scene.renderer = kPixelsRenderer;
  scene.p = p;
  scene.q = q;
  scene.view = Compose(Translation({0.15, -0.1}), Rotation(0.4));
  return scene;
}

Scene Faces73() {
  Scene scene = PixelsScene(7, 3);
  scene.drawSettings.fillMode = kFillFaces;
  return scene;
}

Scene DualAndPrimal45() {
  Scene scene = PixelsScene(4, 5);
  scene.lineThickness = 2;
  scene.drawSettings.drawSchwarzTriangle = true;
  return scene;
}

Scene Snub54() {
  Scene scene = PixelsScene(5, 4);
  scene.coefficients = UniformSnubCoefficients(5, 4).value();
  scene.drawSettings.enableSnub = true;
  scene.drawSettings.enablePrimal = scene.drawSettings.enableDual = false;
  scene.drawSettings.fillMode = kFillFaces;
  scene.drawSettings.snubParity = 1;
  return scene;
}

Scene Klein73() {
  Scene scene = Faces73();
  scene.drawSettings.model = kKleinModel;
  scene.drawSettings.fillMode = kFillTriangles;
  scene.view = Compose(Translation({-0.3, 0.2}), Rotation(-1.0));
  scene.view.orientation = -1;
  return scene;
}

// The same picture within a float's reach: nearly every pixel within kChannelTolerance,
// the rest on the edges of lines, with antialiasing and without.
TEST(PixelShader, DrawsTheSoftwarePicture) {
  GlWindow w(kSide, kSide);
  ASSERT_TRUE(w.exposed);
  ASSERT_TRUE(w.g->HasContext());
  const struct {
    const char* name;
    Scene scene;
  } cases[] = {{"{7,3} faces", Faces73()},
               {"{4,5} dual and primal, Schwarz triangle", DualAndPrimal45()},
               {"{5,4} snub", Snub54()},
               {"{7,3} Klein", Klein73()}};
  for (const auto& c : cases) {
    for (const bool antialias : {false, true}) {
      Scene scene = c.scene;
      scene.antialias = antialias;
      const QImage software = SoftwarePicture(scene);
      const Agreement agreement = Compare(ShaderPicture(w, scene), software, LineMask(scene));
      const std::string name = std::string(c.name) + (antialias ? ", antialiased" : "");
      EXPECT_LE(agreement.differing, kDifferingShare * kSide * kSide) << name;
      EXPECT_EQ(agreement.awayFromLines, 0) << name;
    }
  }
}

// The picture is the shader's: the back-end draws it inside a frame, and a per-pixel scene
// on the OpenGL back-end gives the outputs the software back-end gives.
TEST(PixelShader, RunsOnTheBackEndWithTheSoftwareOutputs) {
  GlWindow w(kSide, kSide);
  ASSERT_TRUE(w.exposed);
  FitWorldWindow(*w.g, kSide, kSide);
  const Scene scene = Faces73();
  w.g->BeginFrame();
  EXPECT_TRUE(w.g->DrawPixelScene(PixelShaderData::Make(
      PreparePixelScene(scene, {w.g->scaleX, w.g->scaleY, w.g->offsetX, w.g->offsetY}))));
  w.g->EndFrame();
  Isometry glView{}, softwareView{};
  SchwarzTriangle glTriangle{}, softwareTriangle{};
  ShaderPicture(w, scene, {.view = &glView, .schwarzTriangle = &glTriangle});
  SoftwareTarget software;
  FitWorldWindow(software, kSide, kSide);
  RenderScene(software, scene, {.view = &softwareView, .schwarzTriangle = &softwareTriangle});
  EXPECT_EQ(glView.b.re, softwareView.b.re);
  EXPECT_EQ(glView.b.im, softwareView.b.im);
  EXPECT_EQ(glView.a.re, softwareView.a.re);
  ASSERT_EQ(glTriangle.count, softwareTriangle.count);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(glTriangle[k].re, softwareTriangle[k].re) << k;
}

// The lines renderer on the OpenGL back-end is drawn as before the shader came.
TEST(PixelShader, LeavesTheLinesRendererAlone) {
  GlWindow w(kSide, kSide);
  ASSERT_TRUE(w.exposed);
  Scene scene = Faces73();
  scene.renderer = kLinesRenderer;
  const QImage viaGl = ShaderPicture(w, scene);
  RenderTessellation(*w.g, scene);
  EXPECT_TRUE(viaGl == w.g->ReadBackBuffer().convertToFormat(QImage::Format_RGB888));
}

}  // namespace
}  // namespace velquora
