// The geodesic point construction: move P to the centre, walk along the diameter, move back.
#include "geometry/Geodesic.h"

#include <cmath>

#include "geometry/Isometry.h"
#include "geometry/Numeric.h"

namespace velquora {

// Seen from P the geodesic is a straight radius, where a point at radius r lies 2 atanh(r) away.
// With P at 0, Q at 0.5 and t = 0.5, the point is at about 0.268 and the distance about 1.099.
double GeodesicPoint(Point p, Point q, double t, Point& out) {
  Isometry toCentre = IdentityIsometry;
  toCentre.b = -p;
  const Point w = Apply(toCentre, q);
  const double d = NormSquared(w.re, w.im);
  if (d < kCoincidenceThreshold) {
    out = {Lerp(p.re, q.re, t), Lerp(p.im, q.im, t)};
    // For small r, atanh(r) is nearly r, so this agrees with 2f below.
    return 2.0 * std::sqrt(d);
  }
  if (d > 1.0) {
    out = {0.0, 0.0};
    return kFailureDistance;
  }
  const double r = std::sqrt(d);
  const double f = Atanh(r);
  const double g = Tanh(t * f) / r;
  const Point along{g * w.re, g * w.im};
  out = Apply(Isometry{{1.0, 0.0}, p, 1}, along);
  return 2.0 * f;
}

// The ends are left out: n = 3 gives t = 1/4, 1/2, 3/4. The array must already have room for k + n
// points.
int GeodesicPoints(Point p, Point q, double /*tolerance*/, int n, int k, Vector<Point>& points) {
  for (int i = 0; i < n; ++i) {
    GeodesicPoint(p, q, static_cast<double>(i + 1) / static_cast<double>(n + 1),
                  points.data[k + i]);
  }
  return n;
}

double GeodesicDistance(Point p, Point q) {
  Point scratch;
  return GeodesicPoint(p, q, 0.0, scratch);
}

}  // namespace velquora
