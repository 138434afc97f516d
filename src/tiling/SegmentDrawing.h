// Geodesic segments (chords, circle arcs, rows of dots) and motifs drawn through isometry lists.
#pragma once

#include <functional>
#include <string>

#include "geometry/Complex.h"
#include "geometry/Isometry.h"
#include "geometry/Vector.h"
#include "graphics/DrawTarget.h"
#include "scene/DrawSettings.h"

namespace velquora {

// The source of the jitter's values: std::rand unless a test installs another one.
using RandomSource = int (*)();
// Installs a source (nullptr restores std::rand); returns the previous one.
RandomSource SetRandomSource(RandomSource source);

// Draws the geodesic from P to Q by the settings: with randomJitter the end points are
// moved first (four values in the order P.re, P.im, Q.re, Q.im), written back into the
// caller's points and pulled in to radius 0.99; with fadeOutColors the colour darkens
// towards the rim by P's radius and is restored afterwards. Then the Klein model draws
// the straight line of the converted ends, the Poincaré model a chord (low quality), a
// row of eleven dots (alternate method) or the exact circle arc, clipped to the
// visible rectangle; a target that takes whole arcs (DrawWholeArc) gets the arc as one. Segments
// shorter than sqrt(1e-9) draw no arc. The tolerance is accepted for the callers' sake: the
// geodesic points it would go to do not use it.
void DrawGeodesicSegment(DrawTarget& g, Point& p, Point& q, double tolerance,
                         const DrawSettings& settings);

// The geodesic from P to Q (both inside the disk) as a whole arc: the circle through
// them orthogonal to the unit circle, whose centre O solves 2 Re(z conj(O)) = |z|^2 + 1
// for z = P and Q, so |O|^2 = r^2 + 1; or the straight chord where they are collinear
// with the centre (or so nearly that the arc bends by less than a billionth).
WholeArc GeodesicArc(Point p, Point q);

// For every isometry in list order: maps the motif points through it, then draws each
// of the first pairCount pairs with DrawGeodesicSegment on the mapped points (so with
// jitter a point shared by several pairs moves again for each), each followed by its
// "s:j" label when labelAllSegments is set, and after the pairs the "s" label of the
// isometry when labelVertices is set; labels of orientation-reversing copies are in
// brackets. Pairs that name a point outside the list make the call draw nothing.
// With `keepGoing`, it is asked before each copy with the copy's index; false ends the
// motif there, the copies drawn staying drawn.
using CopyCheck = std::function<bool(int copy)>;
void DrawMotif(DrawTarget& g, const Vector<Isometry>& isometries, const Vector<Point>& points,
               int pairCount, const Vector<IndexPair>& pairs, double tolerance,
               const DrawSettings& settings, const CopyCheck* keepGoing = nullptr);

// "s:j" or "[s:j]", and "s" or "[s]", numbers in plain signed decimal.
std::string SegmentLabel(int isometry, int pair, int orientation);
std::string ElementLabel(int isometry, int orientation);

// Where the element labels go in the fundamental frame: a quarter of the distance
// between the first two isometries' images of the centre, along a slanted direction,
// or (0.08, 0.03) when that is too small or there are fewer than two.
Point ElementLabelOffset(const Vector<Isometry>& isometries);

}  // namespace velquora
