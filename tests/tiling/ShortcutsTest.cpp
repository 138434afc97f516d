// The drawing shortcuts leave the picture as the plain drawing makes it.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <string_view>
#include <thread>
#include <vector>

#include "TestCoefficients.h"
#include "geometry/Isometry.h"
#include "graphics/SoftwareTarget.h"
#include "parallel/RangeDrawing.h"
#include "parallel/WorkerPool.h"
#include "scene/DrawSettings.h"
#include "scene/TruncationPresets.h"
#include "schwarz/SchwarzTriangle.h"
#include "tiling/LineTarget.h"
#include "tiling/RenderTessellation.h"

namespace velquora {
namespace {

struct ShortcutCase {
  const char* name;
  int p, q;
  int maxVertices;
  bool highQuality;
  int lineWidth;
  bool antialias;
  int preset;
  bool snub;
  bool view;  // an off-centre, rotated view
  int model = 0;
  bool jitter = false;
  bool labels = false;
  bool fade = false;
  bool alternate = false;
  int fill = kFillNone;
  // Antialiased lines are not of the pen colour the triangle's flood fill stops at: the fill
  // runs over them and covers the picture but for the pixels of full weight.
  bool schwarzTriangle = true;
};

QImage Render(const ShortcutCase& s, bool shortcuts) {
  const bool previous = SetDrawingShortcuts(shortcuts);
  SoftwareTarget g;
  g.width = 800;
  g.height = 800;
  g.SetWorldWindow(-1, 1, -1, 1);
  g.Resize();
  g.SetAntialias(s.antialias);
  DrawSettings settings;
  settings.maxVertices = s.maxVertices;
  settings.highQuality = s.highQuality;
  settings.enableSnub = s.snub;
  settings.drawSchwarzTriangle = s.schwarzTriangle;
  settings.model = s.model;
  settings.randomJitter = s.jitter;
  settings.labelVertices = s.labels;
  settings.labelAllSegments = s.labels;
  settings.fadeOutColors = s.fade;
  settings.alternateDraw = s.alternate;
  settings.fillMode = s.fill;
  const Vector<double> coefficients = Preset(s.preset);
  Isometry view = IdentityIsometry;
  if (s.view) {
    view = Rotation(0.7);
    view.b = {0.31, -0.47};
  }
  Scene scene;
  scene.drawSettings = settings;
  scene.view = view;
  scene.p = s.p;
  scene.q = s.q;
  for (int k = 0; k < 3; ++k) scene.coefficients[k] = coefficients[k];
  scene.lineThickness = s.lineWidth;
  scene.antialias = s.antialias;
  std::srand(12345);  // the same jitter in both pictures
  RenderTessellation(g, scene);
  SetDrawingShortcuts(previous);
  return g.Image().copy();
}

class Shortcuts : public ::testing::TestWithParam<ShortcutCase> {};

// The shortcuts leave out only work that paints no pixel, except that most polylines
// take their points from rotated angles rather than fresh sines, and start from P
// rather than from the geodesic midpoint: a point within a few units in the last place
// of a pixel edge may fall on the other side. (Arcs that meet the axes, which in these
// symmetric pictures are pixel edges, are drawn the long way to keep that rare.) At
// most 0.01 % of the pixels may differ; none did in these scenes when this was written.
TEST_P(Shortcuts, PaintTheSamePixelsAsThePlainDrawing) {
  const ShortcutCase s = GetParam();
  const QImage fast = Render(s, true);
  const QImage plain = Render(s, false);
  ASSERT_EQ(fast.size(), plain.size());
  long long differing = 0, lit = 0;
  for (int y = 0; y < fast.height(); ++y) {
    const uchar* a = fast.constScanLine(y);
    const uchar* b = plain.constScanLine(y);
    for (int x = 0; x < fast.width() * 3; x += 3) {
      if (a[x] != b[x] || a[x + 1] != b[x + 1] || a[x + 2] != b[x + 2]) ++differing;
      if (b[x] != 0 || b[x + 1] != 0 || b[x + 2] != 0) ++lit;
    }
  }
  const long long pixels = static_cast<long long>(fast.width()) * fast.height();
  EXPECT_LE(differing * 10000, pixels) << differing << " pixels differ";
  EXPECT_GT(lit, 1000);  // a real picture was compared
}

// The passes drawn on 2, 4, 7 and all threads (each range into its buffer, the buffers of
// lines and labels replayed in order, those of faces in bands of the picture's rows) give
// the one-thread picture to the bit, shortcuts on and off. At 800 rows the bands are 26 to
// 200 rows high, and most faces of the larger copies cross from one into the next.
TEST_P(Shortcuts, AreTheSameOnEveryThreadCount) {
  const ShortcutCase s = GetParam();
#if defined(__SANITIZE_THREAD__)
  // A race shows with any number of threads above one, and under ThreadSanitizer every
  // render costs ten times as much: one count there, every count in the other builds. It
  // is one that replays lines in bands too (kMinThreadsForLineBands).
  const std::vector<int> counts{kMinThreadsForLineBands};
#elif defined(__SANITIZE_ADDRESS__)
  // Under AddressSanitizer one count for each way of replaying lines, in order and in
  // bands: the other counts reach no other code.
  const std::vector<int> counts{2, kMinThreadsForLineBands};
#else
  const unsigned cores = std::thread::hardware_concurrency();
  const std::vector<int> counts{2, 4, 7, cores > 1 ? static_cast<int>(cores) : 3};
#endif
  for (const bool shortcuts : {true, false}) {
    SetDrawingThreads(1);
    const QImage one = Render(s, shortcuts);
    for (const int threads : counts) {
      SetDrawingThreads(threads);
      const long long before = ListsDrawnInRanges();
      const QImage many = Render(s, shortcuts);
      // Jitter, and a picture as small as the default one, stay on the caller.
      const bool serial = s.jitter || std::string_view(s.name) == "Default";
      EXPECT_EQ(ListsDrawnInRanges() > before, !serial) << threads << " threads";
      EXPECT_TRUE(many == one) << threads << " threads, shortcuts " << (shortcuts ? "on" : "off");
    }
  }
  SetDrawingThreads(ConfiguredThreadCount());
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, Shortcuts,
    ::testing::Values(
        ShortcutCase{"Default", 7, 3, 100, false, 1, false, 0, false, false},
        ShortcutCase{"HighQuality", 7, 3, 20000, true, 1, false, 0, false, false},
        ShortcutCase{"LowQuality", 7, 3, 200000, false, 1, false, 0, false, false},
        ShortcutCase{"Omnitruncated", 7, 3, 5000, true, 1, false, 10, true, true},
        ShortcutCase{"Wide", 5, 4, 5000, true, 3, false, 9, false, true},
        ShortcutCase{"Antialiased", 4, 5, 5000, true, 1, true, 10, true, true},
        ShortcutCase{"AntialiasedWide", 7, 3, 3000, true, 3, true, 0, false, true, 0, false, false,
                     false, false, kFillNone, false},
        ShortcutCase{"ManyFaces", 12, 3, 3000, true, 1, false, 4, true, false},
        ShortcutCase{"Klein", 7, 3, 200000, false, 1, false, 0, false, true, 1},
        ShortcutCase{"Jitter", 7, 3, 3000, true, 1, false, 10, false, true, 0, true},
        ShortcutCase{"Labels", 5, 4, 60, true, 1, false, 10, true, false, 0, false, true},
        ShortcutCase{"AntialiasedLabels", 5, 4, 100, true, 1, true, 10, false, true, 0, false, true,
                     false, false, kFillNone, false},
        ShortcutCase{"Faces", 7, 3, 5000, true, 1, false, 0, false, true, 0, false, false, false,
                     false, kFillFaces},
        ShortcutCase{"AntialiasedFaces", 7, 3, 5000, true, 1, true, 0, false, true, 0, false, false,
                     false, false, kFillFaces, false},
        ShortcutCase{"Fade", 7, 3, 20000, false, 1, false, 0, false, true, 0, false, false, true},
        ShortcutCase{"Dots", 4, 6, 3000, true, 1, false, 2, false, true, 0, false, false, false,
                     true}),
    [](const ::testing::TestParamInfo<ShortcutCase>& info) {
      return std::string(info.param.name);
    });

}  // namespace
}  // namespace velquora
