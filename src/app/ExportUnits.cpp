// The unit and resolution rows: made below the sides, read with the sides, sides converted.
#include "app/ExportUnits.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <cmath>

namespace velquora {

namespace {

// A problem of the size readers as a sentence of the dialog.
QString Sentence(const std::string& problem) {
  QString text = QString::fromStdString(problem);
  // The check keeps text[0] from being read in an empty string.
  if (!text.isEmpty()) text[0] = text[0].toUpper();
  return text + QLatin1Char('.');
}

// Returns 0.0 both for an empty box and for one that does not read; only *ok tells them apart,
// true for the empty one.
double TypedResolution(const ExportUnitRows& rows, bool* ok) {
  *ok = true;
  if (!ResolutionTyped(rows)) return 0.0;
  std::string problem;
  const std::optional<double> dpi =
      ReadDotsPerInch(rows.resolution->text().trimmed().toStdString(), &problem);
  *ok = dpi.has_value();
  return dpi.value_or(0.0);
}

}  // namespace

// The widgets get a Qt parent, which deletes them; the returned rows only point to them and must
// not be used after it is gone.
ExportUnitRows AddExportUnitRows(QFormLayout& form, QWidget& parent) {
  ExportUnitRows rows;
  rows.unit = new QComboBox(&parent);
  rows.unit->setObjectName(QStringLiteral("unitCombo"));
  // The rows follow the order of kLengthUnits, which ShownUnit relies on to turn a row back into
  // its unit.
  for (const LengthUnit unit : kLengthUnits) {
    rows.unit->addItem(QString::fromLatin1(UnitName(unit).data(), UnitName(unit).size()));
  }
  rows.unit->setToolTip(
      QStringLiteral("The unit of the width and height: pixels, millimetres "
                     "or inches at the resolution"));
  rows.resolution = new QLineEdit(&parent);
  rows.resolution->setObjectName(QStringLiteral("resolutionEdit"));
  rows.resolution->setPlaceholderText(QStringLiteral("none"));
  rows.resolution->setToolTip(
      QStringLiteral("Dots per inch, %1 to %2: the pixels of a size in mm or in, a PNG's or "
                     "BMP's resolution, a PDF page's size (%3 when empty)")
          .arg(kMinDotsPerInch)
          .arg(kMaxDotsPerInch)
          .arg(kDefaultDotsPerInch));
  rows.lineWidth = new QLineEdit(&parent);
  rows.lineWidth->setObjectName(QStringLiteral("lineWidthEdit"));
  rows.lineWidth->setPlaceholderText(QStringLiteral("as drawn"));
  rows.lineWidth->setToolTip(
      QStringLiteral("A width of the lines in mm or in (0.1mm) at the resolution, or %1, the "
                     "thinnest line an SVG or PDF can say, which cutters read as a cut; the "
                     "window's own width when empty")
          .arg(QLatin1String(kHairlineWord)));
  form.addRow(QStringLiteral("&Unit:"), rows.unit);
  form.addRow(QStringLiteral("&Resolution (dpi):"), rows.resolution);
  form.addRow(QStringLiteral("&Line width:"), rows.lineWidth);
  return rows;
}

LengthUnit ShownUnit(const ExportUnitRows& rows) {
  const int row = rows.unit->currentIndex();
  // No selection gives row -1, which counts as pixels.
  return row >= 0 && row < static_cast<int>(std::size(kLengthUnits)) ? kLengthUnits[row]
                                                                     : LengthUnit::kPixel;
}

bool ResolutionTyped(const ExportUnitRows& rows) {
  // Spaces alone count as nothing typed.
  return !rows.resolution->text().trimmed().isEmpty();
}

std::optional<PictureSize> ReadTypedSize(const QString& width, const QString& height,
                                         const ExportUnitRows& rows, QString* problem) {
  std::string why;
  if (ResolutionTyped(rows)) {
    // Checked here first so that the message can name the resolution. TypedResolution below then
    // cannot fail, which is why its `ok` is not looked at.
    if (!ReadDotsPerInch(rows.resolution->text().trimmed().toStdString(), &why)) {
      *problem = QStringLiteral("The resolution ") + QString::fromStdString(why) + '.';
      return std::nullopt;
    }
  }
  bool ok = true;
  // 0.0 here means that no resolution was typed.
  const double dpi = TypedResolution(rows, &ok);
  const LengthUnit unit = ShownUnit(rows);
  Length sides[2];
  const QString* texts[2] = {&width, &height};
  const char* names[2] = {"width", "height"};
  for (int k = 0; k < 2; ++k) {
    bool number = false;
    sides[k] = {texts[k]->trimmed().toDouble(&number), unit};
    if (!number || !std::isfinite(sides[k].value)) {
      *problem = QStringLiteral("The %1 \"%2\" is not a number of %3.")
                     .arg(QLatin1String(names[k]), texts[k]->trimmed(),
                          QString::fromLatin1(UnitName(unit).data(), UnitName(unit).size()));
      return std::nullopt;
    }
  }
  // The loop only makes sure both sides are numbers; whether they make a usable size is decided
  // here, and the reason comes back in `why`.
  const std::optional<PictureSize> size = MakePictureSize(sides[0], sides[1], dpi, &why);
  if (!size) *problem = Sentence(why);
  return size;
}

std::optional<LineWidth> ReadTypedLineWidth(const ExportUnitRows& rows, QString* problem) {
  const QString typed = rows.lineWidth->text().trimmed();
  // An empty box is a valid answer, the default LineWidth, and not a failure; returning nothing
  // would keep OK disabled.
  if (typed.isEmpty()) return LineWidth{};
  std::string why;
  const std::optional<LineWidth> width = ReadLineWidth(typed.toStdString(), &why);
  if (!width) *problem = QStringLiteral("The line width ") + Sentence(why);
  return width;
}

QString ConvertedSide(const QString& text, LengthUnit from, LengthUnit to,
                      const ExportUnitRows& rows) {
  bool number = false;
  const double value = text.trimmed().toDouble(&number);
  bool ok = true;
  const double typed = TypedResolution(rows, &ok);
  // An empty or unreadable resolution falls back to the default, so changing the unit still
  // converts the sides while the resolution is half typed.
  const double dpi = ok && typed > 0.0 ? typed : kDefaultDotsPerInch;
  // Text that is not a number stays as typed, for the user to correct.
  if (!number || from == to) return text;
  // Goes through pixels: the side in pixels divided by the pixels of one new unit. At 200 dpi, 800
  // pixels become 800 / 200 = 4 inches; between millimetres and inches the resolution cancels out.
  const double converted = PixelsOf({value, from}, dpi) / PixelsOf({1.0, to}, dpi);
  constexpr double kHundredths = 100.0;
  // Pixels are rounded to whole numbers, the only form ReadPictureSide accepts. Rounding lengths
  // to hundredths means a round trip can shift a side: at 300 dpi, 1001 pixels show as 3.34
  // inches, which convert back to 1002.
  return to == LengthUnit::kPixel
             ? QString::number(std::lround(converted))
             : QString::number(std::round(converted * kHundredths) / kHundredths);
}

}  // namespace velquora
