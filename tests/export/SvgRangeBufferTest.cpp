// The SVG document of passes drawn in ranges on the pool, byte for byte the one of one thread.
#include "export/SvgRangeBuffer.h"

#include <gtest/gtest.h>

#include <string>

#include "export/SvgTarget.h"
#include "graphics/ClientArea.h"
#include "parallel/WorkerPool.h"
#include "scene/Scene.h"
#include "support/ReferenceGeometry.h"
#include "tiling/GatheredRanges.h"
#include "tiling/RenderTessellation.h"

namespace velquora {
namespace {

// Small pictures, but enough copies that every motif pass is worth the pool.
constexpr int kSide = 240;
constexpr int kVertices = 600;

// A stroke of the hand-drawn motif inside the fundamental triangle, from near its edge
// midpoint toward its face centre.
MotifStroke StrokeInsideTheTriangle(Color color, int width) {
  const Vector<Point> t = test::FundamentalTriangle(7, 3);
  MotifStroke stroke{color, width, {}};
  for (int k = 0; k < 6; ++k) {
    const double s = k / 5.0;
    stroke.points.push_back(t[1] * (0.5 - 0.2 * s) + t[2] * (0.15 + 0.3 * s));
  }
  return stroke;
}

struct RangedCase {
  const char* name;
  void (*set)(Scene&);
};

const RangedCase kCases[] = {
    // Faces below, both figures with every label, and a drawn motif over them.
    {"faces_labels_motif",
     [](Scene& scene) {
       DrawSettings& s = scene.drawSettings;
       s.highQuality = true;
       s.fillMode = kFillFaces;
       s.labelVertices = s.labelAllSegments = true;
       scene.motif.strokes.push_back(StrokeInsideTheTriangle(MakeColor(255, 40, 0), 1));
       scene.motif.strokes.push_back(StrokeInsideTheTriangle(MakeColor(0, 200, 255), 3));
     }},
    // A colour for each segment.
    {"faded",
     [](Scene& scene) {
       DrawSettings& s = scene.drawSettings;
       s.highQuality = s.fadeOutColors = true;
     }},
    // The segments as dots (squares).
    {"dots",
     [](Scene& scene) {
       DrawSettings& s = scene.drawSettings;
       s.highQuality = s.alternateDraw = true;
     }},
    // Straight lines (which weigh less than arcs: more copies), the Schwarz triangle filled,
    // the grid.
    {"klein",
     [](Scene& scene) {
       DrawSettings& s = scene.drawSettings;
       s.maxVertices = 8000;
       s.model = kKleinModel;
       s.drawSchwarzTriangle = s.drawGrid = true;
     }},
};

std::string Document(const Scene& scene) {
  SvgTarget g;
  FitWorldWindow(g, kSide, kSide);
  RenderTessellation(g, scene);
  return g.Document();
}

TEST(SvgRanges, GiveTheOneThreadDocumentOnAnyThreadCount) {
  for (const RangedCase& c : kCases) {
    Scene scene;
    scene.drawSettings.maxVertices = kVertices;
    c.set(scene);
    SetDrawingThreads(1);
    const std::string one = Document(scene);
    for (const int threads : {2, 4, 7, ConfiguredThreadCount()}) {
      SetDrawingThreads(threads);
      const long long before = ListsGatheredInRanges();
      EXPECT_EQ(Document(scene), one) << c.name << " on " << threads << " threads";
      if (threads > 1) {
        EXPECT_GT(ListsGatheredInRanges(), before) << c.name << " on " << threads << " threads";
      }
    }
  }
  SetDrawingThreads(ConfiguredThreadCount());
}

}  // namespace
}  // namespace velquora
