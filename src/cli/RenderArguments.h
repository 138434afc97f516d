// The command line of velquora-render: what one batch render is asked to draw, and its parser.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "tiling/DrawSettings.h"

namespace velquora {

// Exit statuses of velquora-render.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;  // the render or the output file failed
inline constexpr int kExitUsage = 2;    // the command line was rejected; nothing was written

enum class ImageFormat { kBmp, kPng };

// Where the Wythoff coefficients come from: a Truncation row, a typed triple, or the
// uniform snub solved on the fundamental triangle under the view.
enum class CoefficientSource { kPreset, kCustom, kUniformSnub };

struct RenderJob {
  int p = 7;
  int q = 3;
  int lineWidth = 1;
  bool antialias = false;
  DrawSettings settings;  // maxVertices, model, quality, figures, colours and the advanced flags
  CoefficientSource coefficientSource = CoefficientSource::kPreset;
  int truncationRow = 0;
  std::array<double, 3> coefficients{1.0, 0.0, 0.0};  // the preset's row or the typed triple
  int width = 800;
  int height = 800;
  // The view is the translation taking the origin to (translateX, translateY), applied
  // after the rotation by `rotation` radians about the origin.
  double translateX = 0.0;
  double translateY = 0.0;
  double rotation = 0.0;
  bool stats = false;
  std::string outputPath;
  ImageFormat format = ImageFormat::kBmp;
};

struct ParsedArguments {
  enum class Action { kRender, kHelp, kReject };
  Action action = Action::kReject;
  RenderJob job;                // meaningful for kRender
  std::string error;            // for kReject: one line naming the option and the rule it broke
  int exitStatus = kExitUsage;  // for kHelp and kReject: the status to leave with
};

// `args` are the arguments after the program name. Options are read in order; the
// first broken rule rejects the whole line, and --help ends the reading at once.
ParsedArguments ParseRenderArguments(const std::vector<std::string>& args);

// The text of --help, several lines ending in a newline.
std::string RenderUsage();

}  // namespace velquora
