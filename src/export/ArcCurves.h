// Circle arcs as cubic Bézier curves, split finely enough to stay within a tolerance.
#pragma once

#include <QPainterPath>

#include "graphics/DrawTarget.h"

namespace velquora {

// The error of the usual cubic for an arc of angle a on a circle of radius r is below
// r * a^6 / kBezierErrorDivisor (2.7e-4 r for a quarter turn, where the bound gives 3.1e-4 r).
inline constexpr double kBezierErrorDivisor = 49152.0;

// The largest angle one cubic may span on a circle of `radius` to stay within `tolerance`
// of it (both in the same units): never more than a quarter turn.
double MaxBezierAngle(double radius, double tolerance);

// Appends the whole arc, mapped to the picture's pixels by the target's scale and offset,
// to `path`: a line to its start unless the path ends there, then a straight line or
// cubics each within `tolerance` pixels of the true circle.
void AppendWholeArc(QPainterPath& path, const WholeArc& arc, const DrawTarget& mapping,
                    double tolerance);

}  // namespace velquora
