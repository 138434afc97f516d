// The smallest complete drawing target: draws nothing, counts Resize calls.
#pragma once

#include <string>

#include "graphics/DrawTarget.h"

namespace velquora::test {

// For tests of the world-to-pixel mapping, which must not call Resize by itself.
class NullTarget : public DrawTarget {
 public:
  int resizes = 0;
  void SetColor(Color) override {}
  Color GetColor() override { return 0; }
  void Clear(Color) override {}
  void DrawLine(double, double, double, double) override {}
  void DrawPoint(double, double, int) override {}
  void SetLineWidth(int) override {}
  void DrawTextAt(const std::string&, double, double) override {}
  void DrawTextCentred(const std::string&, double, double) override {}
  void FloodFill(double, double) override {}
  void Resize() override { ++resizes; }
};

}  // namespace velquora::test
