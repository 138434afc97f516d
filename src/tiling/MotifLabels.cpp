// Label texts in plain decimal without printf, and the element labels' offset.
#include "tiling/MotifLabels.h"

#include <charconv>

namespace velquora {

namespace {

constexpr double kMinLabelOffset = 0.001;

// Decimal like "%i" (a minus sign, no leading zeros or spaces), without printf's cost: the
// labels are made once per drawn segment.
void AppendDecimal(std::string& text, int value) {
  char digits[12];  // "-2147483648"
  text.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

}  // namespace

std::string SegmentLabel(int isometry, int pair, int orientation) {
  const bool mirrored = orientation == -1;
  std::string text;
  if (mirrored) text += '[';
  AppendDecimal(text, isometry);
  text += ':';
  AppendDecimal(text, pair);
  if (mirrored) text += ']';
  return text;
}

std::string ElementLabel(int isometry, int orientation) {
  const bool mirrored = orientation == -1;
  std::string text;
  if (mirrored) text += '[';
  AppendDecimal(text, isometry);
  if (mirrored) text += ']';
  return text;
}

Point ElementLabelOffset(const Vector<Isometry>& isometries) {
  if (isometries.count < 2) return kDefaultLabelOffset;
  Point scratch;
  const double d = 0.25 * GeodesicPoint(isometries[0].b, isometries[1].b, 0.0, scratch);
  const double v = TanhHalf(d);
  if (v - 0.0 > kMinLabelOffset) return {v, v * 0.3};
  return kDefaultLabelOffset;
}

}  // namespace velquora
