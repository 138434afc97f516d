// The one-pixel plain line: Bresenham from the start, leaving out the end pixel, clipped.
#pragma once

#include "graphics/PixelBuffer.h"

namespace velquora {

// Sets the pixels of the line from (x0, y0) toward (x1, y1) without (x1, y1) itself, as
// the platform's line does; equal ends set nothing. One pixel per step along the
// major axis (x when |dx| >= |dy|); on the minor axis the pixel nearest the ideal line,
// a tie going away from the start. Only pixels inside the buffer are visited: the run
// is cut to the picture once, before the loop. Coordinates must lie within
// kCoordinateLimit (see PixelCoordinates.h).
void DrawPlainLine(const PixelBuffer& buffer, int x0, int y0, int x1, int y1, Rgb color);

}  // namespace velquora
