// A view of a picture's 24-bit pixel rows (R, G, B bytes), the memory our rasteriser writes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "graphics/Color.h"

namespace velquora {

// One pixel's bytes in memory order.
struct Rgb {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
};

constexpr Rgb RgbOf(Color c) {
  return {static_cast<std::uint8_t>(RedOf(c)), static_cast<std::uint8_t>(GreenOf(c)),
          static_cast<std::uint8_t>(BlueOf(c))};
}

constexpr bool operator==(Rgb a, Rgb b) {
  return a.r == b.r && a.g == b.g && a.b == b.b;
}

// Rows of `width` pixels, `stride` bytes apart (stride >= 3 * width); row 0 is the top.
// Every routine that takes a view writes only pixels with 0 <= x < width, top <= y < height.
// A view with top above 0 is a band of a picture that other threads draw the rest of: its
// rasterisers (lines, points, polygons, glyphs) work out every pixel as for the whole
// picture and leave the rows outside the band alone, neither read nor written, so that the
// bands drawn apart compose into the picture drawn whole. Routines that read across rows
// (FillToBorder) take whole pictures only.
struct PixelBuffer {
  std::uint8_t* bits = nullptr;
  std::ptrdiff_t stride = 0;
  int width = 0;
  int height = 0;
  int top = 0;
};

constexpr std::ptrdiff_t kBytesPerPixel = 3;

inline std::uint8_t* PixelAt(const PixelBuffer& buffer, int x, int y) {
  return buffer.bits + y * buffer.stride + x * kBytesPerPixel;
}

inline void PutPixel(std::uint8_t* p, Rgb c) {
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
}

inline bool HasColor(const std::uint8_t* p, Rgb c) {
  return p[0] == c.r && p[1] == c.g && p[2] == c.b;
}

inline bool IsEmpty(const PixelBuffer& buffer) {
  return buffer.bits == nullptr || buffer.width <= 0 || buffer.height <= buffer.top;
}

}  // namespace velquora
