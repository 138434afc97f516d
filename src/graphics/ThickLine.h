// The wide plain line: a round-capped band filled one scanline at a time.
#pragma once

#include "graphics/PixelBuffer.h"

namespace velquora {

// Sets every pixel whose centre lies within width / 2 of the segment between the two
// pixels (both ends included, so the ends are round caps). Odd widths centre the band
// on the pixel centres, even widths on the pixels' top-left corners, so that a
// horizontal line of width w covers exactly w rows. Each row costs the same whatever
// the width, and only rows and columns inside the picture are visited. Widths below 2
// are drawn as 2 would be; callers use DrawPlainLine for those. Coordinates must lie
// within kCoordinateLimit (see PixelCoordinates.h).
void DrawThickLine(const PixelBuffer& buffer, int x0, int y0, int x1, int y1, int width, Rgb color);

}  // namespace velquora
