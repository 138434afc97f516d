// velquora-render's options as one table: names, value names, help, and what each one sets.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "cli/RenderArguments.h"

namespace velquora {

// The parser's working state while it applies the options of one line: the job the
// rows write into, and what the rules that tie several options together look at.
struct RenderLineState {
  RenderJob job;
  bool truncationGiven = false;
  bool coefficientsGiven = false;
  bool snubUniformGiven = false;
  bool outputGiven = false;
  bool saveSceneGiven = false;
  bool sceneGiven = false;
  std::string coefficientsText;  // as typed, for the message about its Wythoff point
  std::string sceneName;         // the --scene file as its messages name it
  // --size given in units, its two lengths; and --dpi (zero when not given). Settled into
  // the job's picture once the whole line is read.
  bool physicalSize = false;
  Length sizeWidth;
  Length sizeHeight;
  double dotsPerInch = 0.0;
};

// The fields of the three experimental figures, set by --experimental1..3: named here
// alone, so that the command line and its tests follow a rename of the fields at once.
inline constexpr std::array<bool DrawSettings::*, 3> kExperimentalFigures = {
    &DrawSettings::midpointSplit, &DrawSettings::isoscelesMesh, &DrawSettings::whiteOverlay};

// The options ParseRenderArguments reads apart from the others, which the table lists as
// rows like any other: the scene file, read first, and the two that end the reading at once.
inline constexpr const char* kSceneOption = "scene";
// The .velquora file of the job's scene; named for the rules that look at it with -o.
inline constexpr const char* kSaveSceneOption = "save-scene";
inline constexpr const char* kHelpOption = "help";
inline constexpr const char* kVersionOption = "version";

// One option of velquora-render. This table makes both the parser and --help (and the
// manual page); a new option is one more row.
struct RenderOption {
  std::string group;      // the --help section it is listed in
  const char* name;       // without dashes: one letter is typed -p, longer names --max-vertices
  std::string valueName;  // empty for a switch
  std::string help;       // one paragraph, wrapped when printed
  // Reads `value` (empty for a switch) into the state; empty on success, otherwise the
  // one error line. `shown` is the option as --help writes it.
  std::string (*apply)(RenderLineState& state, std::string_view shown, std::string_view value);
};

// ".bmp, .pdf, .png or .svg": the extensions -o takes, one for each picture format.
std::string OutputExtensions();

// Every option, in the order --help lists them.
std::span<const RenderOption> RenderOptions();

// The row of `name` (without dashes), if any.
const RenderOption* FindOption(std::string_view name);

// Whether the option sets a field of the scene, which --save-scene keeps in its file:
// everything but the file options themselves, --help and --version, and those of the
// picture alone (-o, --size, --stats, --dpi, --paper).
bool SetsSceneField(const RenderOption& option);

// Whether the option takes a value; a switch does not.
bool TakesValue(const RenderOption& option);

// "-p" for one letter, "--max-vertices" for longer names.
std::string ShownName(const RenderOption& option);

}  // namespace velquora
