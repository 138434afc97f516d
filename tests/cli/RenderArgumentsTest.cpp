// The command-line parser of velquora-render: every option's accepted and rejected forms.
#include "cli/RenderArguments.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <array>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "geometry/Isometry.h"
#include "scene/SceneFile.h"

namespace velquora {
namespace {

using Args = std::vector<std::string>;

// Every accepted line needs an output; the cases below add their own options in front.
Args WithOutput(Args args) {
  args.push_back("-o");
  args.push_back("out.png");
  return args;
}

// Field by field, so that a case proves it changed its own field and nothing else.
void ExpectSameJob(const RenderJob& want, const RenderJob& got) {
#define VELQUORA_EXPECT_FIELD(f) EXPECT_EQ(want.f, got.f) << #f
  VELQUORA_EXPECT_FIELD(p);
  VELQUORA_EXPECT_FIELD(q);
  VELQUORA_EXPECT_FIELD(lineWidth);
  VELQUORA_EXPECT_FIELD(antialias);
  VELQUORA_EXPECT_FIELD(settings.model);
  VELQUORA_EXPECT_FIELD(settings.maxGenerations);
  VELQUORA_EXPECT_FIELD(settings.maxVertices);
  VELQUORA_EXPECT_FIELD(settings.enablePrimal);
  VELQUORA_EXPECT_FIELD(settings.enableDual);
  VELQUORA_EXPECT_FIELD(settings.enableSnub);
  VELQUORA_EXPECT_FIELD(settings.enableBoundary);
  VELQUORA_EXPECT_FIELD(settings.primalColor);
  VELQUORA_EXPECT_FIELD(settings.dualColor);
  VELQUORA_EXPECT_FIELD(settings.snubColor);
  VELQUORA_EXPECT_FIELD(settings.boundaryColor);
  VELQUORA_EXPECT_FIELD(settings.backgroundColor);
  VELQUORA_EXPECT_FIELD(settings.snubParity);
  VELQUORA_EXPECT_FIELD(settings.highQuality);
  VELQUORA_EXPECT_FIELD(settings.randomJitter);
  VELQUORA_EXPECT_FIELD(settings.alternateDraw);
  VELQUORA_EXPECT_FIELD(settings.labelVertices);
  VELQUORA_EXPECT_FIELD(settings.labelAllSegments);
  VELQUORA_EXPECT_FIELD(settings.drawGrid);
  VELQUORA_EXPECT_FIELD(settings.drawSchwarzPolygon);
  VELQUORA_EXPECT_FIELD(settings.fadeOutColors);
  VELQUORA_EXPECT_FIELD(settings.midpointSplit);
  VELQUORA_EXPECT_FIELD(settings.isoscelesMesh);
  VELQUORA_EXPECT_FIELD(settings.whiteOverlay);
  VELQUORA_EXPECT_FIELD(settings.fillMode);
  VELQUORA_EXPECT_FIELD(settings.vertexFaceColor);
  VELQUORA_EXPECT_FIELD(settings.edgeFaceColor);
  VELQUORA_EXPECT_FIELD(settings.centreFaceColor);
  VELQUORA_EXPECT_FIELD(settings.snubFaceColor);
  VELQUORA_EXPECT_FIELD(coefficientSource);
  VELQUORA_EXPECT_FIELD(truncationRow);
  VELQUORA_EXPECT_FIELD(coefficients[0]);
  VELQUORA_EXPECT_FIELD(coefficients[1]);
  VELQUORA_EXPECT_FIELD(coefficients[2]);
  VELQUORA_EXPECT_FIELD(width);
  VELQUORA_EXPECT_FIELD(height);
  VELQUORA_EXPECT_FIELD(translateX);
  VELQUORA_EXPECT_FIELD(translateY);
  VELQUORA_EXPECT_FIELD(rotation);
  VELQUORA_EXPECT_FIELD(stats);
  VELQUORA_EXPECT_FIELD(outputPath);
  VELQUORA_EXPECT_FIELD(format);
#undef VELQUORA_EXPECT_FIELD
}

// The job of "-o out.png" alone, written out from the controls' defaults rather than
// taken from RenderJob's initialisers.
RenderJob DefaultJob() {
  RenderJob job;
  job.p = 7;
  job.q = 3;
  job.lineWidth = 1;
  job.antialias = false;
  job.settings.model = 0;
  job.settings.maxGenerations = 1000;
  job.settings.maxVertices = 100;
  job.settings.enablePrimal = true;
  job.settings.enableDual = true;
  job.settings.enableSnub = false;
  job.settings.enableBoundary = true;
  job.settings.primalColor = 0x00FF00;
  job.settings.dualColor = 0x4080FF;
  job.settings.snubColor = 0xFF0080;
  job.settings.boundaryColor = 0x808080;
  job.settings.backgroundColor = 0x000000;
  job.settings.snubParity = 0;
  job.settings.highQuality = false;
  job.coefficientSource = CoefficientSource::kPreset;
  job.truncationRow = 0;
  job.coefficients = {1.0, 0.0, 0.0};
  job.width = 800;
  job.height = 800;
  job.translateX = 0.0;
  job.translateY = 0.0;
  job.rotation = 0.0;
  job.stats = false;
  job.outputPath = "out.png";
  job.format = PictureFormat::kPng;
  return job;
}

void PrintArgs(const Args& args, std::ostream* os) {
  for (const std::string& a : args) *os << '[' << a << ']';
}

struct GoodCase {
  Args args;  // the output option is appended
  void (*edit)(RenderJob&);
};

void PrintTo(const GoodCase& c, std::ostream* os) {
  PrintArgs(c.args, os);
}

class AcceptedLine : public ::testing::TestWithParam<GoodCase> {};

TEST_P(AcceptedLine, ChangesOnlyItsOwnFields) {
  const GoodCase& c = GetParam();
  const ParsedArguments parsed = ParseRenderArguments(WithOutput(c.args));
  ASSERT_EQ(parsed.action, ParsedArguments::Action::kRender) << parsed.error;
  RenderJob want = DefaultJob();
  c.edit(want);
  ExpectSameJob(want, parsed.job);
}

const GoodCase kGoodCases[] = {
    {{}, [](RenderJob&) {}},
    {{"-p", "8"}, [](RenderJob& j) { j.p = 8; }},
    {{"-p=11"}, [](RenderJob& j) { j.p = 11; }},
    {{"-p", "+9"}, [](RenderJob& j) { j.p = 9; }},
    {{"-p", "10000"}, [](RenderJob& j) { j.p = 10000; }},
    {{"-p", "3", "-q", "7"},
     [](RenderJob& j) {
       j.p = 3;
       j.q = 7;
     }},
    {{"-q", "100"}, [](RenderJob& j) { j.q = 100; }},
    {{"-p", "4", "-q=5"},
     [](RenderJob& j) {
       j.p = 4;
       j.q = 5;
     }},
    // The pair is tested once all options are read: -q may come after -p.
    {{"-p", "6", "-q", "4"},
     [](RenderJob& j) {
       j.p = 6;
       j.q = 4;
     }},
    {{"-p", "8", "-p", "7"}, [](RenderJob& j) { j.p = 7; }},
    {{"--max-vertices", "10"}, [](RenderJob& j) { j.settings.maxVertices = 10; }},
    {{"--max-vertices=200000"}, [](RenderJob& j) { j.settings.maxVertices = 200000; }},
    {{"--model", "klein"}, [](RenderJob& j) { j.settings.model = 1; }},
    {{"--model=poincare"}, [](RenderJob& j) { j.settings.model = 0; }},
    {{"--quality", "high"}, [](RenderJob& j) { j.settings.highQuality = true; }},
    {{"--quality=low"}, [](RenderJob& j) { j.settings.highQuality = false; }},
    {{"--truncation", "Dual"},
     [](RenderJob& j) {
       j.truncationRow = 8;
       j.coefficients = {0.0, 0.0, 1.0};
     }},
    {{"--truncation", "[.75][.25][0]"},
     [](RenderJob& j) {
       j.truncationRow = 1;
       j.coefficients = {0.75, 0.25, 0.0};
     }},
    {{"--truncation=Omnitruncated"},
     [](RenderJob& j) {
       j.truncationRow = 10;
       j.coefficients = {1.0, 1.0, 1.0};
     }},
    {{"--truncation", "runcinated"},
     [](RenderJob& j) {
       j.truncationRow = 9;
       j.coefficients = {0.5, 0.0, 0.5};
     }},
    {{"--truncation", "6"},
     [](RenderJob& j) {
       j.truncationRow = 6;
       j.coefficients = {0.0, 0.5, 0.5};
     }},
    {{"--truncation", "0"}, [](RenderJob&) {}},
    {{"--coefficients", "0.2,0.3,0.5"},
     [](RenderJob& j) {
       j.coefficientSource = CoefficientSource::kCustom;
       j.coefficients = {0.2, 0.3, 0.5};
     }},
    {{"--coefficients=-1,2e-3,+4"},
     [](RenderJob& j) {
       j.coefficientSource = CoefficientSource::kCustom;
       j.coefficients = {-1.0, 0.002, 4.0};
     }},
    {{"--snub-uniform"},
     [](RenderJob& j) { j.coefficientSource = CoefficientSource::kUniformSnub; }},
    {{"--no-primal"}, [](RenderJob& j) { j.settings.enablePrimal = false; }},
    {{"--no-primal", "--primal"}, [](RenderJob&) {}},
    {{"--no-dual"}, [](RenderJob& j) { j.settings.enableDual = false; }},
    {{"--dual"}, [](RenderJob&) {}},
    {{"--snub"}, [](RenderJob& j) { j.settings.enableSnub = true; }},
    {{"--snub", "--no-snub"}, [](RenderJob&) {}},
    {{"--no-boundary"}, [](RenderJob& j) { j.settings.enableBoundary = false; }},
    {{"--boundary"}, [](RenderJob&) {}},
    {{"--primal-color", "#102030"}, [](RenderJob& j) { j.settings.primalColor = 0x302010; }},
    {{"--dual-color=#ABCDEF"}, [](RenderJob& j) { j.settings.dualColor = 0xEFCDAB; }},
    {{"--snub-color", "#ffffff"}, [](RenderJob& j) { j.settings.snubColor = 0xFFFFFF; }},
    {{"--boundary-color", "#000001"}, [](RenderJob& j) { j.settings.boundaryColor = 0x010000; }},
    {{"--background-color", "#0a0B0c"},
     [](RenderJob& j) { j.settings.backgroundColor = 0x0C0B0A; }},
    {{"--fill", "faces"}, [](RenderJob& j) { j.settings.fillMode = kFillFaces; }},
    {{"--fill=triangles"}, [](RenderJob& j) { j.settings.fillMode = kFillTriangles; }},
    {{"--fill", "faces", "--fill", "none"}, [](RenderJob&) {}},
    {{"--vertex-face-color", "#010203"},
     [](RenderJob& j) { j.settings.vertexFaceColor = 0x030201; }},
    {{"--edge-face-color", "#A0B0C0"}, [](RenderJob& j) { j.settings.edgeFaceColor = 0xC0B0A0; }},
    {{"--centre-face-color", "#ffffff"},
     [](RenderJob& j) { j.settings.centreFaceColor = 0xFFFFFF; }},
    {{"--snub-face-color=#000000"}, [](RenderJob& j) { j.settings.snubFaceColor = 0; }},
    {{"--snub-parity", "1"}, [](RenderJob& j) { j.settings.snubParity = 1; }},
    {{"--snub-parity=0"}, [](RenderJob& j) { j.settings.snubParity = 0; }},
    {{"--antialias"}, [](RenderJob& j) { j.antialias = true; }},
    {{"--line-width", "16"}, [](RenderJob& j) { j.lineWidth = 16; }},
    {{"--line-width=1"}, [](RenderJob& j) { j.lineWidth = 1; }},
    {{"--label-vertices"}, [](RenderJob& j) { j.settings.labelVertices = true; }},
    {{"--label-segments"}, [](RenderJob& j) { j.settings.labelAllSegments = true; }},
    {{"--jitter"}, [](RenderJob& j) { j.settings.randomJitter = true; }},
    {{"--alternate"}, [](RenderJob& j) { j.settings.alternateDraw = true; }},
    {{"--grid"}, [](RenderJob& j) { j.settings.drawGrid = true; }},
    {{"--schwarz"}, [](RenderJob& j) { j.settings.drawSchwarzPolygon = true; }},
    {{"--fade"}, [](RenderJob& j) { j.settings.fadeOutColors = true; }},
    {{"--experimental1"}, [](RenderJob& j) { j.settings.midpointSplit = true; }},
    {{"--experimental2"}, [](RenderJob& j) { j.settings.isoscelesMesh = true; }},
    {{"--experimental3"}, [](RenderJob& j) { j.settings.whiteOverlay = true; }},
    {{"--size", "640x480"},
     [](RenderJob& j) {
       j.width = 640;
       j.height = 480;
     }},
    {{"--size=1x16384"},
     [](RenderJob& j) {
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
       j.translateX = 0.5;
       j.translateY = -0.25;
     }},
    {{"--translate=0,0.999"}, [](RenderJob& j) { j.translateY = 0.999; }},
    {{"--rotate", "-1.5"}, [](RenderJob& j) { j.rotation = -1.5; }},
    {{"--rotate=3.25e0"}, [](RenderJob& j) { j.rotation = 3.25; }},
    {{"--stats"}, [](RenderJob& j) { j.stats = true; }},
};

INSTANTIATE_TEST_SUITE_P(EveryOption, AcceptedLine, ::testing::ValuesIn(kGoodCases));

TEST(ParseRenderArguments, OutputFormatFollowsTheExtensionWhateverItsCase) {
  struct Case {
    const char* path;
    PictureFormat format;
  };
  const Case cases[] = {{"a.bmp", PictureFormat::kBmp},       {"dir/b.BMP", PictureFormat::kBmp},
                        {"c.Png", PictureFormat::kPng},       {"/tmp/x y.png", PictureFormat::kPng},
                        {"drawing.svg", PictureFormat::kSvg}, {"D.SVG", PictureFormat::kSvg}};
  for (const Case& c : cases) {
    const ParsedArguments parsed = ParseRenderArguments({"-o", c.path});
    ASSERT_EQ(parsed.action, ParsedArguments::Action::kRender) << c.path << ": " << parsed.error;
    EXPECT_EQ(parsed.job.format, c.format) << c.path;
    EXPECT_EQ(parsed.job.outputPath, c.path);
  }
  const ParsedArguments inline_form = ParseRenderArguments({"-o=pic.bmp"});
  ASSERT_EQ(inline_form.action, ParsedArguments::Action::kRender) << inline_form.error;
  EXPECT_EQ(inline_form.job.outputPath, "pic.bmp");
}

struct BadCase {
  Args args;
  const char* fragment;  // part of the one error line
};

void PrintTo(const BadCase& c, std::ostream* os) {
  PrintArgs(c.args, os);
}

class RejectedLine : public ::testing::TestWithParam<BadCase> {};

TEST_P(RejectedLine, NamesTheOptionAndTheRule) {
  const BadCase& c = GetParam();
  const ParsedArguments parsed = ParseRenderArguments(c.args);
  ASSERT_EQ(parsed.action, ParsedArguments::Action::kReject);
  EXPECT_EQ(parsed.exitStatus, 2);
  EXPECT_NE(parsed.error.find(c.fragment), std::string::npos)
      << "error: " << parsed.error << "\nwanted: " << c.fragment;
  EXPECT_EQ(parsed.error.find('\n'), std::string::npos) << parsed.error;
}

const BadCase kBadCases[] = {
    // Structure of the line.
    {{"--frobnicate", "-o", "a.png"}, "unknown option '--frobnicate'"},
    {{"-x", "-o", "a.png"}, "unknown option '-x'"},
    {{"--help=yes", "-o", "a.png"}, "--help takes no value"},
    {{"picture.png"}, "unexpected argument 'picture.png'"},
    {{"-o", "a.png", "extra"}, "unexpected argument 'extra'"},
    {{"-", "-o", "a.png"}, "unexpected argument '-'"},
    {{"-o", "a.png", "-p"}, "-p needs a value"},
    {{"-p", "--stats", "-o", "a.png"}, "-p needs a value"},
    {{"--line-width", "-o", "a.png"}, "--line-width needs a value"},
    {{"-o", "-p", "7"}, "-o needs a value"},
    {{"-q", "-p=7", "-o", "a.png"}, "-q needs a value"},
    {{"-o"}, "-o needs a value"},
    {{"--antialias=1", "-o", "a.png"}, "--antialias takes no value"},
    {{"--no-primal=", "-o", "a.png"}, "--no-primal takes no value"},
    {{}, "-o FILE is required"},
    {{"-p", "8"}, "-o FILE is required"},
    // The output file.
    {{"-o", "a.jpg"}, "-o: 'a.jpg' must end in .bmp, .png or .svg"},
    {{"-o", "png"}, "-o: 'png' must end in .bmp, .png or .svg"},
    {{"-o", "a.png.txt"}, "must end in .bmp, .png or .svg"},
    {{"-o="}, "-o: the file name is empty"},
    // p, q and their pair.
    {{"-p", "2", "-o", "a.png"}, "-p: '2' is outside 3..10000"},
    {{"-p", "10001", "-o", "a.png"}, "-p: '10001' is outside 3..10000"},
    {{"-p", "99999999999999999999", "-o", "a.png"}, "-p: '99999999999999999999' is outside"},
    {{"-p", "7x", "-o", "a.png"}, "-p: '7x' is not an integer"},
    {{"-p", "", "-o", "a.png"}, "-p: '' is not an integer"},
    {{"-p=", "-o", "a.png"}, "-p: '' is not an integer"},
    {{"-p", " 7", "-o", "a.png"}, "-p: ' 7' is not an integer"},
    {{"-p", "7.0", "-o", "a.png"}, "-p: '7.0' is not an integer"},
    {{"-p", "++7", "-o", "a.png"}, "-p: '++7' is not an integer"},
    {{"-p", "0x10", "-o", "a.png"}, "-p: '0x10' is not an integer"},
    {{"-q", "2", "-o", "a.png"}, "-q: '2' is outside 3..100"},
    {{"-q", "101", "-o", "a.png"}, "-q: '101' is outside 3..100"},
    {{"-q", "three", "-o", "a.png"}, "-q: 'three' is not an integer"},
    {{"-p", "6", "-o", "a.png"}, "-p/-q: {6, 3} is not hyperbolic: (p-2)(q-2) must be greater"},
    {{"-p", "4", "-q", "4", "-o", "a.png"}, "{4, 4} is not hyperbolic"},
    {{"-p", "3", "-q", "6", "-o", "a.png"}, "{3, 6} is not hyperbolic"},
    {{"-p", "3", "-q", "3", "-o", "a.png"}, "{3, 3} is not hyperbolic"},
    // Enumeration and drawing controls.
    {{"--max-vertices", "9", "-o", "a.png"}, "--max-vertices: '9' is outside 10..200000"},
    {{"--max-vertices", "200001", "-o", "a.png"}, "--max-vertices: '200001' is outside"},
    {{"--max-vertices", "1e3", "-o", "a.png"}, "--max-vertices: '1e3' is not an integer"},
    {{"--line-width", "0", "-o", "a.png"}, "--line-width: '0' is outside 1..16"},
    {{"--line-width", "17", "-o", "a.png"}, "--line-width: '17' is outside 1..16"},
    {{"--line-width", "-1", "-o", "a.png"}, "--line-width: '-1' is outside 1..16"},
    {{"--model", "Klein", "-o", "a.png"}, "--model: 'Klein' must be poincare or klein"},
    {{"--model", "", "-o", "a.png"}, "--model: '' must be poincare or klein"},
    {{"--quality", "medium", "-o", "a.png"}, "--quality: 'medium' must be low or high"},
    {{"--snub-parity", "2", "-o", "a.png"}, "--snub-parity: '2' must be 0 or 1"},
    {{"--snub-parity", "01", "-o", "a.png"}, "--snub-parity: '01' must be 0 or 1"},
    // Coefficients.
    {{"--truncation", "Bogus", "-o", "a.png"}, "--truncation: 'Bogus' is neither a Truncation"},
    {{"--truncation", "11", "-o", "a.png"}, "--truncation: '11' is neither"},
    {{"--truncation", "-1", "-o", "a.png"}, "--truncation: '-1' is neither"},
    {{"--truncation", "", "-o", "a.png"}, "--truncation: '' is neither"},
    {{"--coefficients", "1,0", "-o", "a.png"}, "--coefficients: '1,0' is not three finite"},
    {{"--coefficients", "1,0,0,0", "-o", "a.png"}, "'1,0,0,0' is not three finite numbers"},
    {{"--coefficients", "1,,0", "-o", "a.png"}, "'1,,0' is not three finite numbers"},
    {{"--coefficients", "1,nan,0", "-o", "a.png"}, "'1,nan,0' is not three finite numbers"},
    {{"--coefficients", "inf,0,0", "-o", "a.png"}, "'inf,0,0' is not three finite numbers"},
    {{"--coefficients", "1,0,0x", "-o", "a.png"}, "'1,0,0x' is not three finite numbers"},
    {{"--coefficients", "1e999,0,0", "-o", "a.png"}, "'1e999,0,0' is not three finite"},
    {{"--coefficients", "1,0,0", "--truncation", "Dual", "-o", "a.png"},
     "--coefficients conflicts with --truncation"},
    {{"--truncation", "Dual", "--coefficients", "1,0,0", "-o", "a.png"},
     "--coefficients conflicts with --truncation"},
    {{"--snub-uniform", "--coefficients", "1,0,0", "-o", "a.png"},
     "--coefficients conflicts with --snub-uniform"},
    {{"--snub-uniform", "--truncation", "Dual", "-o", "a.png"},
     "--truncation conflicts with --snub-uniform"},
    // Colours.
    {{"--primal-color", "00ff00", "-o", "a.png"}, "--primal-color: '00ff00' is not a colour"},
    {{"--dual-color", "#ff80", "-o", "a.png"}, "--dual-color: '#ff80' is not a colour #rrggbb"},
    {{"--snub-color", "#gg0000", "-o", "a.png"}, "--snub-color: '#gg0000' is not a colour"},
    {{"--boundary-color", "#1234567", "-o", "a.png"}, "--boundary-color: '#1234567' is not"},
    {{"--fill", "squares", "-o", "a.png"}, "--fill: 'squares' must be none, faces or triangles"},
    {{"--fill", "Faces", "-o", "a.png"}, "--fill: 'Faces' must be none, faces or triangles"},
    {{"--fill", "", "-o", "a.png"}, "--fill: '' must be none, faces or triangles"},
    {{"--vertex-face-color", "#12345", "-o", "a.png"},
     "--vertex-face-color: '#12345' is not a colour"},
    {{"--edge-face-color", "blue", "-o", "a.png"}, "--edge-face-color: 'blue' is not a colour"},
    {{"--centre-face-color", "#1234567", "-o", "a.png"},
     "--centre-face-color: '#1234567' is not a colour"},
    {{"--snub-face-color", "#gg0000", "-o", "a.png"},
     "--snub-face-color: '#gg0000' is not a colour"},
    {{"--background-color", "", "-o", "a.png"}, "--background-color: '' is not a colour"},
    {{"--background-color", "red", "-o", "a.png"}, "--background-color: 'red' is not a colour"},
    // Size.
    {{"--size", "0x100", "-o", "a.png"}, "--size: '0x100' needs width and height in 1..16384"},
    {{"--size", "100x0", "-o", "a.png"}, "--size: '100x0' needs width and height in 1..16384"},
    {{"--size", "16385x10", "-o", "a.png"}, "--size: '16385x10' needs width and height"},
    {{"--size", "10x16385", "-o", "a.png"}, "--size: '10x16385' needs width and height"},
    {{"--size", "-5x10", "-o", "a.png"}, "--size: '-5x10' needs width and height"},
    {{"--size", "99999999999999999999x10", "-o", "a.png"}, "needs width and height in"},
    {{"--size", "800", "-o", "a.png"}, "--size: '800' is not of the form WxH"},
    {{"--size", "800x", "-o", "a.png"}, "--size: '800x' is not of the form WxH"},
    {{"--size", "8x8x8", "-o", "a.png"}, "--size: '8x8x8' is not of the form WxH"},
    {{"--size", "8.5x8", "-o", "a.png"}, "--size: '8.5x8' is not of the form WxH"},
    // View.
    {{"--translate", "1,0", "-o", "a.png"}, "--translate: '1,0' lies outside the unit disk"},
    {{"--translate", "0.8,0.6", "-o", "a.png"}, "'0.8,0.6' lies outside the unit disk"},
    {{"--translate", "-2,0", "-o", "a.png"}, "'-2,0' lies outside the unit disk"},
    {{"--translate", "0.5", "-o", "a.png"}, "--translate: '0.5' is not two finite numbers x,y"},
    {{"--translate", "nan,0", "-o", "a.png"}, "'nan,0' is not two finite numbers"},
    {{"--translate", "0,0,0", "-o", "a.png"}, "'0,0,0' is not two finite numbers"},
    {{"--rotate", "pi", "-o", "a.png"}, "--rotate: 'pi' is not a finite number of radians"},
    {{"--rotate", "1.5rad", "-o", "a.png"}, "--rotate: '1.5rad' is not a finite number"},
    {{"--rotate", "NaN", "-o", "a.png"}, "--rotate: 'NaN' is not a finite number"},
    {{"--rotate", "-inf", "-o", "a.png"}, "--rotate: '-inf' is not a finite number"},
    {{"--rotate", "", "-o", "a.png"}, "--rotate: '' is not a finite number"},
    // Control characters of user text do not break the one line apart.
    {{"-p", "7\n8", "-o", "a.png"}, "-p: '7?8' is not an integer"},
};

INSTANTIATE_TEST_SUITE_P(EveryOption, RejectedLine, ::testing::ValuesIn(kBadCases));

// Numbers too small for a double are zeros of their sign, not "not finite"; numbers too
// large stay refused; coefficients without a Wythoff point are refused before drawing.
TEST(ParseRenderArguments, UnderflowIsZeroAndCoefficientsNeedAWythoffPoint) {
  struct Case {
    Args options;
    double rotation;
    std::array<double, 3> coefficients;
  };
  const Case accepted[] = {
      {{"--rotate", "1e-400"}, 0.0, {1.0, 0.0, 0.0}},
      {{"--rotate=-1e-400"}, -0.0, {1.0, 0.0, 0.0}},
      {{"--rotate", "0." + std::string(400, '0') + "1"}, 0.0, {1.0, 0.0, 0.0}},
      {{"--rotate", "4.9e-324"}, 4.9e-324, {1.0, 0.0, 0.0}},
      {{"--coefficients", "1,1e-400,+1e-99999999999999999999999"}, 0.0, {1.0, 0.0, 0.0}},
      {{"--coefficients", "0.5,-1e-400,0.5"}, 0.0, {0.5, -0.0, 0.5}},
  };
  for (const Case& c : accepted) {
    const ParsedArguments parsed = ParseRenderArguments(WithOutput(c.options));
    ASSERT_EQ(parsed.action, ParsedArguments::Action::kRender) << c.options[0] << parsed.error;
    EXPECT_EQ(parsed.job.rotation, c.rotation);
    EXPECT_EQ(std::signbit(parsed.job.rotation), std::signbit(c.rotation));
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(parsed.job.coefficients[k], c.coefficients[k]) << k;
      EXPECT_EQ(std::signbit(parsed.job.coefficients[k]), std::signbit(c.coefficients[k])) << k;
    }
  }
  const BadCase rejected[] = {
      {{"--rotate", "1e400"}, "--rotate: '1e400' is not a finite number"},
      {{"--rotate", "-1e99999999999999999999"}, "is not a finite number"},
      {{"--coefficients", "0,0,0"}, "--coefficients: '0,0,0' give no Wythoff point of {7, 3}"},
      {{"--coefficients", "1e-400,0,0"}, "'1e-400,0,0' give no Wythoff point"},
      {{"-p", "5", "-q", "4", "--coefficients", "0,-0,0"}, "give no Wythoff point of {5, 4}"},
  };
  for (const BadCase& c : rejected) {
    const ParsedArguments parsed = ParseRenderArguments(WithOutput(c.args));
    ASSERT_EQ(parsed.action, ParsedArguments::Action::kReject) << c.fragment;
    EXPECT_EQ(parsed.exitStatus, 2);
    EXPECT_NE(parsed.error.find(c.fragment), std::string::npos) << parsed.error;
  }
}

// The one table makes the parser and the help: every row is listed with its value
// name, and the parser knows it by the name --help shows.
TEST(RenderOptions, EveryRowIsListedAndParsedUnderItsShownName) {
  const std::string usage = RenderUsage();
  for (const RenderOption& option : RenderOptions()) {
    const std::string shown = ShownName(option);
    const std::string listed = "\n  " + shown + (*option.valueName ? " " : "") + option.valueName;
    EXPECT_NE(usage.find(listed), std::string::npos) << shown;
    if (shown == "--help" || shown == "--version") continue;
    const ParsedArguments parsed = ParseRenderArguments({"-o", "a.png", shown});
    if (*option.valueName) {
      EXPECT_EQ(parsed.error, shown + " needs a value");
    } else {
      EXPECT_EQ(parsed.action, ParsedArguments::Action::kRender) << shown << ": " << parsed.error;
      EXPECT_EQ(ParseRenderArguments({"-o", "a.png", shown + "=1"}).error,
                shown + " takes no value");
    }
  }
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
  scene.truncationIndex = -1;
  scene.coefficients = {0.2, 0.3, 0.5};
  scene.drawSettings.model = kKleinModel;
  scene.drawSettings.dualColor = MakeColor(1, 2, 3);
  scene.drawSettings.enableSnub = true;
  scene.view = Compose(Translation({0.25, -0.5}), Rotation(1.0));
  const std::string path = dir.filePath("s.velquora").toStdString();
  ASSERT_TRUE(SaveSceneFile(QString::fromStdString(path), scene, nullptr));

  RenderJob want = DefaultJob();
  want.p = 5;
  want.q = 4;
  want.lineWidth = 3;
  want.antialias = true;
  want.settings = scene.drawSettings;
  want.coefficientSource = CoefficientSource::kCustom;
  want.coefficients = scene.coefficients;
  const ParsedArguments plain = ParseRenderArguments(WithOutput({"--scene", path}));
  ASSERT_EQ(plain.action, ParsedArguments::Action::kRender) << plain.error;
  ExpectSameJob(want, plain.job);
  ASSERT_TRUE(plain.job.sceneView.has_value());
  EXPECT_EQ(plain.job.sceneView->b.re, scene.view.b.re);
  EXPECT_EQ(plain.job.sceneView->a.im, scene.view.a.im);

  const ParsedArguments replaced =
      ParseRenderArguments(WithOutput({"-p", "7", "--truncation", "Dual", "--scene=" + path,
                                       "--line-width", "1", "--no-snub", "--rotate", "0.5"}));
  ASSERT_EQ(replaced.action, ParsedArguments::Action::kRender) << replaced.error;
  want.p = 7;
  want.lineWidth = 1;
  want.settings.enableSnub = false;
  want.coefficientSource = CoefficientSource::kPreset;
  want.truncationRow = 8;
  want.coefficients = {0.0, 0.0, 1.0};
  want.rotation = 0.5;
  ExpectSameJob(want, replaced.job);
  EXPECT_FALSE(replaced.job.sceneView.has_value());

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
    EXPECT_TRUE(parsed.error.rfind("--scene", 0) == 0 || parsed.error.rfind("--coef", 0) == 0)
        << parsed.error;
    EXPECT_NE(parsed.error.find(c.fragment), std::string::npos) << parsed.error;
  }
  // A file's coefficients are held to the same rule as typed ones.
  scene.coefficients = {0.0, 0.0, 0.0};
  ASSERT_TRUE(SaveSceneFile(QString::fromStdString(path), scene, nullptr));
  EXPECT_EQ(ParseRenderArguments(WithOutput({"--scene", path})).error,
            "--scene: the file's coefficients give no Wythoff point of {5, 4}");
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
    EXPECT_EQ(ParseRenderArguments({e.option + "=yes"}).error, e.option + " takes no value");
  }
}

TEST(RenderVersion, NamesTheProgramAndTheProjectVersion) {
  EXPECT_EQ(RenderVersion(), "velquora-render " VELQUORA_PROJECT_VERSION "\n");
}

TEST(RenderUsage, MentionsEveryOption) {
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
  EXPECT_EQ(usage.back(), '\n');
}

}  // namespace
}  // namespace velquora
