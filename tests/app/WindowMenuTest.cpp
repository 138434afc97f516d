// The Window menu: its commands do what their names say, and its list activates windows.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <algorithm>

#include "AppFixture.h"

namespace velquora {
namespace {

class WindowMenuTest : public AppFixture {
 protected:
  QMenu* WindowMenu() const {
    for (QAction* menu : form->menuBar()->actions()) {
      if (menu->text() == "&Window") return menu->menu();
    }
    return nullptr;
  }

  // Opens the Window menu with a click on its title and clicks the item, as the user does.
  void ClickWindowMenuItem(const QString& item) {
    QMenuBar* bar = form->menuBar();
    QMenu* menu = WindowMenu();
    ASSERT_NE(menu, nullptr);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    for (QAction* action : menu->actions()) {
      if (action->text() != item) continue;
      QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
      Settle();
      return;
    }
    ADD_FAILURE() << "no item " << item.toStdString();
  }

  // The frames' geometries in the MDI area, in the order the windows were made.
  std::vector<QRect> Frames() const {
    std::vector<QRect> frames;
    for (TessellationWindow* window : form->tessellationWindows()) {
      frames.push_back(window->frame()->geometry());
    }
    return frames;
  }

  QRect Workspace() const { return QRect(QPoint(0, 0), form->mdiArea()->viewport()->size()); }
};

TEST_F(WindowMenuTest, ItemsAndShortcuts) {
  const struct {
    const char* text;
    const char* shortcut;
  } items[] = {{"&Tile", ""},         {"&Cascade", ""},
               {"Ne&xt", "Ctrl+Tab"}, {"Pre&vious", "Ctrl+Shift+Tab"},
               {"Cl&ose", "Ctrl+W"},  {"Close &All", ""}};
  // The list is made as the menu opens.
  emit WindowMenu()->aboutToShow();
  const QList<QAction*> actions = WindowMenu()->actions();
  ASSERT_GE(actions.size(), 8);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(actions[i]->text().toStdString(), items[i].text);
    EXPECT_EQ(actions[i]->shortcut(), QKeySequence(QString::fromLatin1(items[i].shortcut)))
        << items[i].text;
  }
  EXPECT_TRUE(actions[6]->isSeparator());
  EXPECT_EQ(actions[7]->text().toStdString(), "&1 Tessellation 1");
}

// The list names every window in order, checks the active one, and an item activates
// its window.
TEST_F(WindowMenuTest, TheListActivatesTheWindowChosen) {
  NewWindow();
  NewWindow();
  activateFrame();
  const auto listed = [&] {
    QStringList names;
    for (QAction* action : WindowMenu()->actions()) {
      if (action->isCheckable()) names << action->text() + (action->isChecked() ? "*" : "");
    }
    return names;
  };
  emit WindowMenu()->aboutToShow();
  EXPECT_EQ(listed(),
            QStringList({"&1 Tessellation 1", "&2 Tessellation 2", "&3 Tessellation 3*"}));
  ClickWindowMenuItem("&1 Tessellation 1");
  EXPECT_EQ(Active(), First());
  EXPECT_EQ(tools->boundWindow(), First());
  emit WindowMenu()->aboutToShow();
  EXPECT_EQ(listed(),
            QStringList({"&1 Tessellation 1*", "&2 Tessellation 2", "&3 Tessellation 3"}));
}

// Ctrl+Tab goes to the next window in the order they were made, round to the first;
// Ctrl+Shift+Tab back again.
TEST_F(WindowMenuTest, NextAndPreviousGoRoundTheWindows) {
  TessellationWindow* second = NewWindow();
  TessellationWindow* third = NewWindow();
  activateFrame();
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    TessellationWindow* expected;
  } steps[] = {{Qt::Key_Tab, Qt::ControlModifier, First()},
               {Qt::Key_Tab, Qt::ControlModifier, second},
               // As X11 sends Ctrl+Shift+Tab.
               {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, First()},
               {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, third}};
  for (const auto& step : steps) {
    QTest::keyClick(QApplication::focusWidget(), step.key, step.modifiers);
    Settle();
    EXPECT_EQ(Active()->windowTitle().toStdString(), step.expected->windowTitle().toStdString());
  }
}

// Tile lays the windows side by side over the whole workspace; Cascade puts each one
// an equal step down and right of the one before.
TEST_F(WindowMenuTest, TileAndCascadeArrangeTheWindows) {
  NewWindow();
  NewWindow();
  NewWindow();
  activateFrame();
  ClickWindowMenuItem("&Tile");
  std::vector<QRect> frames = Frames();
  ASSERT_EQ(frames.size(), 4u);
  int area = 0;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    EXPECT_TRUE(Workspace().contains(frames[i])) << i;
    area += frames[i].width() * frames[i].height();
    for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(frames[i].intersects(frames[j])) << i << j;
  }
  EXPECT_EQ(area, Workspace().width() * Workspace().height());

  ClickWindowMenuItem("&Cascade");
  frames = Frames();
  const QPoint step = frames[1].topLeft() - frames[0].topLeft();
  EXPECT_GT(step.x(), 0);
  EXPECT_GT(step.y(), 0);
  for (std::size_t i = 0; i < frames.size(); ++i) {
    EXPECT_TRUE(Workspace().contains(frames[i])) << i;
    if (i == 0) continue;
    EXPECT_EQ(frames[i].topLeft() - frames[i - 1].topLeft(), step) << i;
  }
}

// Ctrl+W closes the active window; the status bar then tells the size of the window
// that became active, not nothing.
TEST_F(WindowMenuTest, CloseLeavesTheNextWindowsPanels) {
  First()->setClientSize(300, 200);
  TessellationWindow* second = NewWindow();
  QPointer<QMdiSubWindow> frame = second->frame();
  activateFrame();
  QTest::keyClick(second, Qt::Key_W, Qt::ControlModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return frame.isNull(); }));
  EXPECT_EQ(Active(), First());
  EXPECT_EQ(form->panelText(1), "Picture Size: 300 x 200");
}

// Close All asks about each changed window; a Cancel keeps that window and those after
// it, Discard lets all go.
TEST_F(WindowMenuTest, CloseAllAsksAboutChangedWindowsAndStopsAtCancel) {
  NewWindow();
  Click("gridCheck");
  NewWindow();
  activateFrame();
  saveAnswer = SaveAnswer::Cancel;
  ClickWindowMenuItem("Close &All");
  EXPECT_EQ(questions, std::vector<QString>{"Save changes to Tessellation 2?"});
  Settle();
  QList<TessellationWindow*> left = form->tessellationWindows();
  ASSERT_EQ(left.size(), 2);
  EXPECT_EQ(left[0]->windowTitle(), "Tessellation 2");

  saveAnswer = SaveAnswer::Discard;
  ClickWindowMenuItem("Close &All");
  EXPECT_TRUE(QTest::qWaitFor([&] { return form->tessellationWindows().isEmpty(); }));
  EXPECT_EQ(questions.size(), 2u);
}

}  // namespace
}  // namespace velquora
