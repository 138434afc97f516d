// The software picture drawn in bands of rows: the bands put together are the picture drawn whole.
#include <gtest/gtest.h>

#include <QImage>
#include <cstring>
#include <memory>
#include <string>

#include "graphics/BandedPicture.h"
#include "graphics/LabelFont.h"
#include "graphics/SoftwareTarget.h"
#include "support/BandShapes.h"

namespace velquora {
namespace {

using test::BandCase;
using test::BandShapes;

QImage Whole(const BandCase& c) {
  SoftwareTarget g;
  test::PrepareBandPicture(g, c);
  test::DrawBandShapes(g, c.shapes);
  test::DrawFollowingLine(g);
  return g.Image().copy();
}

// Every band draws all the calls, the last band first, so that no band leans on another
// having drawn before it; then the target goes on from the state the bands were left in.
QImage InBands(const BandCase& c, int rows) {
  SoftwareTarget g;
  test::PrepareBandPicture(g, c);
  EXPECT_TRUE(g.Bands()->TextInBands("[4:0]"));  // readies the glyphs
  const auto bands = test::StartBands(g, rows);
  for (auto band = bands.rbegin(); band != bands.rend(); ++band) {
    test::DrawBandShapes(**band, c.shapes);
  }
  g.Bands()->TakeBandState(*bands.front());
  test::DrawFollowingLine(g);
  return g.Image().copy();
}

// The rows outside one band of `rows` rows from `top`, drawn alone, are as they were.
bool OtherRowsKept(const BandCase& c, int top, int rows) {
  SoftwareTarget g;
  test::PrepareBandPicture(g, c);
  EXPECT_TRUE(g.Bands()->TextInBands("[4:0]"));
  const QImage before = g.Image().copy();
  const std::unique_ptr<DrawTarget> band = g.Bands()->MakeBand();
  g.Bands()->StartBand(*band, top, top + rows);
  test::DrawBandShapes(*band, c.shapes);
  const QImage& after = g.Image();
  for (int y = 0; y < g.height; ++y) {
    if (y >= top && y < top + rows) continue;
    if (std::memcmp(before.constScanLine(y), after.constScanLine(y), 3 * g.width) != 0)
      return false;
  }
  return true;
}

class Bands : public ::testing::TestWithParam<BandCase> {};

TEST_P(Bands, PutTogetherAreThePictureDrawnWhole) {
  const BandCase c = GetParam();
  if (c.shapes == BandShapes::kTexts && !HaveFonts()) GTEST_SKIP() << "no fonts";
  const QImage whole = Whole(c);
  EXPECT_NE(whole, [&] {
    SoftwareTarget g;
    test::PrepareBandPicture(g, c);
    return g.Image().copy();
  }()) << "the shapes draw something";
  for (const int rows : {1, 2, 7, 16, 83}) {
    EXPECT_TRUE(InBands(c, rows) == whole) << rows << " rows a band";
  }
  for (const int top : {0, 1, 30, 76}) {
    EXPECT_TRUE(OtherRowsKept(c, top, 7)) << "the band from row " << top;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Calls, Bands,
    ::testing::Values(BandCase{"PlainLines", BandShapes::kLines, false, 1},
                      BandCase{"WideLines", BandShapes::kLines, false, 3},
                      BandCase{"EvenWideLines", BandShapes::kLines, false, 4},
                      BandCase{"AntialiasedLines", BandShapes::kLines, true, 1},
                      BandCase{"AntialiasedWideLines", BandShapes::kLines, true, 3},
                      BandCase{"PlainPolylines", BandShapes::kPolylines, false, 1},
                      BandCase{"AntialiasedPolylines", BandShapes::kPolylines, true, 1},
                      BandCase{"AntialiasedWidePolylines", BandShapes::kPolylines, true, 4},
                      BandCase{"Points", BandShapes::kPoints, false, 1},
                      BandCase{"AntialiasedPoints", BandShapes::kPoints, true, 1},
                      BandCase{"Polygons", BandShapes::kPolygons, true, 1},
                      BandCase{"Texts", BandShapes::kTexts, false, 1},
                      BandCase{"Clear", BandShapes::kClear, true, 2}),
    [](const ::testing::TestParamInfo<BandCase>& info) { return std::string(info.param.name); });

// A band takes its state from the picture and leaves it for the picture to take back.
TEST(Bands, CarryTheColourWidthAndBrush) {
  SoftwareTarget g;
  g.SetColor(MakeColor(1, 2, 3));
  g.SetLineWidth(4);
  const auto bands = test::StartBands(g, 50);
  ASSERT_EQ(bands.size(), 2u);
  EXPECT_EQ(bands[1]->GetColor(), MakeColor(1, 2, 3));
  for (const auto& band : bands) {
    band->SetColor(MakeColor(7, 8, 9));
    band->SetLineWidth(2);
    band->Clear(MakeColor(4, 5, 6));
  }
  g.Bands()->TakeBandState(*bands[0]);
  EXPECT_EQ(g.GetColor(), MakeColor(7, 8, 9));
  EXPECT_EQ(g.LineWidth(), 2);
  EXPECT_EQ(g.BrushColor(), MakeColor(4, 5, 6));
  EXPECT_EQ(g.Image().pixelColor(50, 99), QColor(4, 5, 6));
  EXPECT_EQ(g.Image().pixelColor(50, 0), QColor(4, 5, 6));
}

// Only the plain back-end itself bands: a subclass may look at the calls.
TEST(Bands, AreOfferedByThePlainSoftwareTargetOnly) {
  SoftwareTarget g;
  EXPECT_NE(g.Bands(), nullptr);
  struct Subclass : SoftwareTarget {};
  Subclass subclass;
  EXPECT_EQ(subclass.Bands(), nullptr);
  EXPECT_EQ(g.Bands()->MakeBand()->Bands(), nullptr);
}

// Texts the label glyphs cannot paste are drawn by QPainter, on the whole picture.
TEST(Bands, TakeTheTextsTheGlyphsPaste) {
  if (!HaveFonts()) GTEST_SKIP() << "no fonts";
  SoftwareTarget g;
  EXPECT_TRUE(g.Bands()->TextInBands("[-12:3]"));
  EXPECT_FALSE(g.Bands()->TextInBands("Ab"));
}

}  // namespace
}  // namespace velquora
