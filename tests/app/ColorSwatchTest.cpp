// The colour swatches from the keyboard: reached with Tab in the form's order and opened with Space
// or Enter.
#include <QApplication>
#include <QTabBar>

#include "AppFixture.h"
#include "graphics/QtColor.h"

namespace velquora {
namespace {

class ColorSwatchTest : public AppFixture {
 protected:
  // The controls window active, its page shown and the focus on the page's tab, as a
  // click on the tab leaves it.
  void FocusPage(int page) {
    tools->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(tools.get()));
    ShowPage(page);
    Control<QTabWidget>("tabs")->tabBar()->setFocus(Qt::TabFocusReason);
  }

  // The swatches the Tab key visits, in order, going once round the window's focus chain.
  std::vector<QString> SwatchesReachedByTab() {
    std::vector<QString> reached;
    QWidget* start = QApplication::focusWidget();
    EXPECT_NE(start, nullptr);
    if (start == nullptr) return reached;
    // More presses than the window has controls: the chain must come round by then.
    constexpr int kMostPresses = 100;
    for (int i = 0; i < kMostPresses; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QWidget* now = QApplication::focusWidget();
      if (now == start) return reached;
      if (qobject_cast<ColorSwatch*>(now)) reached.push_back(now->objectName());
    }
    ADD_FAILURE() << "Tab never came back to where it started";
    return reached;
  }
};

TEST_F(ColorSwatchTest, TabReachesEverySwatchInTheFormsOrder) {
  const struct {
    int page;
    std::vector<QString> swatches;
  } pages[] = {
      {0, {"primalSwatch", "dualSwatch", "snubSwatch", "boundarySwatch", "backgroundSwatch"}},
      {2,
       {"vertexFacesSwatch", "edgeFacesSwatch", "centreFacesSwatch", "snubFacesSwatch",
        "motifSwatch"}}};
  for (const auto& page : pages) {
    FocusPage(page.page);
    EXPECT_EQ(SwatchesReachedByTab(), page.swatches) << "page " << page.page;
  }
}

// Space, Enter and Return each open the dialog on the swatch's colour; the chosen colour
// goes to the swatch and the window; other keys open nothing.
TEST_F(ColorSwatchTest, SpaceAndEnterOpenTheColourDialog) {
  std::vector<QColor> asked;
  const QColor chosen(10, 200, 30);
  SetColorHook([&](const ColorRequest& request) -> std::optional<QColor> {
    asked.push_back(request.initial);
    return chosen;
  });
  FocusPage(0);
  ColorSwatch* swatch = Control<ColorSwatch>("dualSwatch");
  for (int presses = 0; QApplication::focusWidget() != swatch; ++presses) {
    ASSERT_LT(presses, 100) << "Tab never reached the swatch";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  QTest::keyClick(swatch, Qt::Key_A);
  QTest::keyClick(swatch, Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_TRUE(asked.empty());

  QTest::keyClick(swatch, Qt::Key_Space);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], QColor(255, 128, 64));
  EXPECT_EQ(swatch->brushColor(), chosen);
  EXPECT_EQ(First()->scene().drawSettings.dualColor, ToColor(chosen));

  QTest::keyClick(swatch, Qt::Key_Return);
  QTest::keyClick(swatch, Qt::Key_Enter, Qt::KeypadModifier);
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[1], chosen);
}

}  // namespace
}  // namespace velquora
