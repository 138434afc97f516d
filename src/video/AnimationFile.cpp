// The animation file: the frame loop run into the format's sink, inside the safe file writer.
#include "video/AnimationFile.h"

#include <QIODevice>
#include <memory>
#include <new>
#include <system_error>

#include "export/PictureFileRender.h"
#include "export/PictureRender.h"
#include "platform/SafeFile.h"
#include "video/GifEncoder.h"
#include "video/PngSequence.h"
#include "video/VideoEncoder.h"

namespace velquora {

namespace {

// Turns a motion into files by running the frame loop into a sink that fits the format.
// WriteAnimationFile checks the sizes first, then takes one of two paths: a PNG sequence writes a
// file per frame and discards them if the loop does not finish, while the other formats open their
// sink inside the callback of WriteFileSafely. Both map the loop's outcome to a message naming the
// path, or to nothing when the work succeeded or was stopped.
QString UnmadeFrame(const QString& path, int width, int height) {
  return FileErrorMessage(
      path, QStringLiteral("a picture of %1 x %2 pixels cannot be made").arg(width).arg(height));
}

// The single-file formats return a sink bound to `out`, or null with the reason in *why from the
// encoder's own Open. Only GIF uses `dither`.
std::unique_ptr<FrameSink> OpenSink(AnimationFormat format, int width, int height, int fps,
                                    bool dither, QIODevice& out, QString* why) {
  switch (format) {
    case AnimationFormat::kMp4:
      return VideoEncoder::Open(VideoCodec::kH264, width, height, fps, out, why);
    case AnimationFormat::kWebm:
      return VideoEncoder::Open(VideoCodec::kVp9, width, height, fps, out, why);
    case AnimationFormat::kApng:
      return VideoEncoder::Open(VideoCodec::kApng, width, height, fps, out, why);
    case AnimationFormat::kGif:
      return GifEncoder::Open(width, height, fps, dither, out, why);
    case AnimationFormat::kPngSequence:
      break;
  }
  *why = QStringLiteral("not a single-file format");
  return nullptr;
}

// The loop's outcome decides what stays on disk: anything but kDone discards the frames already
// written, and a stop falls to the default case, which reports no error.
std::optional<QString> WriteSequence(const Scene& scene, const Motion& motion, int width,
                                     int height, const QString& pattern,
                                     const AnimationFileSteps& steps) {
  PngSequence sequence(pattern);
  const FrameLoopResult result = RunFrameLoop(scene, motion, width, height, sequence, steps.loop);
  if (result.outcome == FrameLoopResult::Outcome::kDone) return std::nullopt;
  sequence.Discard();
  switch (result.outcome) {
    case FrameLoopResult::Outcome::kSinkFailed:
      return result.why;  // the frame's own file message
    case FrameLoopResult::Outcome::kDrawFailed:
      return UnmadeFrame(pattern, width, height);
    default:
      return std::nullopt;
  }
}

std::optional<QString> WriteOneFile(const Scene& scene, const Motion& motion, int width, int height,
                                    AnimationFormat format, const QString& path,
                                    const AnimationFileSteps& steps) {
  FrameLoopResult result;
  QString why;
  QString error;
  const bool written = WriteFileSafely(
      path,
      [&](QIODevice& out) {
        // The sink lives only inside this callback, so the encoder and its buffers are gone before
        // control returns to the writer that owns the device.
        const std::unique_ptr<FrameSink> sink =
            OpenSink(format, width, height, motion.framesPerSecond, steps.dither, out, &why);
        if (sink == nullptr) {
          result.outcome = FrameLoopResult::Outcome::kSinkFailed;
          return false;
        }
        result = RunFrameLoop(scene, motion, width, height, *sink, steps.loop);
        // A failed OpenSink has filled `why` already; a failure in the loop brings its reason in
        // the result, so both meet in one string.
        if (result.outcome == FrameLoopResult::Outcome::kSinkFailed) why = result.why;
        return result.outcome == FrameLoopResult::Outcome::kDone;
      },
      &error);
  if (written) return std::nullopt;
  switch (result.outcome) {
    case FrameLoopResult::Outcome::kStopped:
      return std::nullopt;
    case FrameLoopResult::Outcome::kDrawFailed:
      return UnmadeFrame(path, width, height);
    case FrameLoopResult::Outcome::kSinkFailed:
      if (!why.isEmpty()) return FileErrorMessage(path, why);
      break;
    // Every frame was encoded, yet the writer failed afterwards, so its own message is the one to
    // return.
    case FrameLoopResult::Outcome::kDone:
      break;
  }
  return error;  // the writer's own: the folder, the disk
}

}  // namespace

std::optional<QString> WriteAnimationFile(const Scene& scene, const Motion& motion, int width,
                                          int height, AnimationFormat format, const QString& path,
                                          const AnimationFileSteps& steps) {
  // Both size checks come before any file is touched.
  if (!PictureSizeValid(width, height)) return UnmadeFrame(path, width, height);
  if (const std::optional<QString> problem = AnimationSizeProblem(format, width, height)) {
    return FileErrorMessage(path, *problem);
  }
  // Frames and encoders grow with the size; what cannot be had ends the file, not the program.
  try {
    if (format == AnimationFormat::kPngSequence) {
      return WriteSequence(scene, motion, width, height, path, steps);
    }
    return WriteOneFile(scene, motion, width, height, format, path, steps);
  } catch (const std::bad_alloc&) {
  } catch (const std::system_error&) {  // a drawing or encoding thread that could not start
  }
  return OutOfMemoryMessage(path, width, height, scene.drawSettings.maxVertices);
}

}  // namespace velquora
