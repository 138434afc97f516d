// Where new windows open: the cascade from the top left of the workspace.
#include <gtest/gtest.h>

#include "app/Cascade.h"

namespace velquora {
namespace {

TEST(CascadeTest, StepsDownAndRightAndStartsOverBeforeLeavingTheWorkspace) {
  const QSize workspace(800, 600);
  const QSize stored(166, 165);
  const QSize size(600, 450);  // three quarters of the workspace
  const struct {
    std::optional<QPoint> previous;
    QRect expected;
  } cases[] = {
      {std::nullopt, QRect(QPoint(0, 0), size)},
      {QPoint(0, 0), QRect(QPoint(20, 20), size)},
      {QPoint(100, 100), QRect(QPoint(120, 120), size)},
      {QPoint(130, 130), QRect(QPoint(150, 150), size)},  // reaches the bottom edge exactly
      {QPoint(131, 131), QRect(QPoint(0, 0), size)},      // would pass it
      {QPoint(500, 0), QRect(QPoint(0, 0), size)},        // would pass the right edge
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CascadeFrame(c.previous, 20, workspace, stored), c.expected)
        << (c.previous ? c.previous->x() : -1);
  }
}

TEST(CascadeTest, WorkspaceNotLaidOutYetKeepsTheStoredSize) {
  EXPECT_EQ(CascadeFrame(std::nullopt, 20, QSize(0, 0), QSize(166, 165)), QRect(0, 0, 166, 165));
  EXPECT_EQ(CascadeFrame(QPoint(0, 0), 20, QSize(63, 600), QSize(166, 165)), QRect(0, 0, 166, 165));
}

}  // namespace
}  // namespace velquora
