// The test program: one application object for every window test, then GoogleTest.
#include <gtest/gtest.h>

#include "app/Application.h"

int main(int argc, char** argv) {
  velquora::Application application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
