// The antialiased one-pixel line: two blended pixels per step along the major axis.
#pragma once

#include <cstdint>

#include "graphics/PixelBuffer.h"

namespace velquora {

// Draws from pixel-space point (px1, py1) toward (px2, py2) (x * scaleX + offsetX, not
// truncated). The ends are first shifted by half a pixel so that pixel centres sit on
// integers. Along the major axis (x when |trunc(dy)| < |trunc(dx)|, else y) every
// integer from trunc(start) toward trunc(end), the end left out, puts the ideal
// line's minor coordinate f between pixels floor(f) and floor(f) + 1 with weights
// 255 - w and w, w = trunc(frac(f) * 256). A pixel blended with weight k moves each
// channel c0 toward the colour c by floor((c - c0) * k / 256). Pixels outside the
// buffer are neither read nor written and only the visible part of the run is
// visited; non-finite ends draw nothing.
void DrawAntialiasedLine(const PixelBuffer& buffer, double px1, double py1, double px2, double py2,
                         Rgb color);

// The blend weight that sets the colour: weights count in 256ths of the way to it.
inline constexpr int kFullWeight = 256;

// Moves a pixel that holds weight `had` of the colour on to weight `want` (both 0 to
// kFullWeight): one blend with the weight k that makes had + (256 - had) * k / 256 equal
// to want. Nothing when want <= had.
void RaiseWeight(std::uint8_t* p, Rgb color, int had, int want);

}  // namespace velquora
