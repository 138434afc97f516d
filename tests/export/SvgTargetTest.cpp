// The SVG target: its document, whole arcs, passes, duplicates, and pictures compared with Qt's SVG
// raster.
#include "export/SvgTarget.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "SvgDocument.h"
#include "geometry/Isometry.h"
#include "graphics/ClientArea.h"
#include "graphics/SoftwareTarget.h"
#include "scene/Scene.h"
#include "scene/TruncationPresets.h"
#include "schwarz/SchwarzTriangle.h"
#include "schwarz/UniformSnub.h"
#include "tiling/FundamentalTriangle.h"
#include "tiling/IndependentTiling.h"
#include "tiling/RenderTessellation.h"
#include "tiling/SegmentDrawing.h"

namespace velquora {
namespace {

using testing::SvgElement;
using testing::SvgElements;
using testing::SvgPiece;
using testing::SvgPieces;

constexpr Color kGreen = MakeColor(0, 255, 0);
constexpr Color kOrange = MakeColor(255, 128, 64);

std::vector<SvgElement> Named(const std::string& document, const std::string& name) {
  std::vector<SvgElement> out;
  for (const SvgElement& e : SvgElements(document)) {
    if (e.name == name) out.push_back(e);
  }
  return out;
}

std::vector<SvgPiece> AllPieces(const std::string& document) {
  std::vector<SvgPiece> out;
  for (const SvgElement& e : Named(document, "path")) {
    for (const SvgPiece& piece : SvgPieces(e.Attribute("d"))) out.push_back(piece);
  }
  return out;
}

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
  EXPECT_EQ(paths[0].Attribute("d"), "M112.284 100L0.5 0.5");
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
  EXPECT_NEAR(a.x1, p.re * g.scaleX + g.offsetX, 5e-4);
  EXPECT_NEAR(a.y1, p.im * g.scaleY + g.offsetY, 5e-4);
  EXPECT_NEAR(a.x2, q.re * g.scaleX + g.offsetX, 5e-4);
  EXPECT_NEAR(a.y2, q.im * g.scaleY + g.offsetY, 5e-4);
  EXPECT_NEAR(a.rx, arc.radius * 99.5, 5e-4);
  EXPECT_NEAR(a.ry, arc.radius * 99.5, 5e-4);
  EXPECT_FALSE(a.large);
  // The geodesic's centre lies beyond the chord, away from the disk's centre: right of
  // P -> Q in the world (clockwise), which with y down is SVG's positive-angle sense.
  EXPECT_FALSE(arc.counterClockwise);
  EXPECT_TRUE(a.sweep);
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
  for (const SvgElement& e : Named(g.Document(), "path")) {
    const std::string fill = e.Attribute("fill");
    const std::string d = e.Attribute("d");
    paths.push_back({fill == "none" ? e.Attribute("stroke") : fill,
                     static_cast<std::size_t>(std::count(d.begin(), d.end(), 'Z'))});
  }
  const std::vector<std::pair<std::string, std::size_t>> expected = {
      {"#00ff00", 2}, {"#ff8040", 1}, {"#00ff00", 0}};
  EXPECT_EQ(paths, expected);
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

// ---- Whole pictures ----

Scene SceneOf(int p, int q, int row) {
  Scene scene;
  scene.p = p;
  scene.q = q;
  scene.truncationIndex = row;
  for (int k = 0; k < 3; ++k) scene.coefficients[k] = TruncationPresets[row][k];
  return scene;
}

QImage SoftwarePicture(const Scene& scene, int w, int h) {
  SoftwareTarget g;
  FitWorldWindow(g, w, h);
  RenderScene(g, scene);
  return g.Image().convertToFormat(QImage::Format_RGB32);
}

std::string SvgPicture(const Scene& scene, int w, int h) {
  SvgTarget g;
  FitWorldWindow(g, w, h);
  RenderScene(g, scene);
  return g.Document();
}

QImage Rasterised(const std::string& document, int w, int h) {
  QSvgRenderer renderer(QByteArray::fromStdString(document));
  EXPECT_TRUE(renderer.isValid());
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(Qt::magenta);
  QPainter painter(&image);
  renderer.render(&painter);
  painter.end();
  return image;
}

std::array<int, 3> Channels(QRgb c) {
  return {qRed(c), qGreen(c), qBlue(c)};
}

// True when `pixel` is the background blended at least `least` of the way toward
// `color`, as an antialiased raster paints a line of that colour.
bool ShowsColor(QRgb pixel, QRgb color, QRgb background, double least) {
  const std::array<int, 3> p = Channels(pixel), c = Channels(color), b = Channels(background);
  double dot = 0, len = 0;
  for (int i = 0; i < 3; ++i) {
    dot += (p[i] - b[i]) * static_cast<double>(c[i] - b[i]);
    len += (c[i] - b[i]) * static_cast<double>(c[i] - b[i]);
  }
  if (len == 0) return false;
  const double alpha = dot / len;
  if (alpha < least) return false;
  double residual = 0;
  for (int i = 0; i < 3; ++i) {
    const double d = p[i] - (b[i] + alpha * (c[i] - b[i]));
    residual += d * d;
  }
  return residual < 24.0 * 24.0;
}

struct Agreement {
  double softwareFound = 0;  // share of the software's lit pixels matched in the SVG raster
  double svgFound = 0;       // and the other way round
};

// The document with only the elements drawn in one colour (and the background).
std::string OnlyColor(const std::string& document, const std::string& hex) {
  std::string out;
  bool inGroup = false, keepGroup = false;
  std::size_t at = 0;
  for (int line = 0; at < document.size(); ++line) {
    std::size_t end = document.find('\n', at);
    if (end == std::string::npos) end = document.size();
    const std::string text = document.substr(at, end - at);
    at = end + 1;
    const bool ofColor = text.find("\"" + hex + "\"") != std::string::npos;
    bool keep = line < 3 || text == "</svg>";  // declaration, root, background
    if (text.rfind("<g ", 0) == 0) {
      inGroup = true;
      keepGroup = ofColor;
      keep = keepGroup;
    } else if (text == "</g>") {
      keep = keepGroup;
      inGroup = false;
    } else if (inGroup) {
      keep = keepGroup;
    } else if (ofColor) {
      keep = true;
    }
    if (keep) out += text + '\n';
  }
  return out;
}

std::string HexOf(QRgb c) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", qRed(c), qGreen(c), qBlue(c));
  return buffer;
}

// Lit pixels are those not of the background colour (the software picture's) or
// showing one of its colours (the SVG raster's). A software pixel is matched when the
// raster of the SVG's elements of its colour shows that colour within one pixel (the
// colours of overlapping antialiased lines blend in the whole raster); a pixel showing
// a colour in the whole raster when the software picture has that colour within one
// pixel.
Agreement Compare(const QImage& software, const std::string& document, QRgb background) {
  const int w = software.width(), h = software.height();
  const QImage svg = Rasterised(document, w, h);
  std::map<QRgb, QImage> layers;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const QRgb c = software.pixel(x, y) | 0xFF000000;
      if (c != background && layers.count(c) == 0) {
        layers[c] = Rasterised(OnlyColor(document, HexOf(c)), w, h);
      }
    }
  }
  auto nearby = [&](int x, int y, auto&& test) {
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        const int nx = x + dx, ny = y + dy;
        if (nx >= 0 && ny >= 0 && nx < w && ny < h && test(nx, ny)) return true;
      }
    }
    return false;
  };
  long lit = 0, found = 0, svgLit = 0, svgFound = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const QRgb c = software.pixel(x, y) | 0xFF000000;
      if (c != background) {
        ++lit;
        const QImage& layer = layers[c];
        if (nearby(x, y, [&](int nx, int ny) {
              return ShowsColor(layer.pixel(nx, ny), c, background, 0.25);
            })) {
          ++found;
        }
      }
      // A pixel that can be read as more than one colour (a faint white as a strong
      // grey) is not counted.
      int shown = 0;
      QRgb shownColor = 0;
      for (const auto& [color, layer] : layers) {
        if (ShowsColor(svg.pixel(x, y), color, background, 0.25)) {
          ++shown;
          shownColor = color;
        }
      }
      if (shown == 1 && ShowsColor(svg.pixel(x, y), shownColor, background, 0.5)) {
        ++svgLit;
        if (nearby(x, y, [&](int nx, int ny) {
              return (software.pixel(nx, ny) | 0xFF000000) == shownColor;
            })) {
          ++svgFound;
        }
      }
    }
  }
  return {lit ? static_cast<double>(found) / lit : 1.0,
          svgLit ? static_cast<double>(svgFound) / svgLit : 1.0};
}

// The snub figure alone, of the {7,3} Wythoff point that makes it uniform.
Scene UniformSnub() {
  Scene snub = SceneOf(7, 3, 0);
  snub.drawSettings.highQuality = true;
  snub.drawSettings.enableSnub = true;
  snub.drawSettings.enablePrimal = snub.drawSettings.enableDual = false;
  snub.drawSettings.enableBoundary = false;
  Vector<Point> triangle;
  EXPECT_TRUE(BuildFundamentalTriangle(7, 3, triangle));
  SchwarzTriangle polygon;
  MapPoints(polygon, triangle, IdentityIsometry);
  Vector<double> solved(3);
  EXPECT_TRUE(SolveUniformSnub(solved, polygon));
  for (int k = 0; k < 3; ++k) snub.coefficients[k] = solved[k];
  snub.truncationIndex = -1;
  return snub;
}

struct PictureCase {
  const char* name;
  Scene scene;
  int size = 360;
};

std::vector<PictureCase> PictureCases() {
  std::vector<PictureCase> cases;
  Scene primalDual = SceneOf(7, 3, 0);
  primalDual.drawSettings.highQuality = true;
  primalDual.drawSettings.maxVertices = 2000;
  cases.push_back({"{7,3} primal and dual, high quality", primalDual});

  Scene klein = SceneOf(4, 5, kOmnitruncatedRow);
  klein.drawSettings.model = kKleinModel;
  klein.drawSettings.maxVertices = 2000;
  cases.push_back({"{4,5} omnitruncated, Klein", klein});

  Scene snub = UniformSnub();
  snub.drawSettings.maxVertices = 2000;
  cases.push_back({"{7,3} uniform snub", snub});

  Scene labels = SceneOf(7, 3, 0);
  labels.drawSettings.highQuality = true;
  labels.drawSettings.labelVertices = labels.drawSettings.labelAllSegments = true;
  labels.drawSettings.drawGrid = true;
  labels.drawSettings.maxVertices = 30;
  // Larger, so that fewer labels cover one another (the SVG writes a pass's labels
  // above its lines, where the software picture lets later lines cross them).
  cases.push_back({"labels and grid", labels, 720});

  Scene schwarz = SceneOf(7, 3, 0);
  schwarz.drawSettings.highQuality = true;
  schwarz.drawSettings.drawSchwarzPolygon = true;
  schwarz.drawSettings.maxVertices = 500;
  cases.push_back({"Schwarz polygon", schwarz});

  Scene moved = SceneOf(5, 4, 3);
  moved.drawSettings.highQuality = true;
  moved.drawSettings.maxVertices = 2000;
  moved.view = Compose(Translation({0.35, -0.2}), Rotation(0.7));
  cases.push_back({"translated and rotated view", moved});
  return cases;
}

TEST(SvgTargetPicture, RasterOfTheSvgAgreesWithTheSoftwarePicture) {
  for (const PictureCase& c : PictureCases()) {
    const int size = c.size;
    const QImage software = SoftwarePicture(c.scene, size, size);
    const std::string svg = SvgPicture(c.scene, size, size);
    const Color bg = c.scene.drawSettings.backgroundColor;
    const Agreement agreement = Compare(software, svg, qRgb(RedOf(bg), GreenOf(bg), BlueOf(bg)));
    EXPECT_GE(agreement.softwareFound, 0.995) << c.name;
    EXPECT_GE(agreement.svgFound, 0.995) << c.name;
  }
}

// How far `shown` lies from the nearest blend of a and b (the colour an antialiased edge
// between them takes), in the largest channel difference.
int DistanceToBlend(QRgb shown, QRgb a, QRgb b) {
  const int da[3] = {qRed(b) - qRed(a), qGreen(b) - qGreen(a), qBlue(b) - qBlue(a)};
  const int ds[3] = {qRed(shown) - qRed(a), qGreen(shown) - qGreen(a), qBlue(shown) - qBlue(a)};
  const double norm = da[0] * da[0] + da[1] * da[1] + da[2] * da[2];
  const double t =
      norm > 0 ? std::clamp((da[0] * ds[0] + da[1] * ds[1] + da[2] * ds[2]) / norm, 0.0, 1.0) : 0.0;
  double worst = 0;
  for (int k = 0; k < 3; ++k) worst = std::max(worst, std::fabs(ds[k] - t * da[k]));
  return static_cast<int>(worst);
}

// Filled pictures, inside radius 0.9 where faces are many pixels wide and away from the
// lines (the snub's; the others are off): nearly every pixel of the SVG's raster has the
// software pixel's colour, and every one but a few is a colour of a software pixel at
// most one pixel away, or the antialiased blend of two.
TEST(SvgTargetPicture, FilledFacesRasteriseLikeTheSoftwarePicture) {
  Scene faces = SceneOf(7, 3, kOmnitruncatedRow);
  faces.drawSettings.highQuality = true;
  faces.drawSettings.fillMode = kFillFaces;
  faces.drawSettings.maxVertices = 2000;
  faces.drawSettings.enablePrimal = faces.drawSettings.enableDual = false;
  Scene triangles = SceneOf(4, 5, 0);
  triangles.drawSettings.model = kKleinModel;
  triangles.drawSettings.fillMode = kFillTriangles;
  triangles.drawSettings.maxVertices = 2000;
  triangles.drawSettings.enablePrimal = triangles.drawSettings.enableDual = false;
  Scene snub = UniformSnub();
  snub.drawSettings.fillMode = kFillFaces;
  snub.drawSettings.maxVertices = 2000;
  constexpr int kSize = 360;
  constexpr int kBlendSlack = 12;  // per channel, for the raster's rounding
  for (const auto& [name, scene] :
       {std::pair{"faces", faces}, std::pair{"triangles", triangles}, std::pair{"snub", snub}}) {
    const QImage software = SoftwarePicture(scene, kSize, kSize);
    const Color snubColor = scene.drawSettings.snubColor;
    const QRgb lineColor = qRgb(RedOf(snubColor), GreenOf(snubColor), BlueOf(snubColor));
    const QImage svg = Rasterised(SvgPicture(scene, kSize, kSize), kSize, kSize);
    long inside = 0, same = 0, unexplained = 0;
    for (int y = 1; y + 1 < kSize; ++y) {
      for (int x = 1; x + 1 < kSize; ++x) {
        const double wx = (x + 0.5 - kSize / 2.0) / ((kSize - 1) / 2.0);
        const double wy = (y + 0.5 - kSize / 2.0) / ((kSize - 1) / 2.0);
        if (!(wx * wx + wy * wy < 0.81)) continue;
        std::vector<QRgb> around;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) around.push_back(software.pixel(x + dx, y + dy));
        }
        // Lines are compared by the line tests: pixels next to one are left out.
        if (std::find(around.begin(), around.end(), lineColor) != around.end()) continue;
        ++inside;
        const QRgb shown = svg.pixel(x, y);
        same += DistanceToBlend(shown, software.pixel(x, y), software.pixel(x, y)) <= kBlendSlack;
        bool explained = false;
        for (std::size_t i = 0; i < around.size() && !explained; ++i) {
          for (std::size_t j = i; j < around.size() && !explained; ++j) {
            explained = DistanceToBlend(shown, around[i], around[j]) <= kBlendSlack;
          }
        }
        unexplained += explained ? 0 : 1;
      }
    }
    EXPECT_GE(same, inside * 9 / 10) << name;
    EXPECT_LE(unexplained, inside / 100) << name;
  }
}

TEST(SvgTargetPicture, FilledFacesArePathsOfExactArcsBelowTheLines) {
  Scene scene = SceneOf(4, 5, kOmnitruncatedRow);
  scene.drawSettings.highQuality = true;
  scene.drawSettings.fillMode = kFillFaces;
  scene.drawSettings.maxVertices = 200;
  const std::string document = SvgPicture(scene, 300, 300);
  const DrawSettings& s = scene.drawSettings;
  int faces = 0, arcs = 0, firstStroke = -1, lastFace = -1, index = 0;
  for (const SvgElement& e : Named(document, "path")) {
    const std::string fill = e.Attribute("fill");
    if (fill == "none" && firstStroke < 0) firstStroke = index;
    for (const Color c : {s.vertexFaceColor, s.edgeFaceColor, s.centreFaceColor}) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "#%02x%02x%02x", RedOf(c), GreenOf(c), BlueOf(c));
      if (fill != hex) continue;
      ++faces;
      lastFace = index;
      for (const SvgPiece& piece : SvgPieces(e.Attribute("d"))) {
        arcs += piece.kind == SvgPiece::Kind::kArc ? 1 : 0;
      }
    }
    ++index;
  }
  EXPECT_GE(faces, 3);  // a path or more per colour
  EXPECT_GT(arcs, 100);
  EXPECT_LT(lastFace, firstStroke);
}

// An arc of the file in disk coordinates: its ends, and its centre found from the ends,
// the radius and the flags as an SVG reader finds it.
struct DiskArc {
  std::complex<double> from, to, centre;
  double radius = 0;
  bool straight = false;
};

std::vector<DiskArc> DiskArcs(const std::string& document, const DrawTarget& g) {
  std::vector<DiskArc> out;
  auto disk = [&g](double x, double y) {
    return std::complex<double>((x - g.offsetX) / g.scaleX, (y - g.offsetY) / g.scaleY);
  };
  for (const SvgPiece& piece : AllPieces(document)) {
    if (piece.kind == SvgPiece::Kind::kSquare) continue;
    DiskArc arc;
    arc.from = disk(piece.x1, piece.y1);
    arc.to = disk(piece.x2, piece.y2);
    arc.straight = piece.kind == SvgPiece::Kind::kLine;
    if (!arc.straight) {
      // The centre as SVG's arc rules place it (pixel space; circles, no rotation).
      const std::complex<double> a{piece.x1, piece.y1}, b{piece.x2, piece.y2};
      const std::complex<double> half = (a - b) / 2.0;
      const double r = piece.rx;
      const double sign = piece.large != piece.sweep ? 1.0 : -1.0;
      const double root = std::sqrt(std::max(0.0, (r * r - std::norm(half)) / std::norm(half)));
      const std::complex<double> c =
          sign * root * std::complex<double>(half.imag(), -half.real()) + (a + b) / 2.0;
      arc.centre = disk(c.real(), c.imag());
      arc.radius = r / g.scaleX;
    }
    out.push_back(arc);
  }
  return out;
}

Scene PrimalOnly(int maxVertices) {
  Scene scene = SceneOf(7, 3, 0);
  scene.drawSettings.highQuality = true;
  scene.drawSettings.enableDual = scene.drawSettings.enableBoundary = false;
  scene.drawSettings.maxVertices = maxVertices;
  return scene;
}

TEST(SvgTargetPicture, ArcsAreGeodesicsFromTilingVertices) {
  constexpr int kSize = 800;
  SvgTarget g;
  FitWorldWindow(g, kSize, kSize);
  RenderScene(g, PrimalOnly(1000));
  const std::vector<DiskArc> arcs = DiskArcs(g.Document(), g);
  ASSERT_GT(arcs.size(), 1000u);
  // Half a unit of the file's last place, in disk units, with room for the sums.
  const double delta = 1e-3 / g.scaleX;
  double reach = 0;
  int curved = 0;
  for (const DiskArc& arc : arcs) {
    reach = std::max({reach, std::abs(arc.from), std::abs(arc.to)});
    if (arc.straight) continue;
    ++curved;
    // |c|^2 = r^2 + 1, to what the rounding of the ends and the radius allows: the
    // centre moves by about delta (1 + 2r / chord).
    const double c = std::abs(arc.centre), r = arc.radius;
    const double moved = delta * (1 + 2 * r / std::abs(arc.to - arc.from));
    EXPECT_NEAR(c * c, r * r + 1, 4 * (c + r) * moved) << r;
  }
  EXPECT_GT(curved, 1000);
  // The ends are the vertices of the tiling, found by reflecting triangles.
  const std::vector<std::complex<double>> vertices =
      testing::TilingVertices(7, 3, std::min(reach + 1e-3, 0.9999));
  std::map<std::pair<long long, long long>, std::vector<std::complex<double>>> cells;
  const double cell = 1e-3;
  auto key = [cell](std::complex<double> z) {
    return std::make_pair(std::llround(z.real() / cell), std::llround(z.imag() / cell));
  };
  for (const auto& v : vertices) cells[key(v)].push_back(v);
  auto isVertex = [&](std::complex<double> z) {
    const auto [cx, cy] = key(z);
    for (long long dx = -1; dx <= 1; ++dx) {
      for (long long dy = -1; dy <= 1; ++dy) {
        const auto it = cells.find({cx + dx, cy + dy});
        if (it == cells.end()) continue;
        for (const auto& v : it->second) {
          if (std::abs(v - z) < 2 * delta) return true;
        }
      }
    }
    return false;
  };
  // The primal figure of the first preset draws half edges: from a vertex to the
  // hyperbolic midpoint of one of its edges, whose half-turn carries the vertex to its
  // neighbour, another vertex.
  auto beyond = [](std::complex<double> v, std::complex<double> m) {
    const auto to = [v](std::complex<double> z) { return (z - v) / (1.0 - std::conj(v) * z); };
    const auto back = [v](std::complex<double> z) { return (z + v) / (1.0 + std::conj(v) * z); };
    const std::complex<double> w = to(m);
    const double r = std::abs(w);
    return back(w * (2.0 / (1.0 + r * r)));  // twice the hyperbolic distance
  };
  int halfEdges = 0;
  for (const DiskArc& arc : arcs) {
    const bool fromVertex = isVertex(arc.from);
    const std::complex<double> v = fromVertex ? arc.from : arc.to;
    const std::complex<double> m = fromVertex ? arc.to : arc.from;
    EXPECT_TRUE(isVertex(v)) << arc.from << " " << arc.to;
    EXPECT_FALSE(isVertex(m)) << m;
    // The neighbour is found from rounded ends: a looser match, still far below the
    // distance between vertices.
    const std::complex<double> n = beyond(v, m);
    const auto [cx, cy] = key(n);
    bool found = false;
    for (long long dx = -1; dx <= 1 && !found; ++dx) {
      for (long long dy = -1; dy <= 1 && !found; ++dy) {
        const auto it = cells.find({cx + dx, cy + dy});
        if (it == cells.end()) continue;
        for (const auto& w : it->second) found = found || std::abs(w - n) < 1e2 * delta;
      }
    }
    if (std::abs(n) < reach) {
      EXPECT_TRUE(found) << v << " " << m;
      ++halfEdges;
    }
  }
  EXPECT_GT(halfEdges, 1000);
}

// The primal figure at 20000 vertices, and the uniform snub, whose edges the copies on
// both sides of them draw.
TEST(SvgTargetPicture, EveryEdgeIsWrittenOnce) {
  constexpr int kSize = 800;
  Scene snub = UniformSnub();
  snub.drawSettings.maxVertices = 20000;
  for (const Scene& scene : {PrimalOnly(20000), snub}) {
    SvgTarget g;
    FitWorldWindow(g, kSize, kSize);
    RenderScene(g, scene);
    const std::vector<DiskArc> arcs = DiskArcs(g.Document(), g);
    ASSERT_GT(arcs.size(), 20000u);
    // Ends closer than two units of the file's last place are one vertex (neighbouring
    // vertices lie hundreds of units apart at this size).
    const double same = 2e-3 / g.scaleX;
    std::map<std::pair<long long, long long>, std::vector<std::pair<std::complex<double>, int>>>
        cells;
    int count = 0;
    auto vertexId = [&](std::complex<double> z) {
      const auto cell = std::make_pair(std::llround(z.real() / (10 * same)),
                                       std::llround(z.imag() / (10 * same)));
      for (long long dx = -1; dx <= 1; ++dx) {
        for (long long dy = -1; dy <= 1; ++dy) {
          const auto it = cells.find({cell.first + dx, cell.second + dy});
          if (it == cells.end()) continue;
          for (const auto& [v, id] : it->second) {
            if (std::abs(v - z) < same) return id;
          }
        }
      }
      cells[cell].push_back({z, count});
      return count++;
    };
    std::set<std::pair<int, int>> edges;
    for (const DiskArc& arc : arcs) {
      const int a = vertexId(arc.from), b = vertexId(arc.to);
      ASSERT_NE(a, b);
      edges.insert({std::min(a, b), std::max(a, b)});
    }
    EXPECT_EQ(arcs.size(), edges.size());
  }
}

}  // namespace
}  // namespace velquora
