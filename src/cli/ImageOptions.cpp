// The rows of the image fill's options: --image and the mapping and placement of the picture.
#include "cli/ImageOptions.h"

#include <QFileInfo>
#include <algorithm>
#include <iterator>

#include "cli/ValueReaders.h"
#include "images/PictureFile.h"
#include "platform/FileName.h"
#include "scene/SceneImageFile.h"

namespace velquora {

namespace {

// Builds the option rows of the image fill and puts them into the table, each with the function
// that reads its value into the job's scene. These functions return an empty string on success or
// one error line, and write to the scene only once the value has passed all their checks. Each
// writes its own fields, so the rows can be given in any order on the line. The group name below
// is both the heading of the new rows and the key that finds their place among the old ones.
constexpr const char* kGroup = "Faces";

// std::to_string writes six decimals, so the zeros at the end go first and then a bare point:
// 0.050000 becomes 0.05, and 360.000000 becomes 360. The point stops the trimming, which keeps the
// zeros of 100.
std::string Shown(double value) {
  std::string text = std::to_string(value);
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
}

// A finite number within [lo, hi].
std::string ReadBounded(std::string_view n, std::string_view v, double lo, double hi, double& out) {
  double d = 0.0;
  // A NaN would pass both comparisons of the range test below, so that test relies on ReadFinite
  // to refuse it.
  if (!ReadFinite(v, d)) return std::string(n) + ": " + Quoted(v) + " is not a number";
  if (d < lo || d > hi) {
    return std::string(n) + ": " + Quoted(v) + " is outside " + Shown(lo) + ".." + Shown(hi);
  }
  // Both bounds are allowed values, and a refused value leaves the earlier one in place.
  out = d;
  return {};
}

std::string SetImage(RenderLineState& s, std::string_view n, std::string_view v) {
  if (v.empty()) return std::string(n) + ": the file name is empty";
  // Made absolute against the current directory, so the stored path does not depend on where a
  // later reader runs.
  const QString path =
      QFileInfo(FileNameFromBytes(QByteArrayView(v.data(), v.size()))).absoluteFilePath();
  if (const QString problem = PictureHeaderProblem(path); !problem.isEmpty()) {
    return std::string(n) + ": " + OneLine(problem.toStdString());
  }
  const std::optional<QByteArray> sha = FileSha256(path);
  if (!sha) return std::string(n) + ": " + Quoted(v) + " cannot be read";
  // Path and digest are set together, after both checks, so the scene never pairs one picture's
  // path with another's digest.
  s.job.scene.image.path = path;
  s.job.scene.image.sha256 = *sha;
  return {};
}

std::string SetMapping(RenderLineState& s, std::string_view n, std::string_view v) {
  // The index of the matching word is what the scene stores, so reordering kImageMappingNames
  // changes the meaning of stored numbers. The match is exact, case included.
  for (int k = 0; k < static_cast<int>(std::size(kImageMappingNames)); ++k) {
    if (v == kImageMappingNames[k]) {
      s.job.scene.image.mapping = k;
      return {};
    }
  }
  const std::vector<std::string> words(std::begin(kImageMappingNames),
                                       std::end(kImageMappingNames));
  return std::string(n) + ": " + Quoted(v) + " must be " + Listed(words, " or ");
}

std::string SetOffset(RenderLineState& s, std::string_view n, std::string_view v) {
  std::vector<std::string_view> parts;
  double x = 0.0;
  double y = 0.0;
  // The parts are indexed only after the split has given two of them. Reading into locals keeps
  // the old offset when just one number is good, as in 0.5,abc.
  if (!SplitExactly(v, ',', 2, parts) || !ReadFinite(parts[0], x) || !ReadFinite(parts[1], y)) {
    return std::string(n) + ": " + Quoted(v) + " is not two finite numbers x,y";
  }
  // Each coordinate is held to the limit by itself, so the allowed offsets fill a square, corners
  // included.
  if (std::max(std::abs(x), std::abs(y)) > kMaxImageOffset) {
    return std::string(n) + ": " + Quoted(v) + " is outside " + Shown(-kMaxImageOffset) + ".." +
           Shown(kMaxImageOffset) + " in x or y";
  }
  s.job.scene.image.placement.offset = {x, y};
  return {};
}

std::vector<RenderOption> ImageRows() {
  // A default placement supplies the scale shown in the help, so the text follows the struct's
  // default.
  const ImagePlacement placement;
  return {
      {kGroup, "image", "FILE",
       "the picture of --fill image (PNG, JPEG, WebP, BMP, SVG or any format Qt reads here), "
       "at most " +
           std::to_string(kMaxPicturePixels) + " pixels (" + std::to_string(kMaxPictureSide) +
           " x " + std::to_string(kMaxPictureSide) + ")",
       SetImage},
      {kGroup, "image-mapping", "triangle|rotations|face",
       "the picture on the fundamental triangle, mirrored in its mirror images; on the triangle "
       "and its mirror image, turned alone; or on a whole face (triangle)",
       SetMapping},
      {kGroup, "image-scale", "S",
       "the picture's size in its region, " + Shown(kMinImageScale) + ".." + Shown(kMaxImageScale) +
           " (" + Shown(placement.scale) + ")",
       [](RenderLineState& s, std::string_view n, std::string_view v) {
         return ReadBounded(n, v, kMinImageScale, kMaxImageScale,
                            s.job.scene.image.placement.scale);
       }},
      {kGroup, "image-rotation", "DEGREES",
       "the picture's turn in its region, counter-clockwise, " + Shown(kMinImageRotation) + ".." +
           Shown(kMaxImageRotation) + " (0)",
       [](RenderLineState& s, std::string_view n, std::string_view v) {
         return ReadBounded(n, v, kMinImageRotation, kMaxImageRotation,
                            s.job.scene.image.placement.rotation);
       }},
      {kGroup, "image-offset", "x,y",
       "the picture's centre moved in its region, in the region's radii (0,0)", SetOffset},
  };
}

}  // namespace

std::vector<RenderOption> WithImageOptions(std::vector<RenderOption> rows) {
  // The search runs from the end, and base() of the reverse iterator is the position just after
  // the row found. With groups A, Faces, Faces, B the match is index 2 and the image rows go in at
  // index 3, which keeps the group in one run. With no Faces row, base() is begin() and they go
  // first.
  const auto lastFaces = std::find_if(rows.rbegin(), rows.rend(),
                                      [](const RenderOption& o) { return o.group == kGroup; });
  const std::vector<RenderOption> image = ImageRows();
  rows.insert(lastFaces.base(), image.begin(), image.end());
  return rows;
}

}  // namespace velquora
