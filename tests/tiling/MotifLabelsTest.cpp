// Label texts and the element labels' offset.
#include "tiling/MotifLabels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "geometry/Isometry.h"
#include "models/Models.h"
#include "scene/Scene.h"
#include "support/NullTarget.h"
#include "tiling/RenderTessellation.h"

namespace velquora {
namespace {

TEST(Motif, ElementLabelOffsetFollowsTheFirstTwoIsometries) {
  Vector<Isometry> list(2);
  list[0] = IdentityIsometry;
  // The copies' centres are 2 atanh(0.5), about 1.0986, apart. A quarter of that distance, halved
  // for tanh, puts the label at about 0.1365, with 0.3 of it as the imaginary part.
  list[1] = Translation({0.5, 0.0});
  const Point o = ElementLabelOffset(list);
  const double v = std::tanh(0.25 * 2 * std::atanh(0.5) / 2);
  EXPECT_NEAR(o.re, v, 1e-12);
  EXPECT_NEAR(o.im, 0.3 * v, 1e-12);
  // A rotation leaves the centre in place, so there is no direction to follow and the default
  // offset (0.08, 0.03) comes back, as it does for a list of one.
  list[1] = Rotation(1.0);
  EXPECT_DOUBLE_EQ(ElementLabelOffset(list).re, 0.08);
  EXPECT_DOUBLE_EQ(ElementLabelOffset(Vector<Isometry>(1)).im, 0.03);
  EXPECT_EQ(SegmentLabel(-3, 12, 1), "-3:12");
  EXPECT_EQ(ElementLabel(7, -1), "[7]");
}

// Labels read as printf's "%i" writes them, for every orientation and the ends of int.
TEST(Motif, LabelTextsAreThoseOfPrintf) {
  // The lowest int is written as a difference because 2147483648 does not fit an int.
  const int values[] = {0, 1, 9, 10, 60193, -3, 2147483647, -2147483647 - 1};
  for (const int a : values) {
    for (const int b : values) {
      // Only -1 brings the brackets; 0 reads like 1.
      for (const int orientation : {1, -1, 0}) {
        // The longest text, two lowest ints in brackets, takes 25 characters and the terminator.
        char segment[64];
        char element[64];
        const bool mirrored = orientation == -1;
        std::snprintf(segment, sizeof segment, mirrored ? "[%i:%i]" : "%i:%i", a, b);
        std::snprintf(element, sizeof element, mirrored ? "[%i]" : "%i", a);
        EXPECT_EQ(SegmentLabel(a, b, orientation), segment);
        EXPECT_EQ(ElementLabel(a, orientation), element);
      }
    }
  }
}

// Keeps where each label text was drawn.
class LabelRecorder : public test::NullTarget {
 public:
  // Keyed by text: a label drawn twice keeps its last place.
  std::map<std::string, Point> at;
  void DrawTextCentred(const std::string& text, double x, double y) override { at[text] = {x, y}; }
};

// Renders one scene with the same settings for whichever model is asked, so that equal texts in
// two results name the same copy or segment and their places can be compared.
std::map<std::string, Point> LabelsIn(int model) {
  Scene scene;
  scene.drawSettings.model = model;
  scene.drawSettings.highQuality = true;
  scene.drawSettings.maxVertices = 20;
  scene.drawSettings.labelVertices = true;
  scene.drawSettings.labelAllSegments = true;
  LabelRecorder g;
  g.width = g.height = 200;
  g.SetWorldWindow(-1, 1, -1, 1);
  RenderTessellation(g, scene);
  return g.at;
}

// In the other models every label goes to the forward image of its place in the disk.
TEST(MotifLabelsTest, LabelsOfTheOtherModelsGoToTheImagesOfTheirDiskPlaces) {
  // The Poincaré picture gives the disk places that the other models' maps are applied to.
  const std::map<std::string, Point> disk = LabelsIn(kPoincareModel);
  ASSERT_GT(disk.size(), 20u);
  for (const int model : {kUpperHalfPlaneModel, kBandModel, kSquareModel}) {
    const std::map<std::string, Point> shown = LabelsIn(model);
    int compared = 0;
    for (const auto& [text, where] : shown) {
      const auto found = disk.find(text);
      // The models need not show the same labels; one without a disk place has nothing to be
      // compared with.
      if (found == disk.end()) continue;
      const Point expected = ModelForward(model, found->second);
      EXPECT_NEAR(where.re, expected.re, 1e-12) << model << " " << text;
      EXPECT_NEAR(where.im, expected.im, 1e-12) << model << " " << text;
      ++compared;
    }
    // Without this, pictures sharing no texts would pass with nothing compared.
    EXPECT_GT(compared, 20) << model;
  }
}

}  // namespace
}  // namespace velquora
