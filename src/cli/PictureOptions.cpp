// The physical picture options of velquora-render: read on their own, settled together.
#include "cli/PictureOptions.h"

#include <cctype>

#include "cli/ValueReaders.h"
#include "export/PictureRender.h"
#include "scene/SettingLimits.h"

namespace velquora {

namespace {

// Reads the size, line width, resolution and paper options one by one, then joins them into a
// single picture spec. Small tests on the text decide whether a value is plain pixels or carries a
// unit. A length with a unit has no pixel count until the resolution is known, and that may come
// later on the line, so the readers only store it. SettlePictureSize must therefore run after all
// of them; it replaces the job's width and height with the final pixels. Readers and settling
// return an empty string or one error line.
bool HasLetter(std::string_view text, std::string_view except) {
  for (const char c : text) {
    if (std::isalpha(static_cast<unsigned char>(c)) && except.find(c) == std::string_view::npos) {
      return true;
    }
  }
  return false;
}

// Where "200mmx200mm" splits: an x (or X) that starts the second number.
std::size_t SizeSeparator(std::string_view text) {
  // The bounds leave at least one character on each side of the separator. In 1pxx2px the x at
  // index 2 is passed over because another x follows, and the one at index 3 splits before the 2.
  for (std::size_t k = 1; k + 1 < text.size(); ++k) {
    const char next = text[k + 1];
    if ((text[k] == 'x' || text[k] == 'X') && (std::isdigit(static_cast<unsigned char>(next)) ||
                                               next == '.' || next == '+' || next == '-')) {
      return k;
    }
  }
  return std::string_view::npos;
}

// A number followed by letters (a unit, known or not), or the hairline's word: a width
// other than the scene's whole pixels.
bool LooksLikeLength(std::string_view text) {
  std::string lower;
  for (const char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // The word counts anywhere in the text and in any case, so a near miss such as hairlines gets
  // the length reader's error, not the integer reader's.
  if (lower.find(kHairlineWord) != std::string::npos) return true;
  // A letter right after a digit marks a unit: 0.1mm matches at index 3. Text such as abc has no
  // such pair and goes to the integer reader.
  for (std::size_t k = 1; k < lower.size(); ++k) {
    if (std::isalpha(static_cast<unsigned char>(lower[k])) &&
        std::isdigit(static_cast<unsigned char>(lower[k - 1]))) {
      return true;
    }
  }
  return false;
}

}  // namespace

std::string ReadSizeOption(RenderLineState& s, std::string_view name, std::string_view text) {
  if (!HasLetter(text, "xX")) {
    // The last --size wins: clearing the flag makes a pixel size replace lengths stored by an
    // earlier one.
    s.physicalSize = false;
    return ReadPictureSize(name, text, s.job.width, s.job.height);
  }
  const std::size_t split = SizeSeparator(text);
  if (split == std::string_view::npos) {
    return std::string(name) + ": " + Quoted(text) + " is not of the form WxH";
  }
  std::string problem;
  const std::optional<Length> width = ReadLength(text.substr(0, split), &problem);
  // The height is read only after a good width, so the problem text stays that of the first
  // failure and one test of the height covers both.
  const std::optional<Length> height =
      width ? ReadLength(text.substr(split + 1), &problem) : std::nullopt;
  if (!height) return std::string(name) + ": " + OneLine(problem);
  s.sizeWidth = *width;
  s.sizeHeight = *height;
  s.physicalSize = true;
  return {};
}

std::string ReadLineWidthOption(RenderLineState& s, std::string_view name, std::string_view text) {
  // Whole pixels, and every text that is not a length, read as ever.
  if (!LooksLikeLength(text)) {
    // Drops a width with a unit given earlier on the line, which would otherwise stay in the
    // picture spec beside the new pixel width.
    s.job.picture.lineWidth = {};
    return ReadBoundedInt(name, text, kMinLineThickness, kMaxLineThickness,
                          s.job.scene.lineThickness);
  }
  std::string problem;
  const std::optional<LineWidth> width = ReadLineWidth(text, &problem);
  if (!width) return std::string(name) + ": " + OneLine(problem);
  s.job.picture.lineWidth = *width;
  return {};
}

std::string ReadDotsPerInchOption(RenderLineState& s, std::string_view name,
                                  std::string_view text) {
  std::string problem;
  const std::optional<double> dpi = ReadDotsPerInch(text, &problem);
  if (!dpi) return std::string(name) + ": " + OneLine(problem);
  // Nothing is converted here, since a --size may still follow.
  s.dotsPerInch = *dpi;
  return {};
}

std::string ReadPaperOption(RenderLineState& s, std::string_view name, std::string_view text) {
  const std::optional<Paper> paper = ReadPaper(text);
  if (!paper) return std::string(name) + ": " + Quoted(text) + " is not a4 or letter";
  s.job.picture.paper = *paper;
  return {};
}

std::string SettlePictureSize(RenderLineState& s) {
  // Pixel sizes are wrapped as lengths too, so both kinds pass through the same conversion and
  // limits.
  const Length width = s.physicalSize ? s.sizeWidth : Length{static_cast<double>(s.job.width)};
  const Length height = s.physicalSize ? s.sizeHeight : Length{static_cast<double>(s.job.height)};
  std::string problem;
  const std::optional<PictureSize> size = MakePictureSize(width, height, s.dotsPerInch, &problem);
  if (!size) return "--size: " + OneLine(problem);
  s.job.picture.size = *size;
  // From here on the job holds real pixels whichever way the size was typed: 200 mm at 254 dots
  // per inch is 2000.
  s.job.width = size->width;
  s.job.height = size->height;
  // The format says something only when -o was given; without that test, a line that just saves a
  // scene would be refused for the default BMP format. Checking here also lets --paper stand
  // before -o.
  if (s.job.picture.paper != Paper::kNone && s.outputGiven && s.job.format != PictureFormat::kPdf) {
    return "--paper needs a .pdf file: other pictures have no page";
  }
  return {};
}

std::string SizeHelp(int width, int height) {
  return "picture size in pixels, " + Range(kMinPictureSide, kMaxPictureSide) + " each, or in " +
         UnitNames() + " at --dpi (200mmx200mm) (" + std::to_string(width) + "x" +
         std::to_string(height) + ")";
}

std::string LineWidthHelp(int lineWidth) {
  // These are the limits ReadLineWidthOption passes to the integer reader, so help and check
  // change together.
  return "line width in pixels, " + Range(kMinLineThickness, kMaxLineThickness) +
         ", or the picture's own in mm or in at --dpi (0.1mm), or " + kHairlineWord +
         ", the thinnest line an SVG or PDF can say, which cutters read as a cut (" +
         std::to_string(lineWidth) + ")";
}

std::string DotsPerInchHelp() {
  return "the picture's resolution, " +
         Range(static_cast<int>(kMinDotsPerInch), static_cast<int>(kMaxDotsPerInch)) +
         " dots per inch: the pixels of a size in mm or in, a PNG's or BMP's resolution, a PDF "
         "page's size (" +
         std::to_string(static_cast<int>(kDefaultDotsPerInch)) + " when not given)";
}

std::string PaperHelp() {
  return "a PDF page of a4 or letter paper instead of the picture's size, the picture centred "
         "within margins of " +
         std::to_string(static_cast<int>(kPaperMarginMillimetres)) + " mm, made smaller to fit";
}

}  // namespace velquora
