// The font of the picture's texts and its measures, shared by every target that writes text.
#pragma once

#include <string>

#include <QFont>
#include <QFontMetrics>
#include <QString>

namespace velquora {

// Glyphs and measures need the font database, which only a QGuiApplication provides.
bool HaveFonts();

// The label font's file: DejaVu Sans of Debian's fonts-dejavu-core, which the package
// depends on. Read from the file rather than looked up by family, so that a machine whose
// fonts answer "DejaVu Sans" otherwise (or not at all) still draws the same labels.
inline constexpr char kLabelFontFile[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The family by which labels are looked up when the file cannot be read.
inline constexpr char kLabelFontFamily[] = "DejaVu Sans";

// The family labels are drawn in, and when the font file could not be read, the line that
// says so and names the face standing in for it (empty when the file was read).
struct LabelFamilyChoice {
  QString family;
  std::string note;
};

// Adds the font file to the application's font database and takes its family; without it,
// kLabelFontFamily by name. Needs HaveFonts().
LabelFamilyChoice ChooseLabelFamily(const QString& file);

// DejaVu Sans at 8 points from kLabelFontFile, monochrome glyphs, so every text pixel of
// the software picture is either the pen or the cell colour, lightly hinted whatever the
// machine's font settings say. Without the file, the family
// kLabelFontFamily (a sans serif face when it is missing), and on the first call one line
// on stderr names the face the labels are drawn in.
QFont LabelFont();

// The label font measured at the pictures' resolution of 96 dots per inch.
QFontMetrics LabelMetrics();

// The label font's size in points.
inline constexpr int kLabelPointSize = 8;

// Dots per metre of the pictures: 96 dots per inch, at which the 8-point font was meant.
inline constexpr int kLabelDotsPerMeter = 3780;

}  // namespace velquora
