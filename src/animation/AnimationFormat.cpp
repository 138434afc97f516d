// The animation formats' names, extensions and frame patterns.
#include "animation/AnimationFormat.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace velquora {

namespace {

// "%d" or "%0Nd": the frame number's place in a sequence's path.
const QRegularExpression& FramePattern() {
  // The optional group captures "0N" with N from 1 to 9: "%04d" gives "04", "%d" leaves the group
  // unset, and "%10d" does not match at all. The static is built on the first call and shared by
  // later ones.
  static const QRegularExpression pattern(QStringLiteral("%(0[1-9])?d"));
  return pattern;
}

}  // namespace

QString AnimationSuffix(AnimationFormat format) {
  switch (format) {
    case AnimationFormat::kMp4:
      return QStringLiteral("mp4");
    case AnimationFormat::kWebm:
      return QStringLiteral("webm");
    case AnimationFormat::kApng:
    case AnimationFormat::kPngSequence:
      return QStringLiteral("png");
    case AnimationFormat::kGif:
      return QStringLiteral("gif");
  }
  return {};
}

QString AnimationFilter(AnimationFormat format) {
  switch (format) {
    case AnimationFormat::kMp4:
      return QStringLiteral("H.264 Video (*.mp4)");
    case AnimationFormat::kWebm:
      return QStringLiteral("VP9 Video (*.webm)");
    case AnimationFormat::kApng:
      return QStringLiteral("Animated PNG (*.png)");
    case AnimationFormat::kGif:
      return QStringLiteral("GIF Animation (*.gif)");
    case AnimationFormat::kPngSequence:
      return QStringLiteral("Numbered PNG Frames (*.png)");
  }
  return {};
}

// The search covers the file name alone, so a "%d" in a folder's name does not make a path a
// sequence.
bool HasFramePattern(const QString& path) {
  return FramePattern().match(QFileInfo(path).fileName()).hasMatch();
}

QString FramePath(const QString& pattern, int number) {
  const QFileInfo info(pattern);
  QString name = info.fileName();
  const QRegularExpressionMatch match = FramePattern().match(name);
  if (!match.hasMatch()) return pattern;
  // For "%04d" the group holds "04"; dropping its first character leaves "4", a width of 4. A
  // plain "%d" gives width 0, which pads nothing.
  const int width = match.capturedLength(1) > 0 ? match.captured(1).mid(1).toInt() : 0;
  // The first pattern in the name is the one replaced. At width 4, frame 7 becomes "0007", while
  // 12345 keeps its five digits, since the width is a minimum.
  name.replace(match.capturedStart(), match.capturedLength(),
               QStringLiteral("%1").arg(number, width, 10, QLatin1Char('0')));
  // The folder is cut from the caller's own text, which keeps its separators and relative form.
  // For "frames/%04d.png" that is 15 - 8 = 7 characters, "frames/". The length comes from info
  // because name has changed by now.
  const QString folder = pattern.left(pattern.size() - info.fileName().size());
  return folder + name;
}

std::optional<AnimationFormat> AnimationFormatOfPath(const QString& path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix == QLatin1String("png")) {
    return HasFramePattern(path) ? AnimationFormat::kPngSequence : AnimationFormat::kApng;
  }
  for (const AnimationFormat format : kAnimationFormats) {
    if (format != AnimationFormat::kApng && format != AnimationFormat::kPngSequence &&
        suffix == AnimationSuffix(format)) {
      return format;
    }
  }
  return std::nullopt;
}

std::optional<QString> AnimationSizeProblem(AnimationFormat format, int width, int height) {
  if (format == AnimationFormat::kMp4 && (width % 2 != 0 || height % 2 != 0)) {
    return QStringLiteral("an H.264 video needs an even width and height, not %1 x %2")
        .arg(width)
        .arg(height);
  }
  return std::nullopt;
}

}  // namespace velquora
