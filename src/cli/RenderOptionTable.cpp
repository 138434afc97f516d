// velquora-render's options as one table: names, value names, help, and what each one sets.
#include "cli/RenderOptionTable.h"

#include <QFile>
#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <vector>

#include "cli/PictureOptions.h"
#include "cli/ImageOptions.h"
#include "cli/AnimationOptions.h"
#include "cli/ValueReaders.h"
#include "export/PictureFile.h"
#include "export/PictureRender.h"
#include "graphics/QtColor.h"
#include "scene/ModelWords.h"
#include "scene/SettingLimits.h"
#include "scene/TruncationPresets.h"

namespace velquora {

namespace {

// A switch setting one flag of the job: the pointer to member is the row's only data.
template <auto Field, bool Value>
std::string SetSwitch(RenderLineState& s, std::string_view, std::string_view) {
  // Field and Value are template arguments, so each pair makes its own plain function, whose
  // address fits RenderOption::apply. That pointer has no room for data of a row's own. A switch
  // cannot fail, so the error text is empty.
  s.job.scene.drawSettings.*Field = Value;
  return {};
}

// Works as SetSwitch does, with the colour member fixed at compile time. ReadColor gets the member
// by reference and writes it; its error line, empty on success, goes back to the parser unchanged.
template <auto Field>
std::string SetColor(RenderLineState& s, std::string_view n, std::string_view v) {
  return ReadColor(n, v, s.job.scene.drawSettings.*Field);
}

// The four figures with a switch each way: --primal and --no-primal, and so on.
struct Figure {
  // The rows keep these names as bare pointers, so they must be strings that outlive the table.
  // The name for switching on is also the word the group's heading uses.
  const char* on;
  const char* off;
  bool DrawSettings::*field;
  const char* what;  // as the switches' help names it
};
// FigureRow picks an entry by its index, and being constexpr lets the entry's field serve as a
// template argument. A fifth figure also needs its two FigureRow lines in MakeOptions; without
// them the heading could name it while no switch existed.
constexpr Figure kFigures[] = {
    {"primal", "no-primal", &DrawSettings::enablePrimal, "the primal tiling"},
    {"dual", "no-dual", &DrawSettings::enableDual, "the dual tiling"},
    {"snub", "no-snub", &DrawSettings::enableSnub, "the snub tiling"},
    {"boundary", "no-boundary", &DrawSettings::enableBoundary, "the boundary circle"}};

// The figures' group, which names the figures a new window draws.
std::string FiguresGroup(const DrawSettings& settings) {
  // The flags come from the settings passed in, so the heading follows the defaults of
  // DrawSettings by itself. With only enablePrimal and enableBoundary set, the list holds "primal"
  // and "boundary".
  std::vector<std::string> drawn;
  for (const Figure& figure : kFigures) {
    if (settings.*figure.field) drawn.emplace_back(figure.on);
  }
  return "Figures (on by default: " + Listed(drawn, ", ") + ")";
}

// The switch drawing figure K, or leaving it out.
template <std::size_t K, bool On>
RenderOption FigureRow(const std::string& group) {
  // FigureRow<2, false>, for example, gives the name "no-snub", the help "leave the snub tiling
  // out" and a function that sets enableSnub to false. Both switches of a figure write the same
  // flag, so the one applied last decides.
  const Figure& figure = kFigures[K];
  return {group, On ? figure.on : figure.off, "",
          On ? "draw " + std::string(figure.what) : "leave " + std::string(figure.what) + " out",
          SetSwitch<kFigures[K].field, On>};
}

// " (value)": the value an option has when it is not given, as --help shows it.
std::string Default(std::string_view value) {
  return " (" + std::string(value) + ")";
}
// Turns the number into text and leaves the brackets to the overload above, so 3 becomes " (3)".
// The view passed on refers to a temporary that lasts until the whole return expression is done,
// and by then the text has been copied.
std::string Default(int value) {
  return Default(std::to_string(value));
}
std::string Default(Color color) {
  return Default(HexOf(color).toStdString());
}

// "1..64", the zoom's limits, which are whole numbers.
std::string ZoomRange() {
  // The casts drop any fraction. Were a limit changed to 1.5, the help would show 1 while the zoom
  // row still compared with 1.5.
  return Range(static_cast<int>(kMinZoom), static_cast<int>(kMaxZoom));
}

// "a|b|c", the value name of a choice.
template <std::size_t N>
std::string Alternatives(const char* const (&words)[N]) {
  // N is deduced from the array, so a word added to a name table appears in the help without a
  // change here. The bar goes before each word but the first: "x" and "y" give "x|y".
  std::string out;
  for (std::size_t k = 0; k < N; ++k) out.append(k > 0 ? "|" : "").append(words[k]);
  return out;
}

// The options of the picture alone, which a tessellation file does not hold.
constexpr const char* kPictureOnlyOptions[] = {"o", "size", "stats", "dpi", "paper"};

// "-p" for one letter, "--max-vertices" for longer names.
std::string DashedName(const char* name) {
  // A terminator in second place means a name of one letter: "o" becomes "-o" and "size" becomes
  // "--size". The name must not be empty, since name[1] would then lie past its end.
  return std::string(name[1] == '\0' ? 1 : 2, '-') + name;
}

// "-o, --size and --stats".
std::string PictureOnlyNames() {
  // Reads the same array as SetsSceneField, so the help of --save-scene and the rule itself name
  // the same picture options.
  std::vector<std::string> names;
  for (const char* name : kPictureOnlyOptions) names.push_back(DashedName(name));
  return Listed(names, " and ");
}

// The formats -o takes, by extension in alphabetical order as its texts list them.
std::vector<PictureFormat> FormatsByExtension() {
  // Sorts a copy, which leaves kPictureFormats in its own order. OutputHelp and OutputExtensions
  // both go through here, so the help and the error message list the formats alike.
  std::vector<PictureFormat> formats(std::begin(kPictureFormats), std::end(kPictureFormats));
  std::sort(formats.begin(), formats.end(),
            [](PictureFormat a, PictureFormat b) { return PictureSuffix(a) < PictureSuffix(b); });
  return formats;
}

// ".svg": the extension of a format's files, with its dot.
std::string Extension(PictureFormat format) {
  return QStringLiteral(".%1").arg(PictureSuffix(format)).toStdString();
}

// -o's help: the extensions, the SVG drawing's with what sets it apart.
std::string OutputHelp() {
  std::vector<std::string> choices;
  for (const PictureFormat format : FormatsByExtension()) {
    // The extension has to be pushed first, because the two lines after it add their words to the
    // last entry. For the SVG format the entry becomes ".svg for an SVG drawing with exact arcs".
    choices.push_back(Extension(format));
    if (format == PictureFormat::kSvg) choices.back() += " for an SVG drawing with exact arcs";
    if (format == PictureFormat::kPdf) choices.back() += " for a PDF page of curves and text";
  }
  return "the picture file (required unless " + DashedName(kSaveSceneOption) +
         " is given): " + Listed(choices, ", or ");
}

// "\"a\", \"b\", ..., \"z\"", the names of the Truncation presets as typed.
std::string QuotedTruncationNames() {
  std::string out;
  for (int row = 0; row < kTruncationPresetCount; ++row) {
    // The opening quote is part of the separator and the closing one is added after each name, so
    // two rows a and b give "a", "b" in quotes. kTruncationNames needs at least
    // kTruncationPresetCount entries.
    out.append(row > 0 ? ", \"" : "\"").append(kTruncationNames[row]).append("\"");
  }
  return out;
}

// The rows, made once: their texts take the ranges, the words and the defaults from the
// constants the parser and the scene use.
std::vector<RenderOption> MakeOptions() {
  // Nothing has been read into this job, so its fields are the defaults that the help texts show.
  // The texts copy what they need into strings, and the job can go when the function returns.
  const RenderJob job;  // a new window's scene and the job's own defaults
  const Scene& scene = job.scene;
  const DrawSettings& settings = scene.drawSettings;
  // Made once and shared by the figure rows and snub-parity. RenderUsage prints a heading whenever
  // the group differs from the row before, so rows of one group must stand together and spell it
  // identically.
  const std::string figures = FiguresGroup(settings);
  // The fields of a row come in the order of RenderOption: group, name, value name, help, apply.
  // The lambdas capture nothing, which is what lets them become plain function pointers; whatever
  // they change must be reached through the state.
  return {
      // Read before every other option (ParseRenderArguments), which then replace its fields.
      {"Tessellation file", kSceneOption, "FILE",
       "start from a .velquora file saved by Velquora: its tiling, colours, flags and view; the "
       "other options given replace what they set, --translate and --rotate the whole view",
       [](RenderLineState&, std::string_view, std::string_view) { return std::string(); }},
      {"Tessellation file", kSaveSceneOption, "FILE",
       "write the scene of the options as a .velquora file, which --scene draws again and "
       "Velquora opens: every option but " +
           PictureOnlyNames() +
           ", which belong to the picture; without -o only this file is written",
       [](RenderLineState& s, std::string_view n, std::string_view v) -> std::string {
         // RunRenderJob takes an empty scenePath to mean that no scene file is wanted, so an empty
         // name is refused here instead of being passed over in silence. The name is kept as typed
         // and decoded only when the file is written.
         if (v.empty()) return std::string(n) + ": the file name is empty";
         s.saveSceneGiven = true;
         s.job.scenePath = std::string(v);
         return {};
       }},
      {"Tiling", "p", "N", "sides of each face, " + Range(kMinP, kMaxP) + Default(scene.p),
       [](RenderLineState& s, std::string_view n, std::string_view v) {
         // Only the bounds of p are checked here, and the q row does the same for q. The condition
         // on the pair needs both values: p = 4 with q = 4 gives 2 * 2 = 4, which does not exceed
         // 4.
         return ReadBoundedInt(n, v, kMinP, kMaxP, s.job.scene.p);
       }},
      {"Tiling", "q", "N",
       "faces at each vertex, " + Range(kMinQ, kMaxQ) + Default(scene.q) +
           "; (p-2)(q-2) must exceed 4",
       [](RenderLineState& s, std::string_view n, std::string_view v) {
         return ReadBoundedInt(n, v, kMinQ, kMaxQ, s.job.scene.q);
       }},
      {"Tiling", "max-vertices", "N",
       "group elements enumerated, " + Range(kMinVertices, kMaxVertices) +
           Default(settings.maxVertices),
       [](RenderLineState& s, std::string_view n, std::string_view v) {
         return ReadBoundedInt(n, v, kMinVertices, kMaxVertices,
                               s.job.scene.drawSettings.maxVertices);
       }},
      {"Tiling", "truncation", "NAME|ROW",
       "a Truncation preset: " + QuotedTruncationNames() + ", or its row " +
           Range(0, kTruncationPresetCount - 1) + Default(kTruncationNames[scene.truncationIndex]),
       [](RenderLineState& s, std::string_view n, std::string_view v) {
         // The flag records that the option was typed, which the preset's row number alone could
         // not tell: a user may well ask for the default preset.
         s.truncationGiven = true;
         return ReadTruncation(n, v, s.job.scene.truncationIndex);
       }},
      {"Tiling", "coefficients", "a,b,c",
       "custom Wythoff coefficients of the vertex, the edge midpoint and the face centre; they "
       "must give a Wythoff point",
       [](RenderLineState& s, std::string_view n, std::string_view v) -> std::string {
         // The text is kept as typed because this row checks only the form of the numbers. Whether
         // they give a Wythoff point is a separate question, and its message quotes the text.
         s.coefficientsGiven = true;
         s.coefficientsText = std::string(v);
         std::vector<std::string_view> parts;
         std::array<double, 3> c{};
         // The split is tested first, so parts is indexed only once it has succeeded. The numbers
         // go into the local c, and a bad third one therefore leaves the scene's coefficients as
         // they were.
         if (!SplitExactly(v, ',', 3, parts) || !ReadFinite(parts[0], c[0]) ||
             !ReadFinite(parts[1], c[1]) || !ReadFinite(parts[2], c[2])) {
           return std::string(n) + ": " + Quoted(v) + " is not three finite numbers a,b,c";
         }
         s.job.scene.coefficients = c;
         return {};
       }},
      {"Tiling", "snub-uniform", "", "coefficients of the uniform snub tiling",
       [](RenderLineState& s, std::string_view, std::string_view) -> std::string {
         // Only notes the request. The solving is left to JobCoefficients, which uses the scene's
         // p and q, and those may still change while options are being applied.
         s.snubUniformGiven = true;
         return {};
       }},
      FigureRow<0, true>(figures),
      FigureRow<0, false>(figures),
      FigureRow<1, true>(figures),
      FigureRow<1, false>(figures),
      FigureRow<2, true>(figures),
      FigureRow<2, false>(figures),
      FigureRow<3, true>(figures),
      FigureRow<3, false>(figures),
      {figures, "snub-parity",
       std::to_string(kMinSnubParity) + "|" + std::to_string(kMaxSnubParity),
       "mirror the snub figure" + Default(settings.snubParity),
       [](RenderLineState& s, std::string_view n, std::string_view v) {
         // ReadChoice answers with a bool, whereas snubParity holds one of two numbers, so the
         // result passes through a local. The field is written only when there is no error.
         bool mirrored = false;
         std::string error = ReadChoice(n, v, std::to_string(kMinSnubParity),
                                        std::to_string(kMaxSnubParity), mirrored);
         if (error.empty()) {
           s.job.scene.drawSettings.snubParity = mirrored ? kMaxSnubParity : kMinSnubParity;
         }
         return error;
       }},
      {"Colours", "primal-color", "#rrggbb", "the primal tiling" + Default(settings.primalColor),
       SetColor<&DrawSettings::primalColor>},
      {"Colours", "dual-color", "#rrggbb", "the dual tiling" + Default(settings.dualColor),
       SetColor<&DrawSettings::dualColor>},
      {"Colours", "snub-color", "#rrggbb", "the snub tiling" + Default(settings.snubColor),
       SetColor<&DrawSettings::snubColor>},
      {"Colours", "boundary-color", "#rrggbb",
       "the boundary circle" + Default(settings.boundaryColor),
       SetColor<&DrawSettings::boundaryColor>},
      {"Colours", "background-color", "#rrggbb",
       "the background" + Default(settings.backgroundColor),
       SetColor<&DrawSettings::backgroundColor>},
      {"Faces", "fill", Alternatives(kFillNames),
       "fill the faces by kind, or the triangles in two alternating colours" +
           Default(kFillNames[settings.fillMode]),
       [](RenderLineState& s, std::string_view n, std::string_view v) -> std::string {
         // The index of the matching word is stored as the fill mode, so kFillNames must keep the
         // order of the mode values. Reordering the words would change what each one draws.
         for (int mode = kFillNone; mode < static_cast<int>(std::size(kFillNames)); ++mode) {
           if (v == kFillNames[mode]) {
             s.job.scene.drawSettings.fillMode = mode;
             return {};
           }
         }
         const std::vector<std::string> words(std::begin(kFillNames), std::end(kFillNames));
         return std::string(n) + ": " + Quoted(v) + " must be " + Listed(words, " or ");
       }},
      {"Faces", "vertex-face-color", "#rrggbb",
       "faces around the vertices; the triangles' first colour" + Default(settings.vertexFaceColor),
       SetColor<&DrawSettings::vertexFaceColor>},
      {"Faces", "edge-face-color", "#rrggbb",
       "faces around the edge midpoints; the mirrored triangles' colour" +
           Default(settings.edgeFaceColor),
       SetColor<&DrawSettings::edgeFaceColor>},
      {"Faces", "centre-face-color", "#rrggbb",
       "faces around the face centres" + Default(settings.centreFaceColor),
       SetColor<&DrawSettings::centreFaceColor>},
      {"Faces", "snub-face-color", "#rrggbb",
       "the snub's triangles" + Default(settings.snubFaceColor),
       SetColor<&DrawSettings::snubFaceColor>},
      {"Drawing", "model", Alternatives(kModelNames),
       "disk model" + Default(kModelNames[settings.model]),
       [](RenderLineState& s, std::string_view n, std::string_view v) {
         const std::optional<int> model = ModelFromWord(v);
         // This lambda names no return type, so both of its returns must be a std::string; an
         // empty pair of braces at the end would not compile.
         if (!model) return std::string(n) + ": " + Quoted(v) + " must be " + ModelWordList("");
         s.job.scene.drawSettings.model = *model;
         return std::string();
       }},
      {"Drawing", "renderer", Alternatives(kRendererNames),
       "the lines around the view, or every pixel to the rim" +
           Default(kRendererNames[scene.renderer]),
       [](RenderLineState& s, std::string_view n, std::string_view v) -> std::string {
         if (const std::optional<int> renderer = RendererFromWord(v)) {
           s.job.scene.renderer = *renderer;
           return {};
         }
         const std::vector<std::string> words(std::begin(kRendererNames), std::end(kRendererNames));
         return std::string(n) + ": " + Quoted(v) + " must be " + Listed(words, " or ");
       }},
      {"Drawing", "quality", Alternatives(kQualityNames),
       "drawing quality" + Default(kQualityNames[settings.highQuality ? 1 : 0]),
       [](RenderLineState& s, std::string_view n, std::string_view v) {
         // The second word stands for true, matching the default shown above, which picks entry 1
         // when highQuality is set.
         return ReadChoice(n, v, kQualityNames[0], kQualityNames[1],
                           s.job.scene.drawSettings.highQuality);
       }},
      {"Drawing", "antialias", "", "antialiased lines",
       [](RenderLineState& s, std::string_view, std::string_view) -> std::string {
         // The flag belongs to Scene and not to DrawSettings, so SetSwitch, which reaches only
         // into drawSettings, cannot serve this row.
         s.job.scene.antialias = true;
         return {};
       }},
      {"Drawing", "line-width", "N", LineWidthHelp(scene.lineThickness), ReadLineWidthOption},
      {"Drawing", "size", "WxH", SizeHelp(job.width, job.height), ReadSizeOption},
      {"Drawing", "dpi", "N", DotsPerInchHelp(), ReadDotsPerInchOption},
      {"Drawing", "paper", "a4|letter", PaperHelp(), ReadPaperOption},
      {"Advanced", "label-vertices", "", "number the vertices",
       SetSwitch<&DrawSettings::labelVertices, true>},
      {"Advanced", "label-segments", "", "number all segments",
       SetSwitch<&DrawSettings::labelAllSegments, true>},
      {"Advanced", "jitter", "", "random jitter", SetSwitch<&DrawSettings::randomJitter, true>},
      {"Advanced", "alternate", "", "the alternate draw method",
       SetSwitch<&DrawSettings::alternateDraw, true>},
      {"Advanced", "grid", "", "draw the background grid",
       SetSwitch<&DrawSettings::drawGrid, true>},
      {"Advanced", "schwarz", "", "draw the Schwarz polygon",
       SetSwitch<&DrawSettings::drawSchwarzTriangle, true>},
      {"Advanced", "fade", "", "fade out colours", SetSwitch<&DrawSettings::fadeOutColors, true>},
      {"Advanced", "experimental1", "", "experimental figure 1",
       SetSwitch<kExperimentalFigures[0], true>},
      {"Advanced", "experimental2", "", "experimental figure 2",
       SetSwitch<kExperimentalFigures[1], true>},
      {"Advanced", "experimental3", "", "experimental figure 3",
       SetSwitch<kExperimentalFigures[2], true>},
      {"View", "translate", "x,y", "the view takes the origin to (x, y), inside the unit disk",
       [](RenderLineState& s, std::string_view n, std::string_view v) -> std::string {
         std::vector<std::string_view> parts;
         double x = 0.0;
         double y = 0.0;
         if (!SplitExactly(v, ',', 2, parts) || !ReadFinite(parts[0], x) ||
             !ReadFinite(parts[1], y)) {
           return std::string(n) + ": " + Quoted(v) + " is not two finite numbers x,y";
         }
         // The rim itself is refused: 1,0 gives exactly 1, while 0.6,0.7 gives 0.85 and passes.
         // Huge finite numbers whose squares overflow to infinity fail the comparison too.
         if (!(x * x + y * y < 1.0)) {
           return std::string(n) + ": " + Quoted(v) +
                  " lies outside the unit disk (x*x + y*y must be below 1)";
         }
         // Written only after both checks, so a refused value leaves the view alone. --rotate
         // shares typedView and also sets kTyped, so the two options add up to one view and
         // neither wipes out the other's part.
         s.job.typedView.translateX = x;
         s.job.typedView.translateY = y;
         s.job.viewSource = ViewSource::kTyped;
         return {};
       }},
      {"View", "rotate", "RADIANS", "rotation about the origin, applied before the translation",
       [](RenderLineState& s, std::string_view n, std::string_view v) -> std::string {
         if (!ReadFinite(v, s.job.typedView.rotation)) {
           return std::string(n) + ": " + Quoted(v) + " is not a finite number of radians";
         }
         s.job.viewSource = ViewSource::kTyped;
         return {};
       }},
      {"View", "zoom", "FACTOR",
       "the disk drawn FACTOR times larger about the picture's centre, what lies outside "
       "the picture left out, " +
           ZoomRange() + Default("1"),
       [](RenderLineState& s, std::string_view n, std::string_view v) -> std::string {
         double zoom = 0.0;
         // Both limits are allowed. The number is read into a local, so scene.zoom never takes a
         // value outside the range from this row.
         if (!ReadFinite(v, zoom) || !(zoom >= kMinZoom && zoom <= kMaxZoom)) {
           return std::string(n) + ": " + Quoted(v) + " is not a number in " + ZoomRange();
         }
         s.job.scene.zoom = zoom;
         return {};
       }},
      {"Output", "o", "FILE", OutputHelp(),
       [](RenderLineState& s, std::string_view n, std::string_view v) -> std::string {
         // An empty outputPath tells RunRenderJob that there is no picture to write, so an empty
         // name typed by the user must be an error.
         if (v.empty()) return std::string(n) + ": the file name is empty";
         const std::optional<PictureFormat> format =
             PictureFormatOfPath(QFile::decodeName(std::string(v).c_str()));
         // An unknown extension is accepted once an animation has been requested, as the flag
         // stands when this row is applied. The job's format then keeps the value it had.
         if (!format && !s.job.animation.requested) {
           return std::string(n) + ": " + Quoted(v) + " must end in " + OutputExtensions();
         }
         if (format) s.job.format = *format;
         s.outputGiven = true;
         s.job.outputPath = std::string(v);
         return {};
       }},
      {"Output", "stats", "",
       "print one line: elements=N copies=M segments=S render_ms=T setup_ms=U coefficients=a,b,c",
       [](RenderLineState& s, std::string_view, std::string_view) -> std::string {
         s.job.stats = true;
         return {};
       }},
      // Read before the parser sees the line (they end the reading); the rows list them.
      {"Output", kHelpOption, "", "this text",
       [](RenderLineState&, std::string_view, std::string_view) { return std::string(); }},
      {"Output", kVersionOption, "", "print the program's name and version",
       [](RenderLineState&, std::string_view, std::string_view) { return std::string(); }},
  };
}

}  // namespace

std::string OutputExtensions() {
  std::vector<std::string> extensions;
  for (const PictureFormat format : FormatsByExtension()) extensions.push_back(Extension(format));
  return Listed(extensions, " or ");
}

// The table is built at the first call, in the order rows, image options, animation rows, and then
// kept until the program ends. Spans and row pointers handed out therefore stay valid, which
// FindOption and RenderUsage rely on.
std::span<const RenderOption> RenderOptions() {
  static const std::vector<RenderOption> options =
      WithAnimationRows(WithImageOptions(MakeOptions()));
  return options;
}

// Compares the characters, not the pointers, and stops at the first match, so of two rows with one
// name the later would never be found. An unknown name gives null, which the caller must test.
const RenderOption* FindOption(std::string_view name) {
  for (const RenderOption& o : RenderOptions()) {
    if (name == o.name) return &o;
  }
  return nullptr;
}

// The value name is more than help text: a row that reads a value but leaves it empty would be
// treated as a switch.
bool TakesValue(const RenderOption& option) {
  return !option.valueName.empty();
}

std::string ShownName(const RenderOption& option) {
  return DashedName(option.name);
}

// Works by exclusion, so a new row counts as a scene option until it is named in one of these
// tests: "zoom" gives true, "dpi" false. An option that the scene file does not hold must be added
// to kPictureOnlyOptions or be known to IsAnimationOption.
bool SetsSceneField(const RenderOption& option) {
  const std::string_view name = option.name;
  for (const char* other : kPictureOnlyOptions) {
    if (name == other) return false;
  }
  return name != kSceneOption && name != kSaveSceneOption && name != kHelpOption &&
         name != kVersionOption && !IsAnimationOption(name);
}

}  // namespace velquora
