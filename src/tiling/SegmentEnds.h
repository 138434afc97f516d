// The two ends of a motif segment, as indices into the motif's points.
#pragma once

namespace velquora {

// Left unset by default construction, as points are: motifs fill their lists front to back.
struct SegmentEnds {
  int from;
  int to;
};

}  // namespace velquora
