// One batch render: the job's picture drawn by the software back-end and written to its file.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "cli/RenderArguments.h"
#include "geometry/Isometry.h"
#include "geometry/Vector.h"
#include "tiling/RenderTessellation.h"

namespace velquora {

// The scene file's view, or the translation taking the origin to the job's point after
// its rotation.
Isometry JobView(const RenderJob& job);

// The three Wythoff coefficients the job asks for; the uniform snub is solved in the
// tiling's own frame, whatever the view. False, coefficients untouched, when it has none.
bool JobCoefficients(const RenderJob& job, Vector<double>& coefficients);

// "elements=N copies=M segments=S render_ms=T coefficients=a,b,c", without a newline;
// the coefficients with up to 15 significant digits, independent of the locale.
std::string StatsLine(const RenderStats& stats, double renderMilliseconds,
                      const Vector<double>& coefficients);

// Writes `text` to `out` (standard output) and flushes it; on failure (a full disk, a
// closed pipe) says so on `err` as one line naming `what`, and returns false.
bool WriteOutput(std::ostream& out, const std::string& text, std::string_view what,
                 std::ostream& err);

// Needs a QGuiApplication (glyphs). Draws as a tessellation window's redraw does and
// writes the file; prints the --stats line on `out` and any failure as one line on
// `err`. Returns the exit status.
int RunRenderJob(const RenderJob& job, std::ostream& out, std::ostream& err);

}  // namespace velquora
