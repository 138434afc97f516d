// The Renderer group drives the bound window's scene, and the lines-only controls follow it.
#include <QRadioButton>
#include <QToolTip>

#include "AppFixture.h"
#include "app/RendererRules.h"
#include "scene/Renderer.h"

namespace velquora {
namespace {

using RendererRulesTest = AppFixture;

// Goes from lines to pixels and back, checking at each step that the scene, the enabled state and
// the tips change together.
TEST_F(RendererRulesTest, PixelsDisableTheLinesOnlyControlsWithATip) {
  TessellationWindow* window = First();
  ShowPage(0);
  RadioGroup* group = Control<RadioGroup>("rendererGroup");
  EXPECT_EQ(group->items(), QStringList({"Lines", "Pixels"}));
  EXPECT_EQ(window->scene().renderer, kLinesRenderer);
  // Each control's own tip, kept in the order of LinesOnlyControls() so that the last loop can
  // match them by position.
  std::vector<QString> tips;
  for (const char* name : LinesOnlyControls()) {
    QWidget* control = Control<QWidget>(name);
    EXPECT_TRUE(control->isEnabled()) << name;
    tips.push_back(control->toolTip());
  }

  QTest::mouseClick(group->button(1), Qt::LeftButton);
  EXPECT_EQ(window->scene().renderer, kPixelsRenderer);
  for (const char* name : LinesOnlyControls()) {
    QWidget* control = Control<QWidget>(name);
    EXPECT_FALSE(control->isEnabled()) << name;
    EXPECT_EQ(control->toolTip(), QString::fromLatin1(kLinesOnlyTip)) << name;
  }
  // A control outside the list stays usable, so the switch does not simply disable the whole page.
  EXPECT_TRUE(Control<QWidget>("primalCheck")->isEnabled());

  QTest::mouseClick(group->button(0), Qt::LeftButton);
  EXPECT_EQ(window->scene().renderer, kLinesRenderer);
  std::size_t k = 0;
  for (const char* name : LinesOnlyControls()) {
    QWidget* control = Control<QWidget>(name);
    EXPECT_TRUE(control->isEnabled()) << name;
    // The tip from before the switch must return, not an empty one or the lines-only text.
    EXPECT_EQ(control->toolTip(), tips[k++]) << name;
  }
}

// A second window keeps its own renderer, and the controls show it when it is active.
TEST_F(RendererRulesTest, ActivationShowsTheWindowsRenderer) {
  TessellationWindow* first = First();
  QTest::mouseClick(Control<RadioGroup>("rendererGroup")->button(1), Qt::LeftButton);
  ASSERT_EQ(first->scene().renderer, kPixelsRenderer);
  TessellationWindow* second = NewWindow();
  ASSERT_NE(second, first);
  // The new window is now the active one, so this click must change its scene and leave the first
  // window on pixels.
  QTest::mouseClick(Control<RadioGroup>("rendererGroup")->button(0), Qt::LeftButton);
  EXPECT_EQ(second->scene().renderer, kLinesRenderer);
  EXPECT_TRUE(Control<QWidget>("fadeCheck")->isEnabled());
  // No click follows: activation alone has to move the group back to item 1, Pixels, and disable
  // the lines-only control again.
  form->activateChild(first);
  EXPECT_EQ(Control<RadioGroup>("rendererGroup")->itemIndex(), 1);
  EXPECT_FALSE(Control<QWidget>("fadeCheck")->isEnabled());
}

}  // namespace
}  // namespace velquora
