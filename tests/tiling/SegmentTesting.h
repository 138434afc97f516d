// What the segment drawing tests share: settings, the geodesic's circle, arcs checked line by line.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <utility>
#include <vector>

#include "RecordingTarget.h"
#include "geometry/Complex.h"
#include "scene/DrawSettings.h"

namespace velquora {

inline DrawSettings HighQuality() {
  DrawSettings s;
  s.highQuality = true;
  return s;
}

// The circle through a and b orthogonal to the unit circle (the geodesic's), from
// 2 Re(z conj(o)) = |z|^2 + 1.
inline std::pair<std::complex<double>, double> GeodesicCircle(Point a, Point b) {
  const double det = 2 * (a.re * b.im - a.im * b.re);
  const double ra = a.re * a.re + a.im * a.im + 1, rb = b.re * b.re + b.im * b.im + 1;
  const std::complex<double> o{(ra * b.im - rb * a.im) / det, (a.re * rb - b.re * ra) / det};
  return {o, std::sqrt(std::norm(o) - 1)};
}

inline double Distance(double x1, double y1, double x2, double y2) {
  return std::hypot(x1 - x2, y1 - y2);
}

// Every line's ends on the geodesic's circle, consecutive, from P to Q.
inline void ExpectArcFromTo(const std::vector<test::Call>& lines, Point p, Point q) {
  ASSERT_FALSE(lines.empty());
  const auto [o, r] = GeodesicCircle(p, q);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const test::Call& l = lines[i];
    EXPECT_NEAR(std::abs(std::complex<double>(l.x1, l.y1) - o), r, 1e-9) << i;
    EXPECT_NEAR(std::abs(std::complex<double>(l.x2, l.y2) - o), r, 1e-9) << i;
    if (i > 0) {
      EXPECT_NEAR(Distance(lines[i - 1].x2, lines[i - 1].y2, l.x1, l.y1), 0.0, 1e-12) << i;
    }
  }
  EXPECT_NEAR(Distance(lines.front().x1, lines.front().y1, p.re, p.im), 0.0, 1e-9);
  EXPECT_NEAR(Distance(lines.back().x2, lines.back().y2, q.re, q.im), 0.0, 1e-9);
}

// A jitter source that hands out injected[0 .. 3] in turn.
inline int injected[4];
inline int injectedNext = 0;
inline int Injected() {
  return injected[injectedNext++ % 4];
}

}  // namespace velquora
