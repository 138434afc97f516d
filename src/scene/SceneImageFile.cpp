// Writing and reading the picture of an image fill in a .velquora file.
#include "scene/SceneImageFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <charconv>
#include <iterator>

namespace velquora {

namespace {

// A SHA-256 in hex.
constexpr int kSha256HexLength = 64;
// Larger files are no picture this program reads (the largest, uncompressed, takes four
// bytes a pixel of its limit, 256 MB): they are not read through to hash them.
constexpr qint64 kMaxHashedFileBytes = qint64{1} << 30;

// std::to_chars without a format picks the shortest text that reads back to the same double and
// ignores the locale, so the decimal separator is a point: 1.0 gives "1" and 0.05 gives "0.05". It
// writes no terminating zero, hence the length taken from result.ptr; the longest such text for a
// double has 24 characters, so the buffer cannot run short.
QByteArray NumberText(double value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return QByteArray(buffer, static_cast<qsizetype>(result.ptr - buffer));
}

// A string as JSON, escaped by Qt's writer: paths may hold quotes, backslashes and any
// letter.
QByteArray JsonString(const QString& text) {
  // The string is wrapped in a one-element array, and the compact output, such as ["a\"b"], then
  // loses its first and last byte, the brackets, leaving the quoted and escaped string.
  const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
  return array.mid(1, array.size() - 2);
}

QString Shown(double value) {
  return QString::fromLatin1(NumberText(value));
}

// Builds a failed result: key "scale" becomes the field "image.scale", and the warning stays
// empty.
SceneImageRead Refused(const char* key, const QString& rule) {
  return {false, QStringLiteral("image.") + QLatin1String(key), rule, {}};
}

// A number within [lo, hi], or a refusal naming the field.
std::optional<SceneImageRead> ReadBounded(const QJsonObject& image, const char* key, double lo,
                                          double hi, double& out) {
  const QJsonValue value = image.value(QLatin1String(key));
  // An empty optional means no objection, here as at the end. A missing field leaves `out` alone,
  // so the caller's default stands.
  if (value.isUndefined()) return std::nullopt;
  if (!value.isDouble()) return Refused(key, QStringLiteral("expected a number"));
  const double d = value.toDouble();
  if (d < lo || d > hi) {
    return Refused(key, QStringLiteral("%1 is outside %2..%3").arg(Shown(d), Shown(lo), Shown(hi)));
  }
  out = d;
  return std::nullopt;
}

// The picture named in the file, or where to look for it.
QString AbsolutePath(const QString& written, const QString& directory) {
  const QString path = QDir::fromNativeSeparators(written);
  // With no directory, a relative path is resolved against the process's working directory.
  if (QFileInfo(path).isAbsolute() || directory.isEmpty()) {
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
  }
  return QDir::cleanPath(QDir(directory).absoluteFilePath(path));
}

}  // namespace

std::optional<QByteArray> FileSha256(const QString& path) {
  // Only regular files: a file naming a FIFO or a device would never finish hashing.
  const QFileInfo info(path);
  if (!info.isFile() || info.size() > kMaxHashedFileBytes) return std::nullopt;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  QCryptographicHash hash(QCryptographicHash::Sha256);
  // Hashing from the device reads the file piece by piece instead of loading it whole; a read
  // error gives no digest rather than that of a part.
  if (!hash.addData(&file)) return std::nullopt;
  return hash.result().toHex();
}

QByteArray SceneImageText(const SceneImage& image, const QString& directory) {
  const QString path =
      directory.isEmpty() ? image.path : QDir(directory).relativeFilePath(image.path);
  // An index outside the name table is written as "triangle", so the lookup below stays within the
  // array.
  const int mapping =
      image.mapping >= 0 && image.mapping < static_cast<int>(std::size(kImageMappingNames))
          ? image.mapping
          : kImageMappingTriangle;
  const ImagePlacement& at = image.placement;
  const QByteArray members[][2] = {
      {"path", JsonString(QDir::fromNativeSeparators(path))},
      {"sha256", '"' + image.sha256 + '"'},
      {"mapping", QByteArray("\"") + kImageMappingNames[mapping] + '"'},
      {"scale", NumberText(at.scale)},
      {"rotation", NumberText(at.rotation)},
      {"offset", '[' + NumberText(at.offset.re) + ", " + NumberText(at.offset.im) + ']'}};
  // The opening brace follows the key on its line, members are indented by four spaces and the
  // closing brace by two, matching a member of the root object. The last member gets no comma,
  // which JSON forbids.
  QByteArray out = "{\n";
  for (std::size_t i = 0; i < std::size(members); ++i) {
    out += "    \"" + members[i][0] + "\": " + members[i][1];
    out += i + 1 < std::size(members) ? ",\n" : "\n";
  }
  return out + "  }";
}

// Fields are gathered in a local SceneImage and the first bad one returns, so a refusal leaves
// `scene` as it was. The scene's fill mode must be set before this call: the fallback below
// changes it, and a later assignment would undo that.
SceneImageRead ReadSceneImage(const QJsonObject& root, const QString& directory, Scene& scene) {
  const QJsonValue member = root.value(QLatin1String("image"));
  if (member.isUndefined()) return {};
  if (!member.isObject())
    return {false, QStringLiteral("image"), QStringLiteral("expected an object"), {}};
  const QJsonObject image = member.toObject();
  SceneImage read;
  const QJsonValue path = image.value(QLatin1String("path"));
  if (!path.isString() || path.toString().isEmpty()) {
    return Refused("path", QStringLiteral("expected the picture's file name"));
  }
  const QJsonValue sha = image.value(QLatin1String("sha256"));
  const QByteArray digest = sha.toString().toLatin1();
  // QByteArray::fromHex skips characters that are not hex digits, so a 64-character text holding a
  // "g" comes back different and is refused. Upper-case digits pass, since both sides are compared
  // in lower case.
  if (!sha.isString() || digest.size() != kSha256HexLength ||
      QByteArray::fromHex(digest).toHex() != digest.toLower()) {
    return Refused("sha256",
                   QStringLiteral("expected %1 hexadecimal digits").arg(kSha256HexLength));
  }
  const QJsonValue mapping = image.value(QLatin1String("mapping"));
  if (!mapping.isUndefined()) {
    // -1 stands for no match: an unknown name, or a value that is not a string, equals none of the
    // table's entries and is refused.
    read.mapping = -1;
    for (int k = 0; k < static_cast<int>(std::size(kImageMappingNames)); ++k) {
      if (mapping == QJsonValue(QLatin1String(kImageMappingNames[k]))) read.mapping = k;
    }
    if (read.mapping < 0) {
      return Refused("mapping", QStringLiteral("expected \"triangle\", \"rotations\" or \"face\""));
    }
  }
  ImagePlacement& at = read.placement;
  if (auto refused = ReadBounded(image, "scale", kMinImageScale, kMaxImageScale, at.scale)) {
    return *refused;
  }
  if (auto refused =
          ReadBounded(image, "rotation", kMinImageRotation, kMaxImageRotation, at.rotation)) {
    return *refused;
  }
  const QJsonValue offset = image.value(QLatin1String("offset"));
  if (!offset.isUndefined()) {
    const QJsonArray pair = offset.toArray();
    // The size is tested before the elements are read; a value that is not an array has already
    // failed by then.
    if (!offset.isArray() || pair.size() != 2 || !pair[0].isDouble() || !pair[1].isDouble()) {
      return Refused("offset", QStringLiteral("expected 2 numbers"));
    }
    for (const double d : {pair[0].toDouble(), pair[1].toDouble()}) {
      // Both limits are allowed: 4 passes, while 4.5 is refused with "4.5 is outside -4..4".
      if (!(d >= -kMaxImageOffset && d <= kMaxImageOffset)) {
        return Refused("offset",
                       QStringLiteral("%1 is outside %2..%3")
                           .arg(Shown(d), Shown(-kMaxImageOffset), Shown(kMaxImageOffset)));
      }
    }
    at.offset = {pair[0].toDouble(), pair[1].toDouble()};
  }
  read.path = AbsolutePath(path.toString(), directory);
  read.sha256 = digest.toLower();
  const std::optional<QByteArray> found = FileSha256(read.path);
  QString problem;
  if (!found) {
    problem =
        QStringLiteral("the image %1 cannot be read").arg(QDir::toNativeSeparators(read.path));
  } else if (*found != read.sha256) {
    problem = QStringLiteral("the image %1 has changed since the file was saved (another SHA-256)")
                  .arg(QDir::toNativeSeparators(read.path));
  }
  // The file is still accepted, with ok true. Only the path and digest are dropped; the mapping
  // and placement read above are kept, and a fill mode other than image is left alone.
  if (!problem.isEmpty()) {
    read.path.clear();
    read.sha256.clear();
    if (scene.drawSettings.fillMode == kFillImage) scene.drawSettings.fillMode = kFillNone;
    scene.image = read;
    return {true, {}, {}, problem + QStringLiteral(": drawn without it")};
  }
  scene.image = read;
  return {};
}

}  // namespace velquora
