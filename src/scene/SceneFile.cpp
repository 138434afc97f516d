// The .velquora tessellation file: a Scene as JSON, written and read back field for field.
#include "scene/SceneFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <array>
#include <cerrno>
#include <cmath>
#include <iterator>
#include <optional>
#include <system_error>
#include <vector>

#include "graphics/QtColor.h"
#include "platform/FileRead.h"
#include "platform/SafeFile.h"
#include "scene/FieldReading.h"
#include "scene/JsonText.h"
#include "scene/ModelWords.h"
#include "scene/MotifFile.h"
#include "scene/SceneImageFile.h"
#include "scene/SettingLimits.h"
#include "scene/TruncationPresets.h"

namespace velquora {

namespace {

// The rotation coefficient of a view has modulus 1; Compose renormalises it, so a
// saved one is off by a few units in the last place at most.
constexpr double kRotationModulusTolerance = 1e-9;
// The unit of the size limit in the message that refuses a larger file.
constexpr qint64 kBytesPerMegabyte = 1 << 20;

// Converts a Scene to JSON text and back, and moves that text to and from disk. Tables that pair a
// key with a member pointer drive both directions, so writer and reader agree on the keys of flags
// and colours. Loading takes the bytes through size, emptiness and syntax checks to ReadScene,
// which fills a default Scene in a fixed order, and the first failure ends it through the shared
// Reading. The caller's Scene is assigned only after everything has passed, so a failed load
// leaves it unchanged.
struct NamedFlag {
  const char* key;
  bool DrawSettings::*field;
};

// MembersText writes these rows and ReadScene reads them, so a new row needs no other code here.
// The keys belong to the file format: after a renaming, the old key in existing files would be
// ignored without a message.
const NamedFlag kFigureFlags[] = {{"primal", &DrawSettings::enablePrimal},
                                  {"dual", &DrawSettings::enableDual},
                                  {"snub", &DrawSettings::enableSnub},
                                  {"boundary", &DrawSettings::enableBoundary}};

// The check boxes of the Advanced page, under the settings' own names.
const NamedFlag kAdvancedFlags[] = {{"labelVertices", &DrawSettings::labelVertices},
                                    {"labelAllSegments", &DrawSettings::labelAllSegments},
                                    {"randomJitter", &DrawSettings::randomJitter},
                                    {"alternateDraw", &DrawSettings::alternateDraw},
                                    {"drawGrid", &DrawSettings::drawGrid},
                                    {"drawSchwarzPolygon", &DrawSettings::drawSchwarzTriangle},
                                    {"fadeOutColors", &DrawSettings::fadeOutColors},
                                    {"experimental1", &DrawSettings::midpointSplit},
                                    {"experimental2", &DrawSettings::isoscelesMesh},
                                    {"experimental3", &DrawSettings::whiteOverlay}};

// The same pairing for colours; it is a type of its own because a member pointer fixes the type of
// the field it points to.
struct NamedColor {
  const char* key;
  Color DrawSettings::*field;
};

// All nine are written whatever the fill mode, so colours not in use at the moment survive a save.
const NamedColor kColors[] = {{"primal", &DrawSettings::primalColor},
                              {"dual", &DrawSettings::dualColor},
                              {"snub", &DrawSettings::snubColor},
                              {"boundary", &DrawSettings::boundaryColor},
                              {"background", &DrawSettings::backgroundColor},
                              {"vertexFaces", &DrawSettings::vertexFaceColor},
                              {"edgeFaces", &DrawSettings::edgeFaceColor},
                              {"centreFaces", &DrawSettings::centreFaceColor},
                              {"snubFaces", &DrawSettings::snubFaceColor}};

// The two words of the driver choice: index 0 the software back-end, 1 OpenGL (the
// drawing choices' words are the renderer's, kModelNames and the others).
const char* const kDriverNames[] = {"software", "opengl"};

// Driver::None has no word: it is written as "software" and comes back from the file as
// Driver::Software.
int DriverIndex(Driver driver) {
  return driver == Driver::OpenGL ? 1 : 0;
}

// ---- Writing ----

// One JSON object, a member a line, indented two spaces a level; the values are JSON
// text already.
struct JsonObjectText {
  // A vector keeps the order of the Add calls, which becomes the order of the members in the file.
  std::vector<std::pair<QByteArray, QByteArray>> members;

  // Neither the key nor the value is escaped or checked here: keys must be plain and distinct, and
  // values finished JSON text.
  void Add(const char* key, QByteArray value) { members.emplace_back(key, std::move(value)); }

  // `depth` is the level of the object itself: at 1 its members are indented four spaces and its
  // closing brace two. The opening brace gets no indent, as it follows its key on the same line.
  QByteArray Text(int depth) const {
    const QByteArray inner(2 * (depth + 1), ' ');
    QByteArray out = "{\n";
    for (std::size_t i = 0; i < members.size(); ++i) {
      out += inner + '"' + members[i].first + "\": " + members[i].second;
      out += i + 1 < members.size() ? ",\n" : "\n";
    }
    return out + QByteArray(2 * depth, ' ') + '}';
  }
};

// Serves flags and colours alike, with `format` turning the field into JSON text. The fixed depth
// of 1 means that the result must be a direct member of the root object.
template <typename Named, typename Format>
QByteArray MembersText(const Named& table, const DrawSettings& settings, Format format) {
  JsonObjectText object;
  for (const auto& entry : table) object.Add(entry.key, format(settings.*entry.field));
  return object.Text(1);
}

// ---- Reading ----

// The model's word, which the message names when it is none of the models'.
bool ReadModel(Reading& r, const QJsonObject& object, int& out) {
  const QJsonValue value = object.value(QLatin1String("model"));
  // Only an unknown word is caught here. A missing member and one of another type go on to
  // ReadChoice, which accepts the first and refuses the second.
  if (value.isString() && !ModelFromWord(value.toString().toStdString())) {
    return r.Fail(QStringLiteral("model"),
                  QStringLiteral("\"%1\" is not a model: expected %2")
                      .arg(value.toString(), QString::fromStdString(ModelWordList("\""))));
  }
  return ReadChoice(r, object, "model", kModelNames, out);
}

// The zoom, within its limits; a scene of zoom 1 writes none, and its file reads as none.
bool ReadZoom(Reading& r, const QJsonObject& root, double& out) {
  const QJsonValue value = root.value(QLatin1String("zoom"));
  const double d = value.toDouble();
  if (value.isUndefined() || (value.isDouble() && d >= kMinZoom && d <= kMaxZoom)) {
    if (value.isDouble()) out = d;
    return true;
  }
  const QString range =
      QStringLiteral("%1 is outside %2..%3").arg(Shown(d), Shown(kMinZoom), Shown(kMaxZoom));
  return r.Fail(QStringLiteral("zoom"),
                value.isDouble() ? range : QStringLiteral("expected a number"));
}

// The renderer's word; a file without one is drawn by lines, and a lines scene writes none.
bool ReadRenderer(Reading& r, const QJsonObject& root, int& out) {
  const QJsonValue value = root.value(QLatin1String("renderer"));
  if (value.isUndefined()) return true;
  // toString yields empty text for a number or an object, so the type is tested along with the
  // word.
  if (const std::optional<int> read = RendererFromWord(value.toString().toStdString());
      value.isString() && read) {
    out = *read;
    return true;
  }
  // A value that is no string is shown through its variant, so that a 5 in the file appears as 5
  // in the message.
  return r.Fail(QStringLiteral("renderer"),
                QStringLiteral("unknown renderer \"%1\", expected \"lines\" or \"pixels\"")
                    .arg(value.isString() ? value.toString() : value.toVariant().toString()));
}

// Reads into locals that start as the identity, so a view that gives only some of its members
// takes the rest from the identity. `out` is assigned after all checks, and a missing or empty
// view leaves it alone.
bool ReadView(Reading& r, const QJsonObject& root, Isometry& out) {
  QJsonObject view;
  if (!ReadObject(r, root, "view", view)) return false;
  if (view.isEmpty()) return true;
  double a[2] = {IdentityIsometry.a.re, IdentityIsometry.a.im};
  double b[2] = {IdentityIsometry.b.re, IdentityIsometry.b.im};
  int orientation = IdentityIsometry.orientation;
  // ReadNumbers refuses a missing key, so this test is what makes the member optional.
  if (view.contains(QLatin1String("a")) &&
      !ReadNumbers(r, view, QStringLiteral("view.a"), "a", 2, a)) {
    return false;
  }
  if (view.contains(QLatin1String("b")) &&
      !ReadNumbers(r, view, QStringLiteral("view.b"), "b", 2, b)) {
    return false;
  }
  if (!ReadInt(r, view, QStringLiteral("view"), "orientation", -1, 1, orientation)) return false;
  // The range of -1 to 1 lets 0 through, which is neither of the two orientations.
  if (orientation == 0)
    return r.Fail(QStringLiteral("view.orientation"), QStringLiteral("must be 1 or -1"));
  // (0.6, 0.8) has modulus 1 and passes; (0.6, 0.7), of modulus about 0.92, is refused. The
  // tolerance absorbs rounding in a saved view.
  if (!(std::fabs(std::hypot(a[0], a[1]) - 1.0) <= kRotationModulusTolerance)) {
    return r.Fail(QStringLiteral("view.a"),
                  QStringLiteral("(%1, %2) is not of modulus 1").arg(Shown(a[0]), Shown(a[1])));
  }
  // The bound is strict: (1, 0) sums to 1 and is refused, (0.5, 0.5) sums to 0.5 and passes.
  if (!(b[0] * b[0] + b[1] * b[1] < 1.0)) {
    return r.Fail(
        QStringLiteral("view.b"),
        QStringLiteral("(%1, %2) lies outside the unit disk").arg(Shown(b[0]), Shown(b[1])));
  }
  out = Isometry{{a[0], a[1]}, {b[0], b[1]}, orientation};
  return true;
}

// `row` must lie in 0..kTruncationPresetCount - 1; callers make sure of it before they ask.
std::array<double, 3> PresetCoefficients(int row) {
  return {TruncationPresets[row][0], TruncationPresets[row][1], TruncationPresets[row][2]};
}

// "[0.25, 0.5, 0.25]", as the file writes them.
QString ShownList(const std::array<double, 3>& values) {
  return QString::fromLatin1(ListText(values.data(), static_cast<int>(values.size())));
}

// The row of the Truncation list, or null where the coefficients were picked or solved.
// A row gives the coefficients, as a new window that selects it takes them: a file whose
// row was edited draws the row it names. Coefficients that disagree with it are left
// unused, with a warning; a file without a row is as custom as its coefficients.
bool ReadCoefficients(Reading& r, const QJsonObject& root, Scene& scene) {
  const bool rowGiven = root.contains(QLatin1String("truncation"));
  // Null has to be recognised before ReadInt, which would refuse it as no integer.
  if (rowGiven && root.value(QLatin1String("truncation")).isNull()) {
    scene.truncationIndex = -1;
  } else if (!ReadInt(r, root, {}, "truncation", 0, kTruncationPresetCount - 1,
                      scene.truncationIndex)) {
    return false;
  }
  // Starts from the scene's own coefficients, so a file with a null row and no list keeps those.
  std::array<double, 3> typed = scene.coefficients;
  const bool typedGiven = root.contains(QLatin1String("coefficients"));
  if (typedGiven && !ReadNumbers(r, root, QStringLiteral("coefficients"), "coefficients",
                                 static_cast<int>(typed.size()), typed.data())) {
    return false;
  }
  const int row = scene.truncationIndex;
  if (row < 0) {
    scene.coefficients = typed;
  } else if (!typedGiven || typed == PresetCoefficients(row)) {
    // The comparison is exact, which works because the file's numbers read back to the same
    // doubles: a row saved with its own coefficients matches here and gives no warning.
    scene.coefficients = PresetCoefficients(row);
  } else if (!rowGiven) {
    // The row is only the scene's default here, not the file's choice, so the typed coefficients
    // win and the scene becomes custom.
    scene.truncationIndex = -1;
    scene.coefficients = typed;
  } else {
    // Has to be set before the warning, which quotes scene.coefficients as the row's values.
    scene.coefficients = PresetCoefficients(row);
    r.Warn(QStringLiteral("coefficients %1 disagree with truncation %2 (\"%3\"): drawn with the "
                          "row's %4")
               .arg(ShownList(typed))
               .arg(row)
               .arg(QLatin1String(kTruncationNames[row]), ShownList(scene.coefficients)));
  }
  return true;
}

bool ReadScene(Reading& r, const QJsonObject& root, Scene& scene) {
  // Checked first, so that JSON of another kind is refused for what it is and not for some odd
  // member. A missing format differs from the word as well.
  const QJsonValue format = root.value(QLatin1String("format"));
  if (format != QJsonValue(QLatin1String(kSceneFormatName))) {
    return r.Fail(QStringLiteral("format"),
                  QStringLiteral("expected \"%1\": not a Velquora tessellation file")
                      .arg(QLatin1String(kSceneFormatName)));
  }
  const QJsonValue version = root.value(QLatin1String("version"));
  const double v = version.toDouble();
  // A missing version is undefined, hence no double, and is refused here too.
  if (!version.isDouble() || std::trunc(v) != v || v < 1) {
    return r.Fail(QStringLiteral("version"), QStringLiteral("expected a whole number from 1 up"));
  }
  // Versions from 1 up to the current one all take the same path below; members that a file lacks
  // keep their defaults.
  if (v > kSceneFormatVersion) {
    return r.Fail(QStringLiteral("version"),
                  QStringLiteral("%1 is newer than this program reads (%2)")
                      .arg(Shown(v))
                      .arg(kSceneFormatVersion));
  }

  DrawSettings& settings = scene.drawSettings;
  // The || chain runs left to right and stops at the first failure, so the message kept in `r` is
  // that of the first bad member.
  if (!ReadInt(r, root, {}, "p", kMinP, kMaxP, scene.p) ||
      !ReadInt(r, root, {}, "q", kMinQ, kMaxQ, scene.q) ||
      !ReadInt(r, root, {}, "maxVertices", kMinVertices, kMaxVertices, settings.maxVertices) ||
      !ReadModel(r, root, settings.model)) {
    return false;
  }
  // Needs both numbers, so it follows their reading, and a number the file leaves out counts with
  // its default. A file with only p = 6 gives (6-2)(3-2) = 4 and is refused; the default 7 and 3
  // give 5 and pass.
  if (!PassesPairTest(scene.p, scene.q)) {
    return r.Fail(QStringLiteral("p, q"),
                  QStringLiteral("{%1, %2} is not hyperbolic: (p-2)(q-2) must be greater than 4")
                      .arg(scene.p)
                      .arg(scene.q));
  }
  // ReadChoice works on an index, so the flag is turned into one and back; starting from the
  // current value keeps it when the key is missing.
  int quality = settings.highQuality ? 1 : 0;
  if (!ReadChoice(r, root, "quality", kQualityNames, quality)) return false;
  settings.highQuality = quality == 1;

  if (!ReadCoefficients(r, root, scene)) return false;
  if (!ReadInt(r, root, {}, "snubParity", kMinSnubParity, kMaxSnubParity, settings.snubParity)) {
    return false;
  }

  // Stays empty when the file has no figures; each ReadBool below then finds nothing and keeps the
  // default.
  QJsonObject figures;
  if (!ReadObject(r, root, "figures", figures)) return false;
  for (const NamedFlag& flag : kFigureFlags) {
    if (!ReadBool(r, figures, QStringLiteral("figures"), flag.key, settings.*flag.field))
      return false;
  }
  if (!ReadChoice(r, root, "fill", kFillNames, settings.fillMode)) return false;
  QJsonObject colors;
  if (!ReadObject(r, root, "colors", colors)) return false;
  for (const NamedColor& color : kColors) {
    const QJsonValue value = colors.value(QLatin1String(color.key));
    // Colours are optional one by one: one that the file leaves out keeps its default.
    if (value.isUndefined()) continue;
    const std::optional<Color> read = ColorFromHex(value.toString());
    if (!value.isString() || !read) {
      return r.Fail(Path(QStringLiteral("colors"), color.key),
                    QStringLiteral("expected a colour \"#rrggbb\""));
    }
    settings.*color.field = *read;
  }
  // Seeded from the scene, so a file without a driver keeps the default one.
  int driver = DriverIndex(scene.driver);
  if (!ReadChoice(r, root, "driver", kDriverNames, driver)) return false;
  scene.driver = driver == 1 ? Driver::OpenGL : Driver::Software;
  if (!ReadBool(r, root, {}, "antialias", scene.antialias) ||
      !ReadInt(r, root, {}, "lineThickness", kMinLineThickness, kMaxLineThickness,
               scene.lineThickness)) {
    return false;
  }
  QJsonObject advanced;
  if (!ReadObject(r, root, "advanced", advanced)) return false;
  for (const NamedFlag& flag : kAdvancedFlags) {
    if (!ReadBool(r, advanced, QStringLiteral("advanced"), flag.key, settings.*flag.field))
      return false;
  }
  // The motif reader has its own error type and knows nothing of `r`, so its field and rule are
  // handed on here to gain the file's name.
  if (const auto bad = ReadMotifField(root, scene.motif)) return r.Fail(bad->field, bad->rule);
  if (!ReadRenderer(r, root, scene.renderer) || !ReadZoom(r, root, scene.zoom) ||
      !ReadView(r, root, scene.view)) {
    return false;
  }
  // Runs last and is given the scene with the members above already read.
  const SceneImageRead image = ReadSceneImage(root, r.directory, scene);
  if (!image.warning.isEmpty()) r.Warn(image.warning);
  // Fail runs only when the picture was refused, and its false then becomes the result.
  return image.ok || r.Fail(image.field, image.rule);
}

QString NativePath(const QString& path) {
  return QDir::toNativeSeparators(path);
}

}  // namespace

// Members come out in the order of the Add calls. Image, zoom, renderer and motif are left out at
// their defaults, which the reader restores by starting from a default Scene. `directory` matters
// to the picture's member alone.
QByteArray SceneToJson(const Scene& scene, const QString& directory) {
  const DrawSettings& s = scene.drawSettings;
  JsonObjectText view;
  view.Add("a", PairText(scene.view.a));
  view.Add("b", PairText(scene.view.b));
  view.Add("orientation", IntText(scene.view.orientation));

  JsonObjectText root;
  root.Add("format", StringText(kSceneFormatName));
  root.Add("version", IntText(kSceneFormatVersion));
  root.Add("p", IntText(scene.p));
  root.Add("q", IntText(scene.q));
  root.Add("maxVertices", IntText(s.maxVertices));
  root.Add("model", StringText(ModelWord(s.model)));
  root.Add("quality", StringText(kQualityNames[s.highQuality ? 1 : 0]));
  const int row = scene.truncationIndex;
  // A row is named only if the coefficients are exactly its own. On reading, a named row overrides
  // coefficients that differ from it, so writing it beside others would change the picture; null
  // keeps them as custom.
  const bool rowsOwn =
      row >= 0 && row < kTruncationPresetCount && scene.coefficients == PresetCoefficients(row);
  root.Add("truncation", rowsOwn ? IntText(row) : "null");
  root.Add("coefficients",
           ListText(scene.coefficients.data(), static_cast<int>(scene.coefficients.size())));
  root.Add("snubParity", IntText(s.snubParity));
  root.Add("figures", MembersText(kFigureFlags, s, BoolText));
  // A fill mode outside the table would index past its end, so it is written as "none".
  const bool namedFill = s.fillMode >= 0 && s.fillMode < static_cast<int>(std::size(kFillNames));
  root.Add("fill", StringText(kFillNames[namedFill ? s.fillMode : kFillNone]));
  root.Add("colors",
           MembersText(kColors, s, [](Color c) { return StringText(HexOf(c).toLatin1()); }));
  root.Add("driver", StringText(kDriverNames[DriverIndex(scene.driver)]));
  root.Add("antialias", BoolText(scene.antialias));
  root.Add("lineThickness", IntText(scene.lineThickness));
  root.Add("advanced", MembersText(kAdvancedFlags, s, BoolText));
  if (!scene.image.path.isEmpty()) root.Add("image", SceneImageText(scene.image, directory));
  // An exact comparison is enough: 1.0 is the value a default Scene holds, and any other zoom is
  // written.
  if (scene.zoom != 1.0) root.Add("zoom", NumberText(scene.zoom));
  // Whatever is not the lines renderer is written as "pixels", so the stored number never serves
  // as an index.
  if (scene.renderer != kLinesRenderer)
    root.Add("renderer", StringText(kRendererNames[kPixelsRenderer]));
  root.Add("view", view.Text(1));
  if (!scene.motif.strokes.empty()) root.Add("motif", MotifText(scene.motif));
  return root.Text(0) + '\n';
}

// `name` only starts the messages and need not be a path. `error` and `warning` may be null; a
// failure sets the first and clears the second, so no warning of a refused file remains.
bool SceneFromJson(const QByteArray& bytes, const QString& name, Scene& out, QString* error,
                   QString* warning, const QString& directory) {
  Reading r{name, {}, {}, directory};
  // Captures `r` by reference and reads its error when called, so Fail must have run before.
  const auto failed = [&] {
    if (error) *error = r.error;
    if (warning) warning->clear();
    return false;
  };
  // LoadSceneFile reads one byte past the limit, which is just enough to end up here.
  if (bytes.size() > kMaxSceneFileBytes) {
    r.Fail({}, QStringLiteral("larger than %1 MB: not a tessellation file")
                   .arg(kMaxSceneFileBytes / kBytesPerMegabyte));
    return failed();
  }
  // Kept apart from the parser's errors, so that a file of nothing but white space is called empty
  // and not faulty JSON.
  if (bytes.trimmed().isEmpty()) {
    r.Fail({}, QStringLiteral("the file is empty"));
    return failed();
  }
  QJsonParseError parse;
  const QJsonDocument document = QJsonDocument::fromJson(bytes, &parse);
  if (parse.error != QJsonParseError::NoError) {
    r.Fail({},
           QStringLiteral("not JSON (%1 at byte %2)").arg(parse.errorString()).arg(parse.offset));
    return failed();
  }
  if (!document.isObject()) {
    r.Fail({}, QStringLiteral("not a Velquora tessellation file (no JSON object)"));
    return failed();
  }
  // A fresh Scene and not a copy of `out`: members missing from the file take the defaults,
  // whatever the caller's scene held before.
  Scene scene;
  if (!ReadScene(r, document.object(), scene)) return failed();
  out = scene;
  if (warning) *warning = r.warning;
  return true;
}

// Reports only failures to read the file; what is wrong with its content is left to SceneFromJson,
// which gets the native path as the name for its messages.
bool LoadSceneFile(const QString& path, Scene& out, QString* error, QString* warning) {
  const auto fail = [&](const QString& why) {
    if (error) *error = QStringLiteral("%1: %2").arg(NativePath(path), why);
    return false;
  };
  // One byte more than the limit tells a file over it, without reading all of it. A FIFO
  // nothing writes to reads as an empty file instead of waiting.
  const FileRead read = ReadFileWithoutBlocking(path, kMaxSceneFileBytes + 1);
  // These two cases get words of their own and so come before the general test, which falls back
  // on the system's message for the error code.
  if (read.errorCode == EISDIR) return fail(QStringLiteral("a folder, not a tessellation file"));
  if (read.errorCode == ENOENT) return fail(QStringLiteral("no such file"));
  if (!read.bytes)
    return fail(QString::fromStdString(std::generic_category().message(read.errorCode)));
  // The file's own folder is passed on, so that a picture's relative path starts there and not in
  // the working directory.
  return SceneFromJson(*read.bytes, NativePath(path), out, error, warning,
                       QFileInfo(path).absolutePath());
}

// The whole text is built before any writing starts, with the same folder that LoadSceneFile
// passes when it reads the file back.
bool SaveSceneFile(const QString& path, const Scene& scene, QString* error) {
  const QByteArray text = SceneToJson(scene, QFileInfo(path).absolutePath());
  // The callback reports success only if every byte was taken; a short write counts as a failure.
  return WriteFileSafely(
      path, [&](QIODevice& out) { return out.write(text) == text.size(); }, error);
}

}  // namespace velquora
