// The SVG range buffer: arcs turned into pieces on a worker, other calls kept as made.
#include "export/SvgRangeBuffer.h"

#include <algorithm>

namespace velquora {

namespace {

// The room a text takes in texts_: labels are numbers of a few digits.
constexpr std::size_t kTextBytes = 16;

}  // namespace

SvgRangeBuffer::SvgRangeBuffer(const DrawTarget& target, Color pen, int lineWidth, long long arcs,
                               long long texts)
    : pen_(pen), lineWidth_(lineWidth) {
  const auto arcRoom = static_cast<std::size_t>(std::max(arcs, 0LL));
  const auto textRoom = static_cast<std::size_t>(std::max(texts, 0LL));
  // Every call may be a mark of its own (texts between the pieces), and the first arcs are
  // kept for the outline.
  marks_.reserve(arcRoom + textRoom + svg::kOutlineLimit + 1);
  outline_.reserve(std::min(arcRoom, svg::kOutlineLimit + 1));
  pieces_.reserve(arcRoom);
  calls_.reserve(textRoom);
  texts_.reserve(textRoom * kTextBytes);
  TakeMappingOf(target);
  SetColor(pen);
}

void SvgRangeBuffer::SetColor(Color color) {
  pen_ = color;
  red = RedOf(color);
  green = GreenOf(color);
  blue = BlueOf(color);
}

void SvgRangeBuffer::SetLineWidth(int width) {
  lineWidth_ = std::max(width, 1);
}

void SvgRangeBuffer::Add(Mark::Kind kind, std::size_t first) {
  marks_.push_back({kind, lineWidth_, pen_, static_cast<std::uint32_t>(first)});
}

SvgRangeBuffer::Call& SvgRangeBuffer::AddCall(Mark::Kind kind, double x, double y) {
  Add(kind, calls_.size());
  calls_.push_back({x, y});
  return calls_.back();
}

void SvgRangeBuffer::DrawLine(double x1, double y1, double x2, double y2) {
  DrawWholeArc(StraightArc(x1, y1, x2, y2));
}

bool SvgRangeBuffer::DrawWholeArc(const WholeArc& arc) {
  // Once the target has seen more arcs than an outline to fill has, it keeps none.
  if (arcs_++ <= svg::kOutlineLimit) {
    Add(Mark::Kind::kOutline, outline_.size());
    outline_.push_back(arc);
  }
  const svg::ArcMark mark = svg::MarkOfArc(*this, arc, lineWidth_);
  if (mark.kind == svg::ArcMark::Kind::kPiece) {
    // Pieces in one style one after the other are one mark.
    Mark* last = marks_.empty() ? nullptr : &marks_.back();
    if (last != nullptr && last->kind == Mark::Kind::kPieces && last->color == pen_ &&
        last->lineWidth == lineWidth_) {
      ++last->count;
    } else {
      Add(Mark::Kind::kPieces, pieces_.size());
    }
    pieces_.push_back(mark.piece);
  } else if (mark.kind == svg::ArcMark::Kind::kCircle) {
    Add(Mark::Kind::kCircle, circles_.size());
    circles_.push_back(mark);
  }
  return true;
}

void SvgRangeBuffer::DrawPoint(double x, double y, int size) {
  AddCall(Mark::Kind::kPoint, x, y).size = size;
}

void SvgRangeBuffer::DrawTextAt(const std::string& text, double x, double y) {
  Call& call = AddCall(Mark::Kind::kText, x, y);
  call.from = texts_.size();
  call.length = text.size();
  texts_ += text;
}

void SvgRangeBuffer::DrawTextCentred(const std::string& text, double x, double y) {
  Call& call = AddCall(Mark::Kind::kCentredText, x, y);
  call.from = texts_.size();
  call.length = text.size();
  texts_ += text;
}

void SvgRangeBuffer::FloodFill(double x, double y) {
  AddCall(Mark::Kind::kFlood, x, y);
}

bool SvgRangeBuffer::FillWholeArcs(const WholeArc* sides, int count) {
  if (count <= 0) return true;
  Call& call = AddCall(Mark::Kind::kFill, 0.0, 0.0);
  call.size = count;
  call.from = sides_.size();
  sides_.insert(sides_.end(), sides, sides + count);
  return true;
}

}  // namespace velquora
