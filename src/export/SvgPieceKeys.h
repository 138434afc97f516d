// Stroked pieces told apart and put in order by integer keys: repeats dropped, ends sorted.
#pragma once

#include <cstdint>
#include <vector>

#include "export/SvgChains.h"

namespace velquora::svg {

// Drops every piece that joins the same two rounded end points as one before it (either
// way round) and is straight or curved as that one is: the same piece drawn again, as
// neighbouring copies of a motif draw their shared edges. The order of the rest is kept.
void DropRepeatedPieces(std::vector<StrokePiece>& pieces);

// A key of two words.
struct WordPair {
  std::uint64_t high;
  std::uint64_t low;
  bool operator==(const WordPair&) const = default;
};

// For each key, whether no key before it in the list is the same.
std::vector<bool> FirstOfEach(const std::vector<WordPair>& keys);

// One end of a piece: `second` names (x2, y2).
struct PieceEnd {
  std::int64_t x, y;
  int piece;
  bool second;
};

// Every end of the pieces, sorted by place (x, then y), ends of one place in the order of
// their pieces, the first end before the second.
std::vector<PieceEnd> SortedEnds(const std::vector<StrokePiece>& pieces);

// An item to sort by a key of two words, `high` first; `index` says which.
struct KeyedIndex {
  std::uint64_t high;
  std::uint64_t low;
  std::uint32_t index;
};

// Sorts by (high, low), items of equal keys keeping their order.
void SortByKey(std::vector<KeyedIndex>& items);

}  // namespace velquora::svg
