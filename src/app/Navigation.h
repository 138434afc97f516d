// Mouse navigation math: client pixels to disk points, the drag clamp, translation and rotation.
#pragma once

#include <numbers>
#include <optional>

#include "geometry/Complex.h"
#include "geometry/Isometry.h"

namespace velquora {

// Drag points farther from the centre are pulled back onto this circle, so the
// translation below never meets |B A| = 1.
inline constexpr double kDragClampRadius = 0.9999;
// Middle-button rotation per pixel of horizontal mouse movement.
inline constexpr double kRotationPerPixel = 0.01;
// Zoom In and Zoom Out change the zoom by one step, 2^(1/kZoomStepsPerDoubling); the
// zooms they reach are the powers 2^(k / kZoomStepsPerDoubling), so that four steps in
// and four out come back to exactly the zoom they started from.
inline constexpr int kZoomStepsPerDoubling = 4;
// An arrow key moves the point under the centre by this fraction of the window's width,
// as the picture shows it.
inline constexpr double kMoveStepFraction = 0.1;
// Shift with an arrow key turns the view about the centre by this angle (radians).
inline constexpr double kTurnStep = std::numbers::pi / 16.0;

// The disk point under pixel (x, y) of a width x height picture, y up: the unit circle
// touches the shorter sides and the centre is near the middle. Mouse positions are
// whole client pixels; scaled to the device pixels of a high-density screen they may
// fall between pixels.
// At a zoom the disk is drawn that many times larger about the centre, and the point
// under the pixel is that much nearer the centre.
// Nothing when a side is shorter than two pixels (the mapping would divide by zero).
std::optional<Point> DiskPointFromMouse(double x, double y, int width, int height,
                                        double zoom = 1.0);

// The zoom `steps` steps (negative: out) from `zoom`, which is first taken to the
// nearest step; within kMinZoom..kMaxZoom.
double SteppedZoom(double zoom, int steps);

// Where an arrow key takes the point under the centre of a width x height picture at
// `zoom`: (dx, dy) is the key's direction (y up), each -1, 0 or 1. A point of the
// picture's model; nothing for a picture too small to map.
std::optional<Point> ArrowMoveTarget(int dx, int dy, int width, int height, double zoom);

// A point beyond kDragClampRadius is scaled back onto that circle.
Point ClampDragPoint(Point p);

// The translation T (a = 1, orientation +1) with T(a) = b, for points inside the disk.
Isometry TranslationCarrying(Point a, Point b);

// The rotation about the centre for a horizontal mouse movement of dx pixels;
// positive dx turns counter-clockwise (world y points up).
Isometry DragRotation(int dx);

}  // namespace velquora
