// Keeping drawing calls as strokes, points and state changes, and drawing them again in order.
#include "parallel/ReplayBuffer.h"

#include <bit>

namespace velquora {

namespace {

bool SameBits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

}  // namespace

void ReplayBuffer::Start(DrawTarget& target) {
  scaleX = target.scaleX;
  scaleY = target.scaleY;
  offsetX = target.offsetX;
  offsetY = target.offsetY;
  width = target.width;
  height = target.height;
  red = target.red;
  green = target.green;
  blue = target.blue;
  color_ = target.GetColor();
  pieces_.clear();
  points_.clear();
  texts_.clear();
}

void ReplayBuffer::Add(Kind kind, std::uint32_t value, Point at) {
  pieces_.push_back({kind, value, static_cast<int>(points_.size()), 0});
  points_.push_back(at);
}

void ReplayBuffer::SetColor(Color color) {
  color_ = color;
  red = RedOf(color);
  green = GreenOf(color);
  blue = BlueOf(color);
  pieces_.push_back({Kind::kColor, color, 0, 0});
}

void ReplayBuffer::Clear(Color background) {
  pieces_.push_back({Kind::kClear, background, 0, 0});
}

void ReplayBuffer::DrawLine(double x1, double y1, double x2, double y2) {
  if (!pieces_.empty() && pieces_.back().kind == Kind::kStroke) {
    const Point& end = points_.back();
    if (SameBits(end.re, x1) && SameBits(end.im, y1)) {
      points_.push_back({x2, y2});
      ++pieces_.back().count;
      return;
    }
  }
  pieces_.push_back({Kind::kStroke, 0, static_cast<int>(points_.size()), 1});
  points_.push_back({x1, y1});
  points_.push_back({x2, y2});
}

void ReplayBuffer::DrawPoint(double x, double y, int size) {
  Add(Kind::kPoint, static_cast<std::uint32_t>(size), {x, y});
}

void ReplayBuffer::SetLineWidth(int lineWidth) {
  pieces_.push_back({Kind::kLineWidth, static_cast<std::uint32_t>(lineWidth), 0, 0});
}

void ReplayBuffer::DrawTextAt(const std::string& text, double x, double y) {
  Add(Kind::kText, static_cast<std::uint32_t>(texts_.size()), {x, y});
  texts_.push_back(text);
}

void ReplayBuffer::DrawTextCentred(const std::string& text, double x, double y) {
  Add(Kind::kTextCentred, static_cast<std::uint32_t>(texts_.size()), {x, y});
  texts_.push_back(text);
}

void ReplayBuffer::FloodFill(double x, double y) {
  Add(Kind::kFill, 0, {x, y});
}

void ReplayBuffer::FillPolygon(const WorldPoint* points, int count) {
  if (count < 0) count = 0;
  pieces_.push_back({Kind::kPolygon, 0, static_cast<int>(points_.size()), count});
  for (int i = 0; i < count; ++i) points_.push_back({points[i].x, points[i].y});
}

void ReplayBuffer::Replay(DrawTarget& target) const {
  const Point* points = points_.data();
  std::vector<WorldPoint> polygon;
  for (const Piece& piece : pieces_) {
    const Point* at = points + piece.first;
    switch (piece.kind) {
      case Kind::kStroke:
        for (int i = 0; i < piece.count; ++i) {
          target.DrawLine(at[i].re, at[i].im, at[i + 1].re, at[i + 1].im);
        }
        break;
      case Kind::kPoint:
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
