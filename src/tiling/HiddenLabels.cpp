// Hidden labels: one bit per pixel for what later cells cover, walked from the last label back.
#include "tiling/HiddenLabels.h"

#include <algorithm>
#include <bit>

namespace velquora {
namespace {

constexpr int kBitsPerWord = 64;
using Word = std::uint64_t;

// Bits [from, to) of one word, 0 <= from < to <= 64.
Word Bits(int from, int to) {
  const Word upTo = to == kBitsPerWord ? ~Word{0} : (Word{1} << to) - 1;
  return upTo & ~((Word{1} << from) - 1);
}

bool IsEmpty(const LabelBox& box) {
  return box.left >= box.right || box.top >= box.bottom;
}

// Calls visit(word, bits) for the bits of every word of `box` (not empty), word column by
// word column; the words of a column are `height` apart in the cover, one per row.
template <typename WordType, typename Visit>
void VisitColumns(WordType* words, int height, const LabelBox& box, Visit visit) {
  const int firstWord = box.left / kBitsPerWord;
  const int lastWord = (box.right - 1) / kBitsPerWord;
  for (int w = firstWord; w <= lastWord; ++w) {
    const int from = w == firstWord ? box.left % kBitsPerWord : 0;
    const int to = w == lastWord ? (box.right - 1) % kBitsPerWord + 1 : kBitsPerWord;
    visit(words + static_cast<std::size_t>(w) * static_cast<std::size_t>(height) + box.top,
          box.bottom - box.top, Bits(from, to));
  }
}

}  // namespace

LabelBox CutToPicture(const PixelBox& box, int width, int height) {
  const auto cut = [](int v, int limit) {
    return static_cast<std::int16_t>(std::clamp(v, 0, limit));
  };
  return {cut(box.left, width), cut(box.top, height), cut(box.right, width),
          cut(box.bottom, height)};
}

LabelCover::LabelCover(int width, int height) {
  if (width <= 0 || height <= 0) return;
  height_ = height;
  const std::size_t columns = static_cast<std::size_t>((width + kBitsPerWord - 1) / kBitsPerWord);
  words_.assign(columns * static_cast<std::size_t>(height), 0);
  total_ = static_cast<long long>(width) * height;
}

bool LabelCover::Covers(const LabelBox& box) const {
  if (IsEmpty(box)) return true;
  bool covered = true;
  // Without a branch per row: the rows of a column are adjacent, and the loop vectorises.
  VisitColumns(words_.data(), height_, box, [&covered](const Word* column, int rows, Word bits) {
    Word missing = 0;
    for (int y = 0; y < rows; ++y) missing |= bits & ~column[y];
    covered = covered && missing == 0;
  });
  return covered;
}

void LabelCover::Add(const LabelBox& box) {
  if (IsEmpty(box)) return;
  VisitColumns(words_.data(), height_, box, [this](Word* column, int rows, Word bits) {
    for (int y = 0; y < rows; ++y) {
      covered_ += std::popcount(bits & ~column[y]);
      column[y] |= bits;
    }
  });
}

std::vector<bool> VisibleLabels(const std::vector<LabelBoxes>& labels, int width, int height) {
  std::vector<bool> visible(labels.size(), false);
  if (width <= 0 || height <= 0) return visible;
  LabelCover cover(width, height);
  for (std::size_t k = labels.size(); k-- > 0;) {
    const LabelBoxes& label = labels[k];
    if (IsEmpty(label.reach) || cover.Covers(label.reach)) continue;
    visible[k] = true;
    cover.Add(label.cell);
  }
  return visible;
}

}  // namespace velquora
