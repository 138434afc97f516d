// The files an animation is written as: videos, animated PNG, GIF and a numbered PNG sequence.
#pragma once

#include <QString>
#include <array>
#include <optional>

namespace velquora {

enum class AnimationFormat { kMp4, kWebm, kApng, kGif, kPngSequence };
// Every format, in the order the dialog lists them.
inline constexpr std::array<AnimationFormat, 5> kAnimationFormats = {
    AnimationFormat::kMp4, AnimationFormat::kWebm, AnimationFormat::kApng, AnimationFormat::kGif,
    AnimationFormat::kPngSequence};

// "mp4", "webm", "png", "gif", and "png" for the sequence too.
QString AnimationSuffix(AnimationFormat format);
// The save dialog's name of the format, e.g. "H.264 Video (*.mp4)".
QString AnimationFilter(AnimationFormat format);

// A sequence's path holds a printf pattern of the frame number, "%d" or "%0Nd" (N a digit):
// frames/%04d.png.
bool HasFramePattern(const QString& path);
// The path of frame `number` of a sequence: the pattern replaced by the number.
QString FramePath(const QString& pattern, int number);

// The format of a path by its extension (case ignored): a .png with a frame pattern is a
// sequence, without one an animated PNG. None for anything else.
std::optional<AnimationFormat> AnimationFormatOfPath(const QString& path);

// Why a width x height animation cannot be written in the format, if it cannot: H.264's
// 4:2:0 pictures need even sides.
std::optional<QString> AnimationSizeProblem(AnimationFormat format, int width, int height);

}  // namespace velquora
