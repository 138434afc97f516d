// Inverse, integer powers and the rotation form of disk isometries.
#include "geometry/Isometry.h"

#include <cmath>

namespace velquora {

Isometry Inverse(const Isometry& m) {
  Isometry rot;
  rot.a = RenormalizeRotation(m.orientation < 0 ? m.a : Conj(m.a));
  rot.b = {0.0, 0.0};
  rot.orientation = m.orientation;
  const Isometry trans{{1.0, 0.0}, -m.b, 1};
  return Compose(rot, trans);
}

Isometry Power(const Isometry& m, int n) {
  if (n < 0) {
    // -n overflows for INT_MIN; the controls never pass such a power, and halving
    // first keeps the recursion well defined for every int.
    if (n == -2147483647 - 1) {
      const Isometry h = Power(Inverse(m), 1073741824);
      return Compose(h, h);
    }
    return Power(Inverse(m), -n);
  }
  if (n == 0) return IdentityIsometry;
  const Isometry h = Power(m, n / 2);
  if (n % 2 != 0) return Compose(Compose(m, h), h);
  return Compose(h, h);
}

Isometry Rotation(double theta) {
  return {{std::cos(theta), std::sin(theta)}, {0.0, 0.0}, 1};
}

}  // namespace velquora
