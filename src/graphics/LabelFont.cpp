// The label font read from its file (or looked up by family without it) and its measures.
#include "graphics/LabelFont.h"

#include <cstdio>
#include <optional>

#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QStringList>

namespace velquora {
namespace {

// Measures at the picture's resolution even while there is no picture.
const QImage& MetricsDevice() {
  static const QImage device = [] {
    QImage image(1, 1, QImage::Format_RGB888);
    image.setDotsPerMeterX(kLabelDotsPerMeter);
    image.setDotsPerMeterY(kLabelDotsPerMeter);
    return image;
  }();
  return device;
}

QFont LabelFontOf(const QString& family) {
  QFont font(family);
  font.setStyleHint(QFont::SansSerif);
  font.setPointSize(kLabelPointSize);
  font.setStyleStrategy(QFont::NoAntialias);
  // Light hinting, as Debian's fontconfig sets it, asked for here: left to the machine's
  // font settings (a user's fontconfig file, or none at all) the same face would be hinted
  // otherwise and give other glyph pixels.
  font.setHintingPreference(QFont::PreferVerticalHinting);
  return font;
}

std::optional<QString> AddFontFile(const QString& file) {
  const int id = QFontDatabase::addApplicationFont(file);
  if (id < 0) return std::nullopt;
  const QStringList families = QFontDatabase::applicationFontFamilies(id);
  if (families.isEmpty()) return std::nullopt;
  return families.front();
}

// The family of the label font, its file read once for the process (the font database
// keeps it while the application lives); the note, if any, goes to stderr then.
const QString& LabelFamily() {
  static const QString family = [] {
    LabelFamilyChoice choice = ChooseLabelFamily(QString::fromLatin1(kLabelFontFile));
    if (!choice.note.empty()) std::fprintf(stderr, "%s\n", choice.note.c_str());
    return choice.family;
  }();
  return family;
}

}  // namespace

bool HaveFonts() {
  return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

LabelFamilyChoice ChooseLabelFamily(const QString& file) {
  if (std::optional<QString> family = AddFontFile(file)) return {*family, {}};
  const QString wanted = QString::fromLatin1(kLabelFontFamily);
  const QString used = QFontInfo(LabelFontOf(wanted)).family();
  return {wanted, "velquora: no label font " + file.toStdString() + "; labels are drawn in " +
                      used.toStdString()};
}

QFont LabelFont() {
  // Without the font database the font is only a description, never drawn or measured.
  return LabelFontOf(HaveFonts() ? LabelFamily() : QString::fromLatin1(kLabelFontFamily));
}

QFontMetrics LabelMetrics() {
  return QFontMetrics(LabelFont(), &MetricsDevice());
}

}  // namespace velquora
