// The test program: one application object for every window test, then GoogleTest.
#include <gtest/gtest.h>

#include "app/Application.h"
#include "support/PinLoadedLibraries.h"

int main(int argc, char** argv) {
  velquora::Application application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  velquora::testing_support::PinLoadedLibraries();
  return result;
}
