// The labels' colour against the background: WCAG's contrast ratios and the colour chosen.
#include <gtest/gtest.h>

#include "tiling/MotifLabels.h"

namespace velquora {
namespace {

constexpr Color kBlack = MakeColor(0, 0, 0);
constexpr Color kWhite = MakeColor(255, 255, 255);

// Ratios as WCAG's own examples and common checkers give them, to two decimals.
TEST(LabelColorTest, ContrastRatiosAreWcags) {
  struct Case {
    Color a, b;
    double ratio;
  };
  const Case cases[] = {
      {kBlack, kWhite, 21.0},
      {kWhite, kWhite, 1.0},
      {MakeColor(255, 0, 0), kWhite, 4.00},
      {MakeColor(255, 0, 0), kBlack, 5.25},
      {MakeColor(119, 119, 119), kWhite, 4.48},
      {MakeColor(0, 255, 0), kBlack, 15.30},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 0.005) << std::hex << c.a << " on " << c.b;
    EXPECT_DOUBLE_EQ(ContrastRatio(c.a, c.b), ContrastRatio(c.b, c.a));
  }
}

TEST(LabelColorTest, LabelsKeepTheirColourWhereItReadsAndTakeBlackOrWhiteElsewhere) {
  struct Case {
    Color preferred, background, drawn;
  };
  const Case cases[] = {
      // The default black background keeps the white vertex and red segment labels.
      {kElementLabelColor, kBlack, kElementLabelColor},
      {kSegmentLabelColor, kBlack, kSegmentLabelColor},
      {kElementLabelColor, kWhite, kBlack},
      {kSegmentLabelColor, kWhite, kBlack},
      {kElementLabelColor, MakeColor(255, 255, 0), kBlack},
      {kElementLabelColor, MakeColor(128, 128, 128), kBlack},
      {kElementLabelColor, MakeColor(0, 0, 160), kElementLabelColor},
      {kSegmentLabelColor, MakeColor(255, 0, 0), kBlack},
      {kSegmentLabelColor, MakeColor(120, 0, 0), kWhite},
  };
  for (const Case& c : cases) {
    const Color drawn = LabelColorOn(c.preferred, c.background);
    EXPECT_EQ(drawn, c.drawn) << std::hex << c.preferred << " on " << c.background;
    // Whatever is chosen reads at least as well as the rule asks, or as well as can be.
    EXPECT_GE(ContrastRatio(drawn, c.background),
              std::min(kMinLabelContrast, ContrastRatio(c.preferred, c.background)));
  }
}

}  // namespace
}  // namespace velquora
