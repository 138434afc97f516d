// The animation job and its progress line.
#include "cli/AnimationCommand.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/FileName.h"
#include "video/AnimationFile.h"

namespace velquora {

namespace {

// "frame 12 of 48, 9.6 frames/s, 4 s left": what the progress line says after each frame.
std::string ProgressText(int done, int total, double seconds) {
  const double rate = seconds > 0.0 ? done / seconds : 0.0;
  const long left = rate > 0.0 ? std::lround((total - done) / rate) : 0;
  char text[96];
  std::snprintf(text, sizeof text, "frame %d of %d, %.1f frames/s, %ld s left", done, total, rate,
                left);
  return text;
}

}  // namespace

int RunAnimationJob(const RenderJob& job, const Scene& scene, std::ostream& err, bool progress) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  AnimationFileSteps steps;
  steps.dither = job.animation.dither;
  if (progress) {
    steps.loop.frameDrawn = [&](int done, int total) {
      const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
      // Spaces after the text wipe a longer line before it.
      err << "\rvelquora-render: " << ProgressText(done, total, seconds) << "    " << std::flush;
      return true;
    };
  }
  const std::optional<QString> error =
      WriteAnimationFile(scene, job.animation.motion, job.width, job.height, job.animation.format,
                         FileNameFromBytes(job.outputPath), steps);
  if (progress) err << '\n';
  if (error) {
    err << "velquora-render: " << FileNameBytes(*error).toStdString() << '\n';
    return kExitFailure;
  }
  return kExitSuccess;
}

}  // namespace velquora
