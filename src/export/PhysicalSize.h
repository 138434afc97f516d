// Picture sizes in pixels, millimetres or inches with a resolution, line widths, and paper.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velquora {

// The units a size or a line width may be given in, as they are typed after the number.
enum class LengthUnit { kPixel, kMillimetre, kInch };
inline constexpr LengthUnit kLengthUnits[] = {LengthUnit::kPixel, LengthUnit::kMillimetre,
                                              LengthUnit::kInch};
// "px", "mm", "in": what follows the number, and what SVG writes after its width.
std::string_view UnitName(LengthUnit unit);
// "px, mm or in".
std::string UnitNames();

inline constexpr double kMillimetresPerInch = 25.4;
// A size in millimetres or inches given without a resolution is taken at this one, the
// pixel of CSS and SVG; so is a size in pixels going to a PDF page.
inline constexpr double kDefaultDotsPerInch = 96.0;
// Resolutions a picture may be given, in dots per inch.
inline constexpr double kMinDotsPerInch = 1.0;
inline constexpr double kMaxDotsPerInch = 10000.0;

// A number followed by its unit; a bare number is pixels.
struct Length {
  double value = 0.0;
  LengthUnit unit = LengthUnit::kPixel;
};

// "200mm", "8.5in", "800px", "800" (spaces allowed between number and unit, case ignored
// in the unit); nothing for any other text, with the reason in *problem.
std::optional<Length> ReadLength(std::string_view text, std::string* problem);

// The length in pixels at `dotsPerInch`.
double PixelsOf(const Length& length, double dotsPerInch);
// The length in inches, pixels being taken at `dotsPerInch`.
double InchesOf(const Length& length, double dotsPerInch);

// A picture's size: its pixels, and, when a unit or a resolution was given, the unit its
// SVG and PDF sizes are written in and the resolution its pixels have.
struct PictureSize {
  int width = 0;
  int height = 0;
  LengthUnit unit = LengthUnit::kPixel;
  // Zero when none was given: a PNG or BMP then has no resolution of its own, and a
  // vector picture takes kDefaultDotsPerInch.
  double dotsPerInch = 0.0;

  // The sides in `unit` as they were asked for, before they were rounded to pixels: what
  // the SVG says and the PDF page measures.
  double unitWidth = 0.0;
  double unitHeight = 0.0;

  // The resolution the sides are measured at.
  double Resolution() const { return dotsPerInch > 0.0 ? dotsPerInch : kDefaultDotsPerInch; }
  // The sides in inches.
  double WidthInches() const;
  double HeightInches() const;
  // The resolution in dots per metre, for a PNG's pHYs chunk and a BMP's header; zero when
  // none was given.
  int DotsPerMetre() const;
};

// The size of the two sides at the resolution (zero: none given), checked: sides above
// zero, a resolution in kMinDotsPerInch..kMaxDotsPerInch, and whole-pixel sides within
// kMinPictureSide..kMaxPictureSide once converted. The sides are rounded to whole pixels.
// Nothing when a rule is broken, with the one sentence naming the value in *problem.
std::optional<PictureSize> MakePictureSize(const Length& width, const Length& height,
                                           double dotsPerInch, std::string* problem);

// A resolution as typed ("300"), checked as MakePictureSize checks it.
std::optional<double> ReadDotsPerInch(std::string_view text, std::string* problem);

// A line width: pixels of the scene's line width (kept as it is drawn now), a length, or
// the hairline, the thinnest line a vector format can say (cutters read it as a cut).
struct LineWidth {
  enum class Kind { kScene, kLength, kHairline };
  Kind kind = Kind::kScene;
  Length length;  // for kLength
};
inline constexpr char kHairlineWord[] = "hairline";
// The thickest line width a length may give, in pixels once converted.
inline constexpr double kMaxLineWidthPixels = 1000.0;

// "0.1mm", "0.01in" or "hairline"; nothing otherwise, with the reason in *problem. A bare
// number (pixels) is not read here: it is the scene's line width.
std::optional<LineWidth> ReadLineWidth(std::string_view text, std::string* problem);
// The width in pixels of a picture at `dotsPerInch`: 0 for the hairline, nothing for the
// scene's own.
std::optional<double> LineWidthPixels(const LineWidth& width, double dotsPerInch);

// Paper a PDF page may have instead of the picture's own size, the picture centred on it
// within the margin, made smaller to fit when it is larger.
enum class Paper { kNone, kA4, kLetter };
inline constexpr const char* kPaperNames[] = {"none", "a4", "letter"};
// The margin on every side of a paper page, in millimetres.
inline constexpr double kPaperMarginMillimetres = 10.0;
// The paper's width and height in millimetres (zero for kNone).
double PaperWidthMillimetres(Paper paper);
double PaperHeightMillimetres(Paper paper);
// "a4" or "letter", case ignored.
std::optional<Paper> ReadPaper(std::string_view text);

// Everything about a picture file besides its scene and format.
struct PictureSpec {
  PictureSize size;
  LineWidth lineWidth;
  Paper paper = Paper::kNone;
};

// The spec of a picture of width x height pixels without a unit or resolution: the
// pictures as they were always made.
PictureSpec PixelSpec(int width, int height);

}  // namespace velquora
