// Reading and checking sizes, resolutions, line widths and paper, and converting them to pixels.
#include "export/PhysicalSize.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "export/PictureRender.h"

namespace velquora {

namespace {

// The cast to unsigned char is needed because std::tolower is undefined for negative values other
// than EOF, and a plain char above 127 may be negative. The same holds for the isspace and isalpha
// calls below.
std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Narrows the view from both ends and copies only what is left, so text of nothing but spaces
// gives an empty string, which ReadNumber then refuses.
std::string Trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
    text.remove_prefix(1);
  }
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
    text.remove_suffix(1);
  }
  return std::string(text);
}

// The number as the messages write it: shortest form, no exponent for usual values.
std::string Number(double v) {
  std::ostringstream out;
  // The classic locale keeps the decimal point a dot and leaves out digit grouping, whatever
  // global locale the program has set.
  out.imbue(std::locale::classic());
  out << v;
  return out.str();
}

std::string Quoted(std::string_view text) {
  std::string out(1, '\'');
  out.append(text);
  out.push_back('\'');
  return out;
}

// The whole text a finite decimal number (C locale), into *out.
bool ReadNumber(const std::string& text, double* out) {
  // *out is written only on success, so a caller's default survives a failed read.
  if (text.empty()) return false;
  std::istringstream in(text);
  in.imbue(std::locale::classic());
  double v = 0.0;
  in >> v;
  // Reaching the end of the stream is what proves the whole text was used: "12.5" passes, while
  // "12.5.1" stops at the second dot and is refused. Infinity and NaN are refused too.
  if (in.fail() || !in.eof() || !std::isfinite(v)) return false;
  *out = v;
  return true;
}

}  // namespace

// The names must stay in lower case, because ReadLength compares them with a unit it has lowered.
// The empty result is reached only by a value outside the enum.
std::string_view UnitName(LengthUnit unit) {
  switch (unit) {
    case LengthUnit::kPixel:
      return "px";
    case LengthUnit::kMillimetre:
      return "mm";
    case LengthUnit::kInch:
      return "in";
  }
  return {};
}

std::string UnitNames() {
  std::string out;
  const std::size_t n = std::size(kLengthUnits);
  for (std::size_t k = 0; k < n; ++k) {
    // The separator goes before each name but the first, and the last one gets " or ": with three
    // units, k = 1 adds ", " and k = 2 adds " or ".
    if (k > 0) out += k + 1 == n ? " or " : ", ";
    out += UnitName(kLengthUnits[k]);
  }
  return out;
}

std::optional<Length> ReadLength(std::string_view typed, std::string* problem) {
  const std::string text = Trimmed(typed);
  // The number is everything up to the first letter; the unit the letters after it.
  std::size_t split = 0;
  while (split < text.size() && !std::isalpha(static_cast<unsigned char>(text[split]))) ++split;
  Length length;
  // Trimming again drops the spaces between number and unit, so "8.5 in" splits into "8.5 " and
  // "in" and reads as 8.5. Since the split is at the first letter, an exponent is not read: "1e3"
  // becomes the number 1 with the unknown unit "e3".
  if (!ReadNumber(Trimmed(std::string_view(text).substr(0, split)), &length.value)) {
    *problem = Quoted(typed) + " is not a number with a unit (" + UnitNames() + ")";
    return std::nullopt;
  }
  const std::string unit = Lower(std::string_view(text).substr(split));
  // An empty unit counts as known and leaves length.unit at its default, pixels.
  bool known = unit.empty();
  for (const LengthUnit u : kLengthUnits) {
    if (unit == UnitName(u)) {
      length.unit = u;
      known = true;
    }
  }
  if (!known) {
    *problem = Quoted(typed) + " has the unit " + Quoted(unit) + ", not " + UnitNames();
    return std::nullopt;
  }
  // Tested after the unit, so "-5mm" gets this message and "-5kg" the one about the unit.
  if (!(length.value > 0.0)) {
    *problem = Quoted(typed) + " is not above zero";
    return std::nullopt;
  }
  return length;
}

double PixelsOf(const Length& length, double dotsPerInch) {
  switch (length.unit) {
    case LengthUnit::kPixel:
      return length.value;
    case LengthUnit::kMillimetre:
      return length.value / kMillimetresPerInch * dotsPerInch;
    case LengthUnit::kInch:
      return length.value * dotsPerInch;
  }
  return 0.0;
}

// Going through pixels cancels the resolution for millimetres and inches, so it matters only for a
// pixel length: 960 px at 96 dpi is 10 inches. dotsPerInch must not be zero, which is why the
// PictureSize methods pass Resolution().
double InchesOf(const Length& length, double dotsPerInch) {
  return PixelsOf(length, dotsPerInch) / dotsPerInch;
}

double PictureSize::WidthInches() const {
  return InchesOf({unitWidth, unit}, Resolution());
}

double PictureSize::HeightInches() const {
  return InchesOf({unitHeight, unit}, Resolution());
}

// Uses the raw field rather than Resolution(), so that no given resolution stays zero instead of
// becoming the default. 300 dpi gives 300 / 25.4 * 1000 = 11811.02, rounded to 11811.
int PictureSize::DotsPerMetre() const {
  constexpr double kMillimetresPerMetre = 1000.0;
  return static_cast<int>(std::lround(dotsPerInch / kMillimetresPerInch * kMillimetresPerMetre));
}

std::optional<double> ReadDotsPerInch(std::string_view text, std::string* problem) {
  double dpi = 0.0;
  // The range test is written as a negated "inside", which also turns away NaN; MakePictureSize
  // tests the same way.
  if (!ReadNumber(Trimmed(text), &dpi) || !(dpi >= kMinDotsPerInch && dpi <= kMaxDotsPerInch)) {
    *problem = Quoted(text) + " is not a resolution of " + Number(kMinDotsPerInch) + " to " +
               Number(kMaxDotsPerInch) + " dots per inch";
    return std::nullopt;
  }
  return dpi;
}

std::optional<PictureSize> MakePictureSize(const Length& width, const Length& height,
                                           double dotsPerInch, std::string* problem) {
  PictureSize size;
  // Set before anything is converted, since Resolution() reads it below. Zero skips the range
  // check and makes the conversions use kDefaultDotsPerInch.
  size.dotsPerInch = dotsPerInch;
  if (dotsPerInch != 0.0 && !(dotsPerInch >= kMinDotsPerInch && dotsPerInch <= kMaxDotsPerInch)) {
    *problem = "the resolution " + Number(dotsPerInch) + " dpi is outside " +
               Number(kMinDotsPerInch) + " to " + Number(kMaxDotsPerInch);
    return std::nullopt;
  }
  // The unit of the width names the document's; a height in another unit is converted.
  size.unit = width.unit;
  size.unitWidth = width.value;
  // Divides the height's pixels by the pixels in one of the width's units. With a width of 8.5in
  // and a height of 279.4mm at 300 dpi, that is 3300 / 300 = 11 inches.
  size.unitHeight =
      PixelsOf(height, size.Resolution()) / PixelsOf({1.0, width.unit}, size.Resolution());
  // Parallel arrays let both sides go through the same checks; the width comes first, so its
  // message wins when both sides are bad.
  const Length* sides[2] = {&width, &height};
  int* pixels[2] = {&size.width, &size.height};
  for (int k = 0; k < 2; ++k) {
    const Length& side = *sides[k];
    if (!(side.value > 0.0)) {
      *problem = "the side " + Number(side.value) + std::string(UnitName(side.unit)) +
                 " is not above zero";
      return std::nullopt;
    }
    // Kept as a double until the range check has passed, because converting a value too large for
    // int would be undefined. 8.5in at 300 dpi gives 2550.
    const double converted = std::round(PixelsOf(side, size.Resolution()));
    if (!(converted >= kMinPictureSide && converted <= kMaxPictureSide)) {
      *problem = "the side " + Number(side.value) + std::string(UnitName(side.unit)) + " at " +
                 Number(size.Resolution()) + " dpi is " + Number(converted) + " pixels, outside " +
                 std::to_string(kMinPictureSide) + " to " + std::to_string(kMaxPictureSide);
      return std::nullopt;
    }
    *pixels[k] = static_cast<int>(converted);
  }
  return size;
}

std::optional<LineWidth> ReadLineWidth(std::string_view text, std::string* problem) {
  // The word is looked for before ReadLength, which would refuse it for having no number.
  if (Lower(Trimmed(text)) == kHairlineWord)
    return LineWidth{.kind = LineWidth::Kind::kHairline, .length = {}};
  const std::optional<Length> length = ReadLength(text, problem);
  if (!length) return std::nullopt;
  // Catches both "2px" and a bare "2", as ReadLength gives each of them the pixel unit.
  if (length->unit == LengthUnit::kPixel) {
    *problem = Quoted(text) + " is not a width in mm or in, nor " + kHairlineWord;
    return std::nullopt;
  }
  return LineWidth{.kind = LineWidth::Kind::kLength, .length = *length};
}

// Nothing and zero mean different things here, so a caller must test for a value before reading
// it. A length of 0.1mm at 300 dpi gives about 1.18 pixels, and one beyond kMaxLineWidthPixels is
// cut to that limit, not refused.
std::optional<double> LineWidthPixels(const LineWidth& width, double dotsPerInch) {
  switch (width.kind) {
    case LineWidth::Kind::kScene:
      return std::nullopt;
    case LineWidth::Kind::kHairline:
      return 0.0;
    case LineWidth::Kind::kLength:
      return std::min(PixelsOf(width.length, dotsPerInch), kMaxLineWidthPixels);
  }
  return std::nullopt;
}

double PaperWidthMillimetres(Paper paper) {
  switch (paper) {
    case Paper::kNone:
      return 0.0;
    case Paper::kA4:
      return 210.0;
    case Paper::kLetter:
      // 215.9 mm.
      return 8.5 * kMillimetresPerInch;
  }
  return 0.0;
}

double PaperHeightMillimetres(Paper paper) {
  switch (paper) {
    case Paper::kNone:
      return 0.0;
    case Paper::kA4:
      return 297.0;
    case Paper::kLetter:
      return 11.0 * kMillimetresPerInch;
  }
  return 0.0;
}

std::optional<Paper> ReadPaper(std::string_view text) {
  const std::string word = Lower(text);
  // kNone is left out, so the word "none" is not accepted as a paper. The enum value indexes
  // kPaperNames, so the two must keep the same order.
  for (const Paper paper : {Paper::kA4, Paper::kLetter}) {
    if (word == kPaperNames[static_cast<int>(paper)]) return paper;
  }
  return std::nullopt;
}

// Leaves the unit at pixels, the resolution at zero, the scene's own line width and no paper. The
// sides are not checked here, unlike in MakePictureSize.
PictureSpec PixelSpec(int width, int height) {
  PictureSpec spec;
  spec.size.width = width;
  spec.size.height = height;
  spec.size.unitWidth = width;
  spec.size.unitHeight = height;
  return spec;
}

}  // namespace velquora
