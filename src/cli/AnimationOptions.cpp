// The animation options: --animate, the motion's amounts, frames and rate, and the file's format.
#include "cli/AnimationOptions.h"

#include <QCommandLineParser>
#include <QFile>
#include <cmath>
#include <numbers>

#include "cli/ValueReaders.h"

namespace velquora {

namespace {

// Supplies the animation part of the render command's option table and checks the result as a
// whole. Each row carries a reader that turns one typed value into a field of the job held by
// RenderLineState and returns an error text, empty when the value was taken. The rows are spliced
// into the full table just before -o. CheckAnimation judges the output path, the size and the
// statistics option together, so it has to run once these are in the state; it also fills in the
// file format, which no option here sets.
constexpr const char* kAnimateOption = "animate";
constexpr const char* kGroup = "Animation (with --animate)";

// Joins the words with bars for the help's value column: "a", "b" and "c" become "a|b|c". The
// first word gets no bar before it.
template <std::size_t N>
std::string Words(const std::array<std::string_view, N>& words) {
  std::string out;
  for (std::size_t k = 0; k < N; ++k) out.append(k > 0 ? "|" : "").append(words[k]);
  return out;
}

// The words are copied into strings first, because the list goes to Listed as a vector of strings.
template <std::size_t N>
std::string WordsListed(const std::array<std::string_view, N>& words) {
  std::vector<std::string> list(words.begin(), words.end());
  return Listed(list, " or ");
}

// A choice among `words`, read into *out through `of`.
template <typename T, std::size_t N>
std::string ReadWord(std::string_view n, std::string_view v,
                     const std::array<std::string_view, N>& words,
                     std::optional<T> (*of)(std::string_view), T& out) {
  // The field is written only when the word is known, so a rejected word leaves the earlier value
  // in place.
  if (const std::optional<T> read = of(v)) {
    out = *read;
    return {};
  }
  return std::string(n) + ": " + Quoted(v) + " must be " + WordsListed(words);
}

// A finite number in [lo, hi].
std::string ReadBounded(std::string_view n, std::string_view v, double lo, double hi,
                        const std::string& what, double& out) {
  double read = 0.0;
  // Both ends are allowed. Written as a negated range test, the condition also turns down a NaN,
  // for which both comparisons are false.
  if (!ReadFinite(v, read) || !(read >= lo && read <= hi)) {
    return std::string(n) + ": " + Quoted(v) + " is not " + what;
  }
  out = read;
  return {};
}

// Angles are typed in degrees but kept in the motion as radians: 90 becomes about 1.5708.
double Radians(double degrees) {
  return degrees * std::numbers::pi / 180.0;
}

// " (value)": the value when the option is not given.
std::string Default(const std::string& value) {
  return " (" + value + ")";
}

// Rounds before the cast, since a conversion back from radians can land just under a whole number:
// 89.9999999 has to print as 90, where a plain cast would give 89.
std::string Degrees(double radians) {
  return std::to_string(static_cast<int>(std::lround(radians * 180.0 / std::numbers::pi)));
}

// The texts of the animation's file formats, in the order -o's help lists them.
std::string AnimationExtensions() {
  return ".gif, .mp4, .png or .webm";
}

}  // namespace

std::vector<RenderOption> AnimationOptionRows() {
  // A default-constructed motion supplies most of the defaults quoted in the help, so those texts
  // follow the struct. The ones for the distance and the angle are literals and have to be kept in
  // step by hand.
  const Motion motion;
  using S = RenderLineState;
  using V = std::string_view;
  return {
      {kGroup, kAnimateOption, Words(kMotionWords),
       "write an animation of the view instead of a picture: a translation through the "
       "picture's centre, a turn about it, or a loop along a symmetry of the tiling whose last "
       "frame is followed by the first; -o then names a " +
           AnimationExtensions() +
           " file (H.264, VP9, animated PNG, GIF) or numbered PNG frames (frames/%04d.png)",
       [](S& s, V n, V v) {
         s.job.animation.requested = true;
         return ReadWord(n, v, kMotionWords, &MotionOfWord, s.job.animation.motion.kind);
       }},
      {kGroup, "frames", "N",
       "frames of the animation, " + Range(kMinFrames, kMaxFrames) +
           Default(std::to_string(motion.frames)),
       [](S& s, V n, V v) {
         return ReadBoundedInt(n, v, kMinFrames, kMaxFrames, s.job.animation.motion.frames);
       }},
      {kGroup, "fps", "N",
       "frames per second, " + Range(kMinFramesPerSecond, kMaxFramesPerSecond) +
           Default(std::to_string(motion.framesPerSecond)),
       [](S& s, V n, V v) {
         return ReadBoundedInt(n, v, kMinFramesPerSecond, kMaxFramesPerSecond,
                               s.job.animation.motion.framesPerSecond);
       }},
      {kGroup, "distance", "LENGTH",
       "the translation's hyperbolic length, 0.." + std::to_string(int(kMaxMotionDistance)) +
           Default("1"),
       [](S& s, V n, V v) {
         return ReadBounded(n, v, 0.0, kMaxMotionDistance,
                            "a length in " + Range(0, int(kMaxMotionDistance)),
                            s.job.animation.motion.distance);
       }},
      {kGroup, "direction", "DEGREES",
       "the translation's direction in the picture, counter-clockwise from the right" +
           Default(Degrees(motion.direction)),
       [](S& s, V n, V v) {
         // Read into a local in degrees, so that the motion is touched only after the value has
         // passed. Negative values are accepted: -90 is stored as about -1.5708, which points
         // straight down.
         double degrees = 0.0;
         std::string error = ReadBounded(n, v, -kMaxMotionDegrees, kMaxMotionDegrees,
                                         "a number of degrees", degrees);
         if (error.empty()) s.job.animation.motion.direction = Radians(degrees);
         return error;
       }},
      {kGroup, "angle", "DEGREES", "the turn, counter-clockwise" + Default("360"),
       [](S& s, V n, V v) {
         // The sign gives the sense of the turn: 360 is stored as about 6.2832, one full turn
         // counter-clockwise, and -360 as the same turn clockwise.
         double degrees = 0.0;
         std::string error = ReadBounded(n, v, -kMaxMotionDegrees, kMaxMotionDegrees,
                                         "a number of degrees", degrees);
         if (error.empty()) s.job.animation.motion.angle = Radians(degrees);
         return error;
       }},
      {kGroup, "loop-symmetry", Words(kLoopSymmetryWords),
       "the loop's symmetry: along the nearest edge's line, a turn about the nearest face's "
       "centre (2pi/p), about the vertex nearest the centre (2pi/q), a half turn about the "
       "nearest edge's midpoint" +
           Default(std::string(LoopSymmetryWord(motion.loopSymmetry))),
       [](S& s, V n, V v) {
         return ReadWord(n, v, kLoopSymmetryWords, &LoopSymmetryOfWord,
                         s.job.animation.motion.loopSymmetry);
       }},
      {kGroup, "easing", Words(kEasingWords),
       "the motion's pace: even, or slow at both ends" +
           Default(std::string(EasingWord(motion.easing))),
       [](S& s, V n, V v) {
         return ReadWord(n, v, kEasingWords, &EasingOfWord, s.job.animation.motion.easing);
       }},
      {kGroup, "no-dither", "", "a GIF's colours without error diffusion, each the nearest one",
       [](S& s, V, V) -> std::string {
         // A flag has no value to read, so this reader cannot fail. Its return type is spelled out
         // because the bare braces below give nothing to deduce it from.
         s.job.animation.dither = false;
         return {};
       }},
  };
}

// The table is built on the first call and kept, as building it puts together many help strings.
// Names are compared without leading dashes, as the rows hold them.
bool IsAnimationOption(std::string_view name) {
  static const std::vector<RenderOption> rows = AnimationOptionRows();
  for (const RenderOption& row : rows) {
    if (name == row.name) return true;
  }
  return false;
}

std::vector<RenderOption> WithAnimationRows(std::vector<RenderOption> rows) {
  // Compared as string views, so the text counts and not the pointer. When no row is named "o" the
  // search stops at the end and the animation rows are appended.
  auto output = rows.begin();
  while (output != rows.end() && std::string_view(output->name) != "o") ++output;
  // Inserting may move the vector's storage, so the position found above must not be used after
  // the insertion.
  const std::vector<RenderOption> animation = AnimationOptionRows();
  rows.insert(output, animation.begin(), animation.end());
  return rows;
}

void NoteAnimateOption(const QCommandLineParser& parser, RenderLineState& state) {
  // Assigns the flag either way, so it is also cleared when the option is absent; the word after
  // the option is not looked at here.
  state.job.animation.requested = parser.isSet(QString::fromLatin1(kAnimateOption));
}

std::string CheckAnimation(RenderLineState& state) {
  AnimationJob& animation = state.job.animation;
  // Without --animate the motion's options change nothing, as --no-dither changes nothing
  // but a GIF.
  if (!animation.requested) return {};
  // Comes before the checks below, because the format is worked out from the output path.
  if (!state.outputGiven) {
    return "--animate needs -o FILE (a " + AnimationExtensions() + " path, or frames/%04d.png)";
  }
  if (state.job.stats) return "--stats reports the drawing of a picture, not of an animation";
  // The job keeps the path as bytes; it is decoded with Qt's file name encoding before its ending
  // is examined.
  const QString path = QFile::decodeName(state.job.outputPath.c_str());
  const std::optional<AnimationFormat> format = AnimationFormatOfPath(path);
  if (!format) {
    return "-o: " + Quoted(state.job.outputPath) + " is no animation's file: it must end in " +
           AnimationExtensions();
  }
  // Replaces the job's default format once the path's ending is recognised.
  animation.format = *format;
  // The size is checked last because the check depends on the format just found, so the same width
  // and height may be judged differently for another file ending.
  if (const std::optional<QString> problem =
          AnimationSizeProblem(*format, state.job.width, state.job.height)) {
    return "--size: " + problem->toStdString();
  }
  return {};
}

}  // namespace velquora
