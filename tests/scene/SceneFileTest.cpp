// The tessellation file: its text, bit-identical round trips, and every refused file.
#include "scene/SceneFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <cmath>
#include <limits>
#include <string>

#include "geometry/Isometry.h"
#include "scene/TruncationPresets.h"
#include "support/SceneFields.h"

namespace velquora {
namespace {

// Every field away from a new window's value, with doubles that print long.
Scene EveryFieldChanged() {
  // Serves two ends: a round trip that shows a dropped field, and a starting scene that shows
  // whether the reader reset or kept what it was given. The values must stay within the reader's
  // limits, or the file would be refused: {5, 4} gives 3 * 2 = 6, above 4, and the thickness 16
  // and 200000 vertices are the largest allowed.
  Scene s;
  s.p = 5;
  s.q = 4;
  s.lineThickness = 16;
  // No preset row, so the coefficients below are kept as they are instead of being taken from a
  // row.
  s.truncationIndex = -1;
  s.antialias = true;
  s.driver = Driver::OpenGL;
  DrawSettings& d = s.drawSettings;
  d.model = kKleinModel;
  d.maxVertices = 200000;
  d.enablePrimal = false;
  d.enableDual = false;
  d.enableSnub = true;
  d.enableBoundary = false;
  d.primalColor = MakeColor(1, 2, 3);
  d.dualColor = MakeColor(255, 254, 253);
  d.snubColor = MakeColor(0x12, 0xab, 0xef);
  d.boundaryColor = MakeColor(0, 0, 1);
  d.backgroundColor = MakeColor(200, 100, 50);
  d.snubParity = 1;
  d.highQuality = true;
  d.randomJitter = d.alternateDraw = d.labelVertices = d.labelAllSegments = true;
  d.drawGrid = d.drawSchwarzTriangle = d.fadeOutColors = true;
  d.midpointSplit = d.isoscelesMesh = d.whiteOverlay = true;
  d.fillMode = kFillTriangles;
  d.vertexFaceColor = MakeColor(4, 5, 6);
  d.edgeFaceColor = MakeColor(7, 8, 9);
  d.centreFaceColor = MakeColor(0xfe, 0, 0x10);
  d.snubFaceColor = MakeColor(0, 0xcc, 0);
  // The translation lies just inside the rim: its squared modulus is about 0.5 + 0.5 * 0.999998 =
  // 0.999999. At 1 or beyond the reader would refuse the view.
  s.view = Compose(Translation({0.7071067811865475, -0.7071067811865475 * 0.999999}),
                   Rotation(2.0 / 3.0));
  s.view.orientation = -1;
  // A third needs all its digits, 5e-324 is the smallest positive double and 1e308 is close to the
  // largest, so both ends of the exponent range go through the text.
  s.coefficients = {1.0 / 3.0, 5e-324, 1e308};
  return s;
}

struct RoundTripCase {
  const char* name;
  Scene scene;
};

// Besides the hand-made scenes, each preset row is a case of its own, named after the row so that
// a failure tells which one it was.
std::vector<RoundTripCase> RoundTripCases() {
  std::vector<RoundTripCase> cases;
  cases.push_back({"Defaults", Scene{}});
  Scene picked;
  picked.truncationIndex = -1;
  picked.coefficients = {0.123456789012345678, 0.1, 0.30000000000000004};
  picked.view = Compose(Translation({-0.31415926535897931, 0.27182818284590452}), Rotation(-1.25));
  cases.push_back({"PickedPointDraggedView", picked});
  Scene nearRim;
  // Only 1e-11 from the rim, with a tiny second part: a writer that rounded to fewer digits could
  // push the point onto the rim or lose its distance from it.
  nearRim.view = Translation({0.99999999999, 1e-17});
  cases.push_back({"ViewNearTheRim", nearRim});
  Scene zoomed;
  zoomed.zoom = 1.6817928305074290;  // 2^(3/4), a zoom of three steps
  cases.push_back({"Zoomed", zoomed});
  Scene pixels;
  pixels.renderer = kPixelsRenderer;
  cases.push_back({"DrawnByPixels", pixels});
  cases.push_back({"EveryFieldChanged", EveryFieldChanged()});
  for (int row = 0; row < kTruncationPresetCount; ++row) {
    Scene preset;
    preset.truncationIndex = row;
    // The row needs its own coefficients beside it; with others the writer would put a null row in
    // the file and the scene would come back with index -1.
    for (int k = 0; k < 3; ++k) preset.coefficients[k] = TruncationPresets[row][k];
    cases.push_back({kTruncationNames[row], preset});
  }
  return cases;
}

TEST(SceneFile, WrittenThenReadIsBitIdentical) {
  for (const RoundTripCase& c : RoundTripCases()) {
    SCOPED_TRACE(c.name);
    Scene read;
    read.p = 9;  // proves that the reader set it
    QString error;
    ASSERT_TRUE(SceneFromJson(SceneToJson(c.scene), "t.velquora", read, &error))
        << error.toStdString();
    ExpectSameScene(c.scene, read);
  }
}

// A window without zoom writes no "zoom" (its file is the one written before there was
// any), one with a zoom writes it; a file without one reads as no zoom.
TEST(SceneFile, OnlyAZoomedSceneWritesItsZoom) {
  Scene zoomed;
  zoomed.zoom = 2.0;
  EXPECT_FALSE(SceneToJson(Scene{}).contains("zoom"));
  // The value is written as 2, not 2.0, and the line breaks around it show that it is a member of
  // the outermost object.
  EXPECT_TRUE(SceneToJson(zoomed).contains("\n  \"zoom\": 2,\n"));
  // Starts with zoom 2, so the 1.0 at the end comes from the reader's default and not from a fresh
  // Scene.
  Scene read = zoomed;
  ASSERT_TRUE(SceneFromJson(SceneToJson(Scene{}), "n.velquora", read, nullptr));
  EXPECT_EQ(read.zoom, 1.0);
}

// As the zoom: a lines scene's file is the one written before there was a choice.
TEST(SceneFile, OnlyAPixelsSceneWritesItsRenderer) {
  Scene pixels;
  pixels.renderer = kPixelsRenderer;
  EXPECT_FALSE(SceneToJson(Scene{}).contains("renderer"));
  EXPECT_TRUE(SceneToJson(pixels).contains("\n  \"renderer\": \"pixels\",\n"));
  // Starts with the pixels renderer, so the lines renderer below can only come from the reader.
  Scene read = pixels;
  ASSERT_TRUE(SceneFromJson(SceneToJson(Scene{}), "n.velquora", read, nullptr));
  EXPECT_EQ(read.renderer, kLinesRenderer);
}

// Qt's JSON reader keeps an integral number as an integer, and -0 becomes 0: the one
// thing a file does not carry. The values stay equal.
TEST(SceneFile, NegativeZeroReadsAsZero) {
  Scene scene;
  scene.view.b = {0.25, -0.0};
  scene.coefficients = {1.0, -0.0, 0.0};
  Scene read;
  ASSERT_TRUE(SceneFromJson(SceneToJson(scene), "z.velquora", read, nullptr));
  // The last argument drops the demand for identical bits, which 0.0 and -0.0 do not have although
  // they compare equal.
  ExpectSameScene(scene, read, false);
}

TEST(SceneFile, TextIsTwoSpaceJsonWithEveryField) {
  const QByteArray text = SceneToJson(EveryFieldChanged());
  // The format and version come first, so the kind of file can be seen from its opening bytes.
  EXPECT_TRUE(text.startsWith("{\n  \"format\": \"velquora-tessellation\",\n  \"version\": 1,\n"))
      << text.toStdString();
  EXPECT_TRUE(text.endsWith("}\n"));
  EXPECT_TRUE(text.contains("\n  \"colors\": {\n    \"primal\": \"#010203\",\n"));
  // EveryFieldChanged has row -1, which the file spells as null.
  EXPECT_TRUE(text.contains("\"truncation\": null"));
  // Numbers are written with as few digits as read back to the same double, and a large exponent
  // carries its plus sign.
  EXPECT_TRUE(text.contains("\"coefficients\": [0.3333333333333333, 5e-324, 1e+308]"));
  EXPECT_FALSE(text.contains('\t'));
  // Only the parity of the indent is checked, not its depth. The text ends in a line break, so the
  // last piece is empty and passes with 0 spaces.
  for (const QByteArray& line : text.split('\n')) {
    qsizetype leading = 0;
    while (leading < line.size() && line[leading] == ' ') ++leading;
    EXPECT_EQ(leading % 2, 0) << line.toStdString();
  }
  // Parsed with Qt directly and not with SceneFromJson, so a mistake shared by the writer and the
  // reader cannot hide a missing field.
  QJsonParseError parse;
  const QJsonObject object = QJsonDocument::fromJson(text, &parse).object();
  ASSERT_EQ(parse.error, QJsonParseError::NoError);
  // The zoom, renderer and motif are left out of this list because the writer adds them only to
  // scenes that use them.
  for (const char* key : {"format", "version", "p", "q", "maxVertices", "model", "quality",
                          "truncation", "coefficients", "snubParity", "figures", "fill", "colors",
                          "driver", "antialias", "lineThickness", "advanced", "view"}) {
    EXPECT_TRUE(object.contains(QLatin1String(key))) << key;
  }
  // The exact sizes make this test fail when a member is added to one of these objects, as a
  // reminder to give it a value in EveryFieldChanged too.
  EXPECT_EQ(object.value("figures").toObject().size(), 4);
  EXPECT_EQ(object.value("colors").toObject().size(), 9);
  EXPECT_EQ(object.value("advanced").toObject().size(), 10);
  EXPECT_EQ(object.value("view").toObject().size(), 3);
}

// The object is left open: callers append their fields, each with its leading comma, and then the
// closing brace.
QByteArray Header() {
  return "{\"format\": \"velquora-tessellation\", \"version\": 1";
}

TEST(SceneFile, MissingFieldsAreANewWindowsAndUnknownOnesAreIgnored) {
  // Starts from a scene with other values, so the comparison below fails if the reader merely
  // keeps what a file does not mention.
  Scene read = EveryFieldChanged();
  ASSERT_TRUE(SceneFromJson(Header() + "}", "m.velquora", read, nullptr));
  ExpectSameScene(Scene{}, read);

  // Unknown members appear at the top level, inside "figures" and inside "view", next to known
  // ones that must still be read. With the default q of 3, p = 8 gives 6 * 1 = 6, above 4, so the
  // pair is accepted.
  ASSERT_TRUE(SceneFromJson(Header() +
                                ", \"later\": [1, {\"x\": 2}], \"figures\": {\"sparkle\": true, "
                                "\"snub\": true}, \"view\": {\"shear\": 3}, \"p\": 8}",
                            "u.velquora", read, nullptr));
  Scene want;
  want.p = 8;
  want.drawSettings.enableSnub = true;
  ExpectSameScene(want, read);
}

// A row gives the coefficients, as selecting it in a new window does; coefficients count
// with a null row, or with none where they are not a new window's row's.
struct RowCase {
  const char* name;
  QByteArray fields;  // after the header
  // -1 where the scene has no row, whether the file says null or its coefficients rule the row
  // out.
  int row;
  std::array<double, 3> coefficients;
  const char* warning;  // after "r.velquora: ", or empty
};

// The row wins over coefficients that disagree with it: row 8 with [1, 0, 0] is drawn as [0, 0, 1]
// and warns. A null row is never matched back to a preset, so [0, 0, 1] stays at -1 even though
// row 8 has those numbers. With no row given, [1, 0, 0] keeps row 0 because a new window has
// exactly these, while [0.2, 0.3, 0.5] gives -1.
std::vector<RowCase> RowCases() {
  return {
      {"RowAlone", ", \"truncation\": 8", 8, {0, 0, 1}, ""},
      {"RowAndItsCoefficients",
       ", \"truncation\": 9, \"coefficients\": [0.5, -0, 0.5]",
       9,
       {0.5, 0, 0.5},
       ""},
      {"RowEditedAfterSaving",
       ", \"truncation\": 8, \"coefficients\": [1, 0, 0]",
       8,
       {0, 0, 1},
       "coefficients [1, 0, 0] disagree with truncation 8 (\"Dual\"): drawn with the row's [0, 0, "
       "1]"},
      {"CoefficientsEdited",
       ", \"coefficients\": [0.2, 0.3, 0.5], \"truncation\": 10",
       10,
       {1, 1, 1},
       "coefficients [0.2, 0.3, 0.5] disagree with truncation 10 (\"Omnitruncated\")"},
      {"NullRow",
       ", \"truncation\": null, \"coefficients\": [0.2, 0.3, 0.5]",
       -1,
       {0.2, 0.3, 0.5},
       ""},
      {"NullRowPresetCoefficients",
       ", \"truncation\": null, \"coefficients\": [0, 0, 1]",
       -1,
       {0, 0, 1},
       ""},
      {"NoRow", ", \"coefficients\": [0.2, 0.3, 0.5]", -1, {0.2, 0.3, 0.5}, ""},
      {"NoRowFirstRowsCoefficients", ", \"coefficients\": [1, 0, 0]", 0, {1, 0, 0}, ""},
  };
}

TEST(SceneFile, ARowGivesTheCoefficientsAndADisagreementWarns) {
  for (const RowCase& c : RowCases()) {
    SCOPED_TRACE(c.name);
    Scene read;
    // Filled beforehand to show that the reader empties the warning when it has nothing to say, so
    // a caller may reuse the string.
    QString warning = "stale";
    ASSERT_TRUE(SceneFromJson(Header() + c.fields + "}", "r.velquora", read, nullptr, &warning));
    EXPECT_EQ(read.truncationIndex, c.row);
    // An exact comparison, in which the -0 of one case still equals 0.
    EXPECT_EQ(read.coefficients, c.coefficients);
    if (*c.warning == '\0') {
      EXPECT_TRUE(warning.isEmpty()) << warning.toStdString();
    } else {
      EXPECT_TRUE(warning.startsWith(QStringLiteral("r.velquora: ") + c.warning))
          << warning.toStdString();
      EXPECT_FALSE(warning.contains('\n'));
    }
  }
}

// The file says what the window draws: a click moves the point and leaves the row, and
// such a window is written with a null row, to read back to its own coefficients.
TEST(SceneFile, ARowIsWrittenOnlyWithItsOwnCoefficients) {
  Scene clicked;
  clicked.truncationIndex = kOmnitruncatedRow;
  // Not the coefficients of the row above, which is what makes the writer drop the row.
  clicked.coefficients = {0.1, 0.2, 0.3};
  const QByteArray text = SceneToJson(clicked);
  EXPECT_TRUE(text.contains("\"truncation\": null,")) << text.toStdString();
  Scene read;
  QString warning;
  ASSERT_TRUE(SceneFromJson(text, "c.velquora", read, nullptr, &warning));
  // A null row cannot disagree with any coefficients, so what the program wrote itself never
  // greets its user with a warning.
  EXPECT_TRUE(warning.isEmpty()) << warning.toStdString();
  // The row is the one thing that changes on the way through the file; the rest of the scene must
  // match the original.
  clicked.truncationIndex = -1;
  ExpectSameScene(clicked, read);
  for (int row = 0; row < kTruncationPresetCount; ++row) {
    Scene preset;
    preset.truncationIndex = row;
    for (int k = 0; k < 3; ++k) preset.coefficients[k] = TruncationPresets[row][k];
    // The comma ends the number, so that row 1 is not satisfied by a file that says 10.
    EXPECT_TRUE(SceneToJson(preset).contains("\"truncation\": " + QByteArray::number(row) + ","));
  }
}

struct BadText {
  const char* rule;
  QByteArray text;
  // Compared as a prefix. Cases that end in the middle of a message, such as "not JSON (", leave
  // the parser's own words open.
  const char* message;  // after "b.velquora: "
};

// Some cases sit right on a limit. {6, 3} gives 4 * 1 = 4, which is not above 4, and both (0.8,
// 0.6) and (1, 0) have modulus 1, which is already outside the disk. 1e400 is too large for a
// double and is refused as JSON before a field is looked at.
std::vector<BadText> BadTexts() {
  // A valid opening, so that a case built on it is refused for the field it adds and not for its
  // format or version.
  const QByteArray h = Header();
  // The two bracket cases meet different guards: 10 << 20 bytes are 10 MB and fail on size, while
  // 1 << 19 bytes are half a megabyte, pass the size limit of 1 MB and fail in the parser on their
  // depth.
  return {
      {"Empty", "", "the file is empty"},
      {"Blank", " \n\t ", "the file is empty"},
      {"NotJson", "p = 7", "not JSON (illegal value at byte"},
      {"Truncated", SceneToJson(Scene{}).left(120), "not JSON ("},
      {"NotAnObject", "[1, 2]", "not a Velquora tessellation file (no JSON object)"},
      {"NoFormat", "{\"version\": 1}", "format: expected \"velquora-tessellation\""},
      {"OtherFormat", "{\"format\": \"svg\", \"version\": 1}", "format: expected"},
      {"NoVersion", "{\"format\": \"velquora-tessellation\"}", "version: expected a whole number"},
      {"NewerVersion", "{\"format\": \"velquora-tessellation\", \"version\": 2}",
       "version: 2 is newer than this program reads (1)"},
      {"FractionalVersion", "{\"format\": \"velquora-tessellation\", \"version\": 1.5}",
       "version: expected a whole number"},
      {"IntegerAsText", h + ", \"p\": \"7\"}", "p: expected an integer"},
      {"FractionalInteger", h + ", \"q\": 3.5}", "q: 3.5 is not an integer"},
      {"PBelowRange", h + ", \"p\": 2}", "p: 2 is outside 3..10000"},
      {"PAboveRange", h + ", \"p\": 1e300}", "p: 1e+300 is outside 3..10000"},
      {"QAboveRange", h + ", \"q\": 101}", "q: 101 is outside 3..100"},
      {"NotHyperbolic", h + ", \"p\": 6}", "p, q: {6, 3} is not hyperbolic"},
      {"MaxVertices", h + ", \"maxVertices\": 9}", "maxVertices: 9 is outside 10..200000"},
      {"LineThickness", h + ", \"lineThickness\": 17}", "lineThickness: 17 is outside 1..16"},
      {"SnubParity", h + ", \"snubParity\": 2}", "snubParity: 2 is outside 0..1"},
      {"TruncationRow", h + ", \"truncation\": 11}", "truncation: 11 is outside 0..10"},
      {"TruncationName", h + ", \"truncation\": \"Dual\"}", "truncation: expected an integer"},
      {"Model", h + ", \"model\": \"Klein\"}",
       "model: \"Klein\" is not a model: expected \"poincare\", \"klein\","},
      {"Quality", h + ", \"quality\": 1}", "quality: expected \"low\" or \"high\""},
      {"Driver", h + ", \"driver\": \"gdi\"}", "driver: expected \"software\" or \"opengl\""},
      {"Fill", h + ", \"fill\": \"hexagons\"}",
       "fill: expected \"none\", \"faces\", \"triangles\" or \"image\""},
      {"FaceColour", h + ", \"colors\": {\"snubFaces\": \"#12345g\"}}",
       "colors.snubFaces: expected a colour"},
      {"Flag", h + ", \"antialias\": 1}", "antialias: expected true or false"},
      {"FigureFlag", h + ", \"figures\": {\"dual\": \"yes\"}}", "figures.dual: expected true"},
      {"FiguresNotObject", h + ", \"figures\": true}", "figures: expected an object"},
      {"AdvancedFlag", h + ", \"advanced\": {\"drawGrid\": null}}",
       "advanced.drawGrid: expected true or false"},
      {"ColourName", h + ", \"colors\": {\"dual\": \"red\"}}",
       "colors.dual: expected a colour \"#rrggbb\""},
      {"ColourShort", h + ", \"colors\": {\"background\": \"#fff\"}}", "colors.background:"},
      {"ColourNumber", h + ", \"colors\": {\"primal\": 65280}}", "colors.primal: expected"},
      {"TwoCoefficients", h + ", \"coefficients\": [1, 0]}", "coefficients: expected 3 numbers"},
      {"CoefficientText", h + ", \"coefficients\": [1, \"0\", 0]}", "coefficients: expected 3"},
      {"InfiniteNumber", h + ", \"coefficients\": [1e400, 0, 0]}", "not JSON ("},
      {"ZoomBelowRange", h + ", \"zoom\": 0.5}", "zoom: 0.5 is outside 1..64"},
      {"RendererWord", h + ", \"renderer\": \"raytrace\"}",
       "renderer: unknown renderer \"raytrace\", expected \"lines\" or \"pixels\""},
      {"RendererCase", h + ", \"renderer\": \"Pixels\"}", "renderer: unknown renderer \"Pixels\""},
      {"RendererNumber", h + ", \"renderer\": 1}", "renderer: unknown renderer \"1\""},
      {"ZoomText", h + ", \"zoom\": \"2\"}", "zoom: expected a number"},
      {"ViewNotObject", h + ", \"view\": [1, 0]}", "view: expected an object"},
      {"ViewOutsideDisk", h + ", \"view\": {\"b\": [0.8, 0.6]}}",
       "view.b: (0.8, 0.6) lies outside the unit disk"},
      {"ViewOnRim", h + ", \"view\": {\"b\": [1, 0]}}", "view.b: (1, 0) lies outside"},
      {"ViewRotationNotUnit", h + ", \"view\": {\"a\": [0.5, 0]}}",
       "view.a: (0.5, 0) is not of modulus 1"},
      {"ViewRotationShort", h + ", \"view\": {\"a\": [1]}}", "view.a: expected 2 numbers"},
      {"ViewOrientation", h + ", \"view\": {\"orientation\": 0}}",
       "view.orientation: must be 1 or -1"},
      {"ViewOrientationText", h + ", \"view\": {\"orientation\": \"+\"}}",
       "view.orientation: expected an integer"},
      {"TenMegabytesOfBrackets", QByteArray(10 << 20, '['), "larger than 1 MB"},
      {"DeepBrackets", QByteArray(1 << 19, '['), "not JSON (too deeply nested"},
  };
}

TEST(SceneFile, BrokenTextIsRefusedNamingTheFileAndTheField) {
  for (const BadText& c : BadTexts()) {
    SCOPED_TRACE(c.rule);
    // Holds values far from the defaults, so both a partly applied file and a scene reset before
    // the refusal would show in the comparison at the end.
    Scene read = EveryFieldChanged();
    QString error;
    QString warning = "stale";
    EXPECT_FALSE(SceneFromJson(c.text, "b.velquora", read, &error, &warning));
    // A refusal speaks through the error alone; an old warning must not remain beside it.
    EXPECT_TRUE(warning.isEmpty());
    EXPECT_TRUE(error.startsWith(QStringLiteral("b.velquora: ") + c.message))
        << error.toStdString();
    // The message has to fit on one line, even for text that itself contains line breaks.
    EXPECT_FALSE(error.contains('\n'));
    ExpectSameScene(EveryFieldChanged(), read);
  }
}

// The documents' example holds every field, exactly as the program writes its scene.
TEST(SceneFile, TheExampleFileIsWhatTheWriterWrites) {
  // VELQUORA_SOURCE_DIR has to be a string literal, since it is joined to the rest of the path at
  // compile time.
  const QString path = QStringLiteral(VELQUORA_SOURCE_DIR "/docs/example.velquora");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  Scene read;
  QString error;
  QString warning;
  ASSERT_TRUE(SceneFromJson(bytes, path, read, &error, &warning)) << error.toStdString();
  EXPECT_TRUE(warning.isEmpty()) << warning.toStdString();
  // Compared byte for byte, so any change to the writer's layout, member order or number format
  // means that the example has to be written anew.
  EXPECT_EQ(SceneToJson(read).toStdString(), bytes.toStdString());
}

// ASSERT needs a function returning void and leaves only this helper, so the calling test goes on
// after a failure here. The file is closed, and with that flushed, when `file` goes out of scope,
// before the test loads it.
void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(file.write(bytes), bytes.size());
}

TEST(SceneFile, FilesOnDiskAreReadSavedAndRefused) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString good = dir.filePath("good.velquora");
  QString error;
  ASSERT_TRUE(SaveSceneFile(good, EveryFieldChanged(), &error)) << error.toStdString();
  Scene read;
  ASSERT_TRUE(LoadSceneFile(good, read, &error)) << error.toStdString();
  ExpectSameScene(EveryFieldChanged(), read);
  QString warning;
  const QString edited = dir.filePath("edited.velquora");
  // A file whose row and coefficients disagree still loads; it only sets the warning, which starts
  // with the file's path as the platform writes it.
  WriteBytes(edited, Header() + ", \"truncation\": 4, \"coefficients\": [1, 0, 0]}");
  ASSERT_TRUE(LoadSceneFile(edited, read, &error, &warning)) << error.toStdString();
  EXPECT_TRUE(warning.startsWith(QDir::toNativeSeparators(edited) + ": coefficients [1, 0, 0]"))
      << warning.toStdString();
  // Loads a good file with the warning still set from the one before, to show that LoadSceneFile
  // clears it.
  ASSERT_TRUE(LoadSceneFile(good, read, &error, &warning));
  EXPECT_TRUE(warning.isEmpty()) << warning.toStdString();

  const QString empty = dir.filePath("empty.velquora");
  WriteBytes(empty, {});
  const QString big = dir.filePath("big.velquora");
  // Ten times the size limit, so that the file is refused for its length and its brackets never
  // matter.
  WriteBytes(big, QByteArray(10 << 20, '['));
  ASSERT_TRUE(QDir(dir.path()).mkdir("folder.velquora"));
  struct Case {
    QString path;
    const char* message;
  };
  const Case cases[] = {{empty, "the file is empty"},
                        {big, "larger than 1 MB"},
                        {dir.filePath("folder.velquora"), "a folder, not a tessellation file"},
                        {dir.filePath("missing.velquora"), "no such file"}};
  for (const Case& c : cases) {
    // Each case starts from a default scene and must end with one, so a failed load changes
    // nothing.
    read = Scene{};
    EXPECT_FALSE(LoadSceneFile(c.path, read, &error));
    EXPECT_TRUE(error.startsWith(QDir::toNativeSeparators(c.path) + ": " + c.message))
        << error.toStdString();
    ExpectSameScene(Scene{}, read);
  }
  EXPECT_FALSE(SaveSceneFile(dir.filePath("folder.velquora"), Scene{}, &error));
  EXPECT_TRUE(error.startsWith("Cannot write")) << error.toStdString();
  // The folders on the way to a file are not created for it; the save fails instead.
  EXPECT_FALSE(SaveSceneFile(dir.filePath("no/such/folder.velquora"), Scene{}, &error));
  // Hidden entries are listed too, so a temporary file left by one of the failed saves would
  // appear here.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            (QStringList{"big.velquora", "edited.velquora", "empty.velquora", "folder.velquora",
                         "good.velquora"}));
}

}  // namespace
}  // namespace velquora
