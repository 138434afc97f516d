// The option table as --help lists it and the parser reads it, and the --version line.
#include "cli/RenderUsage.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <array>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "RenderArgumentsCases.h"
#include "cli/RenderArguments.h"
#include "cli/RenderOptionTable.h"
#include "export/PictureFile.h"
#include "geometry/Isometry.h"
#include "scene/SceneFile.h"

namespace velquora {
namespace {

// The one table makes the parser and the help: every row is listed with its value
// name, and the parser knows it by the name --help shows.
TEST(RenderOptions, EveryRowIsListedAndParsedUnderItsShownName) {
  const std::string usage = RenderUsage();
  for (const RenderOption& option : RenderOptions()) {
    const std::string shown = ShownName(option);
    // The line break and two spaces tie the match to the start of a row, so a mention inside
    // another option's help text does not count. An option without a value name is looked for
    // without the trailing space.
    const std::string listed =
        "\n  " + shown + (option.valueName.empty() ? "" : " ") + option.valueName;
    EXPECT_NE(usage.find(listed), std::string::npos) << shown;
    // These two are checked in the listing only, because what follows expects either a missing
    // value or a parse that ends in kRender.
    if (shown == "--help" || shown == "--version") continue;
    // The option stands last so that one with a value finds nothing after it to take. The output
    // comes first because a command line without it is already an error, which would hide the one
    // looked for here.
    const ParsedArguments parsed = ParseRenderArguments({"-o", "a.png", shown});
    if (!option.valueName.empty()) {
      EXPECT_EQ(parsed.error, shown + " needs a value");
    } else {
      EXPECT_EQ(parsed.action, ParsedArguments::Action::kRender) << shown << ": " << parsed.error;
      // A flag must refuse an attached value rather than ignore it: --no-dual=1 gives "--no-dual
      // takes no value".
      EXPECT_EQ(ParseRenderArguments({"-o", "a.png", shown + "=1"}).error,
                shown + " takes no value");
    }
  }
}

// The texts about -o name every picture format's extension, and -o takes each one.
TEST(RenderUsage, NamesEveryPictureFormat) {
  // Neither message depends on the format, so one unsupported extension and one empty command line
  // serve the whole loop.
  const std::string rejected = ParseRenderArguments({"-o", "a.tif"}).error;
  const std::string missing = ParseRenderArguments({}).error;
  // A format added to kPictureFormats is tested here without a change to this test, and fails
  // until the description, the help of -o and both messages name its extension.
  for (const PictureFormat format : kPictureFormats) {
    const std::string extension = QStringLiteral(".%1").arg(PictureSuffix(format)).toStdString();
    EXPECT_NE(RenderDescription().find(extension), std::string::npos) << extension;
    // FindOption takes the name without its dashes, unlike ShownName, which gives it with them.
    EXPECT_NE(FindOption("o")->help.find(extension), std::string::npos) << extension;
    EXPECT_NE(rejected.find(extension), std::string::npos) << extension;
    EXPECT_NE(missing.find(extension), std::string::npos) << extension;
    // The parser has to turn the extension back into the very format that PictureSuffix made it
    // from.
    EXPECT_EQ(ParseRenderArguments({"-o", "a" + extension}).job.format, format) << extension;
  }
}

TEST(RenderVersion, NamesTheProgramAndTheProjectVersion) {
  // The three pieces are joined as adjacent string literals, so VELQUORA_PROJECT_VERSION has to be
  // a macro that expands to a quoted string.
  EXPECT_EQ(RenderVersion(), "velquora-render " VELQUORA_PROJECT_VERSION "\n");
}

TEST(RenderUsage, MentionsEveryOption) {
  // The names are written out by hand instead of being taken from RenderOptions. A row dropped
  // from the table vanishes from the help and the parser together, which the loop over the table
  // cannot notice but this list does.
  const std::string usage = RenderUsage();
  for (const char* option : {"-p",
                             "-q",
                             "--max-vertices",
                             "--model",
                             "--quality",
                             "--truncation",
                             "--coefficients",
                             "--snub-uniform",
                             "--no-primal",
                             "--no-dual",
                             "--no-snub",
                             "--no-boundary",
                             "--primal-color",
                             "--dual-color",
                             "--snub-color",
                             "--boundary-color",
                             "--background-color",
                             "--fill",
                             "--vertex-face-color",
                             "--edge-face-color",
                             "--centre-face-color",
                             "--snub-face-color",
                             "--snub-parity",
                             "--antialias",
                             "--line-width",
                             "--label-vertices",
                             "--label-segments",
                             "--jitter",
                             "--alternate",
                             "--grid",
                             "--schwarz",
                             "--fade",
                             "--experimental1",
                             "--experimental2",
                             "--experimental3",
                             "--size",
                             "--translate",
                             "--rotate",
                             "--stats",
                             "-o",
                             "--help",
                             "--version"}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
  // The last line is ended, so that a shell's prompt starts on a line of its own.
  EXPECT_EQ(usage.back(), '\n');
}

}  // namespace
}  // namespace velquora
