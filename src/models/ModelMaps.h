// What every model of the hyperbolic plane gives: its maps, their Jacobian, its region and
// geodesics.
#pragma once

#include <cmath>
#include <complex>
#include <optional>

#include "geometry/Complex.h"

namespace velquora {

// Conventions of every model: the hyperbolic plane is held in the Poincaré disk of radius 1
// (curvature -1, a point at distance d from the centre at radius tanh(d / 2)); a model's
// plane is in world coordinates with y pointing up, scaled so that its interesting part
// fills the world window [-1, 1]^2 that a square picture shows at zoom 1. Forward takes a
// disk point (|z| < 1) to the model's plane; Inverse takes a world point back to the disk,
// and is empty where no point of the plane lies (outside the model's region).

// The derivative of a model's forward map at a disk point: row x, then row y of the world
// point, each by the disk point's x and y. Its determinant's square root is the local
// scale of areas; the larger singular value is the most a disk step is stretched.
struct Jacobian {
  double xx = 0.0;  // d world x / d disk x
  double xy = 0.0;  // d world x / d disk y
  double yx = 0.0;  // d world y / d disk x
  double yy = 0.0;  // d world y / d disk y
};

// Where a model's points lie in its plane, and so what the boundary figure draws.
// kDisk and kSquare are bounded; the others reach past every picture.
enum class RegionShape {
  kDisk,         // |w| < size
  kSquare,       // |x| < size and |y| < size
  kOutsideDisk,  // |w| > size: the rim is the circle of radius size
  kHalfPlane,    // y > size: the rim is that line
  kBand,         // |y| < size: the rim is the two lines
  kAnnulus,      // inner < |w| < size
  kSlitPlane,    // the plane but the rays |x| >= size of the x axis, which are the rim
  kPlane,        // the whole plane: the rim is at infinity, and nothing is drawn of it
};

struct ModelRegion {
  RegionShape shape = RegionShape::kDisk;
  double size = 1.0;
  double inner = 0.0;  // kAnnulus only
};

// How the images of geodesics look: circle arcs or lines (drawn exact), straight lines
// (drawn as chords), or other curves (drawn sampled).
enum class GeodesicShape { kCircles, kStraight, kCurves };

using Cplx = std::complex<double>;

inline Cplx ToCplx(Point z) {
  return {z.re, z.im};
}
inline Point ToPoint(Cplx z) {
  return {z.real(), z.imag()};
}

// The Jacobian of a holomorphic map whose complex derivative is d.
inline Jacobian HolomorphicJacobian(Cplx d) {
  return {d.real(), -d.imag(), d.imag(), d.real()};
}

// The Jacobian of w = g(conj z), with d = g' at conj z: it reverses orientation.
inline Jacobian AntiHolomorphicJacobian(Cplx d) {
  return {d.real(), d.imag(), d.imag(), -d.real()};
}

// The disk point for a world point that a model's inverse found, or nothing when it is
// not strictly inside the unit disk (or not a number).
inline std::optional<Point> InsideDisk(Cplx z) {
  if (!(std::norm(z) < 1.0)) return std::nullopt;
  return ToPoint(z);
}

}  // namespace velquora
