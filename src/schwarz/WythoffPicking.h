// Turning a disk point into Wythoff coefficients: fold it into the triangle, measure sides.
#pragma once

#include "geometry/Complex.h"
#include "geometry/Vector.h"
#include "schwarz/SchwarzTriangle.h"

namespace velquora {

// coefficients[i] = signed distance from w to the side opposite vertex i; entries
// past the third are set to 0. coefficients must hold polygon.count entries.
void CoefficientsFromPoint(Point w, const SchwarzTriangle& polygon, Vector<double>& coefficients);

// The window-free core of picking: fold (x, y) into the polygon and replace the
// coefficients by those of the folded point. False, coefficients untouched, when the
// fold fails. (The window wrapper also sets its truncation index.)
bool PickWythoffPoint(SchwarzTriangle& polygon, Vector<double>& coefficients, double x, double y);

}  // namespace velquora
