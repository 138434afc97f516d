// Everything a tessellation window's picture depends on, as one value, and its render.
#include "tiling/Scene.h"

#include "geometry/Vector.h"

namespace velquora {

// Copies the scene's coefficients into the Vector the renderer takes and clears the target before
// anything is drawn; a local polygon stands in when the caller passes none.
void RenderScene(DrawTarget& g, const Scene& scene, Isometry* outView, SchwarzTriangle* polygon,
                 RenderStats* stats, const RenderProgress* progress) {
  Vector<double> coefficients(3);
  for (int k = 0; k < 3; ++k) coefficients[k] = scene.coefficients[k];
  SchwarzTriangle ownPolygon;
  Isometry recentred = scene.view;

  g.Clear(scene.drawSettings.backgroundColor);
  g.SetLineWidth(scene.lineThickness);
  g.SetAntialias(scene.antialias);
  RenderTessellation(g, scene.drawSettings, scene.view, scene.p, scene.q, coefficients, recentred,
                     polygon ? *polygon : ownPolygon, stats, progress);
  // Written only once the render has returned, so outView may point at scene.view itself without
  // changing the view being drawn.
  if (outView) *outView = recentred;
}

}  // namespace velquora
