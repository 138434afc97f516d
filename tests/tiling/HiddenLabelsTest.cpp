// Hidden labels against a pixel-by-pixel count, and labelled pictures drawn with and without them.
#include "tiling/HiddenLabels.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "LabelScenes.h"
#include "graphics/ClientArea.h"
#include "graphics/SoftwareTarget.h"
#include "scene/Scene.h"
#include "tiling/LineTarget.h"
#include "tiling/MotifLabels.h"
#include "tiling/MotifPass.h"
#include "tiling/RenderTessellation.h"
#include "tiling/SegmentDrawing.h"

namespace velquora {
namespace {

using test::EveryLabelDrawn;

bool Inside(const LabelBox& box, int x, int y) {
  return x >= box.left && x < box.right && y >= box.top && y < box.bottom;
}

// A label shows when some pixel of its reach lies in no later cell: asked pixel by pixel.
std::vector<bool> CountedVisible(const std::vector<LabelBoxes>& labels) {
  std::vector<bool> visible(labels.size(), false);
  for (std::size_t k = 0; k < labels.size(); ++k) {
    const LabelBox& reach = labels[k].reach;
    for (int y = reach.top; y < reach.bottom && !visible[k]; ++y) {
      for (int x = reach.left; x < reach.right && !visible[k]; ++x) {
        bool covered = false;
        for (std::size_t later = k + 1; later < labels.size() && !covered; ++later) {
          covered = Inside(labels[later].cell, x, y);
        }
        visible[k] = !covered;
      }
    }
  }
  return visible;
}

// Random boxes on pictures narrower and wider than a 64-pixel word, crowded and sparse.
TEST(HiddenLabels, AreThoseThePixelCountFindsCovered) {
  std::mt19937 random(11);
  for (const auto& [width, height, count] :
       {std::tuple{50, 7, 300}, std::tuple{64, 20, 200}, std::tuple{130, 40, 400},
        std::tuple{200, 200, 60}, std::tuple{1, 1, 10}}) {
    for (int trial = 0; trial < 20; ++trial) {
      std::vector<LabelBoxes> labels;
      for (int i = 0; i < count; ++i) {
        const int x = static_cast<int>(random() % (width + 60)) - 30;
        const int y = static_cast<int>(random() % (height + 30)) - 15;
        const int w = static_cast<int>(random() % 70);
        const int h = static_cast<int>(random() % 16);
        const int grow = static_cast<int>(random() % 3);  // ink beyond the cell
        const PixelBox cell{x, y, x + w, y + h};
        const PixelBox reach{x - grow, y - grow, x + w + grow, y + h + grow};
        labels.push_back({CutToPicture(cell, width, height), CutToPicture(reach, width, height)});
      }
      // The rule the pass uses, from the last label back.
      std::vector<bool> visible(labels.size(), false);
      LabelCover cover(width, height);
      for (std::size_t k = labels.size(); k-- > 0;) visible[k] = cover.Place(labels[k]);
      ASSERT_EQ(visible, CountedVisible(labels)) << width << "x" << height << " trial " << trial;
    }
  }
}

TEST(HiddenLabels, BoxesAreCutToThePicture) {
  const LabelBox box = CutToPicture({-5, 3, 900, 12}, 800, 10);
  EXPECT_EQ(box.left, 0);
  EXPECT_EQ(box.top, 3);
  EXPECT_EQ(box.right, 800);
  EXPECT_EQ(box.bottom, 10);
  const LabelBox outside = CutToPicture({-50, -40, -10, -1}, 800, 10);
  EXPECT_GE(outside.left, outside.right);
}

struct LabelledCase {
  const char* name;
  int p, q, width, height, maxVertices;
  bool segments, elements, klein, high, antialias, fade;
  int lineWidth;
};

class LabelledPictures : public ::testing::TestWithParam<LabelledCase> {};

// Leaving hidden labels out changes no pixel, whatever the figures, model and size.
TEST_P(LabelledPictures, AreAsWithEveryLabelDrawn) {
  const LabelledCase& c = GetParam();
  Scene scene;
  scene.p = c.p;
  scene.q = c.q;
  scene.lineThickness = c.lineWidth;
  scene.antialias = c.antialias;
  scene.drawSettings.maxVertices = c.maxVertices;
  scene.drawSettings.labelAllSegments = c.segments;
  scene.drawSettings.labelVertices = c.elements;
  scene.drawSettings.model = c.klein ? 1 : 0;
  scene.drawSettings.highQuality = c.high;
  scene.drawSettings.fadeOutColors = c.fade;
  scene.drawSettings.enableSnub = true;
  scene.drawSettings.drawGrid = c.high;
  scene.drawSettings.isoscelesMesh = c.klein;
  scene.drawSettings.fillMode = c.klein ? kFillTriangles : c.fade ? kFillFaces : kFillNone;
  scene.view = Translation({0.3, -0.2});
  SoftwareTarget culled;
  EveryLabelDrawn full;
  FitWorldWindow(culled, c.width, c.height);
  FitWorldWindow(full, c.width, c.height);
  RenderTessellation(culled, scene);
  RenderTessellation(full, scene);
  ASSERT_FALSE(full.Image().isNull());
  EXPECT_EQ(culled.Image(), full.Image()) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, LabelledPictures,
    ::testing::Values(
        LabelledCase{"dense37", 3, 7, 300, 300, 8000, true, true, false, false, false, false, 1},
        LabelledCase{"tiny", 3, 7, 50, 7, 8000, true, true, false, false, false, false, 1},
        LabelledCase{"rim", 3, 7, 300, 300, 30000, true, false, false, false, false, false, 1},
        LabelledCase{"rimElements", 7, 3, 300, 300, 20000, false, true, false, true, false, false,
                     1},
        LabelledCase{"tall", 7, 3, 31, 400, 3000, true, false, false, true, false, false, 1},
        LabelledCase{"klein", 5, 4, 300, 200, 5000, false, true, true, false, false, false, 1},
        LabelledCase{"smooth", 4, 5, 240, 240, 3000, true, true, false, true, true, true, 3}),
    [](const ::testing::TestParamInfo<LabelledCase>& info) {
      return std::string(info.param.name);
    });

// Draws as the software back-end does and notes every line that lies within one pixel.
class PixelLineLog : public SoftwareTarget {
 public:
  struct Event {
    bool text;
    int x, y;
  };
  std::vector<Event> events;

  void DrawLine(double x1, double y1, double x2, double y2) override {
    int px = 0, py = 0, qx = 0, qy = 0;
    if (PixelOf(*this, {x1, y1}, px, py) && PixelOf(*this, {x2, y2}, qx, qy) && px == qx &&
        py == qy) {
      events.push_back({false, px, py});
    }
    SoftwareTarget::DrawLine(x1, y1, x2, y2);
  }
  void DrawTextCentred(const std::string& text, double x, double y) override {
    events.push_back({true, 0, 0});
    SoftwareTarget::DrawTextCentred(text, x, y);
  }
};

// A line within one pixel is left out when an earlier one of the pass painted that pixel,
// but not once a label has painted over it: in one copy a dot, a long segment whose label
// covers the dot, and the dot again.
TEST(HiddenLabels, ADotOverADrawnLabelIsDrawnAgain) {
  PixelLineLog g;
  FitWorldWindow(g, 200, 200);
  const Point dot{0.3, 0.2};
  Vector<Point> points(6);
  points[0] = dot;
  points[1] = {dot.re + 1e-7, dot.im};
  points[2] = {dot.re - 0.2, dot.im + 0.04};
  points[3] = {dot.re + 0.2, dot.im + 0.04};
  points[4] = {dot.re + 2e-7, dot.im};
  points[5] = {dot.re + 3e-7, dot.im};
  Vector<SegmentEnds> pairs(3);
  pairs[0] = {0, 1};
  pairs[1] = {2, 3};
  pairs[2] = {4, 5};
  Vector<Isometry> one(1);
  one[0] = IdentityIsometry;
  DrawSettings settings;
  settings.labelAllSegments = true;
  DrawMotif(g, one, points, 3, pairs, 1e-4, settings);
  int dot0 = 0, dot1 = 0;
  ASSERT_TRUE(PixelOf(g, dot, dot0, dot1));
  // dot, (its label, hidden under the last one), long segment, its label, dot, its label
  std::vector<bool> kinds;
  for (const PixelLineLog::Event& e : g.events) {
    if (!e.text) {
      EXPECT_TRUE(e.x == dot0 && e.y == dot1);
    }
    kinds.push_back(e.text);
  }
  EXPECT_EQ(kinds, (std::vector<bool>{false, true, false, true}));
}

// Overlap scenes: 64 x 32 pixels over [-0.16, 0.16] x [-0.08, 0.08].
constexpr int kOverlapWidth = 64;
constexpr int kOverlapHeight = 32;
constexpr double kOverlapHalfWidth = 0.16;
constexpr double kOverlapHalfHeight = 0.08;
// How far, in pixels, the later label is moved from the earlier one each way: across more
// than a digit's width, and a row up and down.
constexpr int kMostShiftX = 8;
constexpr int kMostShiftY = 1;

// Two labels numbered n and n + 1, the later one moved (dx, dy) pixels from the earlier,
// at the picture's centre: the element labels of copies n and n + 1, or the segment labels
// of pairs n and n + 1 (each a dot) of one copy. Everything numbered below n lies out of
// sight.
void DrawOverlap(SoftwareTarget& g, bool segments, int n, int dx, int dy) {
  const Point first = test::PixelCentre(g, kOverlapWidth / 2, kOverlapHeight / 2);
  const Point second = test::PixelCentre(g, kOverlapWidth / 2 + dx, kOverlapHeight / 2 + dy);
  DrawSettings settings;
  if (segments) {
    settings.labelAllSegments = true;
    Vector<Isometry> one(1);
    one[0] = IdentityIsometry;
    const Point far = Apply(test::OutOfSight(), {0.0, 0.0});
    Vector<Point> points(6);
    const Point ends[] = {far, first, second};
    for (int i = 0; i < 3; ++i) {
      points[2 * i] = ends[i];
      points[2 * i + 1] = {ends[i].re + 1e-9, ends[i].im};
    }
    Vector<SegmentEnds> pairs(n + 2);
    for (int j = 0; j < n; ++j) pairs[j] = {0, 1};
    pairs[n] = {2, 3};
    pairs[n + 1] = {4, 5};
    DrawMotif(g, one, points, n + 2, pairs, 1e-4, settings);
  } else {
    // The first two copies share their b: the labels sit at the default offset.
    settings.labelVertices = true;
    Vector<Isometry> copies(n + 2);
    for (int s = 0; s < n; ++s) copies[s] = test::OutOfSight();
    copies[n] = test::Taking(kDefaultLabelOffset, first);
    copies[n + 1] = test::Taking(kDefaultLabelOffset, second);
    const Vector<Point> points(0);
    const Vector<SegmentEnds> pairs(0);
    DrawMotif(g, copies, points, 0, pairs, 1e-4, settings);
  }
}

// A label whose number has one digit more than the one before it (10, 100, 1000) reaches
// further than a label of that one's digits: a later label moved over it by less than a
// digit leaves it showing at an edge. So with one digit fewer than the later label (9, 99,
// 999). The pictures are those with every label drawn, wherever the later label lies, for
// copy and pair numbers.
TEST(HiddenLabels, LabelsAtAPowerOfTenShowPastALaterOneOverThem) {
  for (const bool segments : {false, true}) {
    for (const int n : {9, 10, 99, 100, 999, 1000}) {
      int differing = 0;
      for (int dy = -kMostShiftY; dy <= kMostShiftY; ++dy) {
        for (int dx = -kMostShiftX; dx <= kMostShiftX; ++dx) {
          SoftwareTarget culled;
          EveryLabelDrawn full;
          test::PrepareScene(culled, kOverlapWidth, kOverlapHeight, kOverlapHalfWidth,
                             kOverlapHalfHeight);
          test::PrepareScene(full, kOverlapWidth, kOverlapHeight, kOverlapHalfWidth,
                             kOverlapHalfHeight);
          DrawOverlap(culled, segments, n, dx, dy);
          DrawOverlap(full, segments, n, dx, dy);
          if (!(culled.Image() == full.Image())) ++differing;
        }
      }
      EXPECT_EQ(differing, 0) << (segments ? "pairs " : "copies ") << n << " and " << n + 1;
    }
  }
}

}  // namespace
}  // namespace velquora
