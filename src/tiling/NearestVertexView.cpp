// Greedy descent over the tiling's vertices towards the disk centre.
#include "tiling/NearestVertexView.h"

#include "geometry/Complex.h"
#include "geometry/Isometry.h"

namespace velquora {

// Stepping to a nearer neighbour while there is one ends at the nearest vertex: a
// vertex that is not the nearest has an edge neighbour nearer the centre (the geodesic
// from it to the centre leaves its Voronoi cell through the bisector of one of its
// edges). Every step strictly decreases |b|, so the descent ends.
//
// Each step is one Compose of the current view with a half-turn, which keeps a on the
// unit circle. Against the same descent in long double with exact half-turns, the
// start keeps the view's own picture to about 1e-11 at radius 0.99999 and 5e-4 at
// 1 - 1e-12 (a fraction of a pixel); composing the half-turns apart and the view with
// their product once is no more accurate, as the half-turns' own rounding dominates.
Isometry NearestVertexView(const Isometry& view, const Vector<Isometry>& halfTurns) {
  double best = ModulusSquared(view.b);
  if (!(best < 1.0)) return view;
  Isometry start = view;
  for (bool moved = true; moved;) {
    moved = false;
    Isometry nearer = start;
    for (int e = 0; e < halfTurns.count; ++e) {
      const Isometry candidate = Compose(start, halfTurns[e]);
      const double r = ModulusSquared(candidate.b);
      if (r < best) {
        best = r;
        nearer = candidate;
        moved = true;
      }
    }
    start = nearer;
  }
  return start;
}

}  // namespace velquora
