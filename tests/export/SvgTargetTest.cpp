// The SVG target: its document, whole arcs, passes, duplicates, labels, points and fills.
#include "export/SvgTarget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "SvgDocument.h"
#include "graphics/ClientArea.h"
#include "graphics/SoftwareTarget.h"
#include "tiling/SegmentDrawing.h"

namespace velquora {
namespace {

using test::AllPieces;
using test::Named;
using test::SvgElement;
using test::SvgElements;
using test::SvgPiece;
using test::SvgPieces;

constexpr Color kGreen = MakeColor(0, 255, 0);
constexpr Color kOrange = MakeColor(255, 128, 64);

// 200 x 200 pixels showing [-1, 1]^2: scale 99.5, offsets 100.
struct Target : SvgTarget {
  Target() {
    FitWorldWindow(*this, 200, 200);
    Clear(MakeColor(0, 0, 0));
  }
};

TEST(SvgTarget, DocumentIsInThePicturesPixelSpace) {
  SvgTarget g;
  FitWorldWindow(g, 320, 240);
  g.Clear(MakeColor(1, 2, 3));
  const std::string doc = g.Document();
  const std::vector<SvgElement> svg = Named(doc, "svg");
  ASSERT_EQ(svg.size(), 1u);
  EXPECT_EQ(svg[0].Attribute("version"), "1.1");
  EXPECT_EQ(svg[0].Attribute("xmlns"), "http://www.w3.org/2000/svg");
  EXPECT_EQ(svg[0].Attribute("viewBox"), "0 0 320 240");
  EXPECT_EQ(svg[0].Attribute("width"), "320");
  EXPECT_EQ(svg[0].Attribute("height"), "240");
  const std::vector<SvgElement> rects = Named(doc, "rect");
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(rects[0].Attribute("fill"), "#010203");
}

TEST(SvgTarget, LinesAreWrittenInPixelsToThreeDecimals) {
  Target g;
  g.SetColor(kGreen);
  g.SetLineWidth(3);
  // World x = 0.1234567 is pixel 0.1234567 * 99.5 + 100 = 112.283941...
  g.DrawLine(0.1234567, 0.0, -1.0, 1.0);
  const std::vector<SvgElement> paths = Named(g.Document(), "path");
  ASSERT_EQ(paths.size(), 1u);
  // The path starts at the end nearer the picture's top left corner.
  EXPECT_EQ(paths[0].Attribute("d"), "M0.5 0.5L112.284 100");
  EXPECT_EQ(paths[0].Attribute("stroke"), "#00ff00");
  EXPECT_EQ(paths[0].Attribute("stroke-width"), "3");
  EXPECT_EQ(paths[0].Attribute("fill"), "none");
}

TEST(SvgTarget, WholeArcIsOneArcCommandOnItsCircle) {
  Target g;
  g.SetColor(kGreen);
  const Point p{0.1, 0.2}, q{-0.4, 0.1};
  const WholeArc arc = GeodesicArc(p, q);
  ASSERT_TRUE(g.DrawWholeArc(arc));
  const std::vector<SvgPiece> pieces = AllPieces(g.Document());
  ASSERT_EQ(pieces.size(), 1u);
  const SvgPiece& a = pieces[0];
  ASSERT_EQ(a.kind, SvgPiece::Kind::kArc);
  // Written from Q, the end nearer the picture's top left corner, to P.
  EXPECT_NEAR(a.x1, q.re * g.scaleX + g.offsetX, 5e-4);
  EXPECT_NEAR(a.y1, q.im * g.scaleY + g.offsetY, 5e-4);
  EXPECT_NEAR(a.x2, p.re * g.scaleX + g.offsetX, 5e-4);
  EXPECT_NEAR(a.y2, p.im * g.scaleY + g.offsetY, 5e-4);
  EXPECT_NEAR(a.rx, arc.radius * 99.5, 5e-4);
  EXPECT_NEAR(a.ry, arc.radius * 99.5, 5e-4);
  EXPECT_FALSE(a.large);
  // The geodesic's centre lies beyond the chord, away from the disk's centre: right of
  // P -> Q in the world (clockwise), which with y down is SVG's positive-angle sense; from
  // Q to P the negative one.
  EXPECT_FALSE(arc.counterClockwise);
  EXPECT_FALSE(a.sweep);
}

TEST(SvgTarget, FullCircleIsACircleElement) {
  Target g;
  g.SetColor(MakeColor(128, 128, 128));
  WholeArc circle;
  circle.x1 = circle.x2 = 1.0;
  circle.straight = false;
  circle.radius = 1.0;
  circle.fullCircle = true;
  ASSERT_TRUE(g.DrawWholeArc(circle));
  const std::vector<SvgElement> circles = Named(g.Document(), "circle");
  ASSERT_EQ(circles.size(), 1u);
  EXPECT_EQ(circles[0].Attribute("cx"), "100");
  EXPECT_EQ(circles[0].Attribute("cy"), "100");
  EXPECT_EQ(circles[0].Attribute("r"), "99.5");
  EXPECT_EQ(circles[0].Attribute("stroke"), "#808080");
  EXPECT_EQ(circles[0].Attribute("fill"), "none");
}

TEST(SvgTarget, PiecesDrawnAgainAreWrittenOnce) {
  Target g;
  g.SetColor(kGreen);
  const WholeArc arc = GeodesicArc({0.1, 0.2}, {-0.4, 0.1});
  const WholeArc back = GeodesicArc({-0.4, 0.1}, {0.1, 0.2});
  g.DrawWholeArc(arc);
  g.DrawWholeArc(back);
  g.DrawWholeArc(arc);
  g.DrawLine(0.0, 0.0, 0.5, 0.5);
  g.DrawLine(0.5, 0.5, 0.0, 0.0);
  g.DrawPoint(0.2, 0.2, 3);
  g.DrawPoint(0.2, 0.2, 3);
  const std::vector<SvgPiece> pieces = AllPieces(g.Document());
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_EQ(pieces[0].kind, SvgPiece::Kind::kArc);
  EXPECT_EQ(pieces[1].kind, SvgPiece::Kind::kLine);
  EXPECT_EQ(pieces[2].kind, SvgPiece::Kind::kSquare);
}

TEST(SvgTarget, PiecesWhollyOutsideThePictureAreLeftOut) {
  Target g;
  g.SetColor(kGreen);
  g.DrawLine(1.2, 1.2, 1.5, -1.5);  // right of the picture (which ends at x = 1.0050)
  g.DrawLine(-3.0, 2.0, 3.0, 2.0);  // above it
  // An arc whose ends lie outside but whose middle dips into the picture is written;
  // the same circle's arc the other way round, bulging away, is not.
  WholeArc dipping;
  dipping.x1 = -1.1;
  dipping.y1 = 1.1;
  dipping.x2 = 1.1;
  dipping.y2 = 1.1;
  dipping.straight = false;
  dipping.cx = 0.0;
  dipping.cy = 2.0;
  dipping.radius = std::hypot(1.1, 0.9);
  dipping.counterClockwise = true;
  g.DrawWholeArc(dipping);
  WholeArc away = dipping;
  away.counterClockwise = false;
  g.DrawWholeArc(away);
  const std::vector<SvgPiece> pieces = AllPieces(g.Document());
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_EQ(pieces[0].kind, SvgPiece::Kind::kArc);
  EXPECT_FALSE(pieces[0].large);
}

TEST(SvgTarget, OnePathPerPassAndColour) {
  Target g;
  g.BeginPass();
  g.SetColor(kOrange);
  g.DrawLine(0.0, 0.0, 0.1, 0.0);
  // A label's colour, saved and restored, stays within the pass.
  const Color saved = g.GetColor();
  g.SetColor(MakeColor(255, 0, 0));
  g.DrawTextCentred("1:2", 0.0, 0.0);
  g.SetColor(saved);
  g.DrawLine(0.0, 0.1, 0.1, 0.1);
  // A faded colour gets its own path in the pass; back in the pass colour, the first.
  g.GetColor();
  g.SetColor(MakeColor(128, 64, 32));
  g.DrawLine(0.0, 0.2, 0.1, 0.2);
  g.SetColor(saved);
  g.DrawLine(0.0, 0.3, 0.1, 0.3);
  g.EndPass();
  // A new pass in another colour, then one in the first colour again.
  {
    const PassScope pass(g);
    g.SetColor(kGreen);
    g.DrawLine(0.0, 0.4, 0.1, 0.4);
  }
  const PassScope pass(g);
  g.SetColor(kOrange);
  g.DrawLine(0.0, 0.5, 0.1, 0.5);
  std::vector<std::pair<std::string, std::size_t>> paths;
  for (const SvgElement& e : Named(g.Document(), "path")) {
    paths.push_back({e.Attribute("stroke"), SvgPieces(e.Attribute("d")).size()});
  }
  const std::vector<std::pair<std::string, std::size_t>> expected = {
      {"#ff8040", 3}, {"#804020", 1}, {"#00ff00", 1}, {"#ff8040", 1}};
  EXPECT_EQ(paths, expected);
  // The label: a cell in the brush (background) colour, the text in red, after the
  // pass's first path.
  const std::vector<SvgElement> texts = Named(g.Document(), "text");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "1:2");
  EXPECT_EQ(texts[0].Attribute("fill"), "#ff0000");
  EXPECT_EQ(texts[0].Attribute("font-family"), "DejaVu Sans");
}

// Without passes, a colour set again does not start one: the drawing is one pass, and
// the piece drawn again in the first colour joins its first path.
TEST(SvgTarget, ColoursSetOutsidePassesStartNoPass) {
  Target g;
  g.SetColor(kOrange);
  g.DrawLine(0.0, 0.0, 0.1, 0.0);
  g.SetColor(kGreen);
  g.DrawLine(0.0, 0.1, 0.1, 0.1);
  g.SetColor(kOrange);
  g.DrawLine(0.0, 0.0, 0.1, 0.0);
  g.DrawLine(0.0, 0.2, 0.1, 0.2);
  std::vector<std::pair<std::string, std::size_t>> paths;
  for (const SvgElement& e : Named(g.Document(), "path")) {
    paths.push_back({e.Attribute("stroke"), SvgPieces(e.Attribute("d")).size()});
  }
  const std::vector<std::pair<std::string, std::size_t>> expected = {{"#ff8040", 2},
                                                                     {"#00ff00", 1}};
  EXPECT_EQ(paths, expected);
}

// The regions a pass fills get one path per colour, in the order first used, below the
// pass's lines.
TEST(SvgTarget, FilledRegionsOfAPassArePathsByColourBelowItsLines) {
  Target g;
  const PassScope pass(g);
  const auto region = [&g](double x) {
    const WholeArc sides[3] = {GeodesicArc({x, 0.0}, {x + 0.1, 0.0}),
                               GeodesicArc({x + 0.1, 0.0}, {x, 0.1}),
                               GeodesicArc({x, 0.1}, {x, 0.0})};
    EXPECT_TRUE(g.FillWholeArcs(sides, 3));
  };
  g.SetColor(kGreen);
  g.DrawLine(0.0, 0.5, 0.1, 0.5);
  region(0.0);
  g.SetColor(kOrange);
  region(0.2);
  g.SetColor(kGreen);
  region(0.4);
  std::vector<std::pair<std::string, std::size_t>> paths;
  std::vector<std::string> strokes;
  for (const SvgElement& e : Named(g.Document(), "path")) {
    const std::string fill = e.Attribute("fill");
    const std::string d = e.Attribute("d");
    paths.push_back({fill == "none" ? e.Attribute("stroke") : fill,
                     static_cast<std::size_t>(std::count(d.begin(), d.end(), 'Z'))});
    strokes.push_back(e.Attribute("stroke"));
  }
  // The faces stroked in their colour in the seams layer, then filled alone, edge to edge.
  const std::vector<std::pair<std::string, std::size_t>> expected = {
      {"#00ff00", 2}, {"#ff8040", 1}, {"#00ff00", 2}, {"#ff8040", 1}, {"#00ff00", 0}};
  EXPECT_EQ(paths, expected);
  const std::vector<std::string> expectedStrokes = {"#00ff00", "#ff8040", "", "", "#00ff00"};
  EXPECT_EQ(strokes, expectedStrokes);
}

TEST(SvgTarget, LabelsSitWhereTheSoftwarePicturePutsThem) {
  Target g;
  SoftwareTarget software;
  FitWorldWindow(software, 200, 200);
  g.SetColor(MakeColor(255, 0, 0));
  g.DrawTextCentred("[12]", 0.3, -0.2);
  const QSize extent = software.TextExtent("[12]");
  ASSERT_FALSE(extent.isEmpty());
  const int left = static_cast<int>(0.3 * 99.5 + 100) - extent.width() / 2;
  const int top = static_cast<int>(-0.2 * -99.5 + 100) - extent.height() / 2;
  const std::vector<SvgElement> rects = Named(g.Document(), "rect");
  ASSERT_EQ(rects.size(), 2u);  // the background and the cell
  EXPECT_EQ(rects[1].Attribute("x"), std::to_string(left));
  EXPECT_EQ(rects[1].Attribute("y"), std::to_string(top));
  EXPECT_EQ(rects[1].Attribute("width"), std::to_string(extent.width()));
  EXPECT_EQ(rects[1].Attribute("height"), std::to_string(extent.height()));
  EXPECT_EQ(rects[1].Attribute("fill"), "#000000");
  const std::vector<SvgElement> texts = Named(g.Document(), "text");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "[12]");
  EXPECT_EQ(texts[0].Attribute("x"), std::to_string(left));
}

TEST(SvgTarget, PointsAreSquaresWhoseCornerIsTheSoftwarePixel) {
  Target g;
  g.SetColor(kGreen);
  g.DrawPoint(0.0, 0.0, 3);  // software: the pixel at trunc(100 - 1.5) = 98
  g.DrawPoint(0.5, 0.5, 1);
  const std::vector<SvgElement> paths = Named(g.Document(), "path");
  ASSERT_EQ(paths.size(), 1u);
  EXPECT_EQ(paths[0].Attribute("fill"), "#00ff00");
  EXPECT_EQ(paths[0].Attribute("d"), "M98.5 98.5h3v3h-3zM149.25 49.75h1v1h-1z");
}

TEST(SvgTarget, FloodFillFillsTheClosedOutlineBelowIt) {
  Target g;
  g.SetColor(0xFFFFFF);
  const Point a{0.1, 0.1}, b{0.5, 0.1}, c{0.2, 0.5};
  g.DrawWholeArc(GeodesicArc(a, b));
  g.DrawWholeArc(GeodesicArc(b, c));
  g.DrawWholeArc(GeodesicArc(c, a));
  g.FloodFill(0.25, 0.2);
  const std::vector<SvgElement> paths = Named(g.Document(), "path");
  ASSERT_EQ(paths.size(), 2u);
  EXPECT_EQ(paths[0].Attribute("fill"), "#7000aa");
  const std::string fill = paths[0].Attribute("d");
  EXPECT_EQ(fill.back(), 'Z');
  EXPECT_EQ(SvgPieces(fill).size(), 3u);
  EXPECT_EQ(paths[1].Attribute("stroke"), "#ffffff");

  // Outside the outline, or with an open outline, nothing is filled.
  Target outside;
  outside.SetColor(0xFFFFFF);
  outside.DrawWholeArc(GeodesicArc(a, b));
  outside.DrawWholeArc(GeodesicArc(b, c));
  outside.DrawWholeArc(GeodesicArc(c, a));
  outside.FloodFill(-0.5, -0.5);
  Target open;
  open.SetColor(0xFFFFFF);
  open.DrawWholeArc(GeodesicArc(a, b));
  open.DrawWholeArc(GeodesicArc(b, c));
  open.FloodFill(0.25, 0.2);
  for (Target* t : {&outside, &open}) {
    const std::vector<SvgElement> drawn = Named(t->Document(), "path");
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].Attribute("fill"), "none");
  }
}

TEST(SvgTarget, ClearForgetsThePicture) {
  Target g;
  g.SetColor(kGreen);
  g.DrawLine(0, 0, 0.5, 0.5);
  g.Clear(MakeColor(0, 0, 0));
  g.SetColor(kGreen);
  g.DrawLine(0, 0, 0.5, 0.5);
  EXPECT_EQ(AllPieces(g.Document()).size(), 1u);
}

}  // namespace
}  // namespace velquora
