// One complete picture of a {p, q} tiling: enumerate the group, run the passes in order.
#pragma once

#include <functional>

#include "geometry/Isometry.h"
#include "geometry/Vector.h"
#include "graphics/DrawTarget.h"
#include "scene/DrawSettings.h"
#include "scene/Scene.h"
#include "schwarz/SchwarzTriangle.h"

namespace velquora {

// The grid behind the tiling: this many lines each way across the world window.
inline constexpr int kGridLines = 21;

// What one render did, for the command-line renderer's --stats and the benchmarks.
struct RenderStats {
  int elements = 0;        // elements returned by the enumeration (N)
  int copies = 0;          // rotated copies of the fundamental triangle drawn (N * q)
  long long segments = 0;  // geodesic segments drawn, all passes together
  long long regions = 0;   // polygons filled by the fill pass
  bool stopped = false;    // a RenderProgress asked the render to stop
};

// Asked while a render draws, now and then between copies, with the copies drawn so far
// over all motif passes and the copies they draw in all; false stops the render: no
// further copy or pass is drawn (what is drawn stays; EndFrame is still called).
using RenderProgress = std::function<bool(long long done, long long total)>;

// target[i] = Apply(iso, points[i]); target's storage is replaced only when its count
// differs from points'.
void MapPoints(Vector<Point>& target, const Vector<Point>& points, const Isometry& iso);

// What a render gives back besides the picture, each where a pointer is given; a progress
// may stop the render.
struct RenderOutputs {
  // The re-centred view: the walk's start (the view moved to the tiling vertex nearest
  // the centre) or an enumerated element of the same tiling nearer the centre; the
  // scene's view itself for a pair that is not hyperbolic.
  Isometry* view = nullptr;
  // The fundamental triangle under the scene's view.
  SchwarzTriangle* schwarzTriangle = nullptr;
  RenderStats* stats = nullptr;
  const RenderProgress* progress = nullptr;
};

// One frame as a tessellation window's redraw draws it: clears to the background, sets
// the line width and antialiasing, then draws the picture of the scene's view
// (BeginFrame .. EndFrame; the caller presents after), walking the group from the view
// moved to the tiling vertex nearest the centre. `g` must be sized and fitted already
// (FitWorldWindow) for zoom 1: the render magnifies the disk by the scene's zoom about
// the picture's centre itself, and leaves the target's world window as it found it. A pair that is
// not hyperbolic draws no tiling.
void RenderTessellation(DrawTarget& g, const Scene& scene, const RenderOutputs& outputs = {});

// The same render over what the picture holds, without the clear: the lines renderer's
// passes over an image fill the per-pixel renderer drew first.
void RenderTessellationOver(DrawTarget& g, const Scene& scene, const RenderOutputs& outputs = {});

}  // namespace velquora
