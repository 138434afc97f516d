// The software back-end's slots, read back pixel by pixel from its picture.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <queue>
#include <random>

#include <QImage>
#include <QPainter>

#include "PictureTesting.h"
#include "graphics/SoftwareTarget.h"

namespace velquora {
namespace {

using test::ColorAt;
using test::PixelSet;

constexpr Color kBlack = MakeColor(0, 0, 0);
constexpr Color kWhite = MakeColor(255, 255, 255);
// FloodFill takes no colour argument. The fill tests below expect it to paint in this colour and
// to leave it behind as BrushColor().
constexpr Color kPurple = MakeColor(112, 0, 170);

// World coordinates equal to pixel coordinates (y downward), for exact placement.
void PixelWorld(SoftwareTarget& g, int w, int h) {
  g.width = w;
  g.height = h;
  // Resize is what brings the picture to the size in the two fields above; setting the fields
  // alone is not enough.
  g.Resize();
  // The positive scaleY replaces the negative one a new target starts with, so y grows downward,
  // and world (x, y) lands on pixel (x, y) without a shift.
  g.scaleX = g.scaleY = 1.0;
  g.offsetX = g.offsetY = 0.0;
}

TEST(SoftwareTarget, StartsAsAHundredPixelSquareOfTheUnitWindow) {
  SoftwareTarget g;
  EXPECT_EQ(g.width, 100);
  EXPECT_EQ(g.height, 100);
  // 49.5 is (100 - 1) / 2: world -1 maps to 50 - 49.5 = 0.5 and world 1 to 99.5, so the window's
  // edges fall in columns 0 and 99. The negative scaleY makes world y point up.
  EXPECT_EQ(g.scaleX, 49.5);
  EXPECT_EQ(g.scaleY, -49.5);
  EXPECT_EQ(g.offsetX, 50.0);
  EXPECT_EQ(g.offsetY, 50.0);
  EXPECT_EQ(g.Image().size(), QSize(100, 100));
  EXPECT_EQ(g.Image().format(), QImage::Format_RGB888);
  EXPECT_FALSE(g.Antialias());
  g.SetAntialias(true);
  EXPECT_TRUE(g.Antialias());
}

TEST(SoftwareTarget, SetColorStoresTheComponents) {
  SoftwareTarget g;
  g.SetColor(MakeColor(255, 128, 64));
  EXPECT_EQ(g.red, 255.0);
  EXPECT_EQ(g.green, 128.0);
  EXPECT_EQ(g.blue, 64.0);
  EXPECT_EQ(g.GetColor(), MakeColor(255, 128, 64));
  // Clearing in another colour must leave the pen as it was; Clear sets the brush instead.
  g.Clear(MakeColor(1, 2, 3));
  EXPECT_EQ(g.GetColor(), MakeColor(255, 128, 64));
}

TEST(SoftwareTarget, ClearFillsThePictureAndSetsTheBrush) {
  SoftwareTarget g;
  // An odd width matters for a picture of three bytes per pixel: 37 pixels take 111 bytes, which
  // QImage pads to 112, so code that ignored the padding would drift from row to row.
  g.width = 37;
  g.height = 23;
  g.Resize();
  g.Clear(MakeColor(9, 99, 199));
  EXPECT_TRUE(test::PixelsNotOfColor(g.Image(), MakeColor(9, 99, 199)).empty());
  EXPECT_EQ(g.BrushColor(), MakeColor(9, 99, 199));
}

TEST(SoftwareTarget, PlainLineSetsRowFiftyFromColumnZeroToNinetyNine) {
  SoftwareTarget g;
  g.Clear(kBlack);
  g.SetColor(kWhite);
  g.DrawLine(-1, 0, 1, 0);
  PixelSet row;
  for (int x = 0; x < 100; ++x) row.insert({x, 50});
  // The first check finds the white pixels, the second everything that is not black. Both must
  // give the same row, which rules out blended pixels of a third colour.
  EXPECT_EQ(test::PixelsOfColor(g.Image(), kWhite), row);
  EXPECT_EQ(test::PixelsNotOfColor(g.Image(), kBlack), row);
}

struct BlendCase {
  Color background, pen;
  // From white to black, row 49 gets 255 + floor(-255 * 127 / 256) = 255 - 127 = 128 and row 50
  // gets 255 - 128 = 127. Rounding toward zero would give 129 and 128 instead.
  Color row49, row50;  // weights 127 and 128
};

class AntialiasedRow : public ::testing::TestWithParam<BlendCase> {};

// X1 = 0, X2 = 99, Y1 = Y2 = 49.5: columns 0 to 98, never 99.
TEST_P(AntialiasedRow, BlendsRowsFortyNineAndFiftyUpToColumnNinetyEight) {
  const BlendCase& c = GetParam();
  SoftwareTarget g;
  g.SetAntialias(true);
  g.Clear(c.background);
  g.SetColor(c.pen);
  g.DrawLine(-1, 0, 1, 0);
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 100; ++x) {
      Color expected = c.background;
      if (x <= 98 && y == 49) expected = c.row49;
      if (x <= 98 && y == 50) expected = c.row50;
      ASSERT_EQ(ColorAt(g.Image(), x, y), expected) << x << "," << y;
    }
  }
}

// Worked by hand: c0 + floor((c - c0) * k / 256), rounding down for negative steps too.
INSTANTIATE_TEST_SUITE_P(
    Cases, AntialiasedRow,
    ::testing::Values(BlendCase{kBlack, kWhite, MakeColor(126, 126, 126), MakeColor(127, 127, 127)},
                      BlendCase{kWhite, kBlack, MakeColor(128, 128, 128), MakeColor(127, 127, 127)},
                      BlendCase{MakeColor(100, 100, 100), MakeColor(200, 50, 0),
                                MakeColor(149, 75, 50), MakeColor(150, 75, 50)}));

TEST(SoftwareTarget, ZeroLengthAntialiasedLineSetsOnePixel) {
  SoftwareTarget g;
  g.SetAntialias(true);
  g.Clear(kBlack);
  g.SetColor(MakeColor(0, 0, 255));
  g.DrawLine(0, 0, 0, 0);  // pixel 50, 50 minus half a pixel for size 1
  EXPECT_EQ(test::PixelsNotOfColor(g.Image(), kBlack), PixelSet({{49, 49}}));
  // The single pixel takes the pen colour at full strength, with no blending into the background.
  EXPECT_EQ(ColorAt(g.Image(), 49, 49), MakeColor(0, 0, 255));
}

TEST(SoftwareTarget, AntialiasedLineShorterThanAPixelDrawsNothing) {
  SoftwareTarget g;
  PixelWorld(g, 100, 100);
  g.SetAntialias(true);
  g.Clear(kBlack);
  g.SetColor(kWhite);
  // A diagonal, a leftward and a downward line take the rule through both axes. Lengths above zero
  // but below a pixel are a separate case from the zero-length line, which does set a pixel.
  g.DrawLine(50.55, 50.55, 51.05, 51.05);  // half a pixel along both axes
  g.DrawLine(20.9, 30.5, 20.6, 30.51);
  g.DrawLine(70.5, 70.5, 70.5, 70.9);
  EXPECT_TRUE(test::PixelsNotOfColor(g.Image(), kBlack).empty());
}

// Pixel y 50 is the border of rows 49 and 50: four rows either side white, a fifth half.
TEST(SoftwareTarget, AntialiasedLinesKeepTheWidth) {
  SoftwareTarget g;
  g.SetAntialias(true);
  g.SetLineWidth(9);
  g.Clear(kBlack);
  g.SetColor(kWhite);
  g.DrawLine(-1, 0, 1, 0);
  // Sets of row numbers drop the columns: one lit pixel is enough to list its row, so these checks
  // are about the width of the line and not its length.
  std::set<int> rows, white;
  for (const auto& [x, y] : test::PixelsNotOfColor(g.Image(), kBlack)) rows.insert(y);
  for (const auto& [x, y] : test::PixelsOfColor(g.Image(), kWhite)) white.insert(y);
  // The band reaches from 50 - 4.5 = 45.5 to 50 + 4.5 = 54.5, so rows 45 and 54 are half covered
  // and rows 46 to 53 fully.
  EXPECT_EQ(rows, std::set<int>({45, 46, 47, 48, 49, 50, 51, 52, 53, 54}));
  EXPECT_EQ(white, std::set<int>({46, 47, 48, 49, 50, 51, 52, 53}));
  EXPECT_EQ(ColorAt(g.Image(), 50, 54), MakeColor(127, 127, 127));
}

TEST(SoftwareTarget, WideLinesUseThePenWidth) {
  SoftwareTarget g;
  PixelWorld(g, 100, 100);
  g.SetLineWidth(7);
  EXPECT_EQ(g.LineWidth(), 7);
  g.Clear(kBlack);
  g.SetColor(kWhite);
  g.DrawLine(20, 40, 80, 40);
  std::set<int> rows;
  for (const auto& [x, y] : test::PixelsOfColor(g.Image(), kWhite)) {
    // Column 50 is the middle of the line, so the shape of the wide pen's ends at 20 and 80 has no
    // effect on the result.
    if (x == 50) rows.insert(y);
  }
  EXPECT_EQ(rows, std::set<int>({37, 38, 39, 40, 41, 42, 43}));
}

struct PointCase {
  double x, y;
  int size;
  int px, py;  // -1: nothing drawn
};

class DrawPoint : public ::testing::TestWithParam<PointCase> {};

// The size only moves the one pixel up and left by half of it.
TEST_P(DrawPoint, SetsTheOneShiftedPixel) {
  const PointCase& c = GetParam();
  SoftwareTarget g;
  PixelWorld(g, 40, 30);
  g.Clear(kBlack);
  g.SetColor(kWhite);
  g.DrawPoint(c.x, c.y, c.size);
  const PixelSet lit = test::PixelsNotOfColor(g.Image(), kBlack);
  if (c.px < 0) {
    EXPECT_TRUE(lit.empty());
  } else {
    EXPECT_EQ(lit, PixelSet({{c.px, c.py}}));
  }
}

// C++ leaves the conversion of NaN, infinity or an out-of-range value such as 1e300 to int
// undefined, so points like these must be turned away before they become pixel numbers.
const double kNan = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Cases, DrawPoint,
    ::testing::Values(PointCase{10.2, 20.7, 3, 8, 19}, PointCase{10.2, 20.7, 1, 9, 20},
                      PointCase{10.2, 20.7, 0, 10, 20}, PointCase{0.4, 0.4, 1, 0, 0},
                      PointCase{0.4, 0.4, 3, -1, -1}, PointCase{40.4, 10, 1, 39, 9},
                      PointCase{41.6, 10, 1, -1, -1}, PointCase{kNan, 10, 1, -1, -1},
                      PointCase{10, kInf, 1, -1, -1}, PointCase{1e300, 10, 1, -1, -1}));

// The 4-connected pixels around the seed that are not of the border colour, found
// breadth first on the picture as it was before the fill.
PixelSet ReachableFrom(const QImage& image, int x, int y, Color border) {
  PixelSet seen;
  // A seed on the border gives an empty region, matching a fill that changes nothing. The seed
  // itself must lie inside the picture, as it is read without a range check.
  if (ColorAt(image, x, y) == border) return seen;
  std::queue<std::pair<int, int>> queue;
  queue.push({x, y});
  // Pixels are marked when they are queued, not when they are taken out, so none enters the queue
  // twice.
  seen.insert({x, y});
  while (!queue.empty()) {
    const auto [cx, cy] = queue.front();
    queue.pop();
    const int nx[4] = {cx - 1, cx + 1, cx, cx};
    const int ny[4] = {cy, cy, cy - 1, cy + 1};
    for (int i = 0; i < 4; ++i) {
      // The range check has to come before ColorAt reads the neighbour.
      if (nx[i] < 0 || ny[i] < 0 || nx[i] >= image.width() || ny[i] >= image.height()) continue;
      if (ColorAt(image, nx[i], ny[i]) == border || seen.count({nx[i], ny[i]})) continue;
      seen.insert({nx[i], ny[i]});
      queue.push({nx[i], ny[i]});
    }
  }
  return seen;
}

// Exactly the reachable pixels turn purple; every other pixel keeps its colour.
void ExpectFilled(const QImage& before, const QImage& after, const PixelSet& region) {
  // The loops take their limits from the first picture, so the sizes must agree before pixels are
  // compared. A failed ASSERT leaves this helper but not the test that called it.
  ASSERT_EQ(before.size(), after.size());
  for (int y = 0; y < before.height(); ++y) {
    for (int x = 0; x < before.width(); ++x) {
      const Color expected = region.count({x, y}) ? kPurple : ColorAt(before, x, y);
      ASSERT_EQ(ColorAt(after, x, y), expected) << x << "," << y;
    }
  }
}

TEST(FloodFill, FillsTheInsideOfAClosedCurveCompletely) {
  SoftwareTarget g;
  g.width = 160;
  g.height = 120;
  g.Resize();
  // 8/3 by 2 world units on 160 by 120 pixels gives about 60 pixels per unit on both axes.
  g.SetWorldWindow(-4.0 / 3, 4.0 / 3, -1, 1);
  g.Clear(kWhite);
  g.SetColor(kBlack);
  constexpr int kSides = 96;
  for (int i = 0; i < kSides; ++i) {
    // The end of one side and the start of the next come from the same formula, so neighbouring
    // sides meet without a gap the fill could leak through.
    const double a = 2 * M_PI * i / kSides, b = 2 * M_PI * (i + 1) / kSides;
    g.DrawLine(0.8 * std::cos(a), 0.7 * std::sin(a), 0.8 * std::cos(b), 0.7 * std::sin(b));
  }
  // copy() takes a deep copy, so the fill cannot alter the picture it is compared with.
  const QImage before = g.Image().copy();
  const PixelSet region = ReachableFrom(before, 80, 60, kBlack);
  // The curve is closed: the region stays inside the ellipse's bounding box.
  ASSERT_GT(region.size(), 3000u);
  for (const auto& [x, y] : region) {
    // The half axis of 0.8 is about 48 pixels, so the region should span columns 32 to 128 or so.
    // Reaching 10 or 150 would mean that the outline leaks.
    ASSERT_GT(x, 10);
    ASSERT_LT(x, 150);
  }
  g.FloodFill(0, 0);
  ExpectFilled(before, g.Image(), region);
  EXPECT_EQ(g.BrushColor(), kPurple);
}

// Scattered border pixels make many small regions and ragged spans on every row.
TEST(FloodFill, MatchesABreadthFirstSearchOnAScatteredBorder) {
  // The fixed seed makes runs repeatable. Another standard library may scatter the pixels
  // differently, which does no harm, as the expected region is searched for in the picture
  // actually drawn.
  std::mt19937 rng(42);
  for (int density : {10, 30, 45}) {
    SoftwareTarget g;
    PixelWorld(g, 203, 151);
    g.Clear(kWhite);
    g.SetColor(kBlack);
    std::uniform_int_distribution<int> percent(0, 99);
    for (int y = 0; y < 151; ++y) {
      for (int x = 0; x < 203; ++x) {
        // Half a pixel is added to aim at the pixel's centre, and size 0 avoids the shift, so
        // exactly pixel (x, y) is set.
        if (percent(rng) < density) g.DrawPoint(x + 0.5, y + 0.5, 0);
      }
    }
    // Also a few pixels that already have the fill colour: crossed, not a border.
    g.SetColor(kPurple);
    // This overwrites black pixels too, so row 75 becomes an open corridor that can join regions
    // above and below it.
    g.DrawLine(0, 75, 202, 75);
    g.SetColor(kBlack);
    // The three fills build on each other: each later start meets the purple left by the earlier
    // ones. A start may also fall on a black pixel, where the region is empty and the picture must
    // stay as it is.
    for (const auto& [sx, sy] : std::vector<std::pair<int, int>>{{100, 70}, {3, 4}, {200, 149}}) {
      const QImage before = g.Image().copy();
      const PixelSet region = ReachableFrom(before, sx, sy, kBlack);
      g.FloodFill(sx + 0.5, sy + 0.5);
      ExpectFilled(before, g.Image(), region);
    }
  }
}

TEST(FloodFill, CrossesPixelsThatAlreadyHaveTheFillColour) {
  SoftwareTarget g;
  PixelWorld(g, 60, 40);
  g.Clear(kWhite);
  g.SetColor(kPurple);
  g.DrawLine(30, 0, 30, 39);  // splits the picture, but is no border for a black pen
  // Sets the wall's bottom pixel explicitly. With a gap there the fill could go round the wall,
  // and the test would pass without crossing it.
  g.DrawLine(30, 39, 30, 39);
  g.SetColor(kBlack);
  g.FloodFill(5, 5);
  EXPECT_TRUE(test::PixelsNotOfColor(g.Image(), kPurple).empty());
}

TEST(FloodFill, OnAPenColouredPixelChangesNothing) {
  SoftwareTarget g;
  PixelWorld(g, 60, 40);
  g.Clear(kWhite);
  g.SetColor(MakeColor(0, 128, 0));
  g.DrawLine(10, 10, 50, 10);
  const QImage before = g.Image().copy();
  g.FloodFill(20.5, 10.5);
  EXPECT_EQ(g.Image(), before);
  // The brush still has the colour from Clear: a start on the pen colour leaves it alone, unlike a
  // start outside the picture.
  EXPECT_EQ(g.BrushColor(), kWhite);
}

// A start outside has no pen-coloured pixel: the brush changes, nothing is filled.
TEST(FloodFill, FromOutsideThePictureFillsNothing) {
  SoftwareTarget g;
  PixelWorld(g, 60, 40);
  g.Clear(kWhite);
  g.SetColor(kBlack);
  // Column 60 and row 40 are the first ones past the edges of a 60 by 40 picture; the other starts
  // are negative, huge or not finite.
  for (const auto& [x, y] : std::vector<std::pair<double, double>>{
           {-5, 5}, {5, 40.5}, {60, 1}, {1e300, 0}, {kNan, 3}, {3, -kInf}}) {
    g.FloodFill(x, y);
    EXPECT_TRUE(test::PixelsNotOfColor(g.Image(), kWhite).empty());
  }
  EXPECT_EQ(g.BrushColor(), kPurple);
}

TEST(FloodFill, FillsAThousandPixelSquare) {
  SoftwareTarget g;
  PixelWorld(g, 1000, 1000);
  g.Clear(kWhite);
  g.SetColor(kBlack);
  // The region has a million pixels, so a fill that called itself once per pixel could run out of
  // stack.
  g.FloodFill(500, 500);
  EXPECT_TRUE(test::PixelsNotOfColor(g.Image(), kPurple).empty());
}

// The bounding box of the pixels that differ from the white picture, away from the
// closed box in the corner that made the brush purple.
QRect PaintedBox(const QImage& image) {
  // A null QRect united with another gives the other, so the first painted pixel starts the box,
  // and a picture without paint returns a null one.
  QRect box;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if ((x < 12 && y < 12) || ColorAt(image, x, y) == kWhite) continue;
      box = box.united(QRect(x, y, 1, 1));
    }
  }
  return box;
}

// A white picture whose brush is purple: text cells show against it.
void PurpleBrush(SoftwareTarget& g) {
  PixelWorld(g, 120, 100);
  g.Clear(kWhite);
  g.SetColor(kBlack);
  // The four lines close a box from (1, 1) to (8, 8), and filling its inside turns the brush
  // purple while the rest stays white. Clear would set the brush too, but would paint the whole
  // picture.
  g.DrawLine(1, 1, 8, 1);
  g.DrawLine(8, 1, 8, 8);
  g.DrawLine(8, 8, 1, 8);
  g.DrawLine(1, 8, 1, 1);
  g.FloodFill(4, 4);
  ASSERT_EQ(g.BrushColor(), kPurple);
}

TEST(Text, CentredTextHasItsTopLeftCornerHalfItsExtentAway) {
  for (const std::string text : {"Ag 30", "[12]", "7:3", "W"}) {
    SoftwareTarget g;
    PurpleBrush(g);
    const QSize extent = g.TextExtent(text);
    ASSERT_GT(extent.width(), 0);
    ASSERT_GT(extent.height(), 0);
    g.DrawTextCentred(text, 50.7, 50.2);  // P = (50, 50)
    // The halves are whole-number divisions: an extent 15 pixels wide would start at 50 - 15 / 2 =
    // 43, leaving the odd pixel on the right.
    EXPECT_EQ(PaintedBox(g.Image()), QRect(50 - extent.width() / 2, 50 - extent.height() / 2,
                                           extent.width(), extent.height()))
        << text;
  }
}

TEST(Text, TextAtPutsTheCellsTopLeftCornerOnThePoint) {
  SoftwareTarget g;
  PurpleBrush(g);
  const std::string text = "3:1";
  g.DrawTextAt(text, 40.9, 30.1);
  const QRect cell(QPoint(40, 30), g.TextExtent(text));
  EXPECT_EQ(PaintedBox(g.Image()), cell);
  // The cell holds the brush and glyphs in the pen colour, nothing else.
  int ink = 0;
  // QRect's bottom() and right() are the last row and column inside it, hence <= in both loops.
  for (int y = cell.top(); y <= cell.bottom(); ++y) {
    for (int x = cell.left(); x <= cell.right(); ++x) {
      const Color c = ColorAt(g.Image(), x, y);
      ASSERT_TRUE(c == kPurple || c == kBlack) << x << "," << y;
      ink += c == kBlack ? 1 : 0;
    }
  }
  // Guards against a cell that was filled but has no glyphs in it, which the colour check alone
  // would accept.
  EXPECT_GT(ink, 10);
}

TEST(Text, AfterClearTheCellHasTheBackgroundColour) {
  SoftwareTarget g;
  g.Clear(MakeColor(0, 0, 80));
  g.SetColor(MakeColor(255, 255, 0));
  g.DrawTextCentred("12", 0, 0);
  const PixelSet ink = test::PixelsNotOfColor(g.Image(), MakeColor(0, 0, 80));
  EXPECT_FALSE(ink.empty());
  // The cell is painted in the colour of Clear and so blends into the picture. What remains must
  // be pure pen colour, without smoothed glyph edges.
  EXPECT_EQ(ink, test::PixelsOfColor(g.Image(), MakeColor(255, 255, 0)));
}

TEST(Text, FarOffOrNonFiniteTextDrawsNothing) {
  SoftwareTarget g;
  PurpleBrush(g);
  const QImage before = g.Image().copy();
  // Each call has one unusable coordinate and one ordinary one, so both axes are tested on their
  // own. 1e12 is finite but beyond the range of a 32-bit int.
  g.DrawTextAt("x", kNan, 0);
  g.DrawTextCentred("x", 0, kInf);
  g.DrawTextAt("x", 1e12, 0);
  g.DrawTextCentred("x", -1e300, 5);
  EXPECT_EQ(g.Image(), before);
}

TEST(SoftwareTarget, ResizeKeepsWhatFitsAndFillsTheRestWithTheBrush) {
  SoftwareTarget g;
  PixelWorld(g, 30, 20);
  g.Clear(MakeColor(0, 0, 200));
  g.SetColor(kWhite);
  g.DrawLine(0, 0, 29, 19);
  const QImage before = g.Image().copy();
  g.width = 50;
  g.height = 25;
  g.Resize();
  ASSERT_EQ(g.Image().size(), QSize(50, 25));
  for (int y = 0; y < 25; ++y) {
    for (int x = 0; x < 50; ++x) {
      // The old 30 by 20 pixels stay at the top left; the new strips to the right and below take
      // the brush colour that Clear set.
      const Color expected = x < 30 && y < 20 ? ColorAt(before, x, y) : MakeColor(0, 0, 200);
      ASSERT_EQ(ColorAt(g.Image(), x, y), expected) << x << "," << y;
    }
  }
  g.width = 10;
  g.height = 10;
  g.Resize();
  // Shrinking cuts at the right and bottom, so the top left corner stays in place.
  EXPECT_EQ(g.Image(), before.copy(0, 0, 10, 10));
}

TEST(SoftwareTarget, AnEmptyPictureDrawsNothingUntilResizedAgain) {
  SoftwareTarget g;
  g.width = 0;
  g.Resize();
  EXPECT_TRUE(g.Image().isNull());
  // These calls have no result to compare: they must simply return when there is no picture, with
  // smoothing off and on.
  g.SetColor(kWhite);
  g.Clear(kBlack);
  g.DrawLine(-1, -1, 1, 1);
  g.SetAntialias(true);
  g.DrawLine(-1, -1, 1, 1);
  g.DrawPoint(0, 0, 1);
  g.FloodFill(0, 0);
  g.DrawTextCentred("1", 0, 0);
  QImage device(10, 10, QImage::Format_RGB32);
  device.fill(Qt::green);
  g.Present(&device);
  EXPECT_EQ(device.pixelColor(5, 5), QColor(Qt::green));
  g.width = 20;
  // A negative height counts as empty, just like a zero width.
  g.height = -4;
  g.Resize();
  EXPECT_TRUE(g.Image().isNull());
  // Width is still 20 from above, so mending the height alone brings the picture back.
  g.height = 20;
  g.Resize();
  EXPECT_EQ(g.Image().size(), QSize(20, 20));
}

TEST(SoftwareTarget, PresentCopiesThePicture) {
  SoftwareTarget g;
  g.Clear(MakeColor(40, 50, 60));
  g.SetColor(MakeColor(250, 0, 5));
  g.DrawLine(-1, 1, 1, -1);
  // The device is larger than the picture and starts transparent, so the alpha value shows which
  // pixels Present has written: the 100 by 100 at the top left, opaque, and no others.
  QImage device(130, 110, QImage::Format_ARGB32);
  device.fill(Qt::transparent);
  g.Present(&device);
  for (int y = 0; y < 110; ++y) {
    for (int x = 0; x < 130; ++x) {
      const QRgb got = device.pixel(x, y);
      if (x < 100 && y < 100) {
        ASSERT_EQ(MakeColor(qRed(got), qGreen(got), qBlue(got)), ColorAt(g.Image(), x, y));
        ASSERT_EQ(qAlpha(got), 255);
      } else {
        ASSERT_EQ(qAlpha(got), 0);
      }
    }
  }
  // A null device must be accepted without a crash.
  g.Present(nullptr);
}

// A caller's copy of the picture is its own: drawing afterwards does not change it.
TEST(SoftwareTarget, CopiesOfThePictureAreNotDrawnInto) {
  SoftwareTarget g;
  g.Clear(kBlack);
  // Copies of a QImage share their pixels until one of them is written to through QImage. A target
  // that drew through a pointer it had kept would change this copy as well.
  const QImage copy = g.Image();
  g.SetColor(kWhite);
  g.DrawLine(-1, 0, 1, 0);
  g.FloodFill(0, 0.5);
  EXPECT_TRUE(test::PixelsNotOfColor(copy, kBlack).empty());
  // Shows that the line and fill did reach the target's own picture; otherwise the check above
  // would prove nothing.
  EXPECT_FALSE(test::PixelsNotOfColor(g.Image(), kBlack).empty());
}

}  // namespace
}  // namespace velquora
