// The smallest complete drawing target: draws nothing, counts Resize calls.
#pragma once

#include <string>

#include "graphics/MyGraphics.h"

namespace velquora::testing_support {

// For tests of the world-to-pixel mapping, which must not call Resize by itself.
class NullGraphics : public MyGraphics {
 public:
  int resizes = 0;
  void SetColor(TColor) override {}
  TColor GetColor() override { return 0; }
  void Clear(TColor) override {}
  void DrawLine(double, double, double, double) override {}
  void DrawPoint(double, double, int) override {}
  void SetLineWidth(int) override {}
  void DrawTextAt(const std::string&, double, double) override {}
  void DrawTextCentered(const std::string&, double, double) override {}
  void FloodFill(double, double) override {}
  void Resize() override { ++resizes; }
};

}  // namespace velquora::testing_support
