// One batch render: the job's picture drawn by the software back-end and written to its file.
#pragma once

#include <array>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "cli/RenderArguments.h"
#include "tiling/RenderTessellation.h"

namespace velquora {

// The three Wythoff coefficients the job asks for; the uniform snub is solved in the
// tiling's own frame, whatever the view. Nothing when it has none.
std::optional<std::array<double, 3>> JobCoefficients(const RenderJob& job);

// "elements=N copies=M segments=S render_ms=T setup_ms=U coefficients=a,b,c", without a
// newline; the coefficients with up to 15 significant digits, independent of the locale.
std::string StatsLine(const RenderStats& stats, double renderMilliseconds, double setupMilliseconds,
                      const std::array<double, 3>& coefficients);

// Writes `text` to `out` (standard output) and flushes it; on failure (a full disk, a
// closed pipe) says so on `err` as one line naming `what`, and returns false.
bool WriteOutput(std::ostream& out, const std::string& text, std::string_view what,
                 std::ostream& err);

// Needs a QGuiApplication (glyphs). Writes the job's scene file, if any, then draws as a
// tessellation window's redraw does and writes the picture, if any; prints the job's warnings first
// and any failure as one line each on `err`, the --stats line on `out`. Returns the exit status.
int RunRenderJob(const RenderJob& job, std::ostream& out, std::ostream& err);

}  // namespace velquora
