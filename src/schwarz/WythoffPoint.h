// The Wythoff point of three coefficients: the meeting point of two cevians of the triangle.
#pragma once

#include <optional>

#include "geometry/Complex.h"
#include "geometry/Vector.h"

namespace velquora {

// Coefficient i belongs to triangle vertex i. None when the chosen cevians do not
// meet (degenerate coefficients end here too, through NaN).
std::optional<Point> WythoffPointFromCoefficients(const Vector<double>& coefficients,
                                                  const Vector<Point>& triangle);

// Moves start coefficients (picked distances, say) to ones whose Wythoff point is
// `point`: the coefficient the pair rule leaves out stays, and the other two are solved
// so that both chosen cevians pass through the point. The pair rule must still choose
// the same pair afterwards. False, coefficients untouched, when the result does not
// land on the point (to 1e-13) or the point is not finite.
bool RefineCoefficientsToPoint(Vector<double>& coefficients, Point point,
                               const Vector<Point>& triangle);

// The ideal end of the cevian from `vertex` whose direction weighs the directions to
// the two other vertices by their coefficients.
void CevianEndpoint(Point& endpoint, Point vertex, const Vector<Point>& others,
                    const Vector<double>& weights);

// out = sum of weights[i] * points[i], summed from the last entry to the first.
void WeightedSum(Point& out, const Vector<double>& weights, const Vector<Point>& points);

}  // namespace velquora
