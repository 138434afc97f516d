// The export dialog's note, for a window drawn by pixels, that an SVG file holds the scene's lines.
#pragma once

class QDialog;

namespace velquora {

inline constexpr const char* kSvgLinesNote =
    "SVG draws the lines of the same scene: the Pixels renderer makes PNG and BMP pictures.";

// The note for a window whose image fill the lines renderer draws over: vector output
// holds the lines alone.
inline constexpr const char* kVectorImageNote =
    "SVG and PDF draw the lines alone, without the image fill: PNG and BMP pictures have it.";

// Adds the note (object name "svgLinesNote") to the export dialog, above its problem
// line, shown while the Format list has its SVG row selected (or its PDF row, `withPdf`).
void AddSvgLinesNote(QDialog& dialog, const char* text = kSvgLinesNote, bool withPdf = false);

}  // namespace velquora
