// Scenes drawn by the software and SVG targets alike, for the tests that compare them.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <string>

#include "export/SvgTarget.h"
#include "graphics/ClientArea.h"
#include "graphics/SoftwareTarget.h"
#include "scene/Scene.h"
#include "scene/TruncationPresets.h"
#include "schwarz/SchwarzTriangle.h"
#include "schwarz/UniformSnub.h"
#include "tiling/FundamentalTriangle.h"
#include "tiling/RenderTessellation.h"

namespace velquora::test {

inline Scene SceneOf(int p, int q, int row) {
  Scene scene;
  scene.p = p;
  scene.q = q;
  scene.truncationIndex = row;
  for (int k = 0; k < 3; ++k) scene.coefficients[k] = TruncationPresets[row][k];
  return scene;
}

inline QImage SoftwarePicture(const Scene& scene, int w, int h) {
  SoftwareTarget g;
  FitWorldWindow(g, w, h);
  RenderTessellation(g, scene);
  return g.Image().convertToFormat(QImage::Format_RGB32);
}

inline std::string SvgPicture(const Scene& scene, int w, int h) {
  SvgTarget g;
  FitWorldWindow(g, w, h);
  RenderTessellation(g, scene);
  return g.Document();
}

// The document as Qt's SVG renderer draws it, on magenta so that what it leaves out shows.
inline QImage Rasterised(const std::string& document, int w, int h) {
  QSvgRenderer renderer(QByteArray::fromStdString(document));
  EXPECT_TRUE(renderer.isValid());
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(Qt::magenta);
  QPainter painter(&image);
  renderer.render(&painter);
  painter.end();
  return image;
}

// The snub figure alone, of the {7,3} Wythoff point that makes it uniform.
inline Scene UniformSnub() {
  Scene snub = SceneOf(7, 3, 0);
  snub.drawSettings.highQuality = true;
  snub.drawSettings.enableSnub = true;
  snub.drawSettings.enablePrimal = snub.drawSettings.enableDual = false;
  snub.drawSettings.enableBoundary = false;
  const std::optional<Vector<Point>> triangle = BuildFundamentalTriangle(7, 3);
  EXPECT_TRUE(triangle);
  SchwarzTriangle polygon;
  MapPoints(polygon, triangle.value_or(Vector<Point>()), IdentityIsometry);
  const std::optional<Vector<double>> solved = SolveUniformSnub(polygon);
  EXPECT_TRUE(solved);
  for (int k = 0; k < 3 && solved; ++k) snub.coefficients[k] = (*solved)[k];
  snub.truncationIndex = -1;
  return snub;
}

}  // namespace velquora::test
