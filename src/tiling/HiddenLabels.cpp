// Hidden labels: one bit per pixel for what later cells cover, walked from the last label back.
#include "tiling/HiddenLabels.h"

#include <algorithm>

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

// Calls visit(word, bits) for the bits of every word of `box` (not empty), row by row,
// while it returns true; false when a call returned false.
template <typename WordType, typename Visit>
bool VisitWords(WordType* words, std::size_t wordsPerRow, const LabelBox& box, Visit visit) {
  const int firstWord = box.left / kBitsPerWord;
  const int lastWord = (box.right - 1) / kBitsPerWord;
  for (int y = box.top; y < box.bottom; ++y) {
    WordType* row = words + static_cast<std::size_t>(y) * wordsPerRow;
    for (int w = firstWord; w <= lastWord; ++w) {
      const int from = w == firstWord ? box.left % kBitsPerWord : 0;
      const int to = w == lastWord ? (box.right - 1) % kBitsPerWord + 1 : kBitsPerWord;
      if (!visit(row[w], Bits(from, to))) return false;
    }
  }
  return true;
}

}  // namespace

LabelBox CutToPicture(const PixelBox& box, int width, int height) {
  const auto cut = [](int v, int limit) {
    return static_cast<std::int16_t>(std::clamp(v, 0, limit));
  };
  return {cut(box.left, width), cut(box.top, height), cut(box.right, width),
          cut(box.bottom, height)};
}

std::vector<bool> VisibleLabels(const std::vector<LabelBoxes>& labels, int width, int height) {
  std::vector<bool> visible(labels.size(), false);
  if (width <= 0 || height <= 0) return visible;
  // One bit per pixel: set where a cell of a later label lies.
  const std::size_t wordsPerRow =
      static_cast<std::size_t>((width + kBitsPerWord - 1) / kBitsPerWord);
  std::vector<Word> covered(wordsPerRow * static_cast<std::size_t>(height), 0);
  for (std::size_t k = labels.size(); k-- > 0;) {
    const LabelBoxes& label = labels[k];
    if (IsEmpty(label.reach)) continue;
    const bool hidden =
        VisitWords(covered.data(), wordsPerRow, label.reach,
                   [](const Word& word, Word bits) { return (word & bits) == bits; });
    if (hidden) continue;
    visible[k] = true;
    if (IsEmpty(label.cell)) continue;
    VisitWords(covered.data(), wordsPerRow, label.cell, [](Word& word, Word bits) {
      word |= bits;
      return true;
    });
  }
  return visible;
}

}  // namespace velquora
