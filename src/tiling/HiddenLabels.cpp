// Hidden labels: one bit per pixel for what later cells cover, walked from the last label back.
#include "tiling/HiddenLabels.h"

#include <algorithm>
#include <array>
#include <bit>
#include <optional>
#include <string>
#include <utility>

#include "geometry/Numeric.h"
#include "parallel/WorkerPool.h"
#include "tiling/JitterFade.h"
#include "tiling/LabelReach.h"
#include "tiling/MotifLabels.h"
#include "tiling/MotifPass.h"

namespace velquora {
namespace {

constexpr int kBitsPerWord = 64;
using Word = std::uint64_t;

// Bits [from, to) of one word, 0 <= from < to <= 64.
Word Bits(int from, int to) {
  const Word upTo = to == kBitsPerWord ? ~Word{0} : (Word{1} << to) - 1;
  return upTo & ~((Word{1} << from) - 1);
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

bool LabelCover::Place(const LabelBoxes& label) {
  if (Covers(label.reach)) return false;
  Add(label.cell);
  return true;
}

namespace {

// A copy box that tells nothing (cut boxes have no negative sides).
constexpr LabelBox kUnknownBox{-1, -1, -1, -1};
// The last copies whose boxes are found on the calling thread before any others.
constexpr int kFirstCopiesBounded = 1024;

// The box each copy's labels surely lie in, cut to the picture, found on the pool;
// kUnknownBox where the copy's labels are asked about one by one. Every label point of a
// copy lies in its image of the disk |z| <= motifRadius.
class CopyBounds {
 public:
  CopyBounds(DrawTarget& g, const MotifCopies& c, LabelReach& reachOf, double motifRadius,
             int mostPairDigits)
      : g_(g), c_(c), motifRadius_(motifRadius) {
    const int mostCopyDigits = DigitCount(std::max(c.isometries.count - 1, 0));
    for (int m = 0; m < 2; ++m) {
      for (int digits = 1; digits <= mostCopyDigits; ++digits) {
        copyReach_[m][digits] =
            reachOf.OfCopy(m == 1, digits, c.settings.labelVertices, mostPairDigits);
      }
    }
    bounds_.resize(static_cast<std::size_t>(c.isometries.count));
    // The last copies first, on the calling thread: on a small picture their labels often
    // cover it, and then the others' boxes are never needed.
    from_ = std::max(c.isometries.count - kFirstCopiesBounded, 0);
    Find(from_, c.isometries.count);
  }

  // The bound of copy s; asked from the last copy down.
  const LabelBox& Of(int s) {
    if (s < from_) {
      ForEachRange(from_, kMinItemsOnPool, [this](int begin, int end) { Find(begin, end); });
      from_ = 0;
    }
    return bounds_[static_cast<std::size_t>(s)];
  }

 private:
  void Find(int begin, int end) {
    for (int s = begin; s < end; ++s) {
      const Isometry& iso = c_.isometries[s];
      const int m = iso.orientation == -1 ? 1 : 0;
      const int digits = DigitCount(s);
      LabelBox& bound = bounds_[static_cast<std::size_t>(s)];
      const std::optional<PixelBox>& reach = copyReach_[m][digits];
      const std::optional<PixelBox> at =
          reach ? PixelsOf(g_, CopyBox(iso.b, motifRadius_)) : std::nullopt;
      bound = at ? CutToPicture(ReachAt(*at, *reach), g_.width, g_.height) : kUnknownBox;
    }
  }

  const DrawTarget& g_;
  const MotifCopies& c_;
  const double motifRadius_;
  // The reach of a copy's labels by orientation and digits; none where the target cannot
  // tell.
  std::array<std::array<std::optional<PixelBox>, kMostDigits + 1>, 2> copyReach_{};
  std::vector<LabelBox> bounds_;
  int from_ = 0;  // bounds_ holds the copies from here on
};

// The labels found shown so far, from the last drawn back, and the cells that cover the
// picture for the labels before them.
class LabelPlacer {
 public:
  LabelPlacer(DrawTarget& g, std::size_t labels)
      : g_(g), reachOf_(g), cover_(g.width, g.height), shown_(labels, false) {}

  LabelReach& ReachOf() { return reachOf_; }
  const LabelCover& Cover() const { return cover_; }

  // Surely covered (or outside): every point of `box` centres a text of the shape whose
  // reach lies under later cells.
  bool CoveredWherever(const WorldBox& box, bool mirrored, int copyDigits, int pairDigits) {
    const std::optional<PixelBox> at = PixelsOf(g_, box);
    if (!at) return false;
    const std::optional<PixelBox> reach = reachOf_.Of(mirrored, copyDigits, pairDigits);
    if (!reach) return false;
    return cover_.Covers(CutToPicture(ReachAt(*at, *reach), g_.width, g_.height));
  }

  // Places label `index`, the text centred at `at`; false when the target cannot tell
  // where the text goes.
  bool Place(std::size_t index, const std::string& text, const Point& at) {
    if (!g_.TextBoxesCentred(text, at.re, at.im, &cell_, &reach_)) return false;
    const LabelBoxes label{CutToPicture(cell_, g_.width, g_.height),
                           CutToPicture(reach_, g_.width, g_.height)};
    if (!cover_.Place(label)) return true;
    shown_[index] = true;
    shownIndex_.push_back(index);
    shownReach_.push_back(label.reach);
    return true;
  }

  // Hands the labels found to the pass, in drawing order.
  void Finish(MotifCopies& c) {
    c.shownLabels = std::move(shown_);
    c.shownIndex.assign(shownIndex_.rbegin(), shownIndex_.rend());
    c.shownReach.assign(shownReach_.rbegin(), shownReach_.rend());
  }

 private:
  DrawTarget& g_;
  LabelReach reachOf_;
  LabelCover cover_;
  std::vector<bool> shown_;
  std::vector<std::size_t> shownIndex_;
  std::vector<LabelBox> shownReach_;
  PixelBox cell_, reach_;
};

}  // namespace

void ShownLabels(DrawTarget& g, MotifCopies& c) {
  const DrawSettings& settings = c.settings;
  // Jitter moves the points as the pass draws: only its steps taken ahead tell where.
  const bool jittered = settings.randomJitter;
  if ((jittered && c.jitterSteps.empty()) || g.width <= 0 || g.height <= 0 ||
      g.width > kLargestLabelledSide || g.height > kLargestLabelledSide) {
    return;
  }
  const bool klein = settings.model == kKleinModel;
  // The copy boxes are boxes of the Poincaré disk's copies: no other model has them.
  const bool otherModel = settings.model > kKleinModel && settings.model <= kSquareModel;
  const int perCopy = c.LabelsPerCopy();
  LabelPlacer placer(
      g, static_cast<std::size_t>(c.isometries.count) * static_cast<std::size_t>(perCopy));
  // Every label point of a copy lies in its image of the disk |z| <= motifRadius: the
  // segments' midpoints lie between their ends, the element label at the offset's image.
  double motifRadius = settings.labelVertices ? Modulus(c.labelOffset) : 0.0;
  // The modulus first: std::max(m, r) gives m when either is not a number, so a point that is
  // none leaves no copy boxes unless a later point sets the radius again.
  for (const int i : c.used) motifRadius = std::max(Modulus(c.points[i]), motifRadius);
  // Jittered ends leave the copy's disk.
  const bool copyBoxes = !klein && !otherModel && motifRadius < 1.0 && !jittered;
  const int mostPairDigits = settings.labelAllSegments ? DigitCount(c.pairCount - 1) : 0;
  std::optional<CopyBounds> copyBounds;
  if (copyBoxes) copyBounds.emplace(g, c, placer.ReachOf(), motifRadius, mostPairDigits);
  LabelBox lastCovered{};
  std::vector<Point> work(static_cast<std::size_t>(c.points.count));
  // With jitter, each pair's ends as the pass labels it: moved by its own steps after every
  // earlier pair of the copy moved the points they share.
  std::vector<std::pair<Point, Point>> jitteredEnds(jittered ? static_cast<std::size_t>(c.pairCount)
                                                             : 0);
  for (int s = c.isometries.count - 1; s >= 0 && !placer.Cover().Full(); --s) {
    if (copyBoxes) {
      const LabelBox& bound = copyBounds->Of(s);
      // The cover only grows, and neighbouring copies mostly fall in the last box found
      // covered.
      if (Contains(lastCovered, bound)) continue;
      if (bound.left != kUnknownBox.left && placer.Cover().Covers(bound)) {
        lastCovered = bound;
        continue;
      }
    }
    const Isometry& iso = c.isometries[s];
    const std::size_t first = static_cast<std::size_t>(s) * static_cast<std::size_t>(perCopy);
    const bool mirrored = iso.orientation == -1;
    const int copyDigits = DigitCount(s);
    if (settings.labelVertices) {
      const Point at = ElementLabelPointInModel(iso, c.labelOffset, settings.model);
      if (!placer.CoveredWherever({at.re, at.im, at.re, at.im}, mirrored, copyDigits, 0) &&
          !placer.Place(first + static_cast<std::size_t>(perCopy - 1),
                        ElementLabel(s, iso.orientation), at)) {
        return;
      }
    }
    if (!settings.labelAllSegments) continue;
    for (const int i : c.used) work[static_cast<std::size_t>(i)] = Apply(iso, c.points[i]);
    if (jittered) {
      const std::size_t steps = static_cast<std::size_t>(s) * static_cast<std::size_t>(c.pairCount);
      for (int j = 0; j < c.pairCount; ++j) {
        Point& p = work[static_cast<std::size_t>(c.pairs[j].from)];
        Point& q = work[static_cast<std::size_t>(c.pairs[j].to)];
        JitterBy(p, q, c.jitterSteps[steps + static_cast<std::size_t>(j)]);
        jitteredEnds[static_cast<std::size_t>(j)] = {p, q};
      }
    }
    for (int j = c.pairCount - 1; j >= 0; --j) {
      const Point& p = jittered ? jitteredEnds[static_cast<std::size_t>(j)].first
                                : work[static_cast<std::size_t>(c.pairs[j].from)];
      const Point& q = jittered ? jitteredEnds[static_cast<std::size_t>(j)].second
                                : work[static_cast<std::size_t>(c.pairs[j].to)];
      const std::optional<WorldBox> box = SegmentLabelBoxInModel(p, q, settings.model);
      if (box && placer.CoveredWherever(*box, mirrored, copyDigits, DigitCount(j))) {
        continue;
      }
      if (!placer.Place(first + static_cast<std::size_t>(j), SegmentLabel(s, j, iso.orientation),
                        SegmentLabelPointInModel(p, q, settings.model))) {
        return;
      }
    }
  }
  placer.Finish(c);
}
}  // namespace velquora
