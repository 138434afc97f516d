// The command line of velquora-render: what one batch render is asked to draw, and its parser.
#include "cli/RenderArguments.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>

#include "tiling/SettingLimits.h"
#include "tiling/TruncationPresets.h"

namespace velquora {

namespace {

// The picture limit of the software back-end; the other ranges are the controls'.
inline constexpr int kMinSide = 1;
inline constexpr int kMaxSide = 16384;

struct ParseState {
  RenderJob job;
  bool truncationGiven = false;
  bool coefficientsGiven = false;
  bool snubUniformGiven = false;
  bool outputGiven = false;
};

// User text goes into the one error line; control characters would break it apart.
std::string Quoted(std::string_view text) {
  std::string out = "'";
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    out += (u < 0x20 || u == 0x7F) ? '?' : c;
  }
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

// The whole text must be one decimal number; NaN and the infinities are refused.
bool ReadFinite(std::string_view text, double& out) {
  text = WithoutPlus(text);
  const char* end = text.data() + text.size();
  double value = 0.0;
  const auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
  if (text.empty() || ptr != end || ec != std::errc() || !std::isfinite(value)) return false;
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

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string ReadColor(std::string_view name, std::string_view text, TColor& out) {
  const std::string rule = std::string(name) + ": " + Quoted(text) + " is not a colour #rrggbb";
  if (text.size() != 7 || text[0] != '#') return rule;
  int bytes[3] = {0, 0, 0};
  for (int k = 0; k < 3; ++k) {
    const int hi = HexDigit(text[1 + 2 * k]);
    const int lo = HexDigit(text[2 + 2 * k]);
    if (hi < 0 || lo < 0) return rule;
    bytes[k] = hi * 16 + lo;
  }
  out = MakeColor(bytes[0], bytes[1], bytes[2]);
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

bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() &&
         EqualsIgnoringCase(text.substr(text.size() - suffix.size()), suffix);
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

using ValueHandler = std::string (*)(ParseState&, std::string_view name, std::string_view value);
using FlagHandler = void (*)(ParseState&);

struct ValueOption {
  const char* name;
  ValueHandler apply;
};

struct FlagOption {
  const char* name;
  FlagHandler apply;
};

const ValueOption kValueOptions[] = {
    {"-p", [](ParseState& s, std::string_view n,
              std::string_view v) { return ReadBoundedInt(n, v, kMinP, kMaxP, s.job.p); }},
    {"-q", [](ParseState& s, std::string_view n,
              std::string_view v) { return ReadBoundedInt(n, v, kMinQ, kMaxQ, s.job.q); }},
    {"--max-vertices",
     [](ParseState& s, std::string_view n, std::string_view v) {
       return ReadBoundedInt(n, v, kMinVertices, kMaxVertices, s.job.settings.maxVertices);
     }},
    {"--line-width",
     [](ParseState& s, std::string_view n, std::string_view v) {
       return ReadBoundedInt(n, v, kMinLineThickness, kMaxLineThickness, s.job.lineWidth);
     }},
    {"--snub-parity",
     [](ParseState& s, std::string_view n, std::string_view v) -> std::string {
       if (v == "0" || v == "1") {
         s.job.settings.snubParity = v == "1" ? 1 : 0;
         return {};
       }
       return std::string(n) + ": " + Quoted(v) + " must be 0 or 1";
     }},
    {"--model",
     [](ParseState& s, std::string_view n, std::string_view v) -> std::string {
       if (v == "poincare" || v == "klein") {
         s.job.settings.model = v == "klein" ? 1 : 0;
         return {};
       }
       return std::string(n) + ": " + Quoted(v) + " must be poincare or klein";
     }},
    {"--quality",
     [](ParseState& s, std::string_view n, std::string_view v) -> std::string {
       if (v == "low" || v == "high") {
         s.job.settings.highQuality = v == "high";
         return {};
       }
       return std::string(n) + ": " + Quoted(v) + " must be low or high";
     }},
    {"--truncation",
     [](ParseState& s, std::string_view n, std::string_view v) {
       s.truncationGiven = true;
       return ReadTruncation(n, v, s.job.truncationRow);
     }},
    {"--coefficients",
     [](ParseState& s, std::string_view n, std::string_view v) -> std::string {
       s.coefficientsGiven = true;
       std::vector<std::string_view> parts;
       std::array<double, 3> c{};
       if (!SplitExactly(v, ',', 3, parts) || !ReadFinite(parts[0], c[0]) ||
           !ReadFinite(parts[1], c[1]) || !ReadFinite(parts[2], c[2])) {
         return std::string(n) + ": " + Quoted(v) + " is not three finite numbers a,b,c";
       }
       s.job.coefficients = c;
       return {};
     }},
    {"--primal-color",
     [](ParseState& s, std::string_view n, std::string_view v) {
       return ReadColor(n, v, s.job.settings.primalColor);
     }},
    {"--dual-color", [](ParseState& s, std::string_view n,
                        std::string_view v) { return ReadColor(n, v, s.job.settings.dualColor); }},
    {"--snub-color", [](ParseState& s, std::string_view n,
                        std::string_view v) { return ReadColor(n, v, s.job.settings.snubColor); }},
    {"--boundary-color",
     [](ParseState& s, std::string_view n, std::string_view v) {
       return ReadColor(n, v, s.job.settings.boundaryColor);
     }},
    {"--background-color",
     [](ParseState& s, std::string_view n, std::string_view v) {
       return ReadColor(n, v, s.job.settings.backgroundColor);
     }},
    {"--size",
     [](ParseState& s, std::string_view n, std::string_view v) -> std::string {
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
       if (readW == IntRead::kTooLarge || readH == IntRead::kTooLarge || w < kMinSide ||
           w > kMaxSide || h < kMinSide || h > kMaxSide) {
         return std::string(n) + ": " + Quoted(v) + " needs width and height in " +
                Range(kMinSide, kMaxSide);
       }
       s.job.width = static_cast<int>(w);
       s.job.height = static_cast<int>(h);
       return {};
     }},
    {"--translate",
     [](ParseState& s, std::string_view n, std::string_view v) -> std::string {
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
       return {};
     }},
    {"--rotate",
     [](ParseState& s, std::string_view n, std::string_view v) -> std::string {
       if (!ReadFinite(v, s.job.rotation)) {
         return std::string(n) + ": " + Quoted(v) + " is not a finite number of radians";
       }
       return {};
     }},
    {"-o",
     [](ParseState& s, std::string_view n, std::string_view v) -> std::string {
       if (v.empty()) return std::string(n) + ": the file name is empty";
       if (EndsWithIgnoringCase(v, ".bmp")) {
         s.job.format = ImageFormat::kBmp;
       } else if (EndsWithIgnoringCase(v, ".png")) {
         s.job.format = ImageFormat::kPng;
       } else {
         return std::string(n) + ": " + Quoted(v) + " must end in .bmp or .png";
       }
       s.outputGiven = true;
       s.job.outputPath = std::string(v);
       return {};
     }},
};

const FlagOption kFlagOptions[] = {
    {"--primal", [](ParseState& s) { s.job.settings.enablePrimal = true; }},
    {"--no-primal", [](ParseState& s) { s.job.settings.enablePrimal = false; }},
    {"--dual", [](ParseState& s) { s.job.settings.enableDual = true; }},
    {"--no-dual", [](ParseState& s) { s.job.settings.enableDual = false; }},
    {"--snub", [](ParseState& s) { s.job.settings.enableSnub = true; }},
    {"--no-snub", [](ParseState& s) { s.job.settings.enableSnub = false; }},
    {"--boundary", [](ParseState& s) { s.job.settings.enableBoundary = true; }},
    {"--no-boundary", [](ParseState& s) { s.job.settings.enableBoundary = false; }},
    {"--antialias", [](ParseState& s) { s.job.antialias = true; }},
    {"--label-vertices", [](ParseState& s) { s.job.settings.labelVertices = true; }},
    {"--label-segments", [](ParseState& s) { s.job.settings.labelAllSegments = true; }},
    {"--jitter", [](ParseState& s) { s.job.settings.randomJitter = true; }},
    {"--alternate", [](ParseState& s) { s.job.settings.alternateDraw = true; }},
    {"--grid", [](ParseState& s) { s.job.settings.drawGrid = true; }},
    {"--schwarz", [](ParseState& s) { s.job.settings.drawSchwarzPolygon = true; }},
    {"--fade", [](ParseState& s) { s.job.settings.fadeOutColors = true; }},
    {"--experimental1", [](ParseState& s) { s.job.settings.experimental1 = true; }},
    {"--experimental2", [](ParseState& s) { s.job.settings.experimental2 = true; }},
    {"--experimental3", [](ParseState& s) { s.job.settings.experimental3 = true; }},
    {"--snub-uniform", [](ParseState& s) { s.snubUniformGiven = true; }},
    {"--stats", [](ParseState& s) { s.job.stats = true; }},
};

inline constexpr std::string_view kHelpOption = "--help";

// Long options, and the short ones by name; "-1" or "-0.5" stay values.
bool LooksLikeOption(std::string_view arg) {
  if (arg.rfind("--", 0) == 0) return true;
  const std::string_view name = arg.substr(0, arg.find('='));
  for (const ValueOption& o : kValueOptions) {
    if (name == o.name) return true;
  }
  return false;
}

ParsedArguments Reject(std::string message) {
  ParsedArguments out;
  out.action = ParsedArguments::Action::kReject;
  out.error = std::move(message);
  out.exitStatus = kExitUsage;
  return out;
}

// The rules that involve several options, checked once every option has been read.
std::string CheckTogether(ParseState& s) {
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
  if (!s.outputGiven) return "-o FILE is required (a .bmp or .png path)";
  return {};
}

}  // namespace

ParsedArguments ParseRenderArguments(const std::vector<std::string>& args) {
  ParseState state;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == kHelpOption) {
      ParsedArguments out;
      out.action = ParsedArguments::Action::kHelp;
      out.exitStatus = kExitSuccess;
      return out;
    }
    if (arg.size() < 2 || arg[0] != '-') {
      return Reject("unexpected argument " + Quoted(arg) + " (options start with -)");
    }
    const std::size_t eq = arg.find('=');
    const std::string_view name = arg.substr(0, eq);
    const bool hasInlineValue = eq != std::string_view::npos;

    if (name == kHelpOption) return Reject(std::string(name) + " takes no value");
    const FlagOption* flag = nullptr;
    for (const FlagOption& f : kFlagOptions) {
      if (name == f.name) flag = &f;
    }
    if (flag != nullptr) {
      if (hasInlineValue) return Reject(std::string(name) + " takes no value");
      flag->apply(state);
      continue;
    }
    const ValueOption* option = nullptr;
    for (const ValueOption& o : kValueOptions) {
      if (name == o.name) option = &o;
    }
    if (option == nullptr) {
      return Reject("unknown option " + Quoted(name) + " (see --help)");
    }
    std::string_view value;
    if (hasInlineValue) {
      value = arg.substr(eq + 1);
    } else {
      // A following option is not taken as the value: "-p --stats" misses p's value.
      if (i + 1 >= args.size() || LooksLikeOption(args[i + 1])) {
        return Reject(std::string(name) + " needs a value");
      }
      value = args[++i];
    }
    std::string error = option->apply(state, name, value);
    if (!error.empty()) return Reject(std::move(error));
  }

  std::string error = CheckTogether(state);
  if (!error.empty()) return Reject(std::move(error));

  if (state.coefficientsGiven) {
    state.job.coefficientSource = CoefficientSource::kCustom;
  } else if (state.snubUniformGiven) {
    state.job.coefficientSource = CoefficientSource::kUniformSnub;
  } else {
    state.job.coefficientSource = CoefficientSource::kPreset;
    const double* row = TruncationPresets[state.job.truncationRow];
    state.job.coefficients = {row[0], row[1], row[2]};
  }
  ParsedArguments out;
  out.action = ParsedArguments::Action::kRender;
  out.job = state.job;
  out.exitStatus = kExitSuccess;
  return out;
}

std::string RenderUsage() {
  return R"(Usage: velquora-render [options] -o FILE
Draws one picture of a hyperbolic {p, q} tiling with the software renderer and writes
it as a 24-bit BMP or a PNG, chosen by the extension of FILE (.bmp or .png).

Tiling:
  -p N                    sides of each face, 3..10000 (7)
  -q N                    faces at each vertex, 3..100 (3); (p-2)(q-2) must exceed 4
  --max-vertices N        group elements enumerated, 10..200000 (100)
  --truncation NAME|ROW   a Truncation preset: "Primal", "[.75][.25][0]", "[.5][.5][0]",
                          "[.25][.75][0]", "[0][1][0]", "[0][.75][.25]", "[0][.5][.5]",
                          "[0][.25][.75]", "Dual", "Runcinated", "Omnitruncated", or its
                          row 0..10 (Primal)
  --coefficients a,b,c    custom Wythoff coefficients of the vertex, the edge midpoint
                          and the face centre
  --snub-uniform          coefficients of the uniform snub tiling
Figures (on by default: primal, dual, boundary):
  --primal | --no-primal, --dual | --no-dual, --snub | --no-snub,
  --boundary | --no-boundary
  --snub-parity 0|1       mirror the snub figure (0)
Colours, as #rrggbb:
  --primal-color (#00ff00), --dual-color (#ff8040), --snub-color (#8000ff),
  --boundary-color (#808080), --background-color (#000000)
Drawing:
  --model poincare|klein  disk model (poincare)
  --quality low|high      drawing quality (low)
  --antialias             antialiased lines
  --line-width N          line width in pixels, 1..16 (1)
  --size WxH              picture size in pixels, 1..16384 each (800x800)
Advanced:
  --label-vertices, --label-segments, --jitter, --alternate, --grid, --schwarz,
  --fade, --experimental1, --experimental2, --experimental3
View:
  --translate x,y         the view takes the origin to (x, y), inside the unit disk
  --rotate RADIANS        rotation about the origin, applied before the translation
Output:
  -o FILE                 the picture file (required)
  --stats                 print one line: elements=N copies=M segments=S render_ms=T
                          coefficients=a,b,c
  --help                  this text

Values may follow the option as the next argument or after '=' (--size=640x480).
Exit status: 0 written, 1 the picture could not be made or written, 2 bad options.
)";
}

}  // namespace velquora
