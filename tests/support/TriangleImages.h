// Images of a point under the tiling's rotations, by std::complex and textbook Möbius maps.
#pragma once

#include <cmath>
#include <complex>
#include <vector>

#include "geometry/Complex.h"
#include "support/ReferenceGeometry.h"

namespace velquora::test {

// The rotation by `angle` about disk point c: carry c to the centre, turn, carry back.
inline std::complex<double> RotatedAbout(std::complex<double> c, double angle,
                                         std::complex<double> z) {
  const std::complex<double> w = (z - c) / (1.0 - std::conj(c) * z);
  const std::complex<double> turned = std::polar(1.0, angle) * w;
  return (turned + c) / (1.0 + std::conj(c) * turned);
}

// The images of z under the words of up to `depth` letters in the two rotations that
// make the orientation-preserving symmetries of {p, q} (2 pi / q about the vertex at the
// origin, 2 pi / p about the face centre of the fundamental triangle), those within
// `radius` of the centre and farther than `apart` from each other, z itself first.
inline std::vector<Point> RotationImages(Point z, int p, int q, int depth, double radius,
                                         double apart) {
  const Vector<Point> triangle = FundamentalTriangle(p, q);
  const std::complex<double> centre{triangle[2].re, triangle[2].im};
  std::vector<std::complex<double>> found{{z.re, z.im}};
  std::vector<std::complex<double>> layer = found;
  for (int letter = 0; letter < depth; ++letter) {
    std::vector<std::complex<double>> next;
    for (const std::complex<double> w : layer) {
      for (const std::complex<double> image :
           {RotatedAbout(0.0, 2.0 * kPi / q, w), RotatedAbout(centre, 2.0 * kPi / p, w)}) {
        bool known = std::abs(image) > radius;
        for (const std::complex<double> f : found) known = known || std::abs(f - image) < apart;
        if (known) continue;
        found.push_back(image);
        next.push_back(image);
      }
    }
    layer = next;
  }
  std::vector<Point> out;
  for (const std::complex<double> w : found) out.push_back({w.real(), w.imag()});
  return out;
}

}  // namespace velquora::test
