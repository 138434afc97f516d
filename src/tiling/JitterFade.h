// The jitter that moves a segment's ends and the fade that darkens its colour towards the rim.
#pragma once

#include <array>
#include <cstdint>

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

// The source's values of one Jitter call, each already taken modulo the jitter's 32 steps
// (so -31 .. 31), in the order they move P.re, P.im, Q.re, Q.im. A pass that must know where
// its jittered labels go takes them all first and moves its points by them as it draws: the
// source is then called as often and in the same order as Jitter would have called it.
using JitterSteps = std::array<std::int8_t, 4>;
JitterSteps TakeJitterSteps();
// Jitter by steps taken before: JitterBy(p, q, TakeJitterSteps()) is Jitter(p, q).
void JitterBy(Point& p, Point& q, const JitterSteps& steps);

// c darkened by the radius of p: black at the rim and beyond, and for a point that is no
// number.
Color Faded(Color c, Point p);

}  // namespace velquora
