// The hand-drawn motif's counts and limits.
#include "scene/DrawnMotif.h"

namespace velquora {

// Adds up the stroke sizes afresh on each call, and from that sum decides whether one more stroke
// still fits the limits.
int MotifPointCount(const DrawnMotif& motif) {
  int count = 0;
  for (const MotifStroke& stroke : motif.strokes) count += static_cast<int>(stroke.points.size());
  return count;
}

bool RoomForStroke(const DrawnMotif& motif, int points) {
  // With 15000 points drawn, a stroke of 1000 still fits and one of 1001 does not.
  return static_cast<int>(motif.strokes.size()) < kMaxMotifStrokes && points <= kMaxStrokePoints &&
         MotifPointCount(motif) + points <= kMaxMotifPoints;
}

}  // namespace velquora
