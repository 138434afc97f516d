// Circle arcs parameterised by arc length: points, clipping to the visible rectangle, polylines.
#pragma once

#include "geometry/Complex.h"
#include "geometry/Rect.h"
#include "graphics/DrawTarget.h"
#include "tiling/LineTarget.h"

namespace velquora {

// The circle through (x0, y0) whose direction there is v = (-sin theta0, cos theta0)
// and whose curvature is k: its centre is (x0, y0) - u / k with u = (cos theta0,
// sin theta0), so theta0 is the polar angle of the start as seen from the centre.
// k = 0 is the straight line (x0, y0) + s v. The arc keeps u and v, taken once.
struct Arc {
  double x0;
  double y0;
  double k;
  Point u;  // (cos theta0, sin theta0)
  Point v;  // (-sin theta0, cos theta0)
};

Arc MakeArc(double x0, double y0, double theta0, double k);
// The same arc from the cosine and sine of theta0.
Arc MakeArcFromDirection(double x0, double y0, double cosTheta0, double sinTheta0, double k);

// The point at arc length s from (x0, y0): (x0, y0) + (-(1 - cos ks)/k) u + (sin(ks)/k) v,
// through the small-argument-safe quotients, so k = 0 needs no special case.
Point ArcPoint(const Arc& arc, double s);

// A world rectangle given by two x and two y bounds, each pair in either order.
struct WorldRect {
  double xa;
  double xb;
  double ya;
  double yb;
};

// The rectangle's box, its bounds in order.
WorldBox Ordered(const WorldRect& rect);

// The world rectangle that the target's pixels show.
WorldRect VisibleRect(const DrawTarget& g);

// How far a point lies outside the rectangle, in the larger of the two axis
// directions; negative inside.
double OutsideDistance(Point point, const WorldRect& rect);

// Draws the arc from s0 to s1 clipped to the rectangle: ends farther outside than step
// are trimmed in strides of their distance (an arc cannot come back within a shorter
// length), and a piece whose middle leaves the rectangle is split in two. An arc of
// many turns is drawn as one full turn. The recursion and the trimming are bounded,
// so arcs of huge curvature and arcs of values that are not numbers end quickly.
void DrawArc(DrawTarget& g, double x0, double y0, double theta0, double k, double s0, double s1,
             double xa, double xb, double ya, double yb, double step);
void DrawArc(const LineTarget& target, const Arc& arc, double s0, double s1, const WorldRect& rect,
             double step);

// Number of straight lines for a piece that turns by `turn` radians: 10 below one
// radian, then 57 per whole radian turned (343 for a full turn), and 0 when the turn is
// not a number.
int PolylineCount(double turn);

// How far a piece of an antialiased arc may stray from the arc, in pixels: its sagitta.
inline constexpr double kPieceDeviation = 0.1;

// Number of straight lines for an arc of `length` pixels on a circle of curvature
// `curvature` (per pixel; 0 for a straight line) on an antialiased target: the fewest
// whose sagitta, r (1 - cos(theta / 2)) for a piece turning by theta on radius r, is at
// most kPieceDeviation; one for an arc shorter than a pixel, and at most PolylineCount's
// full turn (343, enough up to a radius of about 2400 pixels). 0 when the length is not
// a finite number.
int ArcPieceCount(double length, double curvature);

// Draws the arc from s0 to s1 as PolylineCount(|(s1 - s0) k|) straight lines (on an
// antialiased target ArcPieceCount's, its length and curvature taken in pixels), no
// clipping. A piece that turns by more than a full circle is drawn as one full turn
// from s0. With the shortcuts on, the points after the first come from rotating the
// previous point's angle (re-seeded from the sine and cosine every few points) rather
// than two sines each, and on a pixel-exact target lines that add no pixel are left out.
void DrawArcPolyline(DrawTarget& g, double x0, double y0, double theta0, double k, double s0,
                     double s1);
void DrawArcPolyline(const LineTarget& target, const Arc& arc, double s0, double s1);
// The same with the cosine and sine of k s0 / 2 known to the caller.
void DrawArcPolyline(const LineTarget& target, const Arc& arc, double s0, double s1,
                     Point startHalfTurn);

}  // namespace velquora
