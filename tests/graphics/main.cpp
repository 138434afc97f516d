// Test main: texts, windows and OpenGL contexts need an application object.
#include <gtest/gtest.h>

#include <QApplication>

#include "support/PinLoadedLibraries.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  velquora::testing_support::PinLoadedLibraries();
  return result;
}
