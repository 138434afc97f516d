// The pieces of each face gathered by their centre, their shared sides cancelled, their outline
// chained.
#include "tiling/WholeFaces.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "tiling/FillPass.h"
#include "tiling/GeodesicArc.h"

namespace velquora {

namespace {

// Corners of the pieces closer than this (world units) are one point: each copy maps its
// corners on its own, and a point shared by neighbouring copies comes out a few units of
// the last place apart. Distinct corners lie far further apart than this.
constexpr double kSamePoint = 1e-9;
// Two sides lie on one geodesic when their circles' centres and radii agree to this
// fraction of the radius (see kSamePoint; sides through the same point with distinct
// geodesics differ by far more).
constexpr double kSameCircle = 1e-7;

struct Face {
  FaceKind kind;
  Point centre;
  std::vector<Point> corners;  // every piece's corners, one piece after another
  std::vector<int> counts;     // the number of corners of each piece
};

// The faces by kind and centre, found through a grid of cells of kSamePoint.
class FaceIndex {
 public:
  int Find(FaceKind kind, Point z, std::vector<Face>& faces) {
    const std::int64_t cx = std::llround(z.re / kSamePoint);
    const std::int64_t cy = std::llround(z.im / kSamePoint);
    for (std::int64_t dx = -1; dx <= 1; ++dx) {
      for (std::int64_t dy = -1; dy <= 1; ++dy) {
        const auto it = cells_.find(Key(kind, cx + dx, cy + dy));
        if (it == cells_.end()) continue;
        for (const int f : it->second) {
          const Point d = faces[static_cast<std::size_t>(f)].centre - z;
          if (std::fabs(d.re) <= kSamePoint && std::fabs(d.im) <= kSamePoint) return f;
        }
      }
    }
    faces.push_back({kind, z, {}, {}});
    const int f = static_cast<int>(faces.size()) - 1;
    cells_[Key(kind, cx, cy)].push_back(f);
    return f;
  }

 private:
  static std::uint64_t Key(FaceKind kind, std::int64_t x, std::int64_t y) {
    return (static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ull ^
            static_cast<std::uint64_t>(y) * 0xC2B2AE3D27D4EB4Full) +
           static_cast<std::uint64_t>(kind);
  }
  std::unordered_map<std::uint64_t, std::vector<int>> cells_;
};

WholeArc SideOf(bool klein, Point p, Point q) {
  if (klein) return {p.re, p.im, q.re, q.im};  // straight by default
  return GeodesicArc(p, q);
}

bool OneGeodesic(const WholeArc& a, const WholeArc& b) {
  if (a.straight != b.straight) return false;
  if (a.straight) {
    const double ax = a.x2 - a.x1, ay = a.y2 - a.y1, bx = b.x2 - b.x1, by = b.y2 - b.y1;
    const double cross = ax * by - ay * bx;
    return ax * bx + ay * by > 0.0 &&
           std::fabs(cross) <= kSameCircle * std::hypot(ax, ay) * std::hypot(bx, by);
  }
  const double slack = kSameCircle * std::max(a.radius, b.radius);
  return a.counterClockwise == b.counterClockwise && std::fabs(a.radius - b.radius) <= slack &&
         std::fabs(a.cx - b.cx) <= slack && std::fabs(a.cy - b.cy) <= slack;
}

// The face's outlines: its pieces turned one way, the sides two of them share cancelled,
// the rest chained into loops. False when they do not chain (then the pieces are drawn).
bool Outlines(const Face& face, std::vector<std::vector<Point>>& loops) {
  std::vector<Point> points;
  const auto id = [&points](Point z) {
    for (std::size_t i = 0; i < points.size(); ++i) {
      const Point d = points[i] - z;
      if (std::fabs(d.re) <= kSamePoint && std::fabs(d.im) <= kSamePoint) {
        return static_cast<int>(i);
      }
    }
    points.push_back(z);
    return static_cast<int>(points.size()) - 1;
  };
  std::vector<std::pair<int, int>> sides;
  std::size_t at = 0;
  for (const int count : face.counts) {
    double area = 0.0;
    for (int i = 0; i < count; ++i) {
      const Point a = face.corners[at + static_cast<std::size_t>(i)];
      const Point b = face.corners[at + static_cast<std::size_t>((i + 1) % count)];
      area += a.re * b.im - a.im * b.re;
    }
    for (int i = 0; i < count; ++i) {
      int a = id(face.corners[at + static_cast<std::size_t>(i)]);
      int b = id(face.corners[at + static_cast<std::size_t>((i + 1) % count)]);
      if (area < 0.0) std::swap(a, b);
      // A side run both ways lies between two pieces: it is inside the face.
      const auto back = std::find(sides.begin(), sides.end(), std::make_pair(b, a));
      if (back != sides.end()) {
        sides.erase(back);
      } else if (a != b) {
        sides.push_back({a, b});
      }
    }
    at += static_cast<std::size_t>(count);
  }
  std::vector<bool> used(sides.size(), false);
  for (std::size_t start = 0; start < sides.size(); ++start) {
    if (used[start]) continue;
    std::vector<Point> loop;
    for (std::size_t s = start; !used[s];) {
      used[s] = true;
      loop.push_back(points[static_cast<std::size_t>(sides[s].first)]);
      const int end = sides[s].second;
      const auto next = std::find_if(sides.begin(), sides.end(),
                                     [end](const auto& side) { return side.first == end; });
      if (next == sides.end()) return false;
      s = static_cast<std::size_t>(next - sides.begin());
    }
    if (loop.size() < 2) return false;
    loops.push_back(std::move(loop));
  }
  return true;
}

// The loop's sides, those along one geodesic made one.
std::vector<WholeArc> LoopSides(bool klein, const std::vector<Point>& loop) {
  std::vector<Point> corners = loop;
  // Corners where the outline goes on along one geodesic are dropped, a side at a time.
  for (bool dropped = true; dropped && corners.size() > 3;) {
    dropped = false;
    for (std::size_t i = 0; i < corners.size() && corners.size() > 3; ++i) {
      const Point a = corners[(i + corners.size() - 1) % corners.size()];
      const Point b = corners[i];
      const Point c = corners[(i + 1) % corners.size()];
      if (OneGeodesic(SideOf(klein, a, b), SideOf(klein, b, c))) {
        corners.erase(corners.begin() + static_cast<std::ptrdiff_t>(i));
        dropped = true;
      }
    }
  }
  std::vector<WholeArc> sides;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    sides.push_back(SideOf(klein, corners[i], corners[(i + 1) % corners.size()]));
  }
  return sides;
}

}  // namespace

std::optional<long long> DrawWholeFaces(DrawTarget& g, const Vector<Isometry>& copies,
                                        const FaceRegions& regions,
                                        const std::vector<const FaceRegion*>& group,
                                        const DrawSettings& settings, Color color) {
  // A target that fills whole-arc regions takes an empty one, drawing nothing; the others
  // decline it, and the caller draws the pieces as before, call for call.
  if (!g.FillWholeArcs(nullptr, 0)) return std::nullopt;
  const bool klein = settings.model == kKleinModel;
  std::vector<Face> faces;
  FaceIndex index;
  std::vector<Point> corners;
  long long drawn = 0;
  for (int s = 0; s < copies.count; ++s) {
    for (const FaceRegion* region : group) {
      corners.clear();
      for (int i = 0; i < region->count; ++i) {
        const Point z = Apply(
            copies[s],
            regions.points[static_cast<std::size_t>(region->corners[static_cast<std::size_t>(i)])]);
        corners.push_back(klein ? PoincareToKlein(z) : z);
      }
      if (TooSmallToCover(g, corners)) continue;
      ++drawn;
      Face& face = faces[static_cast<std::size_t>(index.Find(region->kind, corners[0], faces))];
      face.corners.insert(face.corners.end(), corners.begin(), corners.end());
      face.counts.push_back(region->count);
    }
  }
  bool colorSet = false;
  std::vector<std::vector<Point>> loops;
  for (const Face& face : faces) {
    if (!colorSet) {
      g.SetColor(color);
      colorSet = true;
    }
    loops.clear();
    if (!Outlines(face, loops)) {
      // Pieces that do not chain into an outline are filled one by one.
      loops.clear();
      std::size_t at = 0;
      for (const int count : face.counts) {
        loops.emplace_back(face.corners.begin() + static_cast<std::ptrdiff_t>(at),
                           face.corners.begin() + static_cast<std::ptrdiff_t>(at + count));
        at += static_cast<std::size_t>(count);
      }
    }
    for (const std::vector<Point>& loop : loops) {
      const std::vector<WholeArc> sides = LoopSides(klein, loop);
      g.FillWholeArcs(sides.data(), static_cast<int>(sides.size()));
    }
  }
  return drawn;
}

}  // namespace velquora
