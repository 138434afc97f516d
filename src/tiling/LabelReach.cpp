// The reach of a copy's labels: the union of its shapes' reaches, asked once per shape.
#include "tiling/LabelReach.h"

#include <algorithm>

namespace velquora {

bool LabelReach::OfCopy(bool mirrored, int copyDigits, bool element, int mostPairDigits,
                        PixelBox* bound) {
  Shape& copy = copies_[mirrored ? 1 : 0][static_cast<std::size_t>(copyDigits)];
  if (!copy.asked) {
    copy.asked = true;
    copy.known = true;
    bool first = true;
    PixelBox part;
    for (int pairDigits = element ? 0 : 1; pairDigits <= mostPairDigits && copy.known;
         ++pairDigits) {
      copy.known = Of(mirrored, copyDigits, pairDigits, &part);
      copy.bound = first ? part : United(copy.bound, part);
      first = false;
    }
  }
  *bound = copy.bound;
  return copy.known;
}

}  // namespace velquora
