// One batch render: the job's picture drawn by the software back-end and written to its file.
#include "cli/RenderCommand.h"

#include <unistd.h>

#include <QString>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <iostream>
#include <locale>
#include <optional>
#include <sstream>

#include "cli/AnimationCommand.h"
#include "export/PictureFileRender.h"
#include "parallel/WorkerPool.h"
#include "platform/FileName.h"
#include "scene/Scene.h"
#include "scene/SceneFile.h"
#include "tiling/SnubCoefficients.h"

namespace velquora {

namespace {

inline constexpr int kStatsDigits = 15;
inline constexpr const char* kProgram = "velquora-render: ";

// The job's picture spec with its pixels: a job made without one (in pixels alone) gets
// the picture of width x height pixels.
PictureSpec JobPicture(const RenderJob& job) {
  PictureSpec spec = job.picture;
  if (spec.size.width != job.width || spec.size.height != job.height) {
    spec.size = PixelSpec(job.width, job.height).size;
  }
  return spec;
}

}  // namespace

std::optional<std::array<double, 3>> JobCoefficients(const RenderJob& job) {
  if (job.coefficientSource != CoefficientSource::kUniformSnub) return job.scene.coefficients;
  return UniformSnubCoefficients(job.scene.p, job.scene.q);
}

std::string StatsLine(const RenderStats& stats, double renderMilliseconds, double setupMilliseconds,
                      const std::array<double, 3>& coefficients) {
  std::ostringstream line;
  line.imbue(std::locale::classic());
  line << "elements=" << stats.elements << " copies=" << stats.copies
       << " segments=" << stats.segments << " render_ms=";
  line.setf(std::ios::fixed, std::ios::floatfield);
  line.precision(3);
  line << renderMilliseconds << " setup_ms=" << setupMilliseconds << " coefficients=";
  line.unsetf(std::ios::floatfield);  // general notation, like %g
  line.precision(kStatsDigits);
  for (std::size_t k = 0; k < coefficients.size(); ++k) {
    line << (k > 0 ? "," : "") << coefficients[k];
  }
  return line.str();
}

bool WriteOutput(std::ostream& out, const std::string& text, std::string_view what,
                 std::ostream& err) {
  errno = 0;
  out << text << std::flush;
  if (out) return true;
  const int code = errno;  // the failed write's, where the stream sits on C's stdio
  err << kProgram << what << ": cannot write to standard output"
      << (code != 0 ? std::string(": ") + std::strerror(code) : std::string()) << '\n';
  return false;
}

int RunRenderJob(const RenderJob& job, std::ostream& out, std::ostream& err) {
  for (const std::string& warning : job.warnings) err << kProgram << warning << '\n';
  Scene scene = job.scene;
  if (const std::optional<std::array<double, 3>> coefficients = JobCoefficients(job)) {
    scene.coefficients = *coefficients;
  } else {
    err << kProgram << "--snub-uniform: the uniform snub of {" << scene.p << ", " << scene.q
        << "} could not be solved; nothing was written\n";
    return kExitFailure;
  }

  // The scene's file first: it is what the picture is drawn from, and the quicker one.
  if (!job.scenePath.empty()) {
    QString error;
    if (!SaveSceneFile(FileNameFromBytes(job.scenePath), scene, &error)) {
      err << kProgram << error.toStdString() << '\n';
      return kExitFailure;
    }
  }
  if (job.outputPath.empty()) return kExitSuccess;
  if (job.animation.requested) {
    return RunAnimationJob(job, scene, err, &err == &std::cerr && isatty(STDERR_FILENO) == 1);
  }

  // render_ms is the drawing alone, up to the moment before the file is written;
  // setup_ms what comes before and beside it: the picture's allocation and first fill,
  // and the start of the drawing pool's threads (when a pass started them).
  RenderStats stats;
  using Clock = std::chrono::steady_clock;
  using Milliseconds = std::chrono::duration<double, std::milli>;
  PictureFileSteps steps;
  steps.stats = &stats;
  const QString path = FileNameFromBytes(job.outputPath);
  const double poolBefore = DrawingPoolStartMilliseconds();
  const Clock::time_point start = Clock::now();
  Clock::time_point drawing = start;
  Clock::time_point drawn = start;
  steps.pictureMade = [&] { drawing = Clock::now(); };
  steps.beforeWrite = [&] {
    drawn = Clock::now();
    return true;
  };
  const std::optional<QString> error =
      RenderPictureFile(scene, JobPicture(job), job.format, path, steps);
  if (error) {
    err << kProgram << FileNameBytes(*error).toStdString() << '\n';
    return kExitFailure;
  }
  const double pool = DrawingPoolStartMilliseconds() - poolBefore;
  const double setup = Milliseconds(drawing - start).count() + pool;
  const double render = std::max(Milliseconds(drawn - drawing).count() - pool, 0.0);
  if (job.stats && !WriteOutput(out, StatsLine(stats, render, setup, scene.coefficients) + "\n",
                                "--stats", err)) {
    return kExitFailure;
  }
  return kExitSuccess;
}

}  // namespace velquora
