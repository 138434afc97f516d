// The software rasteriser's lines against independent per-pixel computations.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include <QImage>

#include "PictureTesting.h"
#include "graphics/AntialiasedLine.h"
#include "graphics/PixelBuffer.h"
#include "graphics/PlainLine.h"
#include "graphics/SoftwareTarget.h"
#include "graphics/ThickLine.h"

namespace velquora {
namespace {

using test::ColorAt;
using test::PixelSet;

constexpr std::uint8_t kPaddingMark = 0xA5;
constexpr Color kInk = MakeColor(10, 200, 30);

// Odd widths leave padding at the end of every row: a write past the last column
// lands there and shows.
QImage Picture(int w, int h, bool gradient) {
  QImage image(w, h, QImage::Format_RGB888);
  for (int y = 0; y < h; ++y) {
    std::uint8_t* row = image.scanLine(y);
    for (int x = 0; x < w; ++x) {
      row[3 * x] = gradient ? static_cast<std::uint8_t>(x * 7 + y) : 0;
      row[3 * x + 1] = gradient ? static_cast<std::uint8_t>(255 - y * 5) : 0;
      row[3 * x + 2] = gradient ? static_cast<std::uint8_t>(x * y) : 0;
    }
    for (qsizetype i = 3 * w; i < image.bytesPerLine(); ++i) row[i] = kPaddingMark;
  }
  return image;
}

bool PaddingIntact(const QImage& image) {
  for (int y = 0; y < image.height(); ++y) {
    const std::uint8_t* row = image.constScanLine(y);
    for (qsizetype i = 3 * image.width(); i < image.bytesPerLine(); ++i) {
      if (row[i] != kPaddingMark) return false;
    }
  }
  return true;
}

PixelBuffer View(QImage& image) {
  return {image.bits(), image.bytesPerLine(), image.width(), image.height()};
}

struct Segment {
  int x0, y0, x1, y1;
};

// Lines of every octant, axis-parallel and diagonal, long and one step short.
std::vector<Segment> InsideSegments() {
  std::vector<Segment> out = {
      {5, 5, 60, 5},    {60, 5, 5, 5},    {7, 2, 7, 40},  {7, 40, 7, 2},    {0, 0, 47, 47},
      {47, 47, 0, 0},   {3, 40, 50, 1},   {50, 1, 3, 40}, {10, 10, 11, 10}, {10, 10, 10, 11},
      {10, 10, 11, 11}, {20, 20, 22, 21}, {2, 3, 63, 20}, {63, 20, 2, 3},   {30, 0, 40, 47},
      {40, 47, 30, 0},  {0, 47, 63, 0},   {12, 9, 15, 30}};
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> ux(0, 63), uy(0, 47);
  for (int i = 0; i < 300; ++i) out.push_back({ux(rng), uy(rng), ux(rng), uy(rng)});
  return out;
}

// The property of a one-pixel line, whatever its tie rule: one pixel per step along
// the major axis, from the start up to but not including the end, each within half a
// pixel of the ideal line.
TEST(PlainLine, OnePixelPerStepNearTheIdealLine) {
  for (const Segment& s : InsideSegments()) {
    QImage image = Picture(64, 48, false);
    DrawPlainLine(View(image), s.x0, s.y0, s.x1, s.y1, RgbOf(kInk));
    const PixelSet lit = test::PixelsOfColor(image, kInk);
    const int dx = s.x1 - s.x0, dy = s.y1 - s.y0;
    const int n = std::max(std::abs(dx), std::abs(dy));
    ASSERT_EQ(static_cast<int>(lit.size()), n) << s.x0 << "," << s.y0 << " " << s.x1 << "," << s.y1;
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    std::set<int> majors;
    for (const auto& [x, y] : lit) {
      const int major = xMajor ? x : y;
      const double t = xMajor ? double(x - s.x0) / dx : double(y - s.y0) / dy;
      ASSERT_GE(t, 0.0);
      ASSERT_LT(t, 1.0);  // the end is left out
      const double ideal = xMajor ? s.y0 + t * dy : s.x0 + t * dx;
      EXPECT_LE(std::abs((xMajor ? y : x) - ideal), 0.5 + 1e-12);
      majors.insert(major);
    }
    EXPECT_EQ(static_cast<int>(majors.size()), n);
  }
}

TEST(PlainLine, EqualEndsSetNothing) {
  QImage image = Picture(64, 48, false);
  DrawPlainLine(View(image), 9, 9, 9, 9, RgbOf(kInk));
  EXPECT_TRUE(test::PixelsOfColor(image, kInk).empty());
}

// Cutting the run to the picture changes no pixel: the same line drawn whole into a
// large canvas and cropped gives the same picture.
TEST(PlainLine, ClippingKeepsThePixelsOfTheWholeLine) {
  constexpr int kW = 63, kH = 47, kMargin = 700;
  std::mt19937 rng(11);
  std::uniform_int_distribution<int> u(-kMargin + 1, kW + kMargin - 2);
  std::vector<Segment> lines = {{-300, 20, 400, 25}, {20, -300, 25, 400},  {-5, -5, 70, 52},
                                {70, 52, -5, -5},    {-50, 100, 100, -50}, {-1, 0, 63, 0},
                                {62, -1, 62, 47},    {-400, -400, -1, 60}, {200, 0, 300, 10}};
  for (int i = 0; i < 2000; ++i) lines.push_back({u(rng), u(rng), u(rng), u(rng)});
  QImage big = Picture(kW + 2 * kMargin, kH + 2 * kMargin, false);
  for (const Segment& s : lines) {
    QImage small = Picture(kW, kH, false);
    DrawPlainLine(View(small), s.x0, s.y0, s.x1, s.y1, RgbOf(kInk));
    ASSERT_TRUE(PaddingIntact(small));
    auto whole = [&](Color c) {
      DrawPlainLine(View(big), s.x0 + kMargin, s.y0 + kMargin, s.x1 + kMargin, s.y1 + kMargin,
                    RgbOf(c));
    };
    whole(kInk);
    const QImage crop = big.copy(kMargin, kMargin, kW, kH);
    whole(MakeColor(0, 0, 0));  // the same pixels again: the canvas is blank for the next line
    ASSERT_EQ(test::PixelsOfColor(small, kInk), test::PixelsOfColor(crop, kInk))
        << s.x0 << "," << s.y0 << " " << s.x1 << "," << s.y1;
  }
}

// Distance from p to the segment ab.
double SegmentDistance(double px, double py, double ax, double ay, double bx, double by) {
  const double dx = bx - ax, dy = by - ay;
  const double len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / len2 : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

// A wide line is every pixel whose centre lies within width / 2 of the segment (odd
// widths through pixel centres, even ones through pixel corners); pixels whose
// distance equals the radius to rounding are left to either side.
TEST(ThickLine, CoversThePixelsWithinHalfTheWidth) {
  std::vector<Segment> lines = {
      {10, 20, 50, 20},  {10, 20, 10, 40},  {5, 5, 55, 40}, {55, 40, 5, 5},   {30, 25, 30, 25},
      {-20, 10, 80, 30}, {20, -30, 40, 90}, {-5, -5, 3, 4}, {60, 44, 70, 50}, {0, 24, 63, 23}};
  std::mt19937 rng(5);
  std::uniform_int_distribution<int> u(-20, 80);
  for (int i = 0; i < 60; ++i) lines.push_back({u(rng), u(rng), u(rng), u(rng)});
  for (int width = 2; width <= 16; ++width) {
    const double r = 0.5 * width;
    const double shift = width % 2 ? 0.5 : 0.0;
    for (const Segment& s : lines) {
      QImage image = Picture(63, 47, false);
      DrawThickLine(View(image), s.x0, s.y0, s.x1, s.y1, width, RgbOf(kInk));
      ASSERT_TRUE(PaddingIntact(image));
      for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
          const double d = SegmentDistance(x + 0.5, y + 0.5, s.x0 + shift, s.y0 + shift,
                                           s.x1 + shift, s.y1 + shift);
          if (std::abs(d - r) < 1e-7) continue;
          ASSERT_EQ(ColorAt(image, x, y) == kInk, d < r)
              << "width " << width << " line " << s.x0 << "," << s.y0 << " " << s.x1 << "," << s.y1
              << " pixel " << x << "," << y;
        }
      }
    }
  }
}

TEST(ThickLine, HorizontalLineOfWidthSixteenCoversSixteenRows) {
  QImage image = Picture(101, 61, false);
  DrawThickLine(View(image), 20, 30, 80, 30, 16, RgbOf(kInk));
  int rows = 0;
  for (int y = 0; y < image.height(); ++y) rows += ColorAt(image, 50, y) == kInk ? 1 : 0;
  EXPECT_EQ(rows, 16);
  // Round caps: the band reaches 8 pixels beyond each end only on the axis.
  EXPECT_EQ(ColorAt(image, 12, 30), kInk);
  EXPECT_NE(ColorAt(image, 11, 30), kInk);
  EXPECT_NE(ColorAt(image, 13, 22), kInk);
  EXPECT_EQ(ColorAt(image, 20, 22), kInk);
}

// The antialiased line computed pixel by pixel in the plainest way: every step of
// the major axis inside the picture, every pixel checked, floor division in doubles.
void ReferenceAntialiased(QImage& image, double px1, double py1, double px2, double py2,
                          Color color) {
  const double x1 = px1 - 0.5, y1 = py1 - 0.5, x2 = px2 - 0.5, y2 = py2 - 0.5;
  if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) return;
  // Whole pixels choose the axis; on a tie the real differences do.
  const double wholeX = std::abs(std::trunc(x2 - x1)), wholeY = std::abs(std::trunc(y2 - y1));
  const bool xMajor =
      wholeY < wholeX || (wholeY == wholeX && std::abs(y2 - y1) < std::abs(x2 - x1));
  const double a1 = xMajor ? x1 : y1, b1 = xMajor ? y1 : x1;
  const double a2 = xMajor ? x2 : y2, b2 = xMajor ? y2 : x2;
  const double start = std::trunc(a1), end = std::trunc(a2);
  if (start == end) return;
  const double step = start <= end ? 1.0 : -1.0;
  const double slope = (b2 - b1) / (a2 - a1);
  const int majorLimit = xMajor ? image.width() : image.height();
  // Skip ahead to the picture; far-off steps change nothing.
  double a = start;
  if (step > 0 && a < 0) a = std::min(0.0, end);
  if (step < 0 && a > majorLimit - 1) a = std::max(majorLimit - 1.0, end);
  auto blend = [&](int x, int y, int k) {
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) return;
    std::uint8_t* p = image.scanLine(y) + 3 * x;
    const int c[3] = {RedOf(color), GreenOf(color), BlueOf(color)};
    for (int i = 0; i < 3; ++i)
      p[i] = static_cast<std::uint8_t>(p[i] + std::floor((c[i] - p[i]) * k / 256.0));
  };
  for (; a != end; a += step) {
    if (a < 0 || a > majorLimit - 1) break;
    const double f = b1 + slope * (a - a1);
    if (!std::isfinite(f)) continue;
    const double m = std::floor(f);
    if (m < -1 || m > (xMajor ? image.height() : image.width())) continue;
    const int w = static_cast<int>((f - m) * 256);
    const int mi = static_cast<int>(m), ai = static_cast<int>(a);
    if (xMajor) {
      blend(ai, mi, 255 - w);
      blend(ai, mi + 1, w);
    } else {
      blend(mi, ai, 255 - w);
      blend(mi + 1, ai, w);
    }
  }
}

struct Line {
  double x1, y1, x2, y2;
};

std::vector<Line> AntialiasedLines(int w, int h) {
  const double W = w, H = h;
  std::vector<Line> out = {// Off every edge and corner, from inside and from far outside.
                           {W / 2, H / 2, -30, H / 3},
                           {W / 2, H / 2, W + 40, H / 3},
                           {W / 2, H / 2, W / 3, -25},
                           {W / 2, H / 2, W / 3, H + 30},
                           {W / 2, H / 2, -10, -12},
                           {W / 2, H / 2, W + 9, H + 11},
                           {-10, H + 12, W + 10, -12},
                           {-500.3, 10.7, W + 700.1, 20.2},
                           {10.7, -500.3, 20.2, H + 700.1},
                           // Along the edges, where one of the two pixels is outside.
                           {-5.2, 0.3, W + 5.1, 0.6},
                           {-5.2, H - 0.2, W + 5.1, H - 0.4},
                           {0.4, -3, 0.2, H + 3},
                           {W - 0.3, -3, W - 0.1, H + 3},
                           {-3, -0.9, W + 3, -0.6},
                           {-3, H + 0.4, W + 3, H + 0.9},
                           // Diagonals, where |dx| = |dy| chooses the vertical branch.
                           {0.5, 0.5, W - 0.5, W - 0.5},
                           {W, 0, 0, W},
                           // Short ones and a far-off one that misses the picture.
                           {10.2, 10.2, 10.7, 10.7},
                           {10.2, 10.2, 12.1, 10.4},
                           {-900, -800, -700, -850},
                           {1e6, 3.5, -1e6, 4.5},
                           {3.5, 1e6, 4.5, -1e6}};
  std::mt19937 rng(3);
  std::uniform_real_distribution<double> ux(-2 * W, 3 * W), uy(-2 * H, 3 * H);
  for (int i = 0; i < 400; ++i) out.push_back({ux(rng), uy(rng), ux(rng), uy(rng)});
  return out;
}

// An odd width pads every row; a width of 64 pads none, so the picture's last pixel
// ends its memory (lines through the bottom right corner test that edge).
TEST(AntialiasedLine, MatchesThePlainComputationEverywhere) {
  for (const QSize size : {QSize(61, 43), QSize(64, 48)}) {
    const double w = size.width(), h = size.height();
    std::vector<Line> lines = AntialiasedLines(size.width(), size.height());
    for (double d = 0; d < 1; d += 0.125) {
      lines.push_back({w - 30.3, h - 2 + d, w + 0.7, h - 1.1 + d});  // along the last rows
      lines.push_back({w - 2 + d, h - 30.3, w - 1.1 + d, h + 0.7});  // along the last columns
      lines.push_back({w - 20 + d, h - 20, w + 0.5, h + 0.5 - d});   // into the corner
    }
    for (const Line& l : lines) {
      QImage drawn = Picture(size.width(), size.height(), true);
      QImage expected = drawn.copy();
      DrawAntialiasedLine(View(drawn), l.x1, l.y1, l.x2, l.y2, RgbOf(kInk));
      ReferenceAntialiased(expected, l.x1, l.y1, l.x2, l.y2, kInk);
      ASSERT_TRUE(PaddingIntact(drawn));
      ASSERT_EQ(drawn, expected) << l.x1 << "," << l.y1 << " " << l.x2 << "," << l.y2;
    }
  }
}

// Every pixel an antialiased line touches lies near the line itself, also for lines
// shorter than a pixel along both axes, whose whole-pixel differences tie at 0 whatever
// their direction. Near: the first step may sit up to one pixel before the start and
// move the minor coordinate by up to the slope (at most 1), and the second pixel of a
// step lies one further, so 2.5 pixels from the segment at most.
TEST(AntialiasedLine, ShortLinesStayNextToTheirPixels) {
  constexpr double kReach = 2.5;
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> at(10.0, 30.0), along(-1.9, 1.9);
  for (int i = 0; i < 2000; ++i) {
    const double x1 = at(rng), y1 = at(rng), x2 = x1 + along(rng), y2 = y1 + along(rng) * 0.3;
    QImage image = Picture(41, 41, true);
    const QImage before = image.copy();
    DrawAntialiasedLine(View(image), x1, y1, x2, y2, RgbOf(kInk));
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if (image.pixel(x, y) == before.pixel(x, y)) continue;
        // Distance from the pixel's centre to the segment, in the shifted pixel space.
        const double px = x + 0.5, py = y + 0.5, dx = x2 - x1, dy = y2 - y1;
        const double len2 = dx * dx + dy * dy;
        const double t =
            len2 > 0 ? std::clamp(((px - x1) * dx + (py - y1) * dy) / len2, 0.0, 1.0) : 0;
        const double distance = std::hypot(px - (x1 + t * dx), py - (y1 + t * dy));
        ASSERT_LE(distance, kReach)
            << x1 << "," << y1 << " " << x2 << "," << y2 << " lit " << x << "," << y;
      }
    }
  }
}

// Ends that are huge or not numbers: no crash, nothing outside the picture, and for
// the non-finite ones nothing at all.
TEST(AntialiasedLine, HugeAndNonFiniteEnds) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<Line> nothing = {
      {nan, 1, 2, 3}, {1, nan, 2, 3}, {1, 2, inf, 3}, {1, 2, 3, -inf}, {inf, inf, -inf, -inf}};
  for (const Line& l : nothing) {
    QImage image = Picture(61, 43, true);
    const QImage before = image.copy();
    DrawAntialiasedLine(View(image), l.x1, l.y1, l.x2, l.y2, RgbOf(kInk));
    EXPECT_EQ(image, before);
  }
  const std::vector<Line> huge = {{-1e300, 20, 1e300, 21},        {20, -1e300, 21, 1e300},
                                  {-1e300, -1e300, 1e300, 1e300}, {1e15, 1e15, -1e15, -1e15 + 7},
                                  {-1e18, 5.5, 30, 5.5},          {30, 5.5, 1.7e308, -1.7e308}};
  for (const Line& l : huge) {
    QImage image = Picture(61, 43, true);
    QImage expected = image.copy();
    DrawAntialiasedLine(View(image), l.x1, l.y1, l.x2, l.y2, RgbOf(kInk));
    ReferenceAntialiased(expected, l.x1, l.y1, l.x2, l.y2, kInk);
    EXPECT_TRUE(PaddingIntact(image));
    EXPECT_EQ(image, expected) << l.x1 << "," << l.y1 << " " << l.x2 << "," << l.y2;
  }
}

// Plain and wide lines through the back-end, with world coordinates far beyond the
// range of int: the part inside the picture is the line's, nothing else is touched.
TEST(SoftwareLines, FarOffAndNonFiniteEnds) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (int width : {1, 5}) {
    SoftwareTarget g;
    g.width = 61;
    g.height = 43;
    g.Resize();
    g.scaleX = g.scaleY = 1.0;
    g.offsetX = g.offsetY = 0.0;
    g.SetLineWidth(width);
    g.SetColor(kInk);
    for (const Line& l : std::vector<Line>{{nan, 1, 2, 3}, {1, 2, inf, 3}, {-inf, 2, inf, 3}}) {
      g.Clear(MakeColor(0, 0, 0));
      g.DrawLine(l.x1, l.y1, l.x2, l.y2);
      EXPECT_TRUE(test::PixelsOfColor(g.Image(), kInk).empty());
    }
    // Horizontal and vertical through the middle from beyond int's range.
    g.Clear(MakeColor(0, 0, 0));
    g.DrawLine(-1e12, 20.5, 1e12, 20.5);
    g.DrawLine(30.5, 1e300, 30.5, -1e300);
    const PixelSet lit = test::PixelsOfColor(g.Image(), kInk);
    for (int x = 0; x < 61; ++x) EXPECT_TRUE(lit.count({x, 20})) << x;
    for (int y = 0; y < 43; ++y) EXPECT_TRUE(lit.count({30, y})) << y;
    EXPECT_EQ(lit.size(), width == 1 ? 61u + 43u - 1u : 61u * 5 + 43u * 5 - 25u);
    // A steep line from far away: one pixel per row, each near the ideal line.
    g.Clear(MakeColor(0, 0, 0));
    g.SetLineWidth(1);
    g.DrawLine(-3e9, -1e11, 3e9 + 20, 1e11);
    const PixelSet steep = test::PixelsOfColor(g.Image(), kInk);
    EXPECT_EQ(steep.size(), 43u);
    for (const auto& [x, y] : steep) {
      const double ideal = 10.0 + (y - 0.0) * 6e9 / 2e11;  // trunc'd ends: x = 10 at y = 0
      EXPECT_NEAR(x, ideal, 1.0) << y;
    }
  }
}

}  // namespace
}  // namespace velquora
