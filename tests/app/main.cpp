// The test program: one application object for every window test, with settings of its
// own, then GoogleTest.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "app/Application.h"
#include "support/PinLoadedLibraries.h"

int main(int argc, char** argv) {
  // The program's settings go to a folder of this run, never to the user's.
  const QTemporaryDir settings;
  qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
  velquora::Application application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  velquora::testing_support::PinLoadedLibraries();
  return result;
}
