// The command line of velquora-render: what one batch render is asked to draw, and its parser.
#include "cli/RenderArguments.h"

#include <QCommandLineParser>
#include <QFile>
#include <QHash>
#include <QString>
#include <QStringList>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>

#include "export/PictureRender.h"
#include "geometry/Vector.h"
#include "graphics/QtColor.h"
#include "platform/Version.h"
#include "scene/SceneFile.h"
#include "scene/SettingLimits.h"
#include "scene/TruncationPresets.h"
#include "schwarz/WythoffPoint.h"
#include "tiling/FundamentalTriangle.h"

namespace velquora {

struct RenderLineState {
  RenderJob job;
  bool truncationGiven = false;
  bool coefficientsGiven = false;
  bool snubUniformGiven = false;
  bool outputGiven = false;
  bool sceneGiven = false;
  std::string coefficientsText;  // as typed, for the message about its Wythoff point
};

namespace {

// User text goes into the one error line; control characters would break it apart.
std::string OneLine(std::string_view text) {
  std::string out;
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    out += (u < 0x20 || u == 0x7F) ? '?' : c;
  }
  return out;
}

std::string Quoted(std::string_view text) {
  std::string out = "'";
  out += OneLine(text);
  out += '\'';
  return out;
}

std::string Range(int lo, int hi) {
  return std::to_string(lo) + ".." + std::to_string(hi);
}

// from_chars takes no leading '+', which people type; one is allowed before a digit.
std::string_view WithoutPlus(std::string_view text) {
  if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+') {
    text.remove_prefix(1);
  }
  return text;
}

enum class IntRead { kOk, kMalformed, kTooLarge };

IntRead ReadInteger(std::string_view text, long long& out) {
  text = WithoutPlus(text);
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, out);
  if (text.empty() || ptr != end) return IntRead::kMalformed;
  if (ec == std::errc::result_out_of_range) return IntRead::kTooLarge;
  if (ec != std::errc()) return IntRead::kMalformed;
  return IntRead::kOk;
}

// `digits` is a whole decimal number (sign removed) that from_chars found out of range:
// true when it is too small for a double rather than too large. That is when its
// leading digit stands below the units place, its exponent included.
bool IsUnderflow(std::string_view digits) {
  long long exponent = 0;
  const std::size_t e = digits.find_first_of("eE");
  if (e != std::string_view::npos) {
    const std::string_view text = WithoutPlus(digits.substr(e + 1));
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), exponent);
    if (ec == std::errc::result_out_of_range) return text.front() == '-';
    digits = digits.substr(0, e);
  }
  const std::size_t point = std::min(digits.find('.'), digits.size());
  const std::size_t lead = digits.find_first_not_of("0.");
  if (lead == std::string_view::npos) return true;
  // The power of ten of the leading digit, plus one: 1 for "5", -2 for "0.005".
  const long long place = lead < point ? static_cast<long long>(point - lead)
                                       : -static_cast<long long>(lead - point - 1);
  return exponent < 1 - place;
}

// The whole text must be one decimal number; NaN and the infinities are refused, and
// so are numbers beyond the largest double. A number too small for a double (1e-400)
// is a zero of its sign.
bool ReadFinite(std::string_view text, double& out) {
  text = WithoutPlus(text);
  const char* end = text.data() + text.size();
  double value = 0.0;
  const auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
  if (text.empty() || ptr != end) return false;
  if (ec == std::errc::result_out_of_range) {
    const bool negative = text.front() == '-';
    if (!IsUnderflow(text.substr(negative ? 1 : 0))) return false;
    out = negative ? -0.0 : 0.0;
    return true;
  }
  if (ec != std::errc() || !std::isfinite(value)) return false;
  out = value;
  return true;
}

// Empty on success; otherwise the rule that `text` broke, for an option called `name`.
std::string ReadBoundedInt(std::string_view name, std::string_view text, int lo, int hi, int& out) {
  long long value = 0;
  switch (ReadInteger(text, value)) {
    case IntRead::kMalformed:
      return std::string(name) + ": " + Quoted(text) + " is not an integer";
    case IntRead::kTooLarge:
      return std::string(name) + ": " + Quoted(text) + " is outside " + Range(lo, hi);
    case IntRead::kOk:
      break;
  }
  if (value < lo || value > hi) {
    return std::string(name) + ": " + Quoted(text) + " is outside " + Range(lo, hi);
  }
  out = static_cast<int>(value);
  return {};
}

// Splits "a<sep>b<sep>..." into exactly `n` parts.
bool SplitExactly(std::string_view text, char sep, std::size_t n,
                  std::vector<std::string_view>& parts) {
  parts.clear();
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(sep, start);
    parts.push_back(text.substr(start, at == std::string_view::npos ? text.npos : at - start));
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  return parts.size() == n;
}

std::string ReadColor(std::string_view name, std::string_view text, Color& out) {
  const std::optional<Color> color = ColorFromHex(QString::fromUtf8(text.data(), text.size()));
  if (!color) return std::string(name) + ": " + Quoted(text) + " is not a colour #rrggbb";
  out = *color;
  return {};
}

char LowerAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

std::string ReadTruncation(std::string_view name, std::string_view text, int& row) {
  for (int r = 0; r < kTruncationPresetCount; ++r) {
    if (text == kTruncationNames[r]) {
      row = r;
      return {};
    }
  }
  for (int r = 0; r < kTruncationPresetCount; ++r) {
    if (EqualsIgnoringCase(text, kTruncationNames[r])) {
      row = r;
      return {};
    }
  }
  long long value = 0;
  if (ReadInteger(text, value) == IntRead::kOk && value >= 0 && value < kTruncationPresetCount) {
    row = static_cast<int>(value);
    return {};
  }
  return std::string(name) + ": " + Quoted(text) +
         " is neither a Truncation preset name (\"Primal\" .. \"Omnitruncated\") nor a row " +
         Range(0, kTruncationPresetCount - 1);
}

std::string ReadChoice(std::string_view name, std::string_view text, std::string_view off,
                       std::string_view on, bool& out) {
  if (text != off && text != on) {
    return std::string(name) + ": " + Quoted(text) + " must be " + std::string(off) + " or " +
           std::string(on);
  }
  out = text == on;
  return {};
}

// A switch setting one flag of the job: the pointer to member is the row's only data.
template <auto Field, bool Value>
std::string SetSwitch(RenderLineState& s, std::string_view, std::string_view) {
  s.job.settings.*Field = Value;
  return {};
}

template <auto Field>
std::string SetColor(RenderLineState& s, std::string_view n, std::string_view v) {
  return ReadColor(n, v, s.job.settings.*Field);
}

const RenderOption kOptions[] = {
    // Read before every other option (ParseRenderArguments), which then replace its fields.
    {"Tessellation file", "scene", "FILE",
     "start from a .velquora file saved by Velquora: its tiling, colours, flags and view; the "
     "other options given replace what they set, --translate and --rotate the whole view",
     [](RenderLineState&, std::string_view, std::string_view) { return std::string(); }},
    {"Tiling", "p", "N", "sides of each face, 3..10000 (7)",
     [](RenderLineState& s, std::string_view n, std::string_view v) {
       return ReadBoundedInt(n, v, kMinP, kMaxP, s.job.p);
     }},
    {"Tiling", "q", "N", "faces at each vertex, 3..100 (3); (p-2)(q-2) must exceed 4",
     [](RenderLineState& s, std::string_view n, std::string_view v) {
       return ReadBoundedInt(n, v, kMinQ, kMaxQ, s.job.q);
     }},
    {"Tiling", "max-vertices", "N", "group elements enumerated, 10..200000 (100)",
     [](RenderLineState& s, std::string_view n, std::string_view v) {
       return ReadBoundedInt(n, v, kMinVertices, kMaxVertices, s.job.settings.maxVertices);
     }},
    {"Tiling", "truncation", "NAME|ROW",
     "a Truncation preset: \"Primal\", \"[.75][.25][0]\", \"[.5][.5][0]\", \"[.25][.75][0]\", "
     "\"[0][1][0]\", \"[0][.75][.25]\", \"[0][.5][.5]\", \"[0][.25][.75]\", \"Dual\", "
     "\"Runcinated\", \"Omnitruncated\", or its row 0..10 (Primal)",
     [](RenderLineState& s, std::string_view n, std::string_view v) {
       s.truncationGiven = true;
       return ReadTruncation(n, v, s.job.truncationRow);
     }},
    {"Tiling", "coefficients", "a,b,c",
     "custom Wythoff coefficients of the vertex, the edge midpoint and the face centre; they "
     "must give a Wythoff point",
     [](RenderLineState& s, std::string_view n, std::string_view v) -> std::string {
       s.coefficientsGiven = true;
       s.coefficientsText = std::string(v);
       std::vector<std::string_view> parts;
       std::array<double, 3> c{};
       if (!SplitExactly(v, ',', 3, parts) || !ReadFinite(parts[0], c[0]) ||
           !ReadFinite(parts[1], c[1]) || !ReadFinite(parts[2], c[2])) {
         return std::string(n) + ": " + Quoted(v) + " is not three finite numbers a,b,c";
       }
       s.job.coefficients = c;
       return {};
     }},
    {"Tiling", "snub-uniform", "", "coefficients of the uniform snub tiling",
     [](RenderLineState& s, std::string_view, std::string_view) -> std::string {
       s.snubUniformGiven = true;
       return {};
     }},
    {"Figures (on by default: primal, dual, boundary)", "primal", "", "draw the primal tiling",
     SetSwitch<&DrawSettings::enablePrimal, true>},
    {"Figures (on by default: primal, dual, boundary)", "no-primal", "",
     "leave the primal tiling out", SetSwitch<&DrawSettings::enablePrimal, false>},
    {"Figures (on by default: primal, dual, boundary)", "dual", "", "draw the dual tiling",
     SetSwitch<&DrawSettings::enableDual, true>},
    {"Figures (on by default: primal, dual, boundary)", "no-dual", "", "leave the dual tiling out",
     SetSwitch<&DrawSettings::enableDual, false>},
    {"Figures (on by default: primal, dual, boundary)", "snub", "", "draw the snub tiling",
     SetSwitch<&DrawSettings::enableSnub, true>},
    {"Figures (on by default: primal, dual, boundary)", "no-snub", "", "leave the snub tiling out",
     SetSwitch<&DrawSettings::enableSnub, false>},
    {"Figures (on by default: primal, dual, boundary)", "boundary", "", "draw the boundary circle",
     SetSwitch<&DrawSettings::enableBoundary, true>},
    {"Figures (on by default: primal, dual, boundary)", "no-boundary", "",
     "leave the boundary circle out", SetSwitch<&DrawSettings::enableBoundary, false>},
    {"Figures (on by default: primal, dual, boundary)", "snub-parity", "0|1",
     "mirror the snub figure (0)",
     [](RenderLineState& s, std::string_view n, std::string_view v) {
       bool mirrored = false;
       std::string error = ReadChoice(n, v, "0", "1", mirrored);
       if (error.empty()) s.job.settings.snubParity = mirrored ? 1 : 0;
       return error;
     }},
    {"Colours", "primal-color", "#rrggbb", "the primal tiling (#00ff00)",
     SetColor<&DrawSettings::primalColor>},
    {"Colours", "dual-color", "#rrggbb", "the dual tiling (#ff8040)",
     SetColor<&DrawSettings::dualColor>},
    {"Colours", "snub-color", "#rrggbb", "the snub tiling (#8000ff)",
     SetColor<&DrawSettings::snubColor>},
    {"Colours", "boundary-color", "#rrggbb", "the boundary circle (#808080)",
     SetColor<&DrawSettings::boundaryColor>},
    {"Colours", "background-color", "#rrggbb", "the background (#000000)",
     SetColor<&DrawSettings::backgroundColor>},
    {"Faces", "fill", "none|faces|triangles",
     "fill the faces by kind, or the triangles in two alternating colours (none)",
     [](RenderLineState& s, std::string_view n, std::string_view v) -> std::string {
       for (int mode = kFillNone; mode <= kFillTriangles; ++mode) {
         if (v == kFillNames[mode]) {
           s.job.settings.fillMode = mode;
           return {};
         }
       }
       return std::string(n) + ": " + Quoted(v) + " must be none, faces or triangles";
     }},
    {"Faces", "vertex-face-color", "#rrggbb",
     "faces around the vertices; the triangles' first colour (#264678)",
     SetColor<&DrawSettings::vertexFaceColor>},
    {"Faces", "edge-face-color", "#rrggbb",
     "faces around the edge midpoints; the mirrored triangles' colour (#782c46)",
     SetColor<&DrawSettings::edgeFaceColor>},
    {"Faces", "centre-face-color", "#rrggbb", "faces around the face centres (#1c6058)",
     SetColor<&DrawSettings::centreFaceColor>},
    {"Faces", "snub-face-color", "#rrggbb", "the snub's triangles (#82641e)",
     SetColor<&DrawSettings::snubFaceColor>},
    {"Drawing", "model", "poincare|klein", "disk model (poincare)",
     [](RenderLineState& s, std::string_view n, std::string_view v) {
       bool klein = false;
       std::string error =
           ReadChoice(n, v, kModelNames[kPoincareModel], kModelNames[kKleinModel], klein);
       if (error.empty()) s.job.settings.model = klein ? kKleinModel : kPoincareModel;
       return error;
     }},
    {"Drawing", "quality", "low|high", "drawing quality (low)",
     [](RenderLineState& s, std::string_view n, std::string_view v) {
       return ReadChoice(n, v, kQualityNames[0], kQualityNames[1], s.job.settings.highQuality);
     }},
    {"Drawing", "antialias", "", "antialiased lines",
     [](RenderLineState& s, std::string_view, std::string_view) -> std::string {
       s.job.antialias = true;
       return {};
     }},
    {"Drawing", "line-width", "N", "line width in pixels, 1..16 (1)",
     [](RenderLineState& s, std::string_view n, std::string_view v) {
       return ReadBoundedInt(n, v, kMinLineThickness, kMaxLineThickness, s.job.lineWidth);
     }},
    {"Drawing", "size", "WxH", "picture size in pixels, 1..16384 each (800x800)",
     [](RenderLineState& s, std::string_view n, std::string_view v) -> std::string {
       std::vector<std::string_view> parts;
       const char sep = v.find('X') != std::string_view::npos ? 'X' : 'x';
       if (!SplitExactly(v, sep, 2, parts)) {
         return std::string(n) + ": " + Quoted(v) + " is not of the form WxH";
       }
       long long w = 0;
       long long h = 0;
       const IntRead readW = ReadInteger(parts[0], w);
       const IntRead readH = ReadInteger(parts[1], h);
       if (readW == IntRead::kMalformed || readH == IntRead::kMalformed) {
         return std::string(n) + ": " + Quoted(v) + " is not of the form WxH";
       }
       // The picture limit of the software back-end; the other ranges are the controls'.
       if (readW == IntRead::kTooLarge || readH == IntRead::kTooLarge || w > kMaxPictureSide ||
           h > kMaxPictureSide || !PictureSizeValid(static_cast<int>(w), static_cast<int>(h))) {
         return std::string(n) + ": " + Quoted(v) + " needs width and height in " +
                Range(kMinPictureSide, kMaxPictureSide);
       }
       s.job.width = static_cast<int>(w);
       s.job.height = static_cast<int>(h);
       return {};
     }},
    {"Advanced", "label-vertices", "", "number the vertices",
     SetSwitch<&DrawSettings::labelVertices, true>},
    {"Advanced", "label-segments", "", "number all segments",
     SetSwitch<&DrawSettings::labelAllSegments, true>},
    {"Advanced", "jitter", "", "random jitter", SetSwitch<&DrawSettings::randomJitter, true>},
    {"Advanced", "alternate", "", "the alternate draw method",
     SetSwitch<&DrawSettings::alternateDraw, true>},
    {"Advanced", "grid", "", "draw the background grid", SetSwitch<&DrawSettings::drawGrid, true>},
    {"Advanced", "schwarz", "", "draw the Schwarz polygon",
     SetSwitch<&DrawSettings::drawSchwarzPolygon, true>},
    {"Advanced", "fade", "", "fade out colours", SetSwitch<&DrawSettings::fadeOutColors, true>},
    {"Advanced", "experimental1", "", "experimental figure 1",
     SetSwitch<&DrawSettings::midpointSplit, true>},
    {"Advanced", "experimental2", "", "experimental figure 2",
     SetSwitch<&DrawSettings::isoscelesMesh, true>},
    {"Advanced", "experimental3", "", "experimental figure 3",
     SetSwitch<&DrawSettings::whiteOverlay, true>},
    {"View", "translate", "x,y", "the view takes the origin to (x, y), inside the unit disk",
     [](RenderLineState& s, std::string_view n, std::string_view v) -> std::string {
       std::vector<std::string_view> parts;
       double x = 0.0;
       double y = 0.0;
       if (!SplitExactly(v, ',', 2, parts) || !ReadFinite(parts[0], x) ||
           !ReadFinite(parts[1], y)) {
         return std::string(n) + ": " + Quoted(v) + " is not two finite numbers x,y";
       }
       if (!(x * x + y * y < 1.0)) {
         return std::string(n) + ": " + Quoted(v) +
                " lies outside the unit disk (x*x + y*y must be below 1)";
       }
       s.job.translateX = x;
       s.job.translateY = y;
       s.job.sceneView.reset();
       return {};
     }},
    {"View", "rotate", "RADIANS", "rotation about the origin, applied before the translation",
     [](RenderLineState& s, std::string_view n, std::string_view v) -> std::string {
       if (!ReadFinite(v, s.job.rotation)) {
         return std::string(n) + ": " + Quoted(v) + " is not a finite number of radians";
       }
       s.job.sceneView.reset();
       return {};
     }},
    {"Output", "o", "FILE",
     "the picture file (required): .bmp, .png, or .svg for an SVG drawing with exact arcs",
     [](RenderLineState& s, std::string_view n, std::string_view v) -> std::string {
       if (v.empty()) return std::string(n) + ": the file name is empty";
       const std::optional<PictureFormat> format =
           PictureFormatOfPath(QFile::decodeName(std::string(v).c_str()));
       if (!format) {
         return std::string(n) + ": " + Quoted(v) + " must end in .bmp, .png or .svg";
       }
       s.job.format = *format;
       s.outputGiven = true;
       s.job.outputPath = std::string(v);
       return {};
     }},
    {"Output", "stats", "",
     "print one line: elements=N copies=M segments=S render_ms=T coefficients=a,b,c",
     [](RenderLineState& s, std::string_view, std::string_view) -> std::string {
       s.job.stats = true;
       return {};
     }},
    // Read before the parser sees the line (they end the reading); the rows list them.
    {"Output", "help", "", "this text",
     [](RenderLineState&, std::string_view, std::string_view) { return std::string(); }},
    {"Output", "version", "", "print the program's name and version",
     [](RenderLineState&, std::string_view, std::string_view) { return std::string(); }},
};

constexpr std::string_view kHelpName = "help";
constexpr std::string_view kVersionName = "version";

const RenderOption* FindOption(std::string_view name) {
  for (const RenderOption& o : kOptions) {
    if (name == o.name) return &o;
  }
  return nullptr;
}

bool TakesValue(const RenderOption& o) {
  return *o.valueName != '\0';
}

// The name of an argument typed as an option: "p" of "-p=7", "max-vertices" of
// "--max-vertices", as the parser (long options after one dash or two) reads it.
std::string_view TypedName(std::string_view arg) {
  arg = arg.substr(0, arg.find('='));
  arg.remove_prefix(arg.rfind("--", 0) == 0 ? 2 : 1);
  return arg;
}

// A value that is itself an option is none: "-p --stats" misses p's value. Long
// options, and the one-letter ones; "-1" or "-0.5" stay values.
bool LooksLikeOption(std::string_view value) {
  if (value.rfind("--", 0) == 0) return true;
  if (value.size() < 2 || value[0] != '-') return false;
  const std::string_view name = TypedName(value);
  return name.size() == 1 && FindOption(name) != nullptr;
}

std::string_view ToView(const QByteArray& bytes) {
  return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

ParsedArguments Reject(std::string message) {
  ParsedArguments out;
  out.action = ParsedArguments::Action::kReject;
  out.error = std::move(message);
  out.exitStatus = kExitUsage;
  return out;
}

// The options in the order typed, each with its value; the first broken rule's line.
std::string ApplyInOrder(const QCommandLineParser& parser, RenderLineState& state) {
  QHash<QString, int> taken;  // values of each option used so far
  for (const QString& name : parser.optionNames()) {
    const QByteArray key = name.toUtf8();
    const RenderOption& option = *FindOption(ToView(key));
    const std::string shown = ShownName(option);
    QByteArray value;
    if (TakesValue(option)) {
      const QStringList values = parser.values(name);
      const int k = taken[name]++;
      // The parser takes any next argument as the value and has none for the last one.
      if (k >= values.size() || LooksLikeOption(ToView(values[k].toUtf8()))) {
        return shown + " needs a value";
      }
      value = QFile::encodeName(values[k]);
    }
    std::string error = option.apply(state, shown, ToView(value));
    if (!error.empty()) return error;
  }
  return {};
}

// What the parser found wrong with the line's shape, in the words of the other errors.
// Once every value was good, an argument typed as an option is no value.
std::string CheckShape(const QCommandLineParser& parser, const std::vector<std::string>& line) {
  const auto typedAs = [&](const QString& name) -> std::string {
    const QByteArray key = name.toUtf8();
    for (const std::string& arg : line) {
      if (arg.size() > 1 && arg[0] == '-' && TypedName(arg) == ToView(key)) {
        return arg.substr(0, arg.find('='));
      }
    }
    return "--" + key.toStdString();
  };
  const QStringList unknown = parser.unknownOptionNames();
  if (!unknown.isEmpty())
    return "unknown option " + Quoted(typedAs(unknown.front())) + " (see --help)";
  for (const std::string& arg : line) {
    if (arg.size() < 2 || arg[0] != '-' || arg.find('=') == std::string::npos) continue;
    const RenderOption* option = FindOption(TypedName(arg));
    if (option != nullptr && !TakesValue(*option)) return ShownName(*option) + " takes no value";
  }
  const QStringList stray = parser.positionalArguments();
  if (!stray.isEmpty()) {
    return "unexpected argument " + Quoted(ToView(QFile::encodeName(stray.front()))) +
           " (options start with -)";
  }
  return {};
}

// The rules that involve several options, checked once every option has been read.
// Where the coefficients come from, once every option has been read: an option given,
// else the scene file's, else the Truncation row.
void SettleCoefficients(RenderLineState& s) {
  if (s.coefficientsGiven) {
    s.job.coefficientSource = CoefficientSource::kCustom;
  } else if (s.snubUniformGiven) {
    s.job.coefficientSource = CoefficientSource::kUniformSnub;
  } else if (s.sceneGiven && !s.truncationGiven) {
    s.job.coefficientSource = CoefficientSource::kCustom;
  } else {
    s.job.coefficientSource = CoefficientSource::kPreset;
    const double* row = TruncationPresets[s.job.truncationRow];
    s.job.coefficients = {row[0], row[1], row[2]};
  }
}

// The scene file's fields as the job's starting point. Its driver does not matter: a
// picture is always drawn by the software back-end.
void StartFromScene(RenderLineState& s, const Scene& scene) {
  s.sceneGiven = true;
  s.job.p = scene.p;
  s.job.q = scene.q;
  s.job.lineWidth = scene.lineThickness;
  s.job.antialias = scene.antialias;
  s.job.settings = scene.drawSettings;
  s.job.truncationRow = scene.truncationIndex >= 0 ? scene.truncationIndex : 0;
  s.job.coefficients = scene.coefficients;
  s.job.sceneView = scene.view;
}

std::string CheckTogether(const RenderLineState& s) {
  if (!PassesPairTest(s.job.p, s.job.q)) {
    return "-p/-q: {" + std::to_string(s.job.p) + ", " + std::to_string(s.job.q) +
           "} is not hyperbolic: (p-2)(q-2) must be greater than 4";
  }
  if (s.coefficientsGiven && s.truncationGiven) {
    return "--coefficients conflicts with --truncation: give only one of them";
  }
  if (s.coefficientsGiven && s.snubUniformGiven) {
    return "--coefficients conflicts with --snub-uniform: give only one of them";
  }
  if (s.truncationGiven && s.snubUniformGiven) {
    return "--truncation conflicts with --snub-uniform: give only one of them";
  }
  // A window ends such a render early; a batch run would write an empty picture.
  if (s.job.coefficientSource == CoefficientSource::kCustom &&
      !HasWythoffPoint(s.job.p, s.job.q, s.job.coefficients)) {
    const std::string which = s.coefficientsGiven ? "--coefficients: " + Quoted(s.coefficientsText)
                                                  : std::string("--scene: the file's coefficients");
    return which + " give no Wythoff point of {" + std::to_string(s.job.p) + ", " +
           std::to_string(s.job.q) + "}";
  }
  if (!s.outputGiven) return "-o FILE is required (a .bmp, .png or .svg path)";
  return {};
}

// Words of `text` on lines of at most `width` characters, each after `indent`.
void AppendWrapped(std::string& out, std::string_view text, std::size_t indent, std::size_t width) {
  std::size_t column = indent;
  bool first = true;
  while (!text.empty()) {
    const std::size_t space = text.find(' ');
    const std::string_view word = text.substr(0, space);
    text = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
    if (!first && column + 1 + word.size() > width) {
      out += '\n';
      out.append(indent, ' ');
      column = indent;
      first = true;
    }
    if (!first) {
      out += ' ';
      ++column;
    }
    out += word;
    column += word.size();
    first = false;
  }
  out += '\n';
}

}  // namespace

std::span<const RenderOption> RenderOptions() {
  return kOptions;
}

std::string ShownName(const RenderOption& option) {
  std::string shown(option.name[1] == '\0' ? 1 : 2, '-');
  return shown += option.name;
}

bool HasWythoffPoint(int p, int q, const std::array<double, 3>& coefficients) {
  Vector<Point> triangle;
  if (!BuildFundamentalTriangle(p, q, triangle)) return false;
  Vector<double> c(3);
  for (int k = 0; k < 3; ++k) c[k] = coefficients[k];
  Point point;
  return WythoffPointFromCoefficients(point, c, triangle);
}

ParsedArguments ParseRenderArguments(const std::vector<std::string>& args) {
  // --help and --version end the reading at once: what follows is never looked at.
  const auto endsReading = [](const std::string& arg) {
    if (arg.size() < 2 || arg[0] != '-' || arg.find('=') != std::string::npos) return false;
    const std::string_view name = TypedName(arg);
    return name == kHelpName || name == kVersionName;
  };
  std::size_t end = 0;
  while (end < args.size() && !endsReading(args[end])) ++end;
  const std::vector<std::string> line(args.begin(), args.begin() + static_cast<long>(end));

  QCommandLineParser parser;
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  for (const RenderOption& o : kOptions) {
    parser.addOption(QCommandLineOption(QString::fromLatin1(o.name), QString::fromUtf8(o.help),
                                        QString::fromLatin1(o.valueName)));
  }
  QStringList words{QStringLiteral("velquora-render")};
  for (const std::string& arg : line) words << QFile::decodeName(arg.c_str());
  // Its verdict is read rule by rule below, in the words of the other errors.
  static_cast<void>(parser.parse(words));

  RenderLineState state;
  const QStringList scenes = parser.values(QStringLiteral("scene"));
  if (!scenes.isEmpty() && !LooksLikeOption(ToView(scenes.back().toUtf8()))) {
    Scene scene;
    QString why;
    if (!LoadSceneFile(scenes.back(), scene, &why)) {
      return Reject("--scene: " + OneLine(ToView(why.toUtf8())));
    }
    StartFromScene(state, scene);
  }
  std::string error = ApplyInOrder(parser, state);
  if (error.empty()) error = CheckShape(parser, line);
  if (!error.empty()) return Reject(std::move(error));
  if (end < args.size()) {
    ParsedArguments out;
    out.action = TypedName(args[end]) == kHelpName ? ParsedArguments::Action::kHelp
                                                   : ParsedArguments::Action::kVersion;
    out.exitStatus = kExitSuccess;
    return out;
  }
  SettleCoefficients(state);
  error = CheckTogether(state);
  if (!error.empty()) return Reject(std::move(error));
  ParsedArguments out;
  out.action = ParsedArguments::Action::kRender;
  out.job = state.job;
  out.exitStatus = kExitSuccess;
  return out;
}

std::string RenderUsage() {
  // The option column, and the width the descriptions are wrapped to.
  constexpr std::size_t kHelpColumn = 26;
  constexpr std::size_t kLineWidth = 90;
  std::string out = "Usage: ";
  out.append(kRenderSynopsis).append("\n");
  AppendWrapped(out, kRenderDescription, 0, kLineWidth);
  std::string_view group;
  for (const RenderOption& o : kOptions) {
    if (o.group != group) {
      group = o.group;
      out.append("\n").append(group).append(":\n");
    }
    std::string left = "  ";
    left.append(ShownName(o));
    if (TakesValue(o)) left.append(" ").append(o.valueName);
    if (left.size() + 2 > kHelpColumn) {
      out += left + "\n";
      left.clear();
    }
    left.resize(kHelpColumn, ' ');
    out += left;
    AppendWrapped(out, o.help, kHelpColumn, kLineWidth);
  }
  out += '\n';
  for (const std::string_view note : kRenderNotes) AppendWrapped(out, note, 0, kLineWidth);
  return out;
}

std::string RenderVersion() {
  return std::string("velquora-render ") + kVersion + "\n";
}

}  // namespace velquora
