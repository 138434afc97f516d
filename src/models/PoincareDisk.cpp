// The Poincaré disk's maps: the identity.
#include "models/PoincareDisk.h"

namespace velquora {

Point PoincareDisk::Forward(Point z) {
  return z;
}
std::optional<Point> PoincareDisk::Inverse(Point w) {
  return InsideDisk(ToCplx(w));
}
Jacobian PoincareDisk::JacobianAt(Point /*z*/) {
  return {1.0, 0.0, 0.0, 1.0};
}
ModelRegion PoincareDisk::Region() {
  return {RegionShape::kDisk, 1.0, 0.0};
}

}  // namespace velquora
