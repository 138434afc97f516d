// The command line of velquora-render: what one batch render is asked to draw, and its parser.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "export/PhysicalSize.h"
#include "cli/AnimationJob.h"
#include "export/PictureFile.h"
#include "geometry/Isometry.h"
#include "scene/Scene.h"

namespace velquora {

// Exit statuses of velquora-render.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;  // the render, the output file or standard output failed
inline constexpr int kExitUsage = 2;    // the command line was rejected; nothing was written

// Where the Wythoff coefficients come from: a Truncation row, a typed triple (or the
// --scene file's), or the uniform snub solved on the fundamental triangle under the view.
enum class CoefficientSource { kPreset, kCustom, kUniformSnub };

// Where the view comes from: the --scene file's, or --translate and --rotate (zero when
// not given), which replace it.
enum class ViewSource { kTyped, kSceneFile };

// The view typed on the line: the translation taking the origin to (translateX,
// translateY), applied after the rotation by `rotation` radians about the origin.
struct TypedView {
  double translateX = 0.0;
  double translateY = 0.0;
  double rotation = 0.0;
};

Isometry TypedViewIsometry(const TypedView& view);

// One batch render: the document drawn, and what only the command line has. It writes
// the picture, the scene's file, or both.
struct RenderJob {
  // A new window's scene, or the --scene file's, with the options' fields replaced. Its
  // view is settled from `viewSource`; its coefficients are the preset's row or the
  // typed (or the file's) triple, and are solved at render time for the uniform snub.
  Scene scene;
  CoefficientSource coefficientSource = CoefficientSource::kPreset;
  ViewSource viewSource = ViewSource::kTyped;
  TypedView typedView;
  int width = 800;
  int height = 800;
  // The picture's unit, resolution, own line width and paper (--size with units, --dpi,
  // --line-width with a unit, --paper); its pixels are width and height. By default the
  // picture of width x height pixels as ever.
  PictureSpec picture;
  bool stats = false;
  // Lines about the --scene file read all the same (its coefficients and row disagree),
  // each written to standard error before the picture; they leave the exit status alone.
  std::vector<std::string> warnings;
  std::string outputPath;  // empty when only the scene file is written
  PictureFormat format = PictureFormat::kBmp;
  std::string scenePath;   // the --save-scene file, empty for none
  AnimationJob animation;  // --animate and its options; -o is then the animation's file
};

struct ParsedArguments {
  // kHelp prints RenderUsage(), kVersion RenderVersion().
  enum class Action { kRender, kHelp, kVersion, kReject };
  Action action = Action::kReject;
  RenderJob job;                // meaningful for kRender
  std::string error;            // for kReject: one line naming the option and the rule it broke
  int exitStatus = kExitUsage;  // for kHelp, kVersion and kReject: the status to leave with
};

// Whether the coefficients make a Wythoff point in the fundamental triangle of a
// hyperbolic {p, q}, so that the primal and snub figures can be drawn.
bool HasWythoffPoint(int p, int q, const std::array<double, 3>& coefficients);

// `args` are the arguments after the program name. --help or --version ends the reading at once;
// before it, the first broken rule rejects the whole line: the options' values in the
// order given, then unknown options, switches given a value and stray arguments, then
// the rules that tie several options together.
ParsedArguments ParseRenderArguments(const std::vector<std::string>& args);

}  // namespace velquora
