// Label texts in plain decimal without printf, the element labels' offset and their colour.
#include "tiling/MotifLabels.h"

#include <algorithm>
#include <charconv>
#include <cmath>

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

double RelativeLuminance(Color c) {
  // sRGB's channel curve: linear near black, a 2.4 power above.
  const auto linear = [](int channel) {
    const double v = channel / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(RedOf(c)) + 0.7152 * linear(GreenOf(c)) + 0.0722 * linear(BlueOf(c));
}

double ContrastRatio(Color a, Color b) {
  const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Color LabelColorOn(Color preferred, Color background) {
  if (ContrastRatio(preferred, background) >= kMinLabelContrast) return preferred;
  constexpr Color kBlack = MakeColor(0, 0, 0), kWhite = MakeColor(255, 255, 255);
  return ContrastRatio(kBlack, background) > ContrastRatio(kWhite, background) ? kBlack : kWhite;
}

}  // namespace velquora
