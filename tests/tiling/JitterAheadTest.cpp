// Jitter taken ahead: the values drawing would take, and jittered labelled pictures as drawn.
#include "tiling/JitterAhead.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geometry/Isometry.h"
#include "graphics/ClientArea.h"
#include "graphics/SoftwareTarget.h"
#include "tiling/MotifPass.h"

namespace velquora {
namespace {

// A source that counts its calls; its values (a linear congruential sequence, sign included)
// start again at each Restart.
int calls = 0;
unsigned state = 0;
int Counted() {
  ++calls;
  state = state * 1103515245u + 12345u;
  return static_cast<int>(state >> 8) - (1 << 22);  // negative ones too
}
void Restart() {
  calls = 0;
  state = 7;
}

class CountedSource : public ::testing::Test {
 protected:
  void SetUp() override {
    Restart();
    previous_ = SetRandomSource(&Counted);
  }
  void TearDown() override { SetRandomSource(previous_); }

 private:
  RandomSource previous_ = nullptr;
};

using JitterAheadSteps = CountedSource;

// Moving points by steps taken ahead is the jitter itself, the rim's clamp included, and a
// segment takes four values.
TEST_F(JitterAheadSteps, MoveAsTheJitterDoes) {
  const std::vector<JitterSteps> ahead = TakeJitterAhead(4);
  ASSERT_EQ(ahead.size(), 4u);
  EXPECT_EQ(calls, 16);
  Restart();
  const Point ends[][2] = {
      {{0.1, 0.2}, {-0.3, 0.4}}, {{0.985, 0.0}, {0.0, -0.99}}, {{0.5, 0.5}, {0.5, 0.5}}};
  for (std::size_t i = 0; i < ahead.size(); ++i) {
    const std::size_t e = i % std::size(ends);
    Point p = ends[e][0], q = ends[e][1], jp = p, jq = q;
    JitterBy(p, q, ahead[i]);
    Jitter(jp, jq);
    EXPECT_EQ(p.re, jp.re) << i;
    EXPECT_EQ(p.im, jp.im) << i;
    EXPECT_EQ(q.re, jq.re) << i;
    EXPECT_EQ(q.im, jq.im) << i;
  }
}

TEST_F(JitterAheadSteps, TakeNothingForNoneOrTooMany) {
  EXPECT_TRUE(TakeJitterAhead(0).empty());
  EXPECT_TRUE(TakeJitterAhead(kMostJitteredSegmentsAhead + 1).empty());
  EXPECT_EQ(calls, 0);
}

// Counts the texts the pass asks to draw.
class TextCount : public SoftwareTarget {
 public:
  int texts = 0;
  void DrawTextCentred(const std::string& text, double x, double y) override {
    ++texts;
    SoftwareTarget::DrawTextCentred(text, x, y);
  }
};

struct JitteredCase {
  const char* name;
  int width, height, copies;
  bool segments, elements, klein, high;
};

class JitteredLabels : public CountedSource, public ::testing::WithParamInterface<JitteredCase> {};

// A jittered, labelled pass that leaves its hidden labels out paints what the pass that
// asks the source as it draws and draws every label (one that may stop early) paints, and
// leaves the source where that one does. Crowded copies on small pictures, so that many
// labels lie under later ones; four segments on a ring of shared points, so that each point
// moves twice.
TEST_P(JitteredLabels, AreAsDrawnWhileAskingTheSource) {
  const JitteredCase& c = GetParam();
  Vector<Isometry> isometries(c.copies);
  for (int s = 0; s < c.copies; ++s) {
    isometries[s] =
        Compose(Translation({0.02 * (s % 7) - 0.06, 0.015 * (s % 5) - 0.03}), Rotation(0.7 * s));
    if (s % 3 == 0) isometries[s].orientation = -1;
  }
  Vector<Point> points(4);
  points[0] = {0.05, 0.0};
  points[1] = {0.0, 0.06};
  points[2] = {-0.05, 0.0};
  points[3] = {0.0, -0.04};
  Vector<SegmentEnds> pairs(4);
  for (int j = 0; j < 4; ++j) pairs[j] = {j, (j + 1) % 4};
  DrawSettings settings;
  settings.randomJitter = true;
  settings.labelAllSegments = c.segments;
  settings.labelVertices = c.elements;
  settings.model = c.klein ? kKleinModel : kPoincareModel;
  settings.highQuality = c.high;
  TextCount culled, asked;
  FitWorldWindow(culled, c.width, c.height);
  FitWorldWindow(asked, c.width, c.height);
  Restart();
  DrawMotif(culled, isometries, points, 4, pairs, 1e-4, settings);
  const int culledCalls = calls;
  Restart();
  const CopyCheck always = [](int) { return true; };
  DrawMotif(asked, isometries, points, 4, pairs, 1e-4, settings, &always);
  EXPECT_EQ(culledCalls, calls) << c.name;
  EXPECT_EQ(calls, 16 * c.copies) << c.name;
  ASSERT_FALSE(asked.Image().isNull());
  EXPECT_EQ(culled.Image(), asked.Image()) << c.name;
  EXPECT_LT(culled.texts, asked.texts) << c.name << ": no label was left out";
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, JitteredLabels,
    ::testing::Values(JitteredCase{"tall", 26, 103, 300, true, false, false, true},
                      JitteredCase{"strip", 50, 7, 200, true, true, false, false},
                      JitteredCase{"square", 120, 120, 400, true, true, false, true},
                      JitteredCase{"elements", 60, 60, 300, false, true, false, false},
                      JitteredCase{"klein", 80, 50, 300, true, false, true, false}),
    [](const ::testing::TestParamInfo<JitteredCase>& info) {
      return std::string(info.param.name);
    });

}  // namespace
}  // namespace velquora
