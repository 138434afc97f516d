// Keeping drawing calls as strokes, points and state changes, and drawing them again in order.
#include "parallel/ReplayBuffer.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace velquora {

namespace {

bool SameBits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// Rows beyond this stand for any row: far outside every picture, and far enough inside
// int that a band's reach added to them does not overflow.
constexpr int kAnyRow = 1 << 29;
// The lines of a stroke kept as one piece: enough that a band skips a piece with one test,
// few enough that a piece crossing a band's edge costs the band little more than its own
// lines. The replay's lines are short (below a pixel on average at high quality).
constexpr int kLinesPerPiece = 16;
// The pieces of a block: ranges of the list hold copies in order, each in its own small part
// of the picture, so a few dozen consecutive pieces lie close together.
constexpr int kPiecesPerBlock = 64;

}  // namespace

void ReplayBuffer::Start(DrawTarget& target, bool forBands) {
  forBands_ = forBands;
  TakeMappingOf(target);
  red = target.red;
  green = target.green;
  blue = target.blue;
  color_ = target.GetColor();
  pieces_.clear();
  points_.clear();
  texts_.clear();
  textsAndFills_.clear();
  rows_.clear();
  blocks_.clear();
}

// Rows are truncated toward zero, one row off the floor for negative ones: bands allow for
// that (MissesBand).
void ReplayBuffer::TakeRow(double y) {
  if (!forBands_) return;
  const double row = y * scaleY + offsetY;
  Rows& piece = rows_.back();
  Rows& block = blocks_.back().rows;
  if (!(row > -kAnyRow && row < kAnyRow)) {  // NaN too
    piece.row1 = block.row1 = -kAnyRow;
    piece.row2 = block.row2 = kAnyRow;
    return;
  }
  const int truncated = static_cast<int>(row);
  piece.row1 = std::min(piece.row1, truncated);
  piece.row2 = std::max(piece.row2, truncated);
  block.row1 = std::min(block.row1, truncated);
  block.row2 = std::max(block.row2, truncated);
}

void ReplayBuffer::WidenRows(int by) {
  if (!forBands_) return;
  Rows& piece = rows_.back();
  if (piece.row1 == -kAnyRow) return;
  piece.row1 -= by;
  piece.row2 += by;
  Rows& block = blocks_.back().rows;
  block.row1 = std::min(block.row1, piece.row1);
  block.row2 = std::max(block.row2, piece.row2);
}

void ReplayBuffer::AddPiece(Kind kind, std::uint32_t value, int first, int count) {
  pieces_.push_back({kind, value, first, count});
  if (!forBands_) return;
  if (rows_.size() % kPiecesPerBlock == 0) blocks_.push_back({{kAnyRow, -kAnyRow}, false, false});
  rows_.push_back({kAnyRow, -kAnyRow});
  if (kind == Kind::kStroke) blocks_.back().lines = true;
  if (kind != Kind::kStroke && kind != Kind::kPoint && kind != Kind::kPolygon) {
    blocks_.back().replayed = true;
  }
}

void ReplayBuffer::Add(Kind kind, std::uint32_t value, Point at) {
  AddPiece(kind, value, static_cast<int>(points_.size()), 0);
  points_.push_back(at);
  TakeRow(at.im);
}

void ReplayBuffer::SetColor(Color color) {
  color_ = color;
  red = RedOf(color);
  green = GreenOf(color);
  blue = BlueOf(color);
  AddPiece(Kind::kColor, color, 0, 0);
}

void ReplayBuffer::Clear(Color background) {
  AddPiece(Kind::kClear, background, 0, 0);
}

void ReplayBuffer::DrawLine(double x1, double y1, double x2, double y2) {
  if (!pieces_.empty() && pieces_.back().kind == Kind::kStroke) {
    Piece& stroke = pieces_.back();
    const Point& end = points_.back();
    if (SameBits(end.re, x1) && SameBits(end.im, y1)) {
      // A long stroke goes on in a new piece from the same point.
      if (forBands_ && stroke.count == kLinesPerPiece) {
        AddPiece(Kind::kStroke, 0, static_cast<int>(points_.size()) - 1, 0);
        TakeRow(y1);
      }
      points_.push_back({x2, y2});
      ++pieces_.back().count;
      TakeRow(y2);
      return;
    }
  }
  AddPiece(Kind::kStroke, 0, static_cast<int>(points_.size()), 1);
  points_.push_back({x1, y1});
  points_.push_back({x2, y2});
  TakeRow(y1);
  TakeRow(y2);
}

void ReplayBuffer::DrawPoint(double x, double y, int size) {
  Add(Kind::kPoint, static_cast<std::uint32_t>(size), {x, y});
  // The size moves the point's pixel by half of it (up, or down for a negative size).
  WidenRows(std::min(std::abs(size), kAnyRow) / 2 + 1);
}

void ReplayBuffer::SetLineWidth(int lineWidth) {
  AddPiece(Kind::kLineWidth, static_cast<std::uint32_t>(lineWidth), 0, 0);
}

void ReplayBuffer::DrawTextAt(const std::string& text, double x, double y) {
  textsAndFills_.push_back(Pieces());
  Add(Kind::kText, static_cast<std::uint32_t>(texts_.size()), {x, y});
  texts_.push_back(text);
}

void ReplayBuffer::DrawTextCentred(const std::string& text, double x, double y) {
  textsAndFills_.push_back(Pieces());
  Add(Kind::kTextCentred, static_cast<std::uint32_t>(texts_.size()), {x, y});
  texts_.push_back(text);
}

void ReplayBuffer::FloodFill(double x, double y) {
  textsAndFills_.push_back(Pieces());
  Add(Kind::kFill, 0, {x, y});
}

void ReplayBuffer::FillPolygon(const WorldPoint* points, int count) {
  if (count < 0) count = 0;
  AddPiece(Kind::kPolygon, 0, static_cast<int>(points_.size()), count);
  for (int i = 0; i < count; ++i) {
    points_.push_back({points[i].x, points[i].y});
    TakeRow(points[i].y);
  }
}

void ReplayBuffer::ForEachWholePiece(BandedPicture& picture,
                                     const std::function<void(int piece)>& wholeAt) const {
  for (const int index : textsAndFills_) {
    const Piece& piece = pieces_[static_cast<std::size_t>(index)];
    if (piece.kind == Kind::kFill || !picture.TextInBands(texts_[piece.value])) wholeAt(index);
  }
}

void ReplayBuffer::ReplayPieces(DrawTarget& target, int from, int to) const {
  ReplayRange<false>(target, from, to);
}

void ReplayBuffer::ReplayBand(DrawTarget& band, int from, int to) const {
  if (!forBands_) {
    ReplayRange<false>(band, from, to);
    return;
  }
  while (from < to) {
    const std::size_t b = static_cast<std::size_t>(from / kPiecesPerBlock);
    const int end = std::min(to, static_cast<int>(b + 1) * kPiecesPerBlock);
    const Block& block = blocks_[b];
    if (block.replayed || !band.MissesBand(block.rows.row1, block.rows.row2, block.lines)) {
      ReplayRange<true>(band, from, end);
    }
    from = end;
  }
}

template <bool kBand>
void ReplayBuffer::ReplayRange(DrawTarget& target, int from, int to) const {
  const Point* points = points_.data();
  std::vector<WorldPoint> polygon;
  for (int index = from; index < to; ++index) {
    const Piece& piece = pieces_[static_cast<std::size_t>(index)];
    const Point* at = points + piece.first;
    switch (piece.kind) {
      case Kind::kStroke:
        if (kBand && Misses(target, index, true)) break;
        for (int i = 0; i < piece.count; ++i) {
          target.DrawLine(at[i].re, at[i].im, at[i + 1].re, at[i + 1].im);
        }
        break;
      case Kind::kPoint:
        if (kBand && Misses(target, index, false)) break;
        target.DrawPoint(at->re, at->im, static_cast<int>(piece.value));
        break;
      case Kind::kColor:
        target.SetColor(piece.value);
        break;
      case Kind::kClear:
        target.Clear(piece.value);
        break;
      case Kind::kLineWidth:
        target.SetLineWidth(static_cast<int>(piece.value));
        break;
      case Kind::kText:
        target.DrawTextAt(texts_[piece.value], at->re, at->im);
        break;
      case Kind::kTextCentred:
        target.DrawTextCentred(texts_[piece.value], at->re, at->im);
        break;
      case Kind::kFill:
        target.FloodFill(at->re, at->im);
        break;
      case Kind::kPolygon:
        if (kBand && Misses(target, index, false)) break;
        polygon.resize(static_cast<std::size_t>(piece.count));
        for (int i = 0; i < piece.count; ++i) {
          polygon[static_cast<std::size_t>(i)] = {at[i].re, at[i].im};
        }
        target.FillPolygon(polygon.data(), piece.count);
        break;
    }
  }
}

}  // namespace velquora
