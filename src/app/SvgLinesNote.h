// The export dialog's notes on what SVG and PDF files hold of a window's scene.
#pragma once

#include "scene/Scene.h"

class QDialog;

namespace velquora {

inline constexpr const char* kSvgLinesNote =
    "SVG draws the lines of the same scene: the Pixels renderer makes PNG, BMP and PDF "
    "pictures.";

// The note for a window whose image fill the lines renderer draws over: an SVG holds the
// lines alone (a PDF has the fill as an image under them).
inline constexpr const char* kVectorImageNote =
    "SVG draws the lines alone, without the image fill: PNG, BMP and PDF pictures have it.";

// The note for a window whose faces the lines renderer leaves to the per-pixel fill in
// its model: an SVG holds the lines alone.
inline constexpr const char* kVectorFillNote =
    "SVG draws the lines alone, without the fill, in this model: PNG, BMP and PDF pictures "
    "have it.";

// The note for every other window: a vector file takes whole geodesics whatever the
// screen's quality.
inline constexpr const char* kExactArcsNote =
    "SVG and PDF draw exact geodesics at either quality: the quality is the screen's choice of "
    "speed.";

// The note the export dialog shows for a scene, and whether it follows the PDF row too.
struct ExportNote {
  const char* text;
  bool withPdf;
};
ExportNote ExportNoteFor(const Scene& scene);

// Adds the note (object name "svgLinesNote") to the export dialog, above its problem
// line, shown while the Format list has its SVG row selected (or its PDF row, `withPdf`).
void AddSvgLinesNote(QDialog& dialog, const char* text = kSvgLinesNote, bool withPdf = false);

}  // namespace velquora
