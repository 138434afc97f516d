// The frame remembered between runs: saved when the program ends, restored at start,
// placed back on a screen that got smaller.
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>

#include "AppFixture.h"
#include "app/FramePlacement.h"

namespace velquora {
namespace {

TEST(PlaceOnScreenTest, ShrinksToTheAreaThenMovesInside) {
  const QRect available(0, 30, 1280, 994);
  const struct {
    QRect window;
    QRect expected;
  } cases[] = {
      {QRect(100, 100, 800, 600), QRect(100, 100, 800, 600)},    // inside: unchanged
      {QRect(1000, 100, 800, 600), QRect(480, 100, 800, 600)},   // past the right edge
      {QRect(100, 900, 800, 600), QRect(100, 424, 800, 600)},    // past the bottom
      {QRect(-300, -50, 800, 600), QRect(0, 30, 800, 600)},      // past the top left
      {QRect(3000, 2500, 2000, 1500), QRect(0, 30, 1280, 994)},  // a larger, lost screen
  };
  for (const auto& c : cases) EXPECT_EQ(PlaceOnScreen(c.window, available), c.expected);
}

// Runs of the program: each one as main() starts it, ended through the menu.
class FramePlacementTest : public AppFixture {
 protected:
  FramePlacementTest() { resizeFirstWindow = false; }

  void Restart() {
    Action("actionExit")->trigger();
    StartProgramAgain();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    Settle();
  }
};

TEST_F(FramePlacementTest, MainWindowAndControlsComeBackWhereTheyWere) {
  form->move(120, 90);
  form->resize(900, 700);
  tools->move(1100, 300);
  Settle();
  Restart();
  EXPECT_EQ(form->pos(), QPoint(120, 90));
  EXPECT_EQ(form->size(), QSize(900, 700));
  EXPECT_EQ(tools->pos(), QPoint(1100, 300));
  // The tiling settings are not part of it: a new window starts as the Parts say.
  EXPECT_EQ(First()->scene().p, 7);
}

TEST_F(FramePlacementTest, ASmallerScreenGetsTheFrameBack) {
  // As a run on a larger screen left them.
  form->move(2500, 2000);
  form->resize(3000, 2400);
  tools->move(4000, 2100);
  Restart();
  const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_TRUE(available.contains(form->geometry())) << form->geometry().x();
  EXPECT_TRUE(available.contains(tools->frameGeometry())) << tools->x() << ", " << tools->y();
}

}  // namespace
}  // namespace velquora
