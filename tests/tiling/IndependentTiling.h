// The vertices of a {p, q} tiling found by reflecting triangles, with no group walk at all.
#pragma once

#include <cmath>
#include <complex>
#include <map>
#include <numbers>
#include <utility>
#include <vector>

namespace velquora::test {

// Points merged when closer than `tolerance`, found through a grid of cells.
class PointSet {
 public:
  explicit PointSet(double tolerance) : tolerance_(tolerance), cell_(tolerance * 1000) {}

  // True when z was new.
  bool Insert(std::complex<double> z) {
    const long long cx = std::llround(z.real() / cell_), cy = std::llround(z.imag() / cell_);
    for (long long dx = -1; dx <= 1; ++dx) {
      for (long long dy = -1; dy <= 1; ++dy) {
        const auto it = cells_.find({cx + dx, cy + dy});
        if (it == cells_.end()) continue;
        for (const auto& w : it->second) {
          if (std::abs(w - z) < tolerance_) return false;
        }
      }
    }
    cells_[{cx, cy}].push_back(z);
    points_.push_back(z);
    return true;
  }
  const std::vector<std::complex<double>>& Points() const { return points_; }

 private:
  double tolerance_;
  double cell_;
  std::map<std::pair<long long, long long>, std::vector<std::complex<double>>> cells_;
  std::vector<std::complex<double>> points_;
};

// Reflection in the geodesic through a and b: move a to the centre with the Möbius map
// z -> (z - a)/(1 - conj(a) z), where the geodesic is a diameter and the reflection a
// mirror, then move back.
inline std::complex<double> ReflectInGeodesic(std::complex<double> a, std::complex<double> b,
                                              std::complex<double> z) {
  auto to = [a](std::complex<double> w) { return (w - a) / (1.0 - std::conj(a) * w); };
  auto back = [a](std::complex<double> w) { return (w + a) / (1.0 + std::conj(a) * w); };
  const std::complex<double> d = to(b) / std::abs(to(b));
  return back(d * d * std::conj(to(z)));
}

// One triangle of the subdivision reached by reflections: its images of V, M and C (in
// this order) and of any extra points given, and whether an odd number of reflections
// took the fundamental triangle there (the copy's orientation is reversed).
struct ReflectedTriangle {
  std::vector<std::complex<double>> points;
  bool odd = false;
};

// The fundamental triangle V = 0, M on the real axis, C at angle pi/q, from textbook
// formulas.
inline std::vector<std::complex<double>> TextbookTriangle(int p, int q) {
  using C = std::complex<double>;
  const double pi = std::numbers::pi;
  const double h = std::acosh(std::cos(pi / p) / std::sin(pi / q));
  const double circumradius = std::acosh(1.0 / (std::tan(pi / p) * std::tan(pi / q)));
  return {C{0, 0}, C{std::tanh(h / 2), 0}, std::tanh(circumradius / 2) * std::polar(1.0, pi / q)};
}

// Every triangle of {p, q}'s subdivision with a corner within disk radius `radius`, by
// reflecting triangles in their sides from the fundamental one (carrying `extra` points
// of the fundamental frame along). Triangles are expanded while one of their corners lies
// within a margin beyond the radius (the hyperbolic disk is convex, so every triangle
// inside is reached). A reflected triangle keeps the roles of its corners.
inline std::vector<ReflectedTriangle> TilingTriangles(
    int p, int q, double radius, const std::vector<std::complex<double>>& extra = {}) {
  using C = std::complex<double>;
  const double keep = radius + (1 - radius) * 0.5;
  PointSet centroids(1e-8);
  ReflectedTriangle first{TextbookTriangle(p, q), false};
  first.points.insert(first.points.end(), extra.begin(), extra.end());
  centroids.Insert((first.points[0] + first.points[1] + first.points[2]) / 3.0);
  std::vector<ReflectedTriangle> all;
  std::vector<ReflectedTriangle> frontier{first};
  while (!frontier.empty()) {
    std::vector<ReflectedTriangle> next;
    for (const auto& t : frontier) {
      all.push_back(t);
      for (int side = 0; side < 3; ++side) {
        ReflectedTriangle image{std::vector<C>(t.points.size()), !t.odd};
        for (std::size_t i = 0; i < t.points.size(); ++i) {
          image.points[i] =
              ReflectInGeodesic(t.points[side], t.points[(side + 1) % 3], t.points[i]);
        }
        bool near = false;
        for (int i = 0; i < 3; ++i) near = near || std::abs(image.points[i]) < keep;
        if (near && centroids.Insert((image.points[0] + image.points[1] + image.points[2]) / 3.0)) {
          next.push_back(image);
        }
      }
    }
    frontier = std::move(next);
  }
  return all;
}

// Every vertex of {p, q} within disk radius `radius`: corner 0 of every triangle of the
// subdivision.
inline std::vector<std::complex<double>> TilingVertices(int p, int q, double radius) {
  PointSet vertices(1e-8);
  for (const ReflectedTriangle& t : TilingTriangles(p, q, radius)) {
    if (std::abs(t.points[0]) < radius) vertices.Insert(t.points[0]);
  }
  return vertices.Points();
}

}  // namespace velquora::test
