// The command-line parser of velquora-render: every option's accepted forms, the scene file, --help
// and --version.
#include "cli/RenderArguments.h"
#include "cli/RenderOptionTable.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <array>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "RenderArgumentsCases.h"
#include "geometry/Isometry.h"
#include "scene/SceneFile.h"

namespace velquora {
namespace {

// Each test here hands an argument list to ParseRenderArguments and checks the action, error and
// job that come back. For options that succeed, a row of kGoodCases pairs the arguments with an
// edit, and the parameterised test applies that edit to DefaultJob() to get the job it expects.
// The remaining tests call the parser directly, because they need control over the output option,
// a scene file on disk, or a line that ends early. In all of them the action is checked before the
// job, since a rejected line carries its reason in the error field.
struct GoodCase {
  Args args;  // the output option is appended
  // A plain function pointer, so the lambdas in the table can capture nothing: every expected
  // value has to be written out in its own row.
  void (*edit)(RenderJob&);
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// GoodCase. A failing row is then reported by its arguments instead of as raw bytes.
void PrintTo(const GoodCase& c, std::ostream* os) {
  PrintArgs(c.args, os);
}

class AcceptedLine : public ::testing::TestWithParam<GoodCase> {};

TEST_P(AcceptedLine, ChangesOnlyItsOwnFields) {
  const GoodCase& c = GetParam();
  const ParsedArguments parsed = ParseRenderArguments(WithOutput(c.args));
  // An assertion rather than an expectation: if the line is refused, the parser's message is shown
  // and the job is not compared at all.
  ASSERT_EQ(parsed.action, ParsedArguments::Action::kRender) << parsed.error;
  RenderJob want = DefaultJob();
  // The edit touches only what the option should set. Every other field keeps its default in the
  // expected job, which is how a side effect on a neighbouring field would show.
  c.edit(want);
  ExpectSameJob(want, parsed.job);
}

// An empty edit means the line must end at the defaults, either because the option restates one
// (--dual) or because a later option undoes an earlier one (--snub, --no-snub). Repeated options
// follow the same rule: -p 8 -p 7 gives 7. Colours are typed as red, green, blue but stored with
// red in the lowest byte, so #102030 becomes 0x302010.
const GoodCase kGoodCases[] = {
    {{}, [](RenderJob&) {}},
    {{"-p", "8"}, [](RenderJob& j) { j.scene.p = 8; }},
    {{"-p=11"}, [](RenderJob& j) { j.scene.p = 11; }},
    {{"-p", "+9"}, [](RenderJob& j) { j.scene.p = 9; }},
    {{"-p", "10000"}, [](RenderJob& j) { j.scene.p = 10000; }},
    {{"-p", "3", "-q", "7"},
     [](RenderJob& j) {
       // A hyperbolic {p, q} needs (p - 2)(q - 2) above 4. Here that is 1 * 5 = 5, while p = 3
       // beside a q of 3 would give only 1, so both options are needed.
       j.scene.p = 3;
       j.scene.q = 7;
     }},
    {{"-q", "100"}, [](RenderJob& j) { j.scene.q = 100; }},
    {{"-p", "4", "-q=5"},
     [](RenderJob& j) {
       j.scene.p = 4;
       j.scene.q = 5;
     }},
    // The pair is tested once all options are read: -q may come after -p.
    {{"-p", "6", "-q", "4"},
     [](RenderJob& j) {
       // The product for {6, 4} is 4 * 2 = 8, but {6, 3} gives exactly 4, the flat case. A test
       // made right after -p, with q still 3, would therefore refuse this line.
       j.scene.p = 6;
       j.scene.q = 4;
     }},
    {{"-p", "8", "-p", "7"}, [](RenderJob& j) { j.scene.p = 7; }},
    {{"--max-vertices", "10"}, [](RenderJob& j) { j.scene.drawSettings.maxVertices = 10; }},
    {{"--max-vertices=200000"}, [](RenderJob& j) { j.scene.drawSettings.maxVertices = 200000; }},
    {{"--model", "klein"}, [](RenderJob& j) { j.scene.drawSettings.model = 1; }},
    {{"--model=poincare"}, [](RenderJob& j) { j.scene.drawSettings.model = 0; }},
    {{"--model", "upper-half-plane"}, [](RenderJob& j) { j.scene.drawSettings.model = 2; }},
    {{"--model=azimuthal-equal-area"}, [](RenderJob& j) { j.scene.drawSettings.model = 7; }},
    {{"--model", "square"}, [](RenderJob& j) { j.scene.drawSettings.model = 11; }},
    {{"--quality", "high"}, [](RenderJob& j) { j.scene.drawSettings.highQuality = true; }},
    {{"--quality=low"}, [](RenderJob& j) { j.scene.drawSettings.highQuality = false; }},
    {{"--truncation", "Dual"},
     [](RenderJob& j) {
       // A preset sets two things that must agree, the row's index and its three coefficients. The
       // coefficient source is not edited, as a preset is already the default.
       j.scene.truncationIndex = 8;
       j.scene.coefficients = {0.0, 0.0, 1.0};
     }},
    {{"--truncation", "[.75][.25][0]"},
     [](RenderJob& j) {
       // This row's name is itself spelled as bracketed numbers, and it has to be matched as a
       // name: the result is row 1 and not a custom triple with index -1.
       j.scene.truncationIndex = 1;
       j.scene.coefficients = {0.75, 0.25, 0.0};
     }},
    {{"--truncation=Omnitruncated"},
     [](RenderJob& j) {
       j.scene.truncationIndex = 10;
       j.scene.coefficients = {1.0, 1.0, 1.0};
     }},
    {{"--truncation", "runcinated"},
     [](RenderJob& j) {
       j.scene.truncationIndex = 9;
       j.scene.coefficients = {0.5, 0.0, 0.5};
     }},
    {{"--truncation", "6"},
     [](RenderJob& j) {
       // A bare number selects the row by index, with the same effect as its name.
       j.scene.truncationIndex = 6;
       j.scene.coefficients = {0.0, 0.5, 0.5};
     }},
    {{"--truncation", "0"}, [](RenderJob&) {}},
    {{"--coefficients", "0.2,0.3,0.5"},
     [](RenderJob& j) {
       // Typed coefficients belong to no row, so the index becomes -1 along with the change of
       // source. Leaving the old index would make the job name a preset it does not use.
       j.coefficientSource = CoefficientSource::kCustom;
       j.scene.truncationIndex = -1;
       j.scene.coefficients = {0.2, 0.3, 0.5};
     }},
    {{"--coefficients=-1,2e-3,+4"},
     [](RenderJob& j) {
       // Signs and exponents are accepted, and the three numbers need neither be positive nor add
       // up to 1: here they are -1, 0.002 and 4.
       j.coefficientSource = CoefficientSource::kCustom;
       j.scene.truncationIndex = -1;
       j.scene.coefficients = {-1.0, 0.002, 4.0};
     }},
    {{"--snub-uniform"},
     [](RenderJob& j) {
       // Only the source and the index are expected to change. The option itself supplies no
       // coefficients, so the edit sets none.
       j.coefficientSource = CoefficientSource::kUniformSnub;
       j.scene.truncationIndex = -1;
     }},
    {{"--no-primal"}, [](RenderJob& j) { j.scene.drawSettings.enablePrimal = false; }},
    {{"--no-primal", "--primal"}, [](RenderJob&) {}},
    {{"--no-dual"}, [](RenderJob& j) { j.scene.drawSettings.enableDual = false; }},
    {{"--dual"}, [](RenderJob&) {}},
    {{"--snub"}, [](RenderJob& j) { j.scene.drawSettings.enableSnub = true; }},
    {{"--snub", "--no-snub"}, [](RenderJob&) {}},
    {{"--no-boundary"}, [](RenderJob& j) { j.scene.drawSettings.enableBoundary = false; }},
    {{"--boundary"}, [](RenderJob&) {}},
    {{"--primal-color", "#102030"},
     [](RenderJob& j) { j.scene.drawSettings.primalColor = 0x302010; }},
    {{"--dual-color=#ABCDEF"}, [](RenderJob& j) { j.scene.drawSettings.dualColor = 0xEFCDAB; }},
    {{"--snub-color", "#ffffff"}, [](RenderJob& j) { j.scene.drawSettings.snubColor = 0xFFFFFF; }},
    {{"--boundary-color", "#000001"},
     [](RenderJob& j) { j.scene.drawSettings.boundaryColor = 0x010000; }},
    {{"--background-color", "#0a0B0c"},
     [](RenderJob& j) { j.scene.drawSettings.backgroundColor = 0x0C0B0A; }},
    {{"--fill", "faces"}, [](RenderJob& j) { j.scene.drawSettings.fillMode = kFillFaces; }},
    {{"--fill=triangles"}, [](RenderJob& j) { j.scene.drawSettings.fillMode = kFillTriangles; }},
    {{"--renderer", "pixels"}, [](RenderJob& j) { j.scene.renderer = kPixelsRenderer; }},
    {{"--renderer=pixels", "--renderer", "lines"}, [](RenderJob&) {}},
    {{"--fill", "faces", "--fill", "none"}, [](RenderJob&) {}},
    {{"--vertex-face-color", "#010203"},
     [](RenderJob& j) { j.scene.drawSettings.vertexFaceColor = 0x030201; }},
    {{"--edge-face-color", "#A0B0C0"},
     [](RenderJob& j) { j.scene.drawSettings.edgeFaceColor = 0xC0B0A0; }},
    {{"--centre-face-color", "#ffffff"},
     [](RenderJob& j) { j.scene.drawSettings.centreFaceColor = 0xFFFFFF; }},
    {{"--snub-face-color=#000000"}, [](RenderJob& j) { j.scene.drawSettings.snubFaceColor = 0; }},
    {{"--snub-parity", "1"}, [](RenderJob& j) { j.scene.drawSettings.snubParity = 1; }},
    {{"--snub-parity=0"}, [](RenderJob& j) { j.scene.drawSettings.snubParity = 0; }},
    {{"--antialias"}, [](RenderJob& j) { j.scene.antialias = true; }},
    {{"--line-width", "16"}, [](RenderJob& j) { j.scene.lineThickness = 16; }},
    {{"--line-width=1"}, [](RenderJob& j) { j.scene.lineThickness = 1; }},
    {{"--label-vertices"}, [](RenderJob& j) { j.scene.drawSettings.labelVertices = true; }},
    {{"--label-segments"}, [](RenderJob& j) { j.scene.drawSettings.labelAllSegments = true; }},
    {{"--jitter"}, [](RenderJob& j) { j.scene.drawSettings.randomJitter = true; }},
    {{"--alternate"}, [](RenderJob& j) { j.scene.drawSettings.alternateDraw = true; }},
    {{"--grid"}, [](RenderJob& j) { j.scene.drawSettings.drawGrid = true; }},
    {{"--schwarz"}, [](RenderJob& j) { j.scene.drawSettings.drawSchwarzTriangle = true; }},
    {{"--fade"}, [](RenderJob& j) { j.scene.drawSettings.fadeOutColors = true; }},
    {{"--experimental1"},
     [](RenderJob& j) { j.scene.drawSettings.*kExperimentalFigures[0] = true; }},
    {{"--experimental2"},
     [](RenderJob& j) { j.scene.drawSettings.*kExperimentalFigures[1] = true; }},
    {{"--experimental3"},
     [](RenderJob& j) { j.scene.drawSettings.*kExperimentalFigures[2] = true; }},
    {{"--size", "640x480"},
     [](RenderJob& j) {
       j.width = 640;
       j.height = 480;
     }},
    {{"--size=1x16384"},
     [](RenderJob& j) {
       // Width and height are read separately, so one side may be 1 while the other is 16384; the
       // next row puts 16384 on the width and also takes a capital X.
       j.width = 1;
       j.height = 16384;
     }},
    {{"--size", "16384X2"},
     [](RenderJob& j) {
       j.width = 16384;
       j.height = 2;
     }},
    {{"--translate", "0.5,-0.25"},
     [](RenderJob& j) {
       // The two numbers form a point of the unit disk: 0.5 and -0.25 have squares adding up to
       // 0.3125, below 1. The following row, 0,0.999, goes close to the rim.
       j.typedView.translateX = 0.5;
       j.typedView.translateY = -0.25;
     }},
    {{"--translate=0,0.999"}, [](RenderJob& j) { j.typedView.translateY = 0.999; }},
    {{"--rotate", "-1.5"}, [](RenderJob& j) { j.typedView.rotation = -1.5; }},
    {{"--rotate=3.25e0"}, [](RenderJob& j) { j.typedView.rotation = 3.25; }},
    {{"--stats"}, [](RenderJob& j) { j.stats = true; }},
};

// ValuesIn copies the table during static initialisation, so kGoodCases has to be defined above
// this line. Rows are numbered from 0 in the test names: a failure ending in /5 is the sixth row,
// -p 3 -q 7.
INSTANTIATE_TEST_SUITE_P(EveryOption, AcceptedLine, ::testing::ValuesIn(kGoodCases));

TEST(ParseRenderArguments, OutputFormatFollowsTheExtensionWhateverItsCase) {
  struct Case {
    const char* path;
    PictureFormat format;
  };
  // Upper, lower and mixed case appear for the extension, along with a folder and a space in the
  // name, which must not disturb finding it.
  const Case cases[] = {{"a.bmp", PictureFormat::kBmp},       {"dir/b.BMP", PictureFormat::kBmp},
                        {"c.Png", PictureFormat::kPng},       {"/tmp/x y.png", PictureFormat::kPng},
                        {"drawing.svg", PictureFormat::kSvg}, {"D.SVG", PictureFormat::kSvg}};
  for (const Case& c : cases) {
    const ParsedArguments parsed = ParseRenderArguments({"-o", c.path});
    ASSERT_EQ(parsed.action, ParsedArguments::Action::kRender) << c.path << ": " << parsed.error;
    EXPECT_EQ(parsed.job.format, c.format) << c.path;
    // Only the comparison of the extension ignores case; the path itself must come back as typed,
    // so D.SVG is not turned into d.svg.
    EXPECT_EQ(parsed.job.outputPath, c.path);
  }
  const ParsedArguments inline_form = ParseRenderArguments({"-o=pic.bmp"});
  ASSERT_EQ(inline_form.action, ParsedArguments::Action::kRender) << inline_form.error;
  EXPECT_EQ(inline_form.job.outputPath, "pic.bmp");
}

// --save-scene alone writes the scene's file and no picture; beside -o, both.
TEST(ParseRenderArguments, SaveSceneNamesTheFileWithOrWithoutAPicture) {
  // WithOutput is not used here, because the line must hold no output option.
  const ParsedArguments alone = ParseRenderArguments({"--save-scene", "s.velquora", "-p", "8"});
  ASSERT_EQ(alone.action, ParsedArguments::Action::kRender) << alone.error;
  EXPECT_EQ(alone.job.scenePath, "s.velquora");
  // An empty output path is how the job says that no picture is wanted.
  EXPECT_EQ(alone.job.outputPath, "");
  EXPECT_EQ(alone.job.scene.p, 8);
  // The scene name has no extension and is still accepted, unlike the output path, whose extension
  // chooses the format.
  const ParsedArguments both = ParseRenderArguments({"--save-scene=t", "-o", "t.png"});
  ASSERT_EQ(both.action, ParsedArguments::Action::kRender) << both.error;
  EXPECT_EQ(both.job.scenePath, "t");
  EXPECT_EQ(both.job.outputPath, "t.png");
  EXPECT_EQ(ParseRenderArguments({"-o", "t.png"}).job.scenePath, "");
}

// A scene file is the starting point; the options given replace what they set,
// wherever they stand on the line.
TEST(ParseRenderArguments, SceneFileIsTheStartAndOptionsReplaceItsFields) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  Scene scene;
  scene.p = 5;
  scene.q = 4;
  scene.lineThickness = 3;
  scene.antialias = true;
  scene.driver = Driver::OpenGL;
  // An index of -1 marks the coefficients as the file's own. The parser must report them as
  // kCustom below, although no --coefficients was typed.
  scene.truncationIndex = -1;
  scene.coefficients = {0.2, 0.3, 0.5};
  scene.drawSettings.model = kKleinModel;
  scene.drawSettings.dualColor = MakeColor(1, 2, 3);
  scene.drawSettings.enableSnub = true;
  // A translation composed with a rotation fills both parts of the isometry, so losing either one
  // in the file would show in the comparison of a and b.
  scene.view = Compose(Translation({0.25, -0.5}), Rotation(1.0));
  const std::string path = dir.filePath("s.velquora").toStdString();
  ASSERT_TRUE(SaveSceneFile(QString::fromStdString(path), scene, nullptr));

  RenderJob want = DefaultJob();
  want.scene.p = 5;
  want.scene.q = 4;
  want.scene.lineThickness = 3;
  want.scene.antialias = true;
  want.scene.driver = Driver::OpenGL;
  want.scene.drawSettings = scene.drawSettings;
  want.coefficientSource = CoefficientSource::kCustom;
  want.scene.truncationIndex = -1;
  want.scene.coefficients = scene.coefficients;
  want.viewSource = ViewSource::kSceneFile;
  want.scene.view = scene.view;
  const ParsedArguments plain = ParseRenderArguments(WithOutput({"--scene", path}));
  ASSERT_EQ(plain.action, ParsedArguments::Action::kRender) << plain.error;
  ExpectSameJob(want, plain.job);
  ASSERT_EQ(plain.job.viewSource, ViewSource::kSceneFile);
  // Exact equality is intended: the doubles must survive being written to the file and read back
  // without rounding.
  EXPECT_EQ(plain.job.scene.view.b.re, scene.view.b.re);
  EXPECT_EQ(plain.job.scene.view.a.im, scene.view.a.im);

  // --scene stands after -p and --truncation. Were the options applied strictly from left to
  // right, the file would overwrite both of them.
  const ParsedArguments replaced =
      ParseRenderArguments(WithOutput({"-p", "7", "--truncation", "Dual", "--scene=" + path,
                                       "--line-width", "1", "--no-snub", "--rotate", "0.5"}));
  ASSERT_EQ(replaced.action, ParsedArguments::Action::kRender) << replaced.error;
  // The expected job is reused, so whatever is not reset here, such as q = 4, the antialiasing and
  // the dual colour, must still come from the file.
  want.scene.p = 7;
  want.scene.lineThickness = 1;
  want.scene.drawSettings.enableSnub = false;
  want.coefficientSource = CoefficientSource::kPreset;
  want.scene.truncationIndex = 8;
  want.scene.coefficients = {0.0, 0.0, 1.0};
  // --rotate replaces the file's view instead of turning it further: the typed rotation is 0.5,
  // not the file's 1.0 plus 0.5.
  want.viewSource = ViewSource::kTyped;
  want.typedView.rotation = 0.5;
  ExpectSameJob(want, replaced.job);
  EXPECT_EQ(replaced.job.viewSource, ViewSource::kTyped);

  // The last row mixes both sources: the zero coefficients are typed, but the message names {5,
  // 4}, which only the file supplies.
  const BadCase bad[] = {
      {{"--scene", dir.filePath("none.velquora").toStdString()}, "no such file"},
      {{"--scene", dir.path().toStdString()}, "a folder, not a tessellation file"},
      {{"--scene"}, "--scene needs a value"},
      {{"--scene", path, "--coefficients", "0,0,0"}, "give no Wythoff point of {5, 4}"},
  };
  for (const BadCase& c : bad) {
    const ParsedArguments parsed = ParseRenderArguments(WithOutput(c.args));
    ASSERT_EQ(parsed.action, ParsedArguments::Action::kReject) << c.fragment;
    EXPECT_EQ(parsed.exitStatus, 2);
    // rfind with position 0 can match only at the start, so this asks whether the message begins
    // with the option at fault.
    EXPECT_TRUE(parsed.error.rfind("--scene", 0) == 0 || parsed.error.rfind("--coef", 0) == 0)
        << parsed.error;
    EXPECT_NE(parsed.error.find(c.fragment), std::string::npos) << parsed.error;
  }
  // A file's coefficients are held to the same rule as typed ones.
  scene.coefficients = {0.0, 0.0, 0.0};
  // Saving succeeds even with all-zero coefficients; it is the parser that refuses them when the
  // file is used.
  ASSERT_TRUE(SaveSceneFile(QString::fromStdString(path), scene, nullptr));
  EXPECT_EQ(ParseRenderArguments(WithOutput({"--scene", path})).error,
            "--scene: " + path + ": the file's coefficients give no Wythoff point of {5, 4}");
  // The check applies to the coefficients left after the options, so a preset on the line makes
  // the same file usable.
  EXPECT_EQ(ParseRenderArguments(WithOutput({"--scene", path, "--truncation", "0"})).action,
            ParsedArguments::Action::kRender);
}

TEST(ParseRenderArguments, HelpAndVersionEndTheReadingWithStatusZero) {
  const struct {
    std::string option;
    ParsedArguments::Action action;
  } kEnders[] = {{"--help", ParsedArguments::Action::kHelp},
                 {"--version", ParsedArguments::Action::kVersion}};
  for (const auto& e : kEnders) {
    // The --bogus in the second list must go unnoticed, since reading stops at the option before
    // it. The last two lists do not depend on e and simply run in both rounds.
    for (const Args& args : {Args{e.option}, Args{"-p", "8", e.option, "--bogus"},
                             Args{"--help", "--version"}, Args{"--version", "--help"}}) {
      const ParsedArguments parsed = ParseRenderArguments(args);
      // The first of the two decides.
      const ParsedArguments::Action wanted = args[0] == "--help" ? ParsedArguments::Action::kHelp
                                             : args[0] == "--version"
                                                 ? ParsedArguments::Action::kVersion
                                                 : e.action;
      EXPECT_EQ(parsed.action, wanted) << e.option;
      EXPECT_EQ(parsed.exitStatus, 0);
    }
    // What comes before it is still read in order.
    EXPECT_EQ(ParseRenderArguments({"--bogus", e.option}).action, ParsedArguments::Action::kReject)
        << e.option;
    // An attached value turns the option into an error instead of ending the reading with help or
    // the version.
    EXPECT_EQ(ParseRenderArguments({e.option + "=yes"}).error, e.option + " takes no value");
  }
}

}  // namespace
}  // namespace velquora
