// Wythoff coefficient vectors for the tiling tests: custom triples and preset rows.
#pragma once

#include "geometry/Vector.h"
#include "scene/TruncationPresets.h"

namespace velquora {

inline Vector<double> Coefficients(double w0, double w1, double w2) {
  Vector<double> c(3);
  c[0] = w0;
  c[1] = w1;
  c[2] = w2;
  return c;
}

inline Vector<double> Preset(int row) {
  return Coefficients(TruncationPresets[row][0], TruncationPresets[row][1],
                      TruncationPresets[row][2]);
}

}  // namespace velquora
