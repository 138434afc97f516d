// The reach of a copy's labels: the union of its shapes' reaches, asked once per shape.
#include "tiling/LabelReach.h"

#include <algorithm>

namespace velquora {

std::optional<PixelBox> LabelReach::OfCopy(bool mirrored, int copyDigits, bool element,
                                           int mostPairDigits) {
  Shape& copy = copies_[mirrored ? 1 : 0][static_cast<std::size_t>(copyDigits)];
  if (!copy.asked) {
    copy.asked = true;
    copy.known = true;
    bool first = true;
    for (int pairDigits = element ? 0 : 1; pairDigits <= mostPairDigits && copy.known;
         ++pairDigits) {
      const std::optional<PixelBox> part = Of(mirrored, copyDigits, pairDigits);
      copy.known = part.has_value();
      if (part) copy.bound = first ? *part : United(copy.bound, *part);
      first = false;
    }
  }
  if (!copy.known) return std::nullopt;
  return copy.bound;
}

}  // namespace velquora
