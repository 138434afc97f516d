// Picking: fold a disk point into the triangle and measure its signed distances to the sides.
#include "schwarz/WythoffPicking.h"

#include "geometry/Isometry.h"
#include "schwarz/GeodesicConstructions.h"
#include "schwarz/PlaneVector.h"

namespace velquora {

void CoefficientsFromPoint(Point w, const SchwarzTriangle& polygon, Vector<double>& coefficients) {
  if (polygon.count < 3 || coefficients.count < polygon.count) return;
  const Isometry toCentre = Translation(-w);
  const Point u[3] = {Apply(toCentre, polygon.data[0]), Apply(toCentre, polygon.data[1]),
                      Apply(toCentre, polygon.data[2])};
  for (int i = 0; i < 3; ++i) {
    const Point uj = u[(i + 1) % 3];
    const Point uk = u[(i + 2) % 3];
    Point foot;
    double c = PerpendicularFromOrigin(uj, uk, foot);
    // Seen from w, k counter-clockwise of j: w is on the inner side of a
    // counter-clockwise triangle. Written so that NaN takes the negative branch.
    if (!(Cross(uj, uk) >= 0.0)) c = -c;
    coefficients.data[i] = c;
  }
  for (int i = 3; i < polygon.count; ++i) coefficients.data[i] = 0.0;
}

bool PickWythoffPoint(SchwarzTriangle& polygon, Vector<double>& coefficients, double x, double y) {
  if (coefficients.count < polygon.count) return false;
  const std::optional<SchwarzFold> fold = FoldIntoSchwarzTriangle(polygon, x, y);
  if (!fold) return false;
  CoefficientsFromPoint(Apply(fold->folding, Point{x, y}), polygon, coefficients);
  return true;
}

}  // namespace velquora
