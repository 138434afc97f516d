// The colour of one pixel of a per-pixel picture.
#pragma once

#include "graphics/PixelBuffer.h"
#include "pixels/PixelScene.h"

namespace velquora {

// The pixel whose centre lies at (x, y) in pixel coordinates: the face its point lies in
// (or the background), the figures over it in the lines renderer's order of passes, each
// as far as the line covers the pixel, then the Schwarz triangle and the boundary.
Rgb ShadePixel(const PixelScene& scene, double x, double y);

}  // namespace velquora
