// The settings block of one tessellation window, read by the renderer and the segment drawing.
#pragma once

#include "graphics/Color.h"

namespace velquora {

// The values of `model`: all geometry is in the Poincaré disk; Klein is a display
// conversion applied when drawing.
inline constexpr int kPoincareModel = 0;
inline constexpr int kKleinModel = 1;

// Defaults are the initial states of the controls. Booleans are one byte each.
struct DrawSettings {
  int model = kPoincareModel;
  int maxGenerations = 1000;
  int maxVertices = 100;
  bool enablePrimal = true;
  bool enableDual = true;
  bool enableSnub = false;
  bool enableBoundary = true;
  TColor primalColor = MakeColor(0, 255, 0);
  TColor dualColor = MakeColor(255, 128, 64);
  TColor snubColor = MakeColor(128, 0, 255);
  TColor boundaryColor = MakeColor(128, 128, 128);
  TColor backgroundColor = MakeColor(0, 0, 0);
  int snubParity = 0;
  bool highQuality = false;
  bool randomJitter = false;
  bool alternateDraw = false;
  bool labelVertices = false;
  bool labelAllSegments = false;
  bool drawGrid = false;
  bool drawSchwarzPolygon = false;
  bool fadeOutColors = false;
  bool experimental1 = false;
  bool experimental2 = false;
  bool experimental3 = false;

  friend bool operator==(const DrawSettings&, const DrawSettings&) = default;
};

}  // namespace velquora
