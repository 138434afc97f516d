// The command-line parser of velquora-render: every rejected form, each named by its option and
// rule.
#include "cli/RenderArguments.h"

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

// Command lines that ParseRenderArguments must refuse are kept in one table, and a parameterised
// test runs each entry, checking the action, the exit status and a fragment of a message that has
// to fit on one line. A separate test covers the limits of number parsing, where the border
// between accepted and refused is fine: it holds a list of each kind and passes every entry
// through WithOutput. A new refusal usually needs only a new entry in the table.
class RejectedLine : public ::testing::TestWithParam<BadCase> {};

TEST_P(RejectedLine, NamesTheOptionAndTheRule) {
  // The reference is to the parameter GoogleTest keeps for this run, so nothing is copied.
  const BadCase& c = GetParam();
  const ParsedArguments parsed = ParseRenderArguments(c.args);
  // A line accepted by mistake stops here; the status and message checked below belong to a
  // refusal.
  ASSERT_EQ(parsed.action, ParsedArguments::Action::kReject);
  EXPECT_EQ(parsed.exitStatus, 2);
  // Searching for a fragment lets an entry quote only the part it is about. Both texts are printed
  // on failure, since the fragment is not part of what PrintTo shows for the case.
  EXPECT_NE(parsed.error.find(c.fragment), std::string::npos)
      << "error: " << parsed.error << "\nwanted: " << c.fragment;
  // The message must stay on one line even when the user's text contains a line break: the value
  // "7\n8" in the last entry of the table is expected back as '7?8'.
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
    {{"-p", "8"},
     "-o FILE is required (a .bmp, .pdf, .png or .svg path), or --save-scene FILE alone"},
    // The scene file written.
    {{"--save-scene"}, "--save-scene needs a value"},
    {{"--save-scene="}, "--save-scene: the file name is empty"},
    {{"--stats", "--save-scene", "s.velquora"}, "--stats needs -o FILE"},
    {{"-o", "same.png", "--save-scene", "same.png"}, "--save-scene and -o name the same file"},
    // The output file.
    {{"-o", "a.jpg"}, "-o: 'a.jpg' must end in .bmp, .pdf, .png or .svg"},
    {{"-o", "png"}, "-o: 'png' must end in .bmp, .pdf, .png or .svg"},
    {{"-o", "a.png.txt"}, "must end in .bmp, .pdf, .png or .svg"},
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
    {{"-p", "6", "-o", "a.png"},
     "-p/-q: {6, 3} is Euclidean: (p \u2212 2)(q \u2212 2) must be greater than 4"},
    {{"-p", "4", "-q", "4", "-o", "a.png"}, "{4, 4} is Euclidean"},
    {{"-p", "3", "-q", "6", "-o", "a.png"}, "{3, 6} is Euclidean"},
    {{"-p", "3", "-q", "3", "-o", "a.png"}, "{3, 3} is spherical"},
    // Enumeration and drawing controls.
    {{"--max-vertices", "9", "-o", "a.png"}, "--max-vertices: '9' is outside 10..200000"},
    {{"--max-vertices", "200001", "-o", "a.png"}, "--max-vertices: '200001' is outside"},
    {{"--max-vertices", "1e3", "-o", "a.png"}, "--max-vertices: '1e3' is not an integer"},
    {{"--line-width", "0", "-o", "a.png"}, "--line-width: '0' is outside 1..16"},
    {{"--line-width", "17", "-o", "a.png"}, "--line-width: '17' is outside 1..16"},
    {{"--line-width", "-1", "-o", "a.png"}, "--line-width: '-1' is outside 1..16"},
    {{"--line-width", "0.1cm", "-o", "a.png"}, "--line-width: '0.1cm' has the unit 'cm'"},
    {{"--line-width", "0mm", "-o", "a.png"}, "--line-width: '0mm' is not above zero"},
    {{"--line-width", "2px", "-o", "a.png"}, "--line-width: '2px' is not a width in mm or in"},
    // Physical sizes: units, sides, resolutions and the pixel limit once converted.
    {{"--size", "20cmx20cm", "-o", "a.png"}, "--size: '20cm' has the unit 'cm', not px, mm or in"},
    {{"--size", "-5mmx5mm", "-o", "a.png"}, "--size: '-5mm' is not above zero"},
    {{"--size", "5mmx0mm", "-o", "a.png"}, "--size: '0mm' is not above zero"},
    {{"--size", "5mm", "-o", "a.png"}, "--size: '5mm' is not of the form WxH"},
    {{"--dpi", "10001", "-o", "a.png"}, "--dpi: '10001' is not a resolution of 1 to 10000"},
    {{"--dpi", "0", "-o", "a.png"}, "--dpi: '0' is not a resolution of 1 to 10000"},
    {{"--size", "2000mmx10mm", "--dpi", "300", "-o", "a.png"},
     "--size: the side 2000mm at 300 dpi is 23622 pixels, outside 1 to 16384"},
    {{"--size", "10x10", "--dpi", "10000", "--size", "2inx1in", "-o", "a.png"},
     "--size: the side 2in at 10000 dpi is 20000 pixels"},
    {{"--paper", "a5", "-o", "a.pdf"}, "--paper: 'a5' is not a4 or letter"},
    {{"--paper", "a4", "-o", "a.svg"}, "--paper needs a .pdf file"},
    {{"--model", "Klein", "-o", "a.png"},
     "--model: 'Klein' must be poincare, klein, upper-half-plane"},
    {{"--model", "", "-o", "a.png"}, "--model: '' must be poincare, klein, upper-half-plane"},
    {{"--model", "half-plane", "-o", "a.png"}, "--model: 'half-plane' must be poincare, klein,"},
    {{"--quality", "medium", "-o", "a.png"}, "--quality: 'medium' must be low or high"},
    {{"--renderer", "Pixels", "-o", "a.png"}, "--renderer: 'Pixels' must be lines or pixels"},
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
    {{"--fill", "squares", "-o", "a.png"},
     "--fill: 'squares' must be none, faces, triangles or image"},
    {{"--fill", "Faces", "-o", "a.png"}, "--fill: 'Faces' must be none, faces, triangles or image"},
    {{"--fill", "", "-o", "a.png"}, "--fill: '' must be none, faces, triangles or image"},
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

// ValuesIn copies the array, and each entry becomes a test of its own, numbered by its position.
// An entry inserted in the middle therefore shifts the numbers of those after it, which matters
// when a single test is picked by name.
INSTANTIATE_TEST_SUITE_P(EveryOption, RejectedLine, ::testing::ValuesIn(kBadCases));

// Numbers too small for a double are zeros of their sign, not "not finite"; numbers too
// large stay refused; coefficients without a Wythoff point are refused before drawing.
TEST(ParseRenderArguments, UnderflowIsZeroAndCoefficientsNeedAWythoffPoint) {
  // An accepted line together with the numbers it must yield. Every entry states both the rotation
  // and the coefficients, so a line that sets one also proves that the other kept its default of
  // 0.0 or {1.0, 0.0, 0.0}.
  struct Case {
    Args options;
    double rotation;
    std::array<double, 3> coefficients;
  };
  // The smallest positive double is about 4.9e-324, so 1e-400 becomes zero while 4.9e-324 itself
  // must survive. The third entry writes a tiny number without an exponent, as 400 zeros and a 1
  // after the point, and the fifth has an exponent too long for any built-in integer type.
  // Negative values must become -0.0, and the = form is used for one of them.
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
    // The first option and the parser's message identify the entry, because this loop has no
    // parameter for GoogleTest to print. The assertion also ends the whole test, so later entries
    // are not tried after a refusal.
    ASSERT_EQ(parsed.action, ParsedArguments::Action::kRender) << c.options[0] << parsed.error;
    EXPECT_EQ(parsed.job.typedView.rotation, c.rotation);
    // -0.0 == 0.0 is true, so the comparison above cannot tell the two zeros apart; the sign bit
    // has to be compared as well.
    EXPECT_EQ(std::signbit(parsed.job.typedView.rotation), std::signbit(c.rotation));
    // The same pair of checks for each coefficient. In 0.5,-1e-400,0.5 the middle one must be
    // equal to zero and also keep its minus sign.
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(parsed.job.scene.coefficients[k], c.coefficients[k]) << k;
      EXPECT_EQ(std::signbit(parsed.job.scene.coefficients[k]), std::signbit(c.coefficients[k]))
          << k;
    }
  }
  // Overflow is refused where underflow was accepted: 1e400 is no finite number. The coefficient
  // entries are finite but all zero, and 1e-400,0,0 belongs with them because its first number has
  // already become zero. The message quotes the text as typed, not the rounded value. {5, 4} is
  // itself a valid pair, since (5 - 2)(4 - 2) = 6, so its entry fails for the coefficients alone
  // and shows that the message names the pair in use.
  const BadCase rejected[] = {
      {{"--rotate", "1e400"}, "--rotate: '1e400' is not a finite number"},
      {{"--rotate", "-1e99999999999999999999"}, "is not a finite number"},
      {{"--coefficients", "0,0,0"}, "--coefficients: '0,0,0' give no Wythoff point of {7, 3}"},
      {{"--coefficients", "1e-400,0,0"}, "'1e-400,0,0' give no Wythoff point"},
      {{"-p", "5", "-q", "4", "--coefficients", "0,-0,0"}, "give no Wythoff point of {5, 4}"},
  };
  for (const BadCase& c : rejected) {
    // These entries leave out the output, unlike those of the table above, so WithOutput has to
    // complete them; otherwise the missing -o could be refused instead.
    const ParsedArguments parsed = ParseRenderArguments(WithOutput(c.args));
    // The fragment identifies the entry in the output, and a line accepted by mistake ends the
    // test before its empty or unrelated error text is searched.
    ASSERT_EQ(parsed.action, ParsedArguments::Action::kReject) << c.fragment;
    EXPECT_EQ(parsed.exitStatus, 2);
    EXPECT_NE(parsed.error.find(c.fragment), std::string::npos) << parsed.error;
  }
}

}  // namespace
}  // namespace velquora
