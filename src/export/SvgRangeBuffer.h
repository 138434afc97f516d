// What a worker draws of one range of a pass for the SVG target, worked out and kept in order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "export/SvgArcPieces.h"
#include "export/SvgChains.h"
#include "graphics/DrawTarget.h"

namespace velquora {

// A target with the SVG target's mapping, size, colour and line width that one worker draws
// a range of a pass into (SvgTarget::RangeBuffer). Whole arcs are turned into their pieces
// or circles here, the costly part of a pass; what needs the SVG target itself (texts,
// which measure with its font, squares, fills, flood fills) is kept as the call, for
// SvgTarget::TakeRange to make. The outline a flood fill would look at keeps only the
// first arcs: past svg::kOutlineLimit the pass has no outline to fill.
class SvgRangeBuffer : public DrawTarget {
 public:
  // Room for `arcs` arcs and `texts` texts, taken at once: a worker that drew more would
  // allocate on its own thread.
  SvgRangeBuffer(const DrawTarget& target, Color pen, int lineWidth, long long arcs,
                 long long texts);

  // Calls in drawing order, each in the colour and line width it was made with: `count`
  // pieces from `first` (kPieces), or one arc for the outline, circle, call at a place
  // (a point, a text, a flood fill) or region.
  struct Mark {
    enum class Kind : std::uint8_t {
      kOutline,
      kPieces,
      kCircle,
      kPoint,
      kText,
      kCentredText,
      kFill,
      kFlood
    };
    Kind kind;
    int lineWidth;
    Color color;
    std::uint32_t first;
    std::uint32_t count = 1;
  };
  // A point's, text's or flood fill's place and a point's size; a text's characters; a
  // region's sides.
  struct Call {
    double x = 0.0, y = 0.0;
    int size = 0;
    std::size_t from = 0, length = 0;
  };
  const std::vector<Mark>& Marks() const { return marks_; }
  const WholeArc& Outline(std::size_t i) const { return outline_[i]; }
  const svg::StrokePiece& Piece(std::size_t i) const { return pieces_[i]; }
  const svg::ArcMark& Circle(std::size_t i) const { return circles_[i]; }
  const Call& CallAt(std::size_t i) const { return calls_[i]; }
  std::string TextOf(const Call& call) const { return texts_.substr(call.from, call.length); }
  const WholeArc* SidesOf(const Call& call) const { return sides_.data() + call.from; }
  int LineWidth() const { return lineWidth_; }

  TargetCapabilities Capabilities() const override {
    return {.drawsText = true, .wholeArcs = true};
  }
  void SetColor(Color color) override;
  Color GetColor() override { return pen_; }
  void Clear(Color /*background*/) override {}
  void DrawLine(double x1, double y1, double x2, double y2) override;
  void DrawPoint(double x, double y, int size) override;
  void SetLineWidth(int width) override;
  void DrawTextAt(const std::string& text, double x, double y) override;
  void DrawTextCentred(const std::string& text, double x, double y) override;
  void FloodFill(double x, double y) override;
  bool DrawWholeArc(const WholeArc& arc) override;
  bool FillWholeArcs(const WholeArc* sides, int count) override;

 private:
  void Add(Mark::Kind kind, std::size_t first);
  Call& AddCall(Mark::Kind kind, double x, double y);

  Color pen_;
  int lineWidth_;
  std::size_t arcs_ = 0;  // arcs drawn, of which the first ones are in outline_
  std::vector<Mark> marks_;
  std::vector<WholeArc> outline_;
  std::vector<svg::StrokePiece> pieces_;
  std::vector<svg::ArcMark> circles_;
  std::vector<Call> calls_;
  std::string texts_;
  std::vector<WholeArc> sides_;
};

}  // namespace velquora
