// A long list drawn in ranges on the drawing pool for a target that gathers them (a vector file).
#pragma once

#include "graphics/DrawTarget.h"
#include "parallel/RangeDrawing.h"

namespace velquora {

// Like DrawInRanges, for a target that is not replayable but gives buffers for ranges
// (DrawTarget::RangeBuffer): the ranges are drawn on the drawing pool into buffers of the
// target's, each taken into it (TakeRange) in range order as soon as it is done, so that g
// ends as draw(g, 0, count, 0) would leave it. With keepGoing, a false answer for an item
// ends the list there, as in DrawInRanges. False, with nothing drawn, when the list should
// be drawn on the calling thread: one thread, too little work, or a target without buffers.
// Each item draws at most `arcs` arcs and `texts` texts.
bool GatherInRanges(DrawTarget& g, long long work, int count, int arcs, int texts,
                    const RangeDrawer& draw, const ItemCheck* keepGoing = nullptr);

// How many lists GatherInRanges has drawn on the pool since the program started, so that a
// test can tell that its pictures took that path.
long long ListsGatheredInRanges();

}  // namespace velquora
