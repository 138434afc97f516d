// Heckbert's scanline seed fill, with a flag per pixel so that filled pixels are not revisited.
#include "graphics/BorderFill.h"

#include <algorithm>
#include <cstddef>

namespace velquora {

void FillToBorder(const PixelBuffer& buffer, int x, int y, Rgb border, Rgb fill,
                  FillScratch* scratch) {
  if (IsEmpty(buffer) || x < 0 || x >= buffer.width || y < 0 || y >= buffer.height) return;
  if (HasColor(PixelAt(buffer, x, y), border)) return;
  const int w = buffer.width;
  const int h = buffer.height;
  std::vector<std::uint8_t>& filled = scratch->filled;
  filled.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
  std::vector<FillScratch::Segment>& stack = scratch->stack;
  stack.clear();

  // Row pointers for the pixel and its flag, refreshed per scanline.
  std::uint8_t* row = nullptr;
  std::uint8_t* flags = nullptr;
  auto inside = [&](int px) {
    return flags[px] == 0 && !HasColor(row + px * kBytesPerPixel, border);
  };
  auto set = [&](int px) {
    flags[px] = 1;
    PutPixel(row + px * kBytesPerPixel, fill);
  };
  // A segment [left, right] of row y - dy was filled; row y is to be explored.
  auto push = [&](int yy, int left, int right, int dy) {
    if (yy + dy >= 0 && yy + dy < h) stack.push_back({yy, left, right, dy});
  };

  push(y, x, x, 1);
  push(y + 1, x, x, -1);
  while (!stack.empty()) {
    const FillScratch::Segment s = stack.back();
    stack.pop_back();
    const int dy = s.dy;
    const int yy = s.y + dy;
    const int x1 = s.left;
    const int x2 = s.right;
    row = buffer.bits + yy * buffer.stride;
    flags = filled.data() + static_cast<std::size_t>(yy) * static_cast<std::size_t>(w);

    // Left from x1; then runs to the right, each started at an open pixel of [x1, x2].
    int px = x1;
    for (; px >= 0 && inside(px); --px) set(px);
    int left = px + 1;
    bool run = px < x1;
    if (run) {
      if (left < x1) push(yy, left, x1 - 1, -dy);  // leak to the left
      px = x1 + 1;
    }
    for (;;) {
      if (run) {
        for (; px < w && inside(px); ++px) set(px);
        push(yy, left, px - 1, dy);
        if (px > x2 + 1) push(yy, x2 + 1, px - 1, -dy);  // leak to the right
      }
      for (++px; px <= x2 && !inside(px); ++px) {
      }
      if (px > x2) break;
      left = px;
      run = true;
    }
  }
}

}  // namespace velquora
