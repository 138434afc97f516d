// The font of the picture's texts and its measures, shared by every target that writes text.
#pragma once

#include <QFont>
#include <QFontMetrics>

namespace velquora {

// Glyphs and measures need the font database, which only a QGuiApplication provides.
bool HaveFonts();

// DejaVu Sans at 8 points (a sans serif face when it is missing), monochrome glyphs, so
// every text pixel of the software picture is either the pen or the cell colour.
QFont LabelFont();

// The label font measured at the pictures' resolution of 96 dots per inch.
QFontMetrics LabelMetrics();

// The label font's size in points.
inline constexpr int kLabelPointSize = 8;

// Dots per metre of the pictures: 96 dots per inch, at which the 8-point font was meant.
inline constexpr int kLabelDotsPerMeter = 3780;

}  // namespace velquora
