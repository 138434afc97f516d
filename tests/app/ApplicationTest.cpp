// The application object as the desktop sees it: its name, version and desktop entry.
#include <gtest/gtest.h>

#include <QGuiApplication>

#include "app/Application.h"

namespace velquora {
namespace {

TEST(Application, NamesItsDesktopEntryAndVersion) {
  EXPECT_EQ(QGuiApplication::applicationName(), "Velquora");
  EXPECT_EQ(QGuiApplication::applicationVersion(), VELQUORA_PROJECT_VERSION);
  // The installed desktop entry is VELQUORA_APP_ID.desktop.
  EXPECT_EQ(QGuiApplication::desktopFileName(), VELQUORA_APP_ID);
}

}  // namespace
}  // namespace velquora
