// The SVG's whole edges against a tiling found by reflecting triangles, its chained paths, its
// layers.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "SvgDocument.h"
#include "SvgPictures.h"
#include "export/SvgWriter.h"
#include "graphics/SoftwareTarget.h"
#include "scene/TruncationPresets.h"
#include "schwarz/WythoffPoint.h"
#include "tiling/IndependentTiling.h"

namespace velquora {
namespace {

using C = std::complex<double>;
using test::Named;
using test::SceneOf;
using test::SvgPiece;
using test::SvgPieces;

constexpr int kSize = 800;
// The reference reflects triangles out to this radius (their number grows as 1 / (1 - r)):
// arcs with an end beyond it are not checked. Most of the 20000 vertices lie beyond it,
// hundreds to thousands of arcs within.
constexpr double kReferenceRadius = 0.99;

// The reference: the images of the Wythoff point in every triangle of the subdivision
// (reflected, not walked), the edges from each image to its mirror images in the
// triangle's sides, and each edge's midpoint (the foot on that side).
struct ReferenceTiling {
  std::vector<C> points;                // vertices, then midpoints
  std::set<std::pair<int, int>> edges;  // vertex pairs, and vertex-midpoint pairs
  std::set<int> midpoints;
  std::map<std::pair<long long, long long>, std::vector<int>> cells;
  double cell = 1e-3;
  double same = 1e-6;

  int Find(C z) const {
    const long long cx = std::llround(z.real() / cell), cy = std::llround(z.imag() / cell);
    for (long long dx = -1; dx <= 1; ++dx) {
      for (long long dy = -1; dy <= 1; ++dy) {
        const auto it = cells.find({cx + dx, cy + dy});
        if (it == cells.end()) continue;
        for (const int i : it->second) {
          if (std::abs(points[static_cast<std::size_t>(i)] - z) < same) return i;
        }
      }
    }
    return -1;
  }
  int Add(C z) {
    const int found = Find(z);
    if (found >= 0) return found;
    points.push_back(z);
    const int id = static_cast<int>(points.size()) - 1;
    cells[{std::llround(z.real() / cell), std::llround(z.imag() / cell)}].push_back(id);
    return id;
  }
};

C HyperbolicMidpoint(C a, C b) {
  const auto to = [a](C z) { return (z - a) / (1.0 - std::conj(a) * z); };
  const auto back = [a](C z) { return (z + a) / (1.0 + std::conj(a) * z); };
  const C w = to(b);
  const double r = std::abs(w);
  return back(w * (std::tanh(std::atanh(r) / 2) / r));
}

ReferenceTiling Reference(int p, int q, C wythoff, double radius, double same) {
  ReferenceTiling ref;
  ref.same = same;
  for (const test::ReflectedTriangle& t : test::TilingTriangles(p, q, radius, {wythoff})) {
    const C w = t.points[3];
    if (std::abs(w) > radius) continue;
    const int a = ref.Add(w);
    for (int side = 0; side < 3; ++side) {
      const C image = test::ReflectInGeodesic(t.points[side], t.points[(side + 1) % 3], w);
      if (std::abs(image - w) < same) continue;  // W lies on this side
      const int b = ref.Add(image);
      const int m = ref.Add(HyperbolicMidpoint(w, image));
      ref.midpoints.insert(m);
      ref.edges.insert({std::min(a, b), std::max(a, b)});
      ref.edges.insert({std::min(a, m), std::max(a, m)});
      ref.edges.insert({std::min(b, m), std::max(b, m)});
    }
  }
  return ref;
}

struct Case {
  const char* name;
  int p, q, row;
  bool dual;
};

Scene CaseScene(const Case& c) {
  Scene scene = SceneOf(c.p, c.q, c.row);
  scene.drawSettings.highQuality = true;
  scene.drawSettings.enableBoundary = false;
  scene.drawSettings.enablePrimal = !c.dual;
  scene.drawSettings.enableDual = c.dual;
  scene.drawSettings.maxVertices = 20000;
  return scene;
}

class SvgWholeEdges : public ::testing::TestWithParam<Case> {};

// Every arc joins two vertices of the reference a whole edge apart (never a vertex and an
// edge's midpoint, as the two half edges drawn did), and no edge is written twice.
TEST_P(SvgWholeEdges, JoinVerticesOfAReflectedTiling) {
  const Case& c = GetParam();
  const Scene scene = CaseScene(c);
  SvgTarget g;
  FitWorldWindow(g, kSize, kSize);
  RenderTessellation(g, scene);
  const std::string document = g.Document();
  const auto disk = [&g](double x, double y) {
    return C((x - g.offsetX) / g.scaleX, (y - g.offsetY) / g.scaleY);
  };
  // The dual figure's vertices are the face centres: the Wythoff point of (0, 0, 1).
  Vector<double> coefficients(3);
  for (int k = 0; k < 3; ++k)
    coefficients[k] = c.dual ? (k == 2 ? 1.0 : 0.0) : scene.coefficients[k];
  const std::vector<C> textbook = test::TextbookTriangle(c.p, c.q);
  Vector<Point> triangle(3);
  for (int k = 0; k < 3; ++k)
    triangle[k] = {textbook[static_cast<std::size_t>(k)].real(),
                   textbook[static_cast<std::size_t>(k)].imag()};
  const std::optional<Point> w = WythoffPointFromCoefficients(coefficients, triangle);
  ASSERT_TRUE(w);
  std::vector<std::pair<C, C>> arcs;
  double reach = 0;
  for (const test::SvgElement& path : Named(document, "path")) {
    for (const SvgPiece& piece : SvgPieces(path.Attribute("d"))) {
      arcs.push_back({disk(piece.x1, piece.y1), disk(piece.x2, piece.y2)});
      reach = std::max({reach, std::abs(arcs.back().first), std::abs(arcs.back().second)});
    }
  }
  ASSERT_GT(arcs.size(), 20000u);
  // Two and a half thousandths of a pixel: the file's rounding, with room.
  const ReferenceTiling ref = Reference(
      c.p, c.q, {w->re, w->im}, std::min(reach + 1e-3, kReferenceRadius), 2.5e-3 / g.scaleX);
  std::set<std::pair<int, int>> written;
  int checked = 0;
  for (const auto& [from, to] : arcs) {
    if (std::max(std::abs(from), std::abs(to)) > kReferenceRadius - 1e-3) continue;
    ++checked;
    const int a = ref.Find(from), b = ref.Find(to);
    ASSERT_GE(a, 0) << c.name << " " << from;
    ASSERT_GE(b, 0) << c.name << " " << to;
    const std::pair<int, int> edge{std::min(a, b), std::max(a, b)};
    EXPECT_EQ(ref.edges.count(edge), 1u) << c.name << " " << from << " " << to;
    // Inside, the walk reached both ends of every edge: no half edges.
    EXPECT_EQ(ref.midpoints.count(a) + ref.midpoints.count(b), 0u)
        << c.name << " " << from << " " << to;
    written.insert(edge);
  }
  EXPECT_EQ(written.size(), static_cast<std::size_t>(checked)) << c.name;
  EXPECT_GT(checked, 500) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Scenes, SvgWholeEdges,
                         ::testing::Values(Case{"primal_7_3", 7, 3, 0, false},
                                           Case{"dual_4_5", 4, 5, 0, true},
                                           Case{"truncated_7_3", 7, 3, 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// An SVG target that also keeps each piece it writes, in pixels, in the order drawn: the
// order the file had before its paths were chained.
class DrawingOrder : public SvgTarget {
 public:
  bool DrawWholeArc(const WholeArc& arc) override {
    const auto px = [this](double x) { return std::llround((x * scaleX + offsetX) * 1000); };
    const auto py = [this](double y) { return std::llround((y * scaleY + offsetY) * 1000); };
    std::array<long long, 4> key{px(arc.x1), py(arc.y1), px(arc.x2), py(arc.y2)};
    if (std::make_pair(key[2], key[3]) < std::make_pair(key[0], key[1])) {
      key = {key[2], key[3], key[0], key[1]};
    }
    if (!arc.fullCircle && seen_.insert(key).second) {
      pieces.push_back({arc.x1 * scaleX + offsetX, arc.y1 * scaleY + offsetY,
                        arc.x2 * scaleX + offsetX, arc.y2 * scaleY + offsetY});
    }
    return SvgTarget::DrawWholeArc(arc);
  }
  // Every arc is to come here, in drawing order: no pass goes to buffers on the pool.
  std::unique_ptr<DrawTarget> RangeBuffer(long long, long long) override { return nullptr; }
  std::vector<std::array<double, 4>> pieces;

 private:
  std::set<std::array<long long, 4>> seen_;
};

// The pen's travel between paths of the file: from where each path's last piece ends to
// where the next path starts.
double FileTravel(const std::string& document, int* paths, int* pieces,
                  std::map<std::pair<double, double>, int>* degree) {
  double travel = 0.0;
  bool started = false;
  double x = 0.0, y = 0.0;
  *paths = *pieces = 0;
  for (const test::SvgElement& path : Named(document, "path")) {
    const std::string d = path.Attribute("d");
    for (std::size_t at = d.find('M'); at != std::string::npos; at = d.find('M', at + 1)) {
      ++*paths;
      double mx = 0, my = 0;
      std::sscanf(d.c_str() + at + 1, "%lf %lf", &mx, &my);
      if (started) travel += std::hypot(mx - x, my - y);
      started = true;
      // The end of this path: the last piece before the next M.
      const std::size_t next = d.find('M', at + 1);
      const std::vector<SvgPiece> run =
          SvgPieces(d.substr(at, next == std::string::npos ? std::string::npos : next - at));
      *pieces += static_cast<int>(run.size());
      for (const SvgPiece& piece : run) {
        ++(*degree)[{piece.x1, piece.y1}];
        ++(*degree)[{piece.x2, piece.y2}];
      }
      x = run.empty() ? mx : run.back().x2;
      y = run.empty() ? my : run.back().y2;
    }
  }
  return travel;
}

// {7, 3} at 20000 vertices. Its edges meet three at a vertex: a path passes through a
// vertex on two of them, and every point where an odd number of arcs meet ends a path. So
// no drawing has fewer paths than half the number of those points (here close to half
// the number of arcs, not a tenth): the file has no more, but for paths cut where a path
// element is full. The pen's travel between the
// paths falls to a small part of the drawing order's.
TEST(SvgChainedPaths, AreLongAndTheTravelBetweenThemShort) {
  Scene scene = CaseScene(Case{"primal_7_3", 7, 3, 0, false});
  DrawingOrder g;
  FitWorldWindow(g, kSize, kSize);
  RenderTessellation(g, scene);
  double before = 0.0;
  for (std::size_t i = 1; i < g.pieces.size(); ++i) {
    before += std::hypot(g.pieces[i][0] - g.pieces[i - 1][2], g.pieces[i][1] - g.pieces[i - 1][3]);
  }
  int paths = 0, pieces = 0;
  std::map<std::pair<double, double>, int> degree;
  const double after = FileTravel(g.Document(), &paths, &pieces, &degree);
  const auto odd = std::count_if(degree.begin(), degree.end(),
                                 [](const auto& point) { return point.second % 2 == 1; });
  std::printf(
      "pieces drawn %zu, arcs written %d, paths %d; travel %.0f px in drawing order, %.0f px "
      "chained\n",
      g.pieces.size(), pieces, paths, before, after);
  EXPECT_GT(pieces, 20000);
  // A path cut where a path element is full goes on with an M in the next one.
  const auto elements = static_cast<long>(Named(g.Document(), "path").size());
  EXPECT_GE(paths, odd / 2);
  EXPECT_LE(paths, odd / 2 + elements);
  EXPECT_LT(after, before / 2);
}

// Each figure is a layer of its own, in drawing order, holding that figure's paths (in its
// colour) and nothing of another's; the faces' seams are a layer within the faces'.
TEST(SvgLayers, HoldOneFigureEach) {
  constexpr Color kHoldsLayers = 1;  // a layer of layers (0: one of faces)
  Scene scene = SceneOf(7, 3, kOmnitruncatedRow);
  DrawSettings& s = scene.drawSettings;
  s.maxVertices = 200;
  s.drawGrid = s.enableSnub = s.drawSchwarzTriangle = true;
  s.fillMode = kFillFaces;
  const std::string document = test::SvgPicture(scene, 300, 300);
  const std::vector<std::pair<std::string, Color>> expected = {{"grid", 0x008000},
                                                               {"faces", kHoldsLayers},
                                                               {"faces-seams", 0},
                                                               {"dual", s.dualColor},
                                                               {"snub", s.snubColor},
                                                               {"primal", s.primalColor},
                                                               {"schwarz-triangle", 0xFFFFFF},
                                                               {"boundary", s.boundaryColor}};
  std::size_t at = 0;
  for (const auto& [id, color] : expected) {
    const std::size_t open = document.find("<g xmlns:inkscape=", at);
    ASSERT_NE(open, std::string::npos) << id;
    const std::string tag = document.substr(open, document.find('>', open) - open);
    EXPECT_NE(tag.find("id=\"" + id + "\""), std::string::npos) << tag;
    EXPECT_NE(tag.find("inkscape:groupmode=\"layer\""), std::string::npos) << tag;
    EXPECT_NE(tag.find("inkscape:label=\""), std::string::npos) << tag;
    // The layer ends at the next layer (or the document's end); groups of paths inside it
    // close before.
    std::size_t end = document.find("<g xmlns:inkscape=", open + 1);
    if (end == std::string::npos) end = document.size();
    const std::string inside = document.substr(open, end - open);
    if (color == kHoldsLayers) {
      // The faces' layer opens with the layer of their seams.
      EXPECT_EQ(inside.find("<path"), std::string::npos) << id;
    } else if (color != 0) {
      EXPECT_NE(inside.find("stroke=\"" + svg::Hex(color) + "\""), std::string::npos) << id;
      for (const auto& [other, otherColor] : expected) {
        if (other == id || otherColor == color || otherColor <= kHoldsLayers) continue;
        EXPECT_EQ(inside.find("stroke=\"" + svg::Hex(otherColor) + "\""), std::string::npos)
            << other << " in " << id;
      }
    } else {
      EXPECT_NE(inside.find("fill=\"#"), std::string::npos) << id;
    }
    at = open + 1;
  }
  EXPECT_EQ(document.find("<g xmlns:inkscape=", at), std::string::npos);
}

// The omnitruncated {7, 3} filled by faces: each face is one closed outline, the union of
// its pieces. Every face centre of the tiling (a vertex, an edge midpoint, a face centre,
// found by reflecting triangles) inside radius 0.9 has exactly one outline around it, in
// its kind's colour.
TEST(SvgWholeFaces, AreOneOutlineEach) {
  Scene scene = SceneOf(7, 3, kOmnitruncatedRow);
  DrawSettings& s = scene.drawSettings;
  s.maxVertices = 2000;
  s.fillMode = kFillFaces;
  s.enablePrimal = s.enableDual = s.enableBoundary = false;
  SvgTarget g;
  FitWorldWindow(g, kSize, kSize);
  RenderTessellation(g, scene);
  const std::string document = g.Document();
  const auto disk = [&g](double x, double y) {
    return C((x - g.offsetX) / g.scaleX, (y - g.offsetY) / g.scaleY);
  };
  constexpr double kInside = 0.9;
  // The reference centres by kind: corners 0, 1 and 2 of the triangles.
  const Color colors[3] = {s.vertexFaceColor, s.edgeFaceColor, s.centreFaceColor};
  std::vector<std::pair<C, int>> centres;
  {
    test::PointSet seen(1e-8);
    for (const test::ReflectedTriangle& t : test::TilingTriangles(7, 3, 0.97)) {
      for (int k = 0; k < 3; ++k) {
        const C z = t.points[static_cast<std::size_t>(k)];
        if (std::abs(z) < 0.97 && seen.Insert(z)) centres.push_back({z, k});
      }
    }
  }
  std::map<int, int> outlines;  // by centre, the outlines around it
  int faces = 0;
  for (const test::SvgElement& path : Named(document, "path")) {
    const std::string fill = path.Attribute("fill");
    // The faces themselves, not their stroked copies below them (the seams' layer).
    if (fill.empty() || fill == "none" || !path.Attribute("stroke").empty()) continue;
    const std::string d = path.Attribute("d");
    for (std::size_t at = d.find('M'); at != std::string::npos; at = d.find('M', at + 1)) {
      const std::size_t next = d.find('M', at + 1);
      const std::vector<SvgPiece> loop =
          SvgPieces(d.substr(at, next == std::string::npos ? std::string::npos : next - at));
      ASSERT_GE(loop.size(), 3u);
      C centroid = 0;
      for (const SvgPiece& piece : loop) centroid += disk(piece.x1, piece.y1);
      centroid /= static_cast<double>(loop.size());
      if (std::abs(centroid) > kInside) continue;
      ++faces;
      // The nearest centre is the face's.
      int nearest = -1;
      for (std::size_t i = 0; i < centres.size(); ++i) {
        if (nearest < 0 ||
            std::abs(centres[i].first - centroid) <
                std::abs(centres[static_cast<std::size_t>(nearest)].first - centroid)) {
          nearest = static_cast<int>(i);
        }
      }
      ++outlines[nearest];
      EXPECT_EQ(fill, svg::Hex(colors[centres[static_cast<std::size_t>(nearest)].second]));
    }
  }
  int expected = 0;
  for (std::size_t i = 0; i < centres.size(); ++i) {
    if (std::abs(centres[i].first) > kInside - 0.02) continue;  // outlines' centroids lie near
    ++expected;
    EXPECT_EQ(outlines[static_cast<int>(i)], 1) << centres[i].first;
  }
  EXPECT_GT(expected, 100);
  EXPECT_GE(faces, expected);
}

// Every figure labels the vertices at the same places; the file holds each label once, the
// same labels a single figure gives.
TEST(SvgLabels, AreWrittenOnceForAllFigures) {
  Scene all = SceneOf(7, 3, 2);
  all.drawSettings.maxVertices = 100;
  all.drawSettings.labelVertices = true;
  all.drawSettings.enableSnub = true;
  Scene dual = all;
  dual.drawSettings.enablePrimal = dual.drawSettings.enableSnub = false;
  const auto labels = [](const Scene& scene) {
    std::multiset<std::tuple<std::string, std::string, std::string>> out;
    for (const test::SvgElement& text : Named(test::SvgPicture(scene, 400, 400), "text")) {
      out.insert({text.text, text.Attribute("x"), text.Attribute("y")});
    }
    return out;
  };
  const auto written = labels(all);
  EXPECT_GT(written.size(), 50u);
  for (const auto& label : written) EXPECT_EQ(written.count(label), 1u) << std::get<0>(label);
  EXPECT_EQ(written, labels(dual));
}

// The same faces drawn by librsvg four times enlarged, where a stroke of one pixel around
// each face would reach two pixels into its neighbours: inside radius 0.9, every pixel
// whose place in the software picture (of the enlarged size) lies two pixels inside one
// face shows that face's colour.
TEST(SvgWholeFaces, MeetEdgeToEdgeInLibrsvgsPicture) {
  const QString program = QStandardPaths::findExecutable(QStringLiteral("rsvg-convert"));
  ASSERT_FALSE(program.isEmpty()) << "rsvg-convert (librsvg2-bin, scripts/setup) is missing";
  Scene scene = SceneOf(7, 3, kOmnitruncatedRow);
  DrawSettings& s = scene.drawSettings;
  s.maxVertices = 2000;
  s.fillMode = kFillFaces;
  s.enablePrimal = s.enableDual = s.enableBoundary = false;
  constexpr int kSide = 200, kZoom = 4;
  SvgTarget g;
  FitWorldWindow(g, kSide, kSide);
  RenderTessellation(g, scene);
  QTemporaryDir dir;
  const QString svgPath = dir.filePath("faces.svg"), pngPath = dir.filePath("faces.png");
  {
    QFile file(svgPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const std::string document = g.Document();
    file.write(document.data(), static_cast<qint64>(document.size()));
  }
  QProcess run;
  run.start(program, {"-z", QString::number(kZoom), "-o", pngPath, svgPath});
  ASSERT_TRUE(run.waitForFinished(-1) && run.exitCode() == 0)
      << run.readAllStandardError().toStdString();
  const QImage drawn = QImage(pngPath).convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(drawn.width(), kSide * kZoom);
  SoftwareTarget software;
  FitWorldWindow(software, kSide * kZoom, kSide * kZoom);
  RenderTessellation(software, scene);
  const QImage reference = software.Image().convertToFormat(QImage::Format_RGB32);
  const Color bg = s.backgroundColor;
  const QRgb background = qRgb(RedOf(bg), GreenOf(bg), BlueOf(bg));
  constexpr int kMargin = 2;
  constexpr int kSlack = 12;  // summed over the channels, for the rasterisers' rounding
  long inside = 0, wrong = 0;
  for (int y = 0; y < drawn.height(); ++y) {
    for (int x = 0; x < drawn.width(); ++x) {
      // The world point of the pixel's centre, and its pixel in the software picture.
      const double wx = ((x + 0.5) / kZoom - g.offsetX) / g.scaleX;
      const double wy = ((y + 0.5) / kZoom - g.offsetY) / g.scaleY;
      if (wx * wx + wy * wy > 0.81) continue;
      const int sx = static_cast<int>(wx * software.scaleX + software.offsetX);
      const int sy = static_cast<int>(wy * software.scaleY + software.offsetY);
      const QRgb face = reference.pixel(sx, sy);
      if (face == background) continue;
      bool uniform = true;
      for (int dy = -kMargin; dy <= kMargin && uniform; ++dy) {
        for (int dx = -kMargin; dx <= kMargin && uniform; ++dx) {
          uniform = reference.pixel(sx + dx, sy + dy) == face;
        }
      }
      if (!uniform) continue;
      ++inside;
      const QRgb shown = drawn.pixel(x, y);
      const int distance = std::abs(qRed(shown) - qRed(face)) +
                           std::abs(qGreen(shown) - qGreen(face)) +
                           std::abs(qBlue(shown) - qBlue(face));
      wrong += distance > kSlack ? 1 : 0;
    }
  }
  EXPECT_GT(inside, 100000);
  EXPECT_EQ(wrong, 0) << "of " << inside;
}

}  // namespace
}  // namespace velquora
