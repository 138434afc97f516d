// Lines pictures in the other models against the models' maps of independently built tiling edges.
#include "tiling/ModelSegments.h"

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <set>
#include <utility>
#include <vector>

#include "graphics/SoftwareTarget.h"
#include "models/Models.h"
#include "scene/Scene.h"
#include "support/NullTarget.h"
#include "tiling/RenderTessellation.h"

namespace velquora {
namespace {

using C = std::complex<double>;

constexpr int kSize = 128;
constexpr int kP = 7;
constexpr int kQ = 3;
// Reference points are sampled this close together in the picture (pixels).
constexpr double kReferenceSpacing = 0.4;
// Reference edges are built out to this disk radius, past everything a small render draws.
constexpr double kReferenceRadius = 0.97;

// The textbook disk motion taking a to the centre, and back.
C ToCentre(C z, C a) {
  return (z - a) / (1.0 - std::conj(a) * z);
}
C FromCentre(C z, C a) {
  return (z + a) / (1.0 + std::conj(a) * z);
}

struct Edge {
  C a;
  C b;
};

// The edges of {7, 3} with a vertex at the centre and an edge along the positive real
// axis: cosh(e / 2) = cos(pi / p) / sin(pi / q). Every vertex's q edges, found vertex by
// vertex from its neighbour's directions (a walk of the tiling, not the renderer's group).
std::vector<Edge> TilingEdges() {
  const double half = std::acosh(std::cos(std::numbers::pi / kP) / std::sin(std::numbers::pi / kQ));
  const double r = std::tanh(half);  // the neighbour at distance e = 2 half
  std::vector<C> vertices{0.0};
  std::vector<C> cameFrom{r};  // a neighbour of each vertex
  std::vector<Edge> edges;
  std::set<std::pair<long long, long long>> seen{{0, 0}};
  for (std::size_t i = 0; i < vertices.size() && vertices.size() < 20000; ++i) {
    const C v = vertices[i];
    // Moved to the centre, the neighbour lies in one edge's direction; the others follow
    // at equal angles.
    const double first = std::arg(ToCentre(cameFrom[i], v));
    for (int k = 0; k < kQ; ++k) {
      const C w = FromCentre(std::polar(r, first + 2.0 * std::numbers::pi * k / kQ), v);
      if (std::abs(w) > kReferenceRadius) continue;
      // Vertices are told apart by their rounded coordinates.
      const std::pair<long long, long long> key{std::llround(w.real() * 1e7),
                                                std::llround(w.imag() * 1e7)};
      if (seen.insert(key).second) {
        vertices.push_back(w);
        cameFrom.push_back(v);
      }
      edges.push_back({v, w});
    }
  }
  return edges;
}

QImage Picture(int model) {
  Scene scene;
  scene.p = kP;
  scene.q = kQ;
  scene.drawSettings.model = model;
  scene.drawSettings.highQuality = true;
  scene.drawSettings.enableDual = false;
  scene.drawSettings.enableBoundary = false;
  scene.drawSettings.maxVertices = 40;
  scene.antialias = false;
  SoftwareTarget g;
  g.width = g.height = kSize;
  g.SetWorldWindow(-1, 1, -1, 1);
  g.Resize();
  g.Clear(scene.drawSettings.backgroundColor);
  g.SetLineWidth(1);
  RenderTessellation(g, scene);
  return g.Image().copy();
}

TEST(ModelSegmentsTest, LitPixelsLieOnTheModelImagesOfTheTilingEdges) {
  const std::vector<Edge> edges = TilingEdges();
  SoftwareTarget frame;
  frame.width = frame.height = kSize;
  frame.SetWorldWindow(-1, 1, -1, 1);
  for (int model = kKleinModel + 1; model <= kSquareModel; ++model) {
    SCOPED_TRACE(model);
    // Pixels within one pixel of a reference point.
    std::vector<char> near(kSize * kSize, 0);
    const auto pixel = [&](C z) {
      const Point w = ModelForward(model, {z.real(), z.imag()});
      return C(w.re * frame.scaleX + frame.offsetX, w.im * frame.scaleY + frame.offsetY);
    };
    for (const Edge& e : edges) {
      const C b = ToCentre(e.b, e.a);
      const double length = std::atanh(std::abs(b));
      int n = 8;
      std::vector<C> points;
      for (;;) {
        points.clear();
        double gap = 0.0;
        for (int i = 0; i <= n; ++i) {
          const C z = FromCentre(std::polar(std::tanh(length * i / n), std::arg(b)), e.a);
          points.push_back(pixel(z));
          if (i > 0 && std::isfinite(std::abs(points[i] - points[i - 1]))) {
            gap = std::max(gap, std::abs(points[i] - points[i - 1]));
          }
        }
        if (gap <= kReferenceSpacing || n >= 1 << 16) break;
        n *= 2;
      }
      for (const C f : points) {
        if (!(std::fabs(f.real()) < 2 * kSize && std::fabs(f.imag()) < 2 * kSize)) continue;
        for (int y = static_cast<int>(f.imag()) - 2; y <= static_cast<int>(f.imag()) + 2; ++y) {
          for (int x = static_cast<int>(f.real()) - 2; x <= static_cast<int>(f.real()) + 2; ++x) {
            if (x < 0 || y < 0 || x >= kSize || y >= kSize) continue;
            const double dx = std::max({x - f.real(), 0.0, f.real() - (x + 1)});
            const double dy = std::max({y - f.imag(), 0.0, f.imag() - (y + 1)});
            if (dx * dx + dy * dy <= 1.0) near[y * kSize + x] = 1;
          }
        }
      }
    }
    const QImage image = Picture(model);
    const QRgb background = image.pixel(0, 0);
    int lit = 0, stray = 0;
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        if (image.pixel(x, y) == background) continue;
        ++lit;
        if (!near[y * kSize + x]) ++stray;
      }
    }
    EXPECT_GT(lit, kSize) << "the picture is nearly empty";
    EXPECT_EQ(stray, 0) << "of " << lit << " lit pixels";
  }
}

// Keeps the lines drawn, in pixels.
class RecordingTarget : public test::NullTarget {
 public:
  std::vector<std::pair<C, C>> lines;
  void DrawLine(double x1, double y1, double x2, double y2) override {
    lines.push_back({Pixel(x1, y1), Pixel(x2, y2)});
  }
  C Pixel(double x, double y) const { return {x * scaleX + offsetX, y * scaleY + offsetY}; }
};

double DistanceToSegment(C z, C a, C b) {
  const C d = b - a;
  const double n = std::norm(d);
  const double t = n > 0.0 ? std::clamp(((z - a) * std::conj(d)).real() / n, 0.0, 1.0) : 0.0;
  return std::abs(z - (a + t * d));
}

// The sampled curves' straight pieces stay within a tenth of a pixel of the curve, here
// the model's image of the geodesic traced by a thousand times finer textbook steps.
TEST(ModelSegmentsTest, SampledPiecesStayWithinATenthOfAPixel) {
  constexpr int kBigSize = 800;
  constexpr int kTrace = 4000;
  const C p{-0.9, 0.3}, q{0.6, 0.7};
  const C b = ToCentre(q, p);
  for (const int model : {kBandModel, kAzimuthalEquidistantModel, kJoukowskyModel, kSquareModel,
                          kHyperboloidModel, kRingModel}) {
    SCOPED_TRACE(model);
    RecordingTarget g;
    g.width = g.height = kBigSize;
    g.SetWorldWindow(-1, 1, -1, 1);
    DrawModelGeodesic(MakeLineTarget(g), model, true, VisibleRect(g), {p.real(), p.imag()},
                      {q.real(), q.imag()});
    std::vector<C> curve;
    for (int i = 0; i <= kTrace; ++i) {
      const C z = FromCentre(std::polar(std::abs(b) * i / kTrace, std::arg(b)), p);
      const Point w = ModelForward(model, {z.real(), z.imag()});
      curve.push_back(g.Pixel(w.re, w.im));
    }
    ASSERT_FALSE(g.lines.empty());
    double worst = 0.0;
    for (const auto& [from, to] : g.lines) {
      for (const double t : {0.25, 0.5, 0.75}) {
        const C at = from + t * (to - from);
        double nearest = HUGE_VAL;
        for (int i = 0; i < kTrace; ++i) {
          nearest = std::min(nearest, DistanceToSegment(at, curve[i], curve[i + 1]));
        }
        worst = std::max(worst, nearest);
      }
    }
    EXPECT_LE(worst, kSampleTolerance * 1.05);
  }
}

// Keeps the whole arcs offered, and takes them.
class ArcTarget : public test::NullTarget {
 public:
  std::vector<WholeArc> arcs;
  bool DrawWholeArc(const WholeArc& arc) override {
    arcs.push_back(arc);
    return true;
  }
};

// The turn from angle `from` to angle `to` in the arc's sense, in [0, 2 pi).
double Turn(double from, double to, bool counterClockwise) {
  const double turn = counterClockwise ? to - from : from - to;
  return std::fmod(turn + 4.0 * std::numbers::pi, 2.0 * std::numbers::pi);
}

// In the half-plane and the inverted model a target that takes whole arcs gets each
// geodesic as one arc, from the image of its start to that of its end, through the images
// of its points (traced by textbook steps) and not round the other way.
TEST(ModelSegmentsTest, CircleModelsOfferTheGeodesicAsOneWholeArc) {
  const C ends[][2] = {
      {{0.1, 0.2}, {-0.4, 0.1}}, {{-0.7, -0.5}, {0.6, -0.3}}, {{0.3, 0.8}, {0.2, -0.9}}};
  for (const int model : {kUpperHalfPlaneModel, kInvertedPoincareModel}) {
    for (const auto& end : ends) {
      SCOPED_TRACE(model);
      ArcTarget g;
      g.width = g.height = kSize;
      g.SetWorldWindow(-1, 1, -1, 1);
      DrawModelGeodesic(MakeLineTarget(g), model, true, VisibleRect(g),
                        {end[0].real(), end[0].imag()}, {end[1].real(), end[1].imag()});
      ASSERT_EQ(g.arcs.size(), 1u);
      const WholeArc& arc = g.arcs[0];
      ASSERT_FALSE(arc.straight);
      const Point a = ModelForward(model, {end[0].real(), end[0].imag()});
      const Point b = ModelForward(model, {end[1].real(), end[1].imag()});
      EXPECT_NEAR(arc.x1, a.re, 1e-9);
      EXPECT_NEAR(arc.y1, a.im, 1e-9);
      EXPECT_NEAR(arc.x2, b.re, 1e-9);
      EXPECT_NEAR(arc.y2, b.im, 1e-9);
      const double start = std::atan2(arc.y1 - arc.cy, arc.x1 - arc.cx);
      const double whole =
          Turn(start, std::atan2(arc.y2 - arc.cy, arc.x2 - arc.cx), arc.counterClockwise);
      const C d = ToCentre(end[1], end[0]);
      for (const double t : {0.2, 0.5, 0.8}) {
        const C z =
            FromCentre(std::polar(std::tanh(t * std::atanh(std::abs(d))), std::arg(d)), end[0]);
        const Point w = ModelForward(model, {z.real(), z.imag()});
        EXPECT_NEAR(std::hypot(w.re - arc.cx, w.im - arc.cy), arc.radius, 1e-9 * arc.radius);
        EXPECT_LT(Turn(start, std::atan2(w.im - arc.cy, w.re - arc.cx), arc.counterClockwise),
                  whole);
      }
    }
  }
}

}  // namespace
}  // namespace velquora
