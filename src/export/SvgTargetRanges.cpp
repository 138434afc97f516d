// The SVG target's ranges: a buffer for each worker, and what the buffers hold taken in, in order.
#include "export/SvgRangeBuffer.h"
#include "export/SvgTarget.h"
#include "export/SvgWriter.h"

namespace velquora {

std::unique_ptr<DrawTarget> SvgTarget::RangeBuffer(long long arcs, long long texts) {
  // The label font is made before the buffers take their room: Fontconfig reading its files
  // short of memory fails badly (it has been seen to crash), where the buffer's room fails
  // with bad_alloc.
  if (texts > 0) text_.Get();
  return std::make_unique<SvgRangeBuffer>(*this, pen_, lineWidth_, arcs, texts);
}

void SvgTarget::TakeRange(DrawTarget& target) {
  auto& buffer = static_cast<SvgRangeBuffer&>(target);
  using Kind = SvgRangeBuffer::Mark::Kind;
  for (const SvgRangeBuffer::Mark& mark : buffer.Marks()) {
    if (mark.color != pen_) SetColor(mark.color);
    lineWidth_ = mark.lineWidth;
    switch (mark.kind) {
      case Kind::kOutline:
        Remember(buffer.Outline(mark.first));
        break;
      case Kind::kPieces: {
        std::vector<svg::StrokePiece>& pieces = PathFor(Item::Kind::kStroke).pieces;
        const svg::StrokePiece* first = &buffer.Piece(mark.first);
        pieces.insert(pieces.end(), first, first + mark.count);
        break;
      }
      case Kind::kCircle: {
        const svg::ArcMark& circle = buffer.Circle(mark.first);
        AddMarkup(svg::CircleMarkup(pen_, lineWidth_, circle.cx, circle.cy, circle.r, circle.r));
        break;
      }
      case Kind::kPoint:
        DrawPoint(buffer.CallAt(mark.first).x, buffer.CallAt(mark.first).y,
                  buffer.CallAt(mark.first).size);
        break;
      case Kind::kText:
      case Kind::kCentredText: {
        const SvgRangeBuffer::Call& call = buffer.CallAt(mark.first);
        if (mark.kind == Kind::kText) {
          DrawTextAt(buffer.TextOf(call), call.x, call.y);
        } else {
          DrawTextCentred(buffer.TextOf(call), call.x, call.y);
        }
        break;
      }
      case Kind::kFill:
        FillWholeArcs(buffer.SidesOf(buffer.CallAt(mark.first)), buffer.CallAt(mark.first).size);
        break;
      case Kind::kFlood:
        FloodFill(buffer.CallAt(mark.first).x, buffer.CallAt(mark.first).y);
        break;
    }
  }
  // The target is left as the range left its buffer.
  SetColor(buffer.GetColor());
  lineWidth_ = buffer.LineWidth();
}

}  // namespace velquora
