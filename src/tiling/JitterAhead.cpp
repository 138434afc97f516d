// Jitter steps taken ahead for a whole motif pass, within a bound on their memory.
#include "tiling/JitterAhead.h"

#include <cstddef>

namespace velquora {

std::vector<JitterSteps> TakeJitterAhead(long long segments) {
  if (segments <= 0 || segments > kMostJitteredSegmentsAhead) return {};
  std::vector<JitterSteps> steps(static_cast<std::size_t>(segments));
  for (JitterSteps& segment : steps) segment = TakeJitterSteps();
  return steps;
}

}  // namespace velquora
