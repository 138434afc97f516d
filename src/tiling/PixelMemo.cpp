// The pixel memo: a bit per pixel, set by single-pixel lines, cleared a word at a time.
#include "tiling/PixelMemo.h"

#include <algorithm>

namespace velquora {

void PixelMemo::Start(int width, int height) {
  width_ = width;
  height_ = height;
  bits_.assign((static_cast<std::size_t>(width) * static_cast<std::size_t>(height) + 63) / 64, 0);
}

void PixelMemo::Forget(const LabelBox& box) {
  for (int y = box.top; y < box.bottom; ++y) {
    const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
    const std::size_t end = row + static_cast<std::size_t>(box.right);
    // The row's bits a word at a time: `span` bits from `bit` on.
    for (std::size_t i = row + static_cast<std::size_t>(box.left); i < end;) {
      const std::size_t bit = i % 64;
      const std::size_t span = std::min<std::size_t>(64 - bit, end - i);
      const std::uint64_t ones = span == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << span) - 1;
      bits_[i / 64] &= ~(ones << bit);
      i += span;
    }
  }
}

}  // namespace velquora
