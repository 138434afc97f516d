// Where new windows open: the cascade from the top left of the workspace, past windows already
// there.
#include <QMdiArea>
#include <algorithm>

#include "AppFixture.h"
#include "app/Cascade.h"

namespace velquora {
namespace {

using CascadeWindowsTest = AppFixture;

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

// A place where a frame already is gets passed, a step to the right at a time.
TEST(CascadeTest, PassesThePlacesOfFramesAlreadyThere) {
  const QSize workspace(800, 600);
  const QSize size(600, 450);
  // A whole row of places: x from 0 to 200, the last one reaching the right edge.
  std::vector<QPoint> row;
  for (int x = 0; x <= 200; x += 20) row.emplace_back(x, 0);
  const struct {
    const char* name;
    std::optional<QPoint> previous;
    std::vector<QPoint> taken;
    QPoint expected;
  } cases[] = {
      {"start over onto the first", QPoint(131, 131), {QPoint(0, 0)}, QPoint(20, 0)},
      {"past two", QPoint(131, 131), {QPoint(0, 0), QPoint(20, 0)}, QPoint(40, 0)},
      {"a cascade place taken", QPoint(0, 0), {QPoint(20, 20)}, QPoint(40, 20)},
      {"a frame elsewhere is no matter", QPoint(0, 0), {QPoint(21, 20)}, QPoint(20, 20)},
      {"no free place: the cascade's", std::nullopt, row, QPoint(0, 0)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CascadeFrame(c.previous, 20, workspace, QSize(166, 165), c.taken),
              QRect(c.expected, size))
        << c.name;
  }
}

// Many more windows than fit in one cascade: none opens exactly on another, and every
// one inside the workspace.
TEST_F(CascadeWindowsTest, NoNewWindowOpensExactlyOnAnother) {
  for (int i = 0; i < 11; ++i) NewWindow();
  Settle();
  const QRect workspace(QPoint(0, 0), form->mdiArea()->viewport()->size());
  std::vector<QPoint> places;
  for (TessellationWindow* window : form->tessellationWindows()) {
    const QRect frame = window->frame()->geometry();
    EXPECT_TRUE(workspace.contains(frame)) << window->windowTitle().toStdString();
    EXPECT_EQ(std::count(places.begin(), places.end(), frame.topLeft()), 0)
        << window->windowTitle().toStdString();
    places.push_back(frame.topLeft());
  }
  EXPECT_EQ(places.size(), 12u);
  // The cascade did start over (the test is about something).
  EXPECT_GT(std::count_if(places.begin(), places.end(), [](QPoint p) { return p.y() == 0; }), 1);
}

TEST(CascadeTest, WorkspaceNotLaidOutYetKeepsTheStoredSize) {
  EXPECT_EQ(CascadeFrame(std::nullopt, 20, QSize(0, 0), QSize(166, 165)), QRect(0, 0, 166, 165));
  EXPECT_EQ(CascadeFrame(QPoint(0, 0), 20, QSize(63, 600), QSize(166, 165)), QRect(0, 0, 166, 165));
}

}  // namespace
}  // namespace velquora
