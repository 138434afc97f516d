// The antialiased one-pixel line: two blended pixels a step, lengthened at a polyline's joins.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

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

// The run DrawAntialiasedLine draws for a line: the axis it steps along, the line in the
// shifted coordinates of that axis (major) and the other (minor), and the steps drawn.
struct AntialiasedRun {
  bool xMajor = true;
  double major1 = 0.0;  // the start
  double minor1 = 0.0;
  double slope = 0.0;  // minor per major
  double first = 0.0;  // the steps drawn, whole numbers, [first, last]; none when first > last
  double last = -1.0;
};

// The run of the line between the two pixel-space points; nothing when an end is not
// finite or lies beyond kCoordinateLimit (see PixelCoordinates.h), or the line has no
// slope to step along.
std::optional<AntialiasedRun> AntialiasedRunOf(double px1, double py1, double px2, double py2);

// The weight, 0 to 255, the run blends pixel (x, y) with.
int RunWeight(const AntialiasedRun& run, int x, int y);

// Where two lines of a polyline meet, the run may stop up to two pixels short of the
// point: its last step is left out, and the next line, stepping along the other axis,
// does not reach back over the gap. This lengthens the run to every step within half a
// pixel of the pixel-space point (px, py), one of its ends, and draws the steps added.
// Their pixels are blended only by the part of their weight beyond what the runs of
// `drawn` (the lines of the polyline already drawn around the point, this run among them)
// gave them, so that no pixel gets darker than one line alone makes it.
void LengthenAntialiasedRun(const PixelBuffer& buffer, AntialiasedRun& run, double px, double py,
                            std::span<const AntialiasedRun> drawn, Rgb color);

// The blend weight that sets the colour: weights count in 256ths of the way to it.
inline constexpr int kFullWeight = 256;

// Moves a pixel that holds weight `had` of the colour on to weight `want` (both 0 to
// kFullWeight): one blend with the weight k that makes had + (256 - had) * k / 256 equal
// to want. Nothing when want <= had.
void RaiseWeight(std::uint8_t* p, Rgb color, int had, int want);

}  // namespace velquora
