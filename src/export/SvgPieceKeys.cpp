// Repeated pieces dropped through a flat table of their ends, and a stable radix sort of keys.
#include "export/SvgPieceKeys.h"

#include <algorithm>
#include <array>
#include <bit>
#include <utility>

namespace velquora::svg {

namespace {

// The radix sort takes this many bits of a key at a time: 2048 counters stay in the cache.
constexpr int kDigitBits = 11;
constexpr std::uint64_t kDigitMask = (std::uint64_t{1} << kDigitBits) - 1;
constexpr int kDigitsPerWord = (64 + kDigitBits - 1) / kDigitBits;

struct Ends {
  std::int64_t x1, y1, x2, y2;
  bool straight;
  bool operator==(const Ends&) const = default;
};

// The piece's ends with the smaller one (by x, then y) first.
Ends OrderedEnds(const StrokePiece& p) {
  if (p.x2 < p.x1 || (p.x2 == p.x1 && p.y2 < p.y1)) return {p.x2, p.y2, p.x1, p.y1, p.straight};
  return {p.x1, p.y1, p.x2, p.y2, p.straight};
}

std::uint64_t HashOf(const Ends& e) {
  std::uint64_t h = e.straight ? 0x2545F4914F6CDD1Dull : 0;
  for (const std::int64_t v : {e.x1, e.y1, e.x2, e.y2}) {
    h ^= static_cast<std::uint64_t>(v) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  }
  // The table is indexed by the high bits, which the mixing above stirs least.
  return (h ^ (h >> 29)) * 0xBF58476D1CE4E5B9ull;
}

// One pass of the radix sort: `from` into `to` by the digit at `shift` of `high` or `low`.
void SortByDigit(const std::vector<KeyedIndex>& from, std::vector<KeyedIndex>& to, bool high,
                 int shift) {
  std::array<std::uint32_t, kDigitMask + 2> start{};
  const auto digit = [high, shift](const KeyedIndex& k) {
    return static_cast<std::size_t>(((high ? k.high : k.low) >> shift) & kDigitMask);
  };
  for (const KeyedIndex& k : from) ++start[digit(k) + 1];
  for (std::size_t d = 1; d < start.size(); ++d) start[d] += start[d - 1];
  for (const KeyedIndex& k : from) to[start[digit(k)]++] = k;
}

// Sorts the words by their bits from `low` up to `high` (exclusive), words of equal such
// bits keeping their order.
void SortWordsByBits(std::vector<std::uint64_t>& words, int low, int high) {
  std::vector<std::uint64_t> other(words.size());
  for (int shift = low; shift < high; shift += kDigitBits) {
    std::array<std::uint32_t, kDigitMask + 2> start{};
    for (const std::uint64_t w : words) ++start[((w >> shift) & kDigitMask) + 1];
    for (std::size_t d = 1; d < start.size(); ++d) start[d] += start[d - 1];
    for (const std::uint64_t w : words) other[start[(w >> shift) & kDigitMask]++] = w;
    words.swap(other);
  }
}

}  // namespace

// The size of an open-addressing table for `count` entries: a power of two at least twice
// as large, so that probes stay short.
std::size_t TableSize(std::size_t count) {
  std::size_t size = 16;
  while (size < count * 2) size *= 2;
  return size;
}

std::vector<bool> FirstOfEach(const std::vector<WordPair>& keys) {
  const std::size_t size = TableSize(keys.size());
  const int shift = 64 - std::countr_zero(size);
  constexpr std::uint32_t kEmpty = ~std::uint32_t{0};
  std::vector<std::uint32_t> table(size, kEmpty);
  std::vector<bool> first(keys.size(), false);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const WordPair& key = keys[i];
    std::uint64_t h = key.high * 0x9E3779B97F4A7C15ull;
    h = (h ^ (h >> 29) ^ key.low) * 0xBF58476D1CE4E5B9ull;
    h ^= h >> 31;
    h *= 0x94D049BB133111EBull;
    std::size_t slot = static_cast<std::size_t>(h >> shift);
    while (table[slot] != kEmpty && !(keys[table[slot]] == key)) slot = (slot + 1) & (size - 1);
    if (table[slot] != kEmpty) continue;
    table[slot] = static_cast<std::uint32_t>(i);
    first[i] = true;
  }
  return first;
}

void DropRepeatedPieces(std::vector<StrokePiece>& pieces) {
  // Open addressing over the pieces kept so far.
  const std::size_t size = TableSize(pieces.size());
  const int shift = 64 - std::countr_zero(size);
  constexpr std::uint32_t kEmpty = ~std::uint32_t{0};
  std::vector<std::uint32_t> table(size, kEmpty);
  std::size_t kept = 0;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const Ends ends = OrderedEnds(pieces[i]);
    std::size_t slot = static_cast<std::size_t>(HashOf(ends) >> shift);
    bool repeated = false;
    for (; table[slot] != kEmpty; slot = (slot + 1) & (size - 1)) {
      if (OrderedEnds(pieces[table[slot]]) == ends) {
        repeated = true;
        break;
      }
    }
    if (repeated) continue;
    table[slot] = static_cast<std::uint32_t>(kept);
    pieces[kept++] = pieces[i];
  }
  pieces.resize(kept);
}

void SortByKey(std::vector<KeyedIndex>& items) {
  if (items.size() < 2) return;
  // Digits that every key shares need no pass.
  std::uint64_t highAnd = ~std::uint64_t{0}, highOr = 0, lowAnd = ~std::uint64_t{0}, lowOr = 0;
  for (const KeyedIndex& k : items) {
    highAnd &= k.high;
    highOr |= k.high;
    lowAnd &= k.low;
    lowOr |= k.low;
  }
  std::vector<KeyedIndex> other(items.size());
  // The least significant digit first: each pass keeps the order the ones before it made.
  for (const bool high : {false, true}) {
    const std::uint64_t varies = high ? highAnd ^ highOr : lowAnd ^ lowOr;
    for (int d = 0; d < kDigitsPerWord; ++d) {
      const int shift = d * kDigitBits;
      if (((varies >> shift) & kDigitMask) == 0) continue;
      SortByDigit(items, other, high, shift);
      items.swap(other);
    }
  }
}

std::vector<PieceEnd> SortedEnds(const std::vector<StrokePiece>& pieces) {
  std::vector<PieceEnd> ends;
  if (pieces.empty()) return ends;
  std::int64_t left = pieces[0].x1, top = pieces[0].y1, right = left, bottom = top;
  for (const StrokePiece& p : pieces) {
    left = std::min({left, p.x1, p.x2});
    top = std::min({top, p.y1, p.y2});
    right = std::max({right, p.x1, p.x2});
    bottom = std::max({bottom, p.y1, p.y2});
  }
  ends.reserve(pieces.size() * 2);
  // Places counted from the least one keep their order as unsigned numbers: SvgWriter
  // writes no coordinate beyond 10^15 pixels, far below 2^62 thousandths.
  const auto dx = [left](std::int64_t x) { return static_cast<std::uint64_t>(x - left); };
  const auto dy = [top](std::int64_t y) { return static_cast<std::uint64_t>(y - top); };
  const int xBits = std::bit_width(dx(right)), yBits = std::bit_width(dy(bottom));
  const int endBits = std::bit_width(pieces.size() * 2 - 1);
  if (xBits + yBits + endBits <= 64) {
    // One word an end, (x, y, end) from the top bits down: the ends go in in order, so
    // sorting by the place's bits alone keeps ends of one place in that order.
    std::vector<std::uint64_t> words;
    words.reserve(pieces.size() * 2);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      const StrokePiece& p = pieces[i];
      words.push_back((dx(p.x1) << yBits | dy(p.y1)) << endBits | (2 * i));
      words.push_back((dx(p.x2) << yBits | dy(p.y2)) << endBits | (2 * i + 1));
    }
    SortWordsByBits(words, endBits, endBits + xBits + yBits);
    const std::uint64_t endMask = (std::uint64_t{1} << endBits) - 1;
    const std::uint64_t yMask = (std::uint64_t{1} << yBits) - 1;
    for (const std::uint64_t w : words) {
      const std::uint64_t end = w & endMask;
      ends.push_back({left + static_cast<std::int64_t>(w >> endBits >> yBits),
                      top + static_cast<std::int64_t>(w >> endBits & yMask),
                      static_cast<int>(end / 2), end % 2 == 1});
    }
    return ends;
  }
  std::vector<KeyedIndex> keys;
  keys.reserve(pieces.size() * 2);
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const StrokePiece& p = pieces[i];
    const auto index = static_cast<std::uint32_t>(2 * i);
    keys.push_back({dx(p.x1), dy(p.y1), index});
    keys.push_back({dx(p.x2), dy(p.y2), index + 1});
  }
  SortByKey(keys);
  for (const KeyedIndex& k : keys) {
    const StrokePiece& p = pieces[k.index / 2];
    const bool second = k.index % 2 == 1;
    ends.push_back(
        {second ? p.x2 : p.x1, second ? p.y2 : p.y1, static_cast<int>(k.index / 2), second});
  }
  return ends;
}

}  // namespace velquora::svg
