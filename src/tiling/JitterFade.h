// The jitter that moves a segment's ends and the fade that darkens its colour towards the rim.
#pragma once

#include "geometry/Complex.h"
#include "graphics/Color.h"

namespace velquora {

// The source of the jitter's values: std::rand unless a test installs another one.
using RandomSource = int (*)();
// Installs a source (nullptr restores std::rand); returns the previous one.
RandomSource SetRandomSource(RandomSource source);

// Moves the four coordinates P.re, P.im, Q.re, Q.im (in that order) by one value of the
// source each, then pulls a point beyond radius 0.99 in to it.
void Jitter(Point& p, Point& q);

// c darkened by the radius of p: black at the rim and beyond, and for a point that is no
// number.
Color Faded(Color c, Point p);

}  // namespace velquora
