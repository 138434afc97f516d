// The wide lines: a round-capped band filled one scanline at a time, plain or antialiased.
#pragma once

#include <span>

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

// One straight piece of an antialiased wide line, in pixel space as the world-to-pixel
// mapping gives it (not truncated; pixel (x, y) covers [x, x + 1) x [y, y + 1)), its
// ends within kCoordinateLimit.
struct StrokePiece {
  double x1 = 0.0;
  double y1 = 0.0;
  double x2 = 0.0;
  double y2 = 0.0;
  double radius = 1.0;  // half the line width
};

// Draws the piece antialiased: each pixel moves toward the colour by the share of it the
// piece's round-capped band covers, as a blend weight (see AntialiasedLine.h; a full one
// sets the colour). The distance of the pixel's centre from the segment stands for that
// share: full up to radius - 0.5, none from radius + 0.5 on and linear between, so that
// the shares across a straight line add up to its width. `earlier` are the pieces of the
// same polyline drawn into this picture just before, at most kStrokeMemory of them: where
// they already cover a pixel only the share beyond the largest of theirs is added, so
// that the polyline looks filled once, without darker blots where its round ends overlap
// at the joins. Only rows and columns inside the picture are visited.
void DrawAntialiasedThickLine(const PixelBuffer& buffer, const StrokePiece& piece,
                              std::span<const StrokePiece> earlier, Rgb color);

// The most earlier pieces DrawAntialiasedThickLine looks at.
inline constexpr int kStrokeMemory = 32;

}  // namespace velquora
