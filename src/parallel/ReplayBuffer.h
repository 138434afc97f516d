// A drawing target that keeps what is drawn into it, to draw it into another target later.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "geometry/Complex.h"
#include "graphics/DrawTarget.h"

namespace velquora {

// Keeps every drawing call in order and hands the same calls, with the same arguments
// to the bit, to another target in Replay. A worker draws into one while the target's
// owner draws another buffer; the buffer shares nothing with the target.
//
// Lines that continue the previous one (its end point, bit for bit, is the new start)
// are kept as one stroke of points: a polyline costs one point per line. Whole arcs
// are declined, as the raster back-ends decline them, so their lines are kept. GetColor
// answers with the colour last set here, starting from the colour given to Start.
// BeginFrame, EndFrame, Present, Resize and SetAntialias belong to the target's owner
// and are not kept.
class ReplayBuffer : public DrawTarget {
 public:
  // Empties the buffer and takes over the target's mapping, size and current colour,
  // which the drawing code reads.
  void Start(DrawTarget& target);
  // Draws everything kept, in order, into the target.
  void Replay(DrawTarget& target) const;
  bool Empty() const { return pieces_.empty(); }

  void SetColor(Color color) override;
  Color GetColor() override { return color_; }
  void Clear(Color background) override;
  void DrawLine(double x1, double y1, double x2, double y2) override;
  void DrawPoint(double x, double y, int size) override;
  void SetLineWidth(int width) override;
  void DrawTextAt(const std::string& text, double x, double y) override;
  void DrawTextCentred(const std::string& text, double x, double y) override;
  void FloodFill(double x, double y) override;
  void FillPolygon(const WorldPoint* points, int count) override;

 private:
  enum class Kind : std::uint8_t {
    kStroke,
    kPoint,
    kColor,
    kClear,
    kLineWidth,
    kText,
    kTextCentred,
    kFill,
    kPolygon
  };
  // A stroke: `count` lines through points first .. first + count. A polygon: the
  // `count` points from first on. A point, text or
  // fill: its position at `first`; `value` is the point's size or the text's index.
  // A colour or width: `value` alone.
  struct Piece {
    Kind kind;
    std::uint32_t value;
    int first;
    int count;
  };
  void Add(Kind kind, std::uint32_t value, Point at);

  std::vector<Piece> pieces_;
  std::vector<Point> points_;
  std::vector<std::string> texts_;
  Color color_ = 0;
};

}  // namespace velquora
