// The SVG target's arcs read back as geodesics of the disk: from tiling vertices, each
// edge once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <map>
#include <numbers>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "SvgDocument.h"
#include "SvgPictures.h"
#include "tiling/IndependentTiling.h"

namespace velquora {
namespace {

using test::AllPieces;
using test::Named;
using test::SceneOf;
using test::SoftwarePicture;
using test::SvgElement;
using test::SvgElements;
using test::SvgPicture;
using test::SvgPiece;
using test::SvgPieces;
using test::UniformSnub;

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
  RenderTessellation(g, PrimalOnly(1000));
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
      test::TilingVertices(7, 3, std::min(reach + 1e-3, 0.9999));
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
  // The primal figure of the first preset draws whole edges: from a vertex to its
  // neighbour, the two half edges that meet at the edge's midpoint written as one arc. The
  // ends are a whole edge apart: cosh(e / 2) = cos(pi / p) / sin(pi / q). Only where the
  // walk stops, an edge to a vertex it did not reach is drawn half, up to its midpoint.
  const double edge =
      2 * std::acosh(std::cos(std::numbers::pi / 7) / std::sin(std::numbers::pi / 3));
  const auto distance = [](std::complex<double> a, std::complex<double> b) {
    return 2 * std::atanh(std::abs((a - b) / (1.0 - std::conj(b) * a)));
  };
  int whole = 0, half = 0;
  for (const DiskArc& arc : arcs) {
    const bool fromVertex = isVertex(arc.from), toVertex = isVertex(arc.to);
    EXPECT_TRUE(fromVertex || toVertex) << arc.from << " " << arc.to;
    // The rounded ends move the distance by about delta over the smaller conformal factor.
    const double r = std::max(std::abs(arc.from), std::abs(arc.to));
    const double slack = 8 * delta / (1 - r * r);
    const double length = distance(arc.from, arc.to);
    if (fromVertex && toVertex) {
      EXPECT_NEAR(length, edge, slack) << arc.from << " " << arc.to;
      ++whole;
    } else {
      EXPECT_NEAR(length, edge / 2, slack) << arc.from << " " << arc.to;
      ++half;
    }
  }
  EXPECT_GT(whole, 1000);
  EXPECT_LT(half, whole / 2);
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
    RenderTessellation(g, scene);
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

// Quality is the screen's speed choice: the file is as exact in low quality as in high,
// lines, the Schwarz triangle and filled faces alike.
TEST(SvgTargetPicture, LowQualityWritesTheSameArcs) {
  Scene scene = SceneOf(7, 3, 6);
  scene.drawSettings.maxVertices = 300;
  scene.drawSettings.fillMode = kFillFaces;
  scene.drawSettings.drawSchwarzTriangle = true;
  Scene low = scene;
  scene.drawSettings.highQuality = true;
  low.drawSettings.highQuality = false;
  const std::string document = SvgPicture(low, 300, 300);
  EXPECT_EQ(document, SvgPicture(scene, 300, 300));
  int arcs = 0;
  for (const SvgPiece& piece : AllPieces(document)) arcs += piece.kind == SvgPiece::Kind::kArc;
  EXPECT_GT(arcs, 300);
}

}  // namespace
}  // namespace velquora
