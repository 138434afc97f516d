// One batch render: the job's picture drawn by the software back-end and written to its file.
#include "cli/RenderCommand.h"

#include <QFile>
#include <QString>
#include <chrono>
#include <locale>
#include <sstream>

#include "cli/ImageFile.h"
#include "graphics/MyGraphicsGDI.h"
#include "schwarz/PickableSchwarzPolygon.h"
#include "schwarz/UniformSnub.h"
#include "tiling/FundamentalTriangle.h"

namespace velquora {

namespace {

inline constexpr int kStatsDigits = 15;
inline constexpr const char* kProgram = "velquora-render: ";

// The world window of a tessellation window: [-1, 1] stretched along the longer side,
// so the unit disk is inscribed in the shorter one and centred.
void FitToPicture(MyGraphics& g, int width, int height) {
  g.width = width;
  g.height = height;
  const double ax = (height < width && height > 0) ? static_cast<double>(width) / height : 1.0;
  const double ay = (width < height && width > 0) ? static_cast<double>(height) / width : 1.0;
  g.SetWorldWindow(-ax, ax, -ay, ay);
  g.Resize();
}

}  // namespace

Isometry JobView(const RenderJob& job) {
  return Compose(Translation({job.translateX, job.translateY}), Rotation(job.rotation));
}

bool JobCoefficients(const RenderJob& job, const Isometry& view, Vector<double>& coefficients) {
  if (job.coefficientSource != CoefficientSource::kUniformSnub) {
    Vector<double> out(3);
    for (int k = 0; k < 3; ++k) out[k] = job.coefficients[k];
    coefficients = out;
    return true;
  }
  Vector<Point> triangle;
  if (!BuildFundamentalTriangle(job.p, job.q, triangle)) return false;
  PickableSchwarzPolygon polygon;
  MapPoints(polygon, triangle, view);
  Vector<double> solved(polygon.count);
  if (!SolveUniformSnub(solved, polygon)) return false;
  coefficients = solved;
  return true;
}

std::string StatsLine(const RenderStats& stats, double renderMilliseconds,
                      const Vector<double>& coefficients) {
  std::ostringstream line;
  line.imbue(std::locale::classic());
  line << "elements=" << stats.elements << " copies=" << stats.copies
       << " segments=" << stats.segments << " render_ms=";
  line.setf(std::ios::fixed, std::ios::floatfield);
  line.precision(3);
  line << renderMilliseconds << " coefficients=";
  line.unsetf(std::ios::floatfield);  // general notation, like %g
  line.precision(kStatsDigits);
  for (int k = 0; k < coefficients.count; ++k) {
    line << (k > 0 ? "," : "") << coefficients[k];
  }
  return line.str();
}

int RunRenderJob(const RenderJob& job, std::ostream& out, std::ostream& err) {
  const Isometry view = JobView(job);
  Vector<double> coefficients;
  if (!JobCoefficients(job, view, coefficients)) {
    err << kProgram << "--snub-uniform: the uniform snub of {" << job.p << ", " << job.q
        << "} could not be solved; nothing was written\n";
    return kExitFailure;
  }

  MyGraphicsGDI graphics;
  FitToPicture(graphics, job.width, job.height);
  Isometry outView = view;
  PickableSchwarzPolygon polygon;
  RenderStats stats;

  const auto start = std::chrono::steady_clock::now();
  graphics.Clear(job.settings.backgroundColor);
  graphics.SetLineWidth(job.lineWidth);
  graphics.SetAntialias(job.antialias);
  RenderTessellation(graphics, job.settings, view, job.p, job.q, coefficients, outView, polygon,
                     &stats);
  const std::chrono::duration<double, std::milli> elapsed =
      std::chrono::steady_clock::now() - start;

  const QString path = QFile::decodeName(job.outputPath.c_str());
  QString reason;
  if (!WriteImageFile(graphics.Image(), path, job.format, &reason)) {
    err << kProgram << reason.toStdString() << '\n';
    return kExitFailure;
  }
  if (job.stats) out << StatsLine(stats, elapsed.count(), coefficients) << '\n';
  return kExitSuccess;
}

}  // namespace velquora
