// Labels that later labels cover wholly, found before any label of a motif pass is drawn.
#pragma once

#include <cstdint>
#include <vector>

#include "geometry/Rect.h"
#include "graphics/DrawTarget.h"

namespace velquora {

// The largest picture side whose boxes fit the 16-bit coordinates below.
inline constexpr int kLargestLabelledSide = 32767;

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
  // Whether the label shows, taken after every label drawn later: some pixel of its reach
  // (empty outside the picture) is not covered yet. Then its cell is covered.
  bool Place(const LabelBoxes& label);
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

struct MotifCopies;

// Which labels of the pass leave a pixel in the finished picture, in drawing order, into
// c.shownLabels (left empty when every label is to be drawn), with where those paint. Labels
// are taken from the last drawn back: one whose reach the cells of later labels cover wholly
// (LabelCover::Place) is left out, whatever is drawn in between, as long as nothing in between
// reads pixels back (as a flood fill does); so is one that lies outside the picture, and once
// the cells cover the whole picture, every earlier one is. Their places are found as the pass
// draws them; with jitter, which moves the points while drawing, only from its steps taken
// ahead (c.jitterSteps; without them every label is drawn). Only labels that a bound of their
// reach does not settle are placed one by one.
void ShownLabels(DrawTarget& g, MotifCopies& c);

}  // namespace velquora
