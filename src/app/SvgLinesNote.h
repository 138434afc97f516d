// The export dialog's note, for a window drawn by pixels, that an SVG file holds the scene's lines.
#pragma once

class QDialog;

namespace velquora {

inline constexpr const char* kSvgLinesNote =
    "SVG draws the lines of the same scene: the Pixels renderer makes PNG and BMP pictures.";

// Adds the note (object name "svgLinesNote") to the export dialog, above its problem
// line, shown while the Format list has its SVG row selected.
void AddSvgLinesNote(QDialog& dialog);

}  // namespace velquora
