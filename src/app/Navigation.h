// Mouse navigation math: client pixels to disk points, the drag clamp, translation and rotation.
#pragma once

#include <optional>

#include "geometry/Complex.h"
#include "geometry/Isometry.h"

namespace velquora {

// Drag points farther from the centre are pulled back onto this circle, so the
// translation below never meets |B A| = 1.
inline constexpr double kDragClampRadius = 0.9999;
// Middle-button rotation per pixel of horizontal mouse movement.
inline constexpr double kRotationPerPixel = 0.01;

// The disk point under pixel (x, y) of a width x height picture, y up: the unit circle
// touches the shorter sides and the centre is near the middle. Mouse positions are
// whole client pixels; scaled to the device pixels of a high-density screen they may
// fall between pixels.
// Nothing when a side is shorter than two pixels (the mapping would divide by zero).
std::optional<Point> DiskPointFromMouse(double x, double y, int width, int height);

// A point beyond kDragClampRadius is scaled back onto that circle.
Point ClampDragPoint(Point p);

// The translation T (a = 1, orientation +1) with T(a) = b, for points inside the disk.
Isometry TranslationCarrying(Point a, Point b);

// The rotation about the centre for a horizontal mouse movement of dx pixels;
// positive dx turns counter-clockwise (world y points up).
Isometry DragRotation(int dx);

}  // namespace velquora
