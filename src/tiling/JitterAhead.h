// A motif pass's jitter taken before it draws, so that its labels' places are known.
#pragma once

#include <vector>

#include "tiling/JitterFade.h"

namespace velquora {

// The most segments whose jitter is taken ahead (4 bytes each); a larger pass asks the
// source as it draws, and then draws every label.
inline constexpr long long kMostJitteredSegmentsAhead = 1LL << 24;

// The steps of `segments` segments in drawing order, taken from the random source now, as
// many values and in the same order as drawing them would take; empty, and nothing taken,
// for none or more than kMostJitteredSegmentsAhead.
std::vector<JitterSteps> TakeJitterAhead(long long segments);

}  // namespace velquora
