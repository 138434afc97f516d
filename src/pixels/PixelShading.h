// The colour of one pixel of a per-pixel picture.
#pragma once

#include "graphics/Color.h"
#include "graphics/PixelBuffer.h"
#include "pixels/PixelScene.h"

namespace velquora {

// The bounds of the rim and the fold, here for the OpenGL shader as well, which draws the
// same picture with them.
//
// The fold gives up after this many reflections; long before, a pixel's scale is under
// kFoldBound (no picture reaches that far into the disk).
inline constexpr int kMaxReflections = 100000;
// Pixels across the fundamental triangle below which a pixel is not folded: it shows
// the average of the faces under the figures' share of the area.
inline constexpr double kFoldBound = 0.01;
// Pixels across the triangle from which on a pixel shows its folded point alone; below,
// the average colour is blended in, all of it at kFoldBound, so that the rim, where
// one sample a pixel would be noise, fades into the average.
inline constexpr double kSharpTriangle = 4.0;
// The white of the Schwarz triangle's outline.
inline constexpr Color kSchwarzOutlineColor = 0xFFFFFF;
// Pixels are shaded at a point this far up and left of their centres: a line along a
// pixel border (the real axis of an even-sized picture) is then lit in the pixel the
// border belongs to, as the lines renderer's truncation puts it, not in both.
inline constexpr double kCentreOffset = 1e-6;

// The pixel whose centre lies at (x, y) in pixel coordinates: the face its point lies in
// (or the background), the figures over it in the lines renderer's order of passes, each
// as far as the line covers the pixel, then the Schwarz triangle and the boundary.
Rgb ShadePixel(const PixelScene& scene, double x, double y);

}  // namespace velquora
