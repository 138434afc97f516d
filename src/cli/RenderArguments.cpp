// The command line of velquora-render: what one batch render is asked to draw, and its parser.
#include "cli/RenderArguments.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QString>
#include <QStringList>
#include <string_view>
#include <utility>

#include "cli/PictureOptions.h"
#include "cli/AnimationOptions.h"
#include "cli/RenderOptionTable.h"
#include "cli/ValueReaders.h"
#include "geometry/Vector.h"
#include "platform/FileName.h"
#include "scene/PairWords.h"
#include "scene/SceneFile.h"
#include "scene/SettingLimits.h"
#include "scene/TruncationPresets.h"
#include "schwarz/WythoffPoint.h"
#include "tiling/FundamentalTriangle.h"

namespace velquora {

namespace {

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
      value = FileNameBytes(values[k]);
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
    return "unknown option " + Quoted(typedAs(unknown.front())) + " (see " +
           ShownName(*FindOption(kHelpOption)) + ")";
  for (const std::string& arg : line) {
    if (arg.size() < 2 || arg[0] != '-' || arg.find('=') == std::string::npos) continue;
    const RenderOption* option = FindOption(TypedName(arg));
    if (option != nullptr && !TakesValue(*option)) return ShownName(*option) + " takes no value";
  }
  const QStringList stray = parser.positionalArguments();
  if (!stray.isEmpty()) {
    return "unexpected argument " + Quoted(ToView(FileNameBytes(stray.front()))) +
           " (options start with -)";
  }
  return {};
}

// Where the coefficients come from, once every option has been read: an option given,
// else the scene file's, else the Truncation row. Typed and solved coefficients belong
// to no row.
void SettleCoefficients(RenderLineState& s) {
  Scene& scene = s.job.scene;
  if (s.coefficientsGiven) {
    s.job.coefficientSource = CoefficientSource::kCustom;
    scene.truncationIndex = -1;
  } else if (s.snubUniformGiven) {
    s.job.coefficientSource = CoefficientSource::kUniformSnub;
    scene.truncationIndex = -1;
  } else if (s.sceneGiven && !s.truncationGiven) {
    s.job.coefficientSource = CoefficientSource::kCustom;
  } else {
    s.job.coefficientSource = CoefficientSource::kPreset;
    const double* row = TruncationPresets[scene.truncationIndex];
    scene.coefficients = {row[0], row[1], row[2]};
  }
}

// The scene's view: the file's unless --translate or --rotate replaced it.
void SettleView(RenderJob& job) {
  if (job.viewSource == ViewSource::kTyped) job.scene.view = TypedViewIsometry(job.typedView);
}

// The scene file as the job's starting point. Its driver does not matter: a picture is
// always drawn by the software back-end.
void StartFromScene(RenderLineState& s, const Scene& scene) {
  s.sceneGiven = true;
  s.job.scene = scene;
  s.job.viewSource = ViewSource::kSceneFile;
}

// The rules that involve several options, checked once every option has been read.
std::string CheckTogether(const RenderLineState& s) {
  const Scene& scene = s.job.scene;
  if (const std::optional<std::string> problem = PairProblem(scene.p, scene.q)) {
    return "-p/-q: " + *problem;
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
      !HasWythoffPoint(scene.p, scene.q, scene.coefficients)) {
    const std::string which = s.coefficientsGiven
                                  ? "--coefficients: " + Quoted(s.coefficientsText)
                                  : "--scene: " + s.sceneName + ": the file's coefficients";
    return which + " give no Wythoff point of {" + std::to_string(scene.p) + ", " +
           std::to_string(scene.q) + "}";
  }
  const std::string saveScene = ShownName(*FindOption(kSaveSceneOption));
  if (!s.outputGiven && !s.saveSceneGiven) {
    return "-o FILE is required (a " + OutputExtensions() + " path), or " + saveScene +
           " FILE alone";
  }
  if (s.job.stats && !s.outputGiven) {
    return ShownName(*FindOption("stats")) + " needs -o FILE: it reports the drawing of a picture";
  }
  if (s.outputGiven && s.saveSceneGiven && s.job.outputPath == s.job.scenePath) {
    return saveScene + " and -o name the same file";
  }
  return {};
}

}  // namespace

Isometry TypedViewIsometry(const TypedView& view) {
  return Compose(Translation({view.translateX, view.translateY}), Rotation(view.rotation));
}

bool HasWythoffPoint(int p, int q, const std::array<double, 3>& coefficients) {
  const std::optional<Vector<Point>> triangle = BuildFundamentalTriangle(p, q);
  if (!triangle) return false;
  Vector<double> c(3);
  for (int k = 0; k < 3; ++k) c[k] = coefficients[k];
  return WythoffPointFromCoefficients(c, *triangle).has_value();
}

ParsedArguments ParseRenderArguments(const std::vector<std::string>& args) {
  // --help and --version end the reading at once: what follows is never looked at.
  const auto endsReading = [](const std::string& arg) {
    if (arg.size() < 2 || arg[0] != '-' || arg.find('=') != std::string::npos) return false;
    const std::string_view name = TypedName(arg);
    return name == kHelpOption || name == kVersionOption;
  };
  std::size_t end = 0;
  while (end < args.size() && !endsReading(args[end])) ++end;
  const std::vector<std::string> line(args.begin(), args.begin() + static_cast<long>(end));

  QCommandLineParser parser;
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  for (const RenderOption& o : RenderOptions()) {
    parser.addOption(QCommandLineOption(QString::fromLatin1(o.name), QString::fromStdString(o.help),
                                        QString::fromStdString(o.valueName)));
  }
  // Each argument as the system gave it, so that a file name that is no UTF-8 keeps its bytes.
  QStringList words{QStringLiteral("velquora-render")};
  for (const std::string& arg : line) words << FileNameFromBytes(arg);
  // Its verdict is read rule by rule below, in the words of the other errors.
  static_cast<void>(parser.parse(words));

  RenderLineState state;
  const QStringList scenes = parser.values(QString::fromLatin1(kSceneOption));
  if (!scenes.isEmpty() && !LooksLikeOption(ToView(scenes.back().toUtf8()))) {
    Scene scene;
    QString why;
    QString warning;
    const std::string shown = ShownName(*FindOption(kSceneOption));
    if (!LoadSceneFile(scenes.back(), scene, &why, &warning)) {
      return Reject(shown + ": " + OneLine(ToView(FileNameBytes(why))));
    }
    StartFromScene(state, scene);
    state.sceneName = OneLine(ToView(FileNameBytes(QDir::toNativeSeparators(scenes.back()))));
    if (!warning.isEmpty()) {
      state.job.warnings.push_back(shown + ": " + OneLine(ToView(FileNameBytes(warning))));
    }
  }
  NoteAnimateOption(parser, state);
  std::string error = ApplyInOrder(parser, state);
  if (error.empty()) error = CheckShape(parser, line);
  if (!error.empty()) return Reject(std::move(error));
  if (end < args.size()) {
    ParsedArguments out;
    out.action = TypedName(args[end]) == kHelpOption ? ParsedArguments::Action::kHelp
                                                     : ParsedArguments::Action::kVersion;
    out.exitStatus = kExitSuccess;
    return out;
  }
  SettleCoefficients(state);
  error = CheckTogether(state);
  if (error.empty()) error = SettlePictureSize(state);
  if (error.empty()) error = CheckAnimation(state);
  if (!error.empty()) return Reject(std::move(error));
  SettleView(state.job);
  ParsedArguments out;
  out.action = ParsedArguments::Action::kRender;
  out.job = state.job;
  out.exitStatus = kExitSuccess;
  return out;
}

}  // namespace velquora
