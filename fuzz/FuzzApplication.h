// The Qt application that the fuzz targets drawing texts start once, off any display.
#pragma once

#include <QGuiApplication>
#include <cstdlib>

namespace velquora::fuzzing {

// Texts need the font database of a QGuiApplication. The object is made on the heap and
// never destroyed: libFuzzer ends with exit(), which destroys function statics in reverse
// order of construction, and an application object destroyed there would reach into Qt's
// font cache and thread storage, made after it and so already gone (a crash at the end
// of an otherwise clean run). Still referenced, it is no leak.
inline void StartGuiApplication(int* argc, char*** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static QGuiApplication* application = new QGuiApplication(*argc, *argv);
  (void)application;
}

}  // namespace velquora::fuzzing
