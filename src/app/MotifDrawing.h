// Draw mode's strokes: a point where the user draws carried into the fundamental triangle.
#pragma once

#include <cstddef>
#include <optional>

#include "geometry/Complex.h"
#include "geometry/Isometry.h"
#include "scene/DrawnMotif.h"
#include "scene/Scene.h"
#include "schwarz/SchwarzTriangle.h"

namespace velquora {

// A stroke's points are kept only this far inside the disk: nearer the rim the map into
// the triangle loses its digits, and the file takes only points inside.
inline constexpr double kMaxStrokeRadius = 0.9999;

// The map that carries the copy under Poincaré-disk point z (as the window shows it,
// with `triangle` the fundamental triangle under `view`) onto the fundamental triangle at
// the identity view: z folded into `triangle` by reflections in its sides, then the view
// undone. An odd number of reflections would mirror the stroke, and the copies, which
// turn the triangle but never mirror it, would all draw it mirrored: then one more
// reflection, in the side on the real axis, keeps the hand it is drawn with (the stroke
// then lies in the triangle's mirror image, which the copies carry onto every odd
// triangle). Whatever the fold, the map keeps the orientation the view has, so that
// view, copy and map together draw the stroke where and as it was drawn. Nothing where
// the fold fails.
std::optional<Isometry> StrokeMap(const SchwarzTriangle& triangle, const Isometry& view, Point z);

// A stroke being drawn: its map, the scene before it and where it is in the motif.
struct StrokeUnderWay {
  Isometry toTriangle;
  Scene before;
  std::size_t index = 0;
};

// Appends the image of z under the stroke's map to the stroke, unless it repeats the last
// point, lies past kMaxStrokeRadius or the motif (holding the stroke) is full; true when
// it was appended.
bool AddStrokePoint(DrawnMotif& motif, const StrokeUnderWay& stroke, Point z);

}  // namespace velquora
