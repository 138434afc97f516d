// A drawing target that records every call with its arguments, for tests of the renderer.
#pragma once

#include <string>
#include <vector>

#include "graphics/DrawTarget.h"

namespace velquora::test {

// Stands in for a real drawing surface and draws nothing: the overridden calls append a tagged
// entry to one list, in the order they arrive, which tests then search by kind. Setting a colour
// also updates the current colour, which later drawing entries copy, so each keeps the colour in
// force when it was made. Whole arcs are the exception: they go to a list of their own, and only
// when a test accepts them.
enum class Op {
  BeginFrame,
  EndFrame,
  SetColor,
  GetColor,
  Clear,
  DrawLine,
  DrawPoint,
  SetLineWidth,
  DrawTextAt,
  DrawTextCentred,
  FloodFill,
  FillPolygon,
};

// One flat record for all kinds of call; fields that a call does not use keep their defaults.
struct Call {
  Op op = Op::BeginFrame;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // coordinates, as many as the call has
  int size = 0;                           // DrawPoint size, SetLineWidth width
  Color color = 0;  // SetColor/Clear argument, GetColor result; the current colour otherwise
  std::string text;
  std::vector<WorldPoint> polygon;  // FillPolygon's points
};

// 800 x 800 pixels showing [-1, 1] x [-1, 1] unless a test sets another window.
class RecordingTarget : public DrawTarget {
 public:
  static Call Make(Op op, double x1 = 0, double y1 = 0, double x2 = 0, double y2 = 0) {
    Call c;
    c.op = op;
    c.x1 = x1;
    c.y1 = y1;
    c.x2 = x2;
    c.y2 = y2;
    return c;
  }

  explicit RecordingTarget(int w = 800, int h = 800) {
    width = w;
    height = h;
    SetWorldWindow(-1, 1, -1, 1);
  }

  std::vector<Call> calls;
  // Changed by SetColor alone; Clear records its own colour and leaves this one as it was.
  Color current = 0;
  // Whole arcs are declined (as the raster back-ends do) unless a test takes them.
  bool takeWholeArcs = false;
  // Accepted arcs leave no entry in calls, so their order relative to other calls is not known.
  std::vector<WholeArc> wholeArcs;

  void BeginFrame() override { calls.push_back(Make(Op::BeginFrame)); }
  void EndFrame() override { calls.push_back(Make(Op::EndFrame)); }
  void SetColor(Color c) override {
    current = c;
    // Red is the lowest byte: 0x008000 gives red 0, green 128, blue 0.
    red = c & 0xFF;
    green = (c >> 8) & 0xFF;
    blue = (c >> 16) & 0xFF;
    Call call = Make(Op::SetColor);
    call.color = c;
    calls.push_back(call);
  }
  Color GetColor() override {
    Call call = Make(Op::GetColor);
    call.color = current;
    // Even a query is recorded, so reading the colour through this method lengthens the list.
    calls.push_back(call);
    return current;
  }
  void Clear(Color c) override {
    Call call = Make(Op::Clear);
    call.color = c;
    calls.push_back(call);
  }
  void DrawLine(double x1, double y1, double x2, double y2) override {
    Call call = Make(Op::DrawLine, x1, y1, x2, y2);
    call.color = current;
    calls.push_back(call);
  }
  void DrawPoint(double x, double y, int size) override {
    Call call = Make(Op::DrawPoint, x, y);
    call.size = size;
    call.color = current;
    calls.push_back(call);
  }
  void SetLineWidth(int w) override {
    Call call = Make(Op::SetLineWidth);
    call.size = w;
    calls.push_back(call);
  }
  void DrawTextAt(const std::string& text, double x, double y) override {
    Call call = Make(Op::DrawTextAt, x, y);
    call.text = text;
    call.color = current;
    calls.push_back(call);
  }
  void DrawTextCentred(const std::string& text, double x, double y) override {
    Call call = Make(Op::DrawTextCentred, x, y);
    call.text = text;
    call.color = current;
    calls.push_back(call);
  }
  bool DrawWholeArc(const WholeArc& arc) override {
    // False tells the caller that the arc was not drawn, and the refusal itself is not recorded.
    if (!takeWholeArcs) return false;
    wholeArcs.push_back(arc);
    return true;
  }
  void FloodFill(double x, double y) override {
    Call call = Make(Op::FloodFill, x, y);
    call.color = current;
    calls.push_back(call);
  }

  void FillPolygon(const WorldPoint* points, int count) override {
    Call call = Make(Op::FillPolygon);
    // Copies the points, so the entry stays valid after the caller reuses or frees its array.
    call.polygon.assign(points, points + count);
    call.color = current;
    calls.push_back(call);
  }

  // Returns copies in call order; an index into the result is not an index into calls.
  std::vector<Call> Only(Op op) const {
    std::vector<Call> out;
    for (const Call& c : calls) {
      if (c.op == op) out.push_back(c);
    }
    return out;
  }
  int Count(Op op) const { return static_cast<int>(Only(op).size()); }
};

}  // namespace velquora::test
