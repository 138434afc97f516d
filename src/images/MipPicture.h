// A picture as a chain of mip levels, sampled trilinearly at a footprint so that tiny copies do not
// shimmer.
#pragma once

#include <vector>

#include "graphics/Color.h"

class QImage;

namespace velquora {

// One level: width × height colours, rows top to bottom.
struct MipLevel {
  int width = 0;
  int height = 0;
  std::vector<Color> texels;
};

// Level 0 is the picture; each next level halves both sides (rounding up) by averaging
// 2 × 2 blocks, down to 1 × 1, which holds the picture's exact mean colour. Read only
// after it is built, so any number of threads may sample one picture at once.
struct MipPicture {
  std::vector<MipLevel> levels;
};

// The levels of a picture; transparent parts count as black. Empty for an empty image.
MipPicture BuildMipPicture(const QImage& image);

// The colour around (x, y), in level-0 pixels (x right, y down, the picture spanning
// [0, width] × [0, height]), averaged over a square `footprint` pixels wide: bilinear
// within the two levels around log2(footprint) and linear between them. Edges are
// clamped. A footprint as wide as the picture gives its mean colour.
Color SampleMipPicture(const MipPicture& picture, double x, double y, double footprint);

// The 1 × 1 level: the picture's mean colour.
Color MeanColor(const MipPicture& picture);

}  // namespace velquora
