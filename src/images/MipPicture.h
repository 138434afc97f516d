// A picture as a chain of mip levels, sampled trilinearly at a footprint so that tiny copies do not
// shimmer.
#pragma once

#include <cstdint>
#include <vector>

#include "graphics/Color.h"

class QImage;

namespace velquora {

// One level: width × height colours, rows top to bottom, premultiplied by their opacity
// when the picture has transparent parts; `alpha` then holds the opacities (0 clear,
// 255 opaque) in the same order, and is empty for an opaque picture.
struct MipLevel {
  int width = 0;
  int height = 0;
  std::vector<Color> texels;
  std::vector<std::uint8_t> alpha;
};

// Level 0 is the picture; each next level halves both sides (rounding up) by averaging
// 2 × 2 blocks, down to 1 × 1, which holds the picture's exact mean colour. Read only
// after it is built, so any number of threads may sample one picture at once.
struct MipPicture {
  std::vector<MipLevel> levels;
};

// The levels of a picture. Empty for an empty image.
MipPicture BuildMipPicture(const QImage& image);

// The colour around (x, y), in level-0 pixels (x right, y down, the picture spanning
// [0, width] × [0, height]), averaged over a square `footprint` pixels wide: bilinear
// within the two levels around log2(footprint) and linear between them. Edges are
// clamped. A footprint as wide as the picture gives its mean colour. Transparent parts
// show `under` through them, as far as they are transparent.
Color SampleMipPicture(const MipPicture& picture, double x, double y, double footprint,
                       Color under);

// The 1 × 1 level: the picture's mean colour over `under`.
Color MeanColor(const MipPicture& picture, Color under);

}  // namespace velquora
