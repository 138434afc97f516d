// The border fill: the 4-connected area around a seed, up to pixels of a border colour.
#pragma once

#include <cstdint>
#include <vector>

#include "graphics/PixelBuffer.h"

namespace velquora {

// Working memory of FillToBorder, kept by the caller so that repeated fills of one
// picture allocate nothing.
struct FillScratch {
  struct Segment {
    int y, left, right, dy;
  };
  std::vector<std::uint8_t> filled;  // one flag per pixel
  std::vector<Segment> stack;
};

// Paints `fill` over every pixel that is 4-connected to (x, y) through pixels not of
// the `border` colour, whatever colour they had before (pixels that already have the
// fill colour are crossed, not taken for a border). Diagonal gaps in a one-pixel
// curve do not leak. Nothing happens when the seed is outside the buffer or has the
// border colour. A scanline fill with an explicit stack: no recursion.
void FillToBorder(const PixelBuffer& buffer, int x, int y, Rgb border, Rgb fill,
                  FillScratch* scratch);

}  // namespace velquora
