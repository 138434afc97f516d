// The Klein disk's maps, with the same numbers as the drawing's PoincareToKlein.
#include "models/KleinDisk.h"

#include "geometry/Numeric.h"

namespace velquora {

Point KleinDisk::Forward(Point z) {
  return PoincareToKlein(z);
}
std::optional<Point> KleinDisk::Inverse(Point w) {
  if (!(NormSquared(w.re, w.im) < 1.0)) return std::nullopt;
  KleinToPoincare(w);
  return InsideDisk(ToCplx(w));
}
// w = 2 z / (1 + s) with s = |z|^2.
Jacobian KleinDisk::JacobianAt(Point z) {
  const double n = 1.0 + NormSquared(z.re, z.im);
  const double f = 2.0 / n, g = 4.0 / (n * n);
  return {f - g * z.re * z.re, -g * z.re * z.im, -g * z.re * z.im, f - g * z.im * z.im};
}
ModelRegion KleinDisk::Region() {
  return {RegionShape::kDisk, 1.0, 0.0};
}

}  // namespace velquora
