// Labels that later labels cover wholly, found before any label of a motif is drawn.
#pragma once

#include <cstdint>
#include <vector>

#include "graphics/DrawTarget.h"

namespace velquora {

// The largest picture side whose boxes fit the 16-bit coordinates below.
inline constexpr int kLargestLabelledSide = 32767;

// A PixelBox cut to the picture, in 16 bits (a motif can hold millions of labels).
struct LabelBox {
  std::int16_t left = 0;
  std::int16_t top = 0;
  std::int16_t right = 0;
  std::int16_t bottom = 0;
};

// `box` cut to the width x height picture (sides up to kLargestLabelledSide).
LabelBox CutToPicture(const PixelBox& box, int width, int height);

// What a label paints (DrawTarget::TextBoxesCentred), cut to the picture: `cell`, set
// whatever lies beneath, and `reach`, every pixel it may change.
struct LabelBoxes {
  LabelBox cell;
  LabelBox reach;
};

// The pixels of a picture that cells of labels cover, as labels are taken from the last
// drawn back to the first. One bit per pixel.
class LabelCover {
 public:
  LabelCover(int width, int height);
  // Whether every pixel of `box` (cut to the picture; empty boxes are covered) is covered.
  bool Covers(const LabelBox& box) const;
  // Covers the pixels of `box`, cut to the picture.
  void Add(const LabelBox& box);
  // Whether every pixel of the picture is covered: nothing drawn before shows.
  bool Full() const { return covered_ == total_; }

 private:
  // Column-major: the words of pixels 64 k .. 64 k + 63 of every row, row after row, then
  // those of the next 64 columns; a label box's rows are adjacent in memory.
  int height_ = 0;
  std::vector<std::uint64_t> words_;
  long long covered_ = 0;
  long long total_ = 0;
};

// For each label, in drawing order, whether some pixel of its reach is not in the cell of a
// label drawn after it. One that is not leaves no pixel of its own in the finished picture,
// whatever is drawn in between, as long as nothing in between reads pixels back (as a
// flood fill does). A label whose reach is empty (outside the picture) shows nothing.
std::vector<bool> VisibleLabels(const std::vector<LabelBoxes>& labels, int width, int height);

}  // namespace velquora
