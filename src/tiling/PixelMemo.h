// The pixels that single-pixel lines have painted during one motif pass, one bit each.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "tiling/HiddenLabels.h"

namespace velquora {

// The pixels that single-pixel lines have painted during one motif pass. Everything a
// pass draws on a pixel-exact target is opaque and in one colour (fading and labels
// aside, which switch this off), so a second single-pixel line on the same pixel
// changes nothing and is left out. Only pixels inside the picture are remembered.
class PixelMemo {
 public:
  void Start(int width, int height);
  bool Active() const { return !bits_.empty(); }
  // True when the pixel had been painted; marks it painted.
  bool Seen(int x, int y) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
    const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                          static_cast<std::size_t>(x);
    const std::uint64_t bit = std::uint64_t{1} << (i % 64);
    const bool seen = (bits_[i / 64] & bit) != 0;
    bits_[i / 64] |= bit;
    return seen;
  }
  // Forgets the pixels of `box` (inside the picture), which something of another colour
  // has painted over.
  void Forget(const LabelBox& box);

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint64_t> bits_;
};

}  // namespace velquora
