// The export dialog's unit and resolution rows, and the sides typed in them read as a size.
#pragma once

#include <QString>
#include <optional>

#include "export/PhysicalSize.h"

class QComboBox;
class QFormLayout;
class QLineEdit;
class QWidget;

namespace velquora {

// The Unit list (px, mm, in), the Resolution box (dots per inch; empty for none) and the
// Line width box (a length or the hairline; empty for the window's own), added below the
// sides.
struct ExportUnitRows {
  QComboBox* unit = nullptr;
  QLineEdit* resolution = nullptr;
  QLineEdit* lineWidth = nullptr;
};
ExportUnitRows AddExportUnitRows(QFormLayout& form, QWidget& parent);

LengthUnit ShownUnit(const ExportUnitRows& rows);
// Whether a resolution is typed (anything but spaces).
bool ResolutionTyped(const ExportUnitRows& rows);

// The sides as typed in the unit, at the typed resolution: the size, or nothing with the
// sentence saying what is wrong, naming the value.
std::optional<PictureSize> ReadTypedSize(const QString& width, const QString& height,
                                         const ExportUnitRows& rows, QString* problem);

// The line width typed: the window's own when the box is empty, or nothing with the
// sentence saying what is wrong, naming the value.
std::optional<LineWidth> ReadTypedLineWidth(const ExportUnitRows& rows, QString* problem);

// A side typed in `from` written in `to`, at the typed resolution (kDefaultDotsPerInch when
// none): pixels whole, lengths to hundredths. The text itself when it is not a number.
QString ConvertedSide(const QString& text, LengthUnit from, LengthUnit to,
                      const ExportUnitRows& rows);

}  // namespace velquora
