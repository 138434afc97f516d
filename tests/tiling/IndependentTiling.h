// The vertices of a {p, q} tiling found by reflecting triangles, with no group walk at all.
#pragma once

#include <cmath>
#include <complex>
#include <map>
#include <numbers>
#include <utility>
#include <vector>

namespace velquora::testing {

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

// Every vertex of {p, q} within disk radius `radius`: the orbit of the origin under the
// reflections in the sides of the triangle V = 0, M on the real axis, C at angle pi/q.
// Triangles are expanded while one of their corners lies within a margin beyond the
// radius (the hyperbolic disk is convex, so every vertex inside is reached). A reflected
// triangle keeps the roles of its corners, so corner 0 is always a tiling vertex.
inline std::vector<std::complex<double>> TilingVertices(int p, int q, double radius) {
  using C = std::complex<double>;
  const double pi = std::numbers::pi;
  const double h = std::acosh(std::cos(pi / p) / std::sin(pi / q));
  const double circumradius = std::acosh(1.0 / (std::tan(pi / p) * std::tan(pi / q)));
  const C m{std::tanh(h / 2), 0};
  const C c = std::tanh(circumradius / 2) * std::polar(1.0, pi / q);

  const double keep = radius + (1 - radius) * 0.5;
  PointSet triangles(1e-8);
  PointSet vertices(1e-8);
  std::vector<std::vector<C>> frontier{{C{0, 0}, m, c}};
  triangles.Insert((frontier[0][0] + m + c) / 3.0);
  while (!frontier.empty()) {
    std::vector<std::vector<C>> next;
    for (const auto& t : frontier) {
      if (std::abs(t[0]) < radius) vertices.Insert(t[0]);
      for (int side = 0; side < 3; ++side) {
        std::vector<C> image(3);
        for (int i = 0; i < 3; ++i) image[i] = ReflectInGeodesic(t[side], t[(side + 1) % 3], t[i]);
        bool near = false;
        for (const C& z : image) near = near || std::abs(z) < keep;
        if (near && triangles.Insert((image[0] + image[1] + image[2]) / 3.0)) next.push_back(image);
      }
    }
    frontier = std::move(next);
  }
  return vertices.Points();
}

}  // namespace velquora::testing
