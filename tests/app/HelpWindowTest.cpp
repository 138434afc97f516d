// Help > Mouse and Keys: F1 opens it, and it lists the mouse buttons and every shortcut the menus
// have.
#include <QApplication>
#include <QRegularExpression>

#include "AppFixture.h"
#include "app/HelpWindow.h"

namespace velquora {
namespace {

class HelpWindowTest : public AppFixture {
 protected:
  // F1 pressed in the frame, as the user does; the page it shows.
  MouseAndKeysWindow* PressF1() {
    activateFrame();
    QTest::keyClick(form.get(), Qt::Key_F1);
    auto* page = form->findChild<MouseAndKeysWindow*>();
    EXPECT_NE(page, nullptr);
    if (page) {
      EXPECT_TRUE(QTest::qWaitForWindowExposed(page));
    }
    return page;
  }
};

TEST_F(HelpWindowTest, F1ShowsTheMouseAndEveryShortcut) {
  MouseAndKeysWindow* page = PressF1();
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->isVisible());
  const QString text = page->pageText();
  for (const char* gesture : {"Left button drag", "Middle button drag", "Right button"}) {
    EXPECT_TRUE(text.contains(QLatin1String(gesture))) << gesture;
  }
  EXPECT_TRUE(text.contains("0.01 radian")) << text.toStdString();
  // Every action of the frame that has a shortcut, found here on its own, with its name
  // right after its keys (the page's table has a cell of keys, then one of the command).
  int shortcuts = 0;
  for (QAction* action : form->findChildren<QAction*>()) {
    for (const QKeySequence& key : action->shortcuts()) {
      ++shortcuts;
      QString name = action->text().remove(u'&');
      while (name.endsWith(u'.')) name.chop(1);
      const QString keys = key.toString(QKeySequence::NativeText);
      const QRegularExpression line(QRegularExpression::escape(keys) +
                                    QStringLiteral("\\s+[^\\n]*") +
                                    QRegularExpression::escape(name));
      EXPECT_TRUE(line.match(text).hasMatch()) << keys.toStdString() << " " << name.toStdString();
    }
  }
  // New, Open, Save, Save As, Export, Undo, Redo, Copy and Mouse and Keys at least.
  EXPECT_GE(shortcuts, 9);
}

// A shortcut the menus gain is on the page the next time it opens: the page reads the
// actions, it does not copy them.
TEST_F(HelpWindowTest, ThePageFollowsTheMenus) {
  auto* added = new QAction(QStringLiteral("&Something New"), form.get());
  added->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_K));
  form->menuBar()->actions().front()->menu()->addAction(added);
  MouseAndKeysWindow* page = PressF1();
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->pageText().contains("Ctrl+Alt+K")) << page->pageText().toStdString();
  EXPECT_TRUE(page->pageText().contains("File > Something New"));
  // Pressed again, the one page comes forward.
  PressF1();
  EXPECT_EQ(form->findChildren<MouseAndKeysWindow*>().size(), 1);
}

TEST(MouseAndKeysPage, ListsEachKeyWithItsCommand) {
  const QString page = MouseAndKeysPage({{"File > New", "Ctrl+N"}, {"Edit > Undo", "Ctrl+Z"}});
  EXPECT_TRUE(page.contains("<b>Ctrl+N</b></td><td>File &gt; New</td>")) << page.toStdString();
  EXPECT_TRUE(page.contains("<b>Ctrl+Z</b></td><td>Edit &gt; Undo</td>"));
}

}  // namespace
}  // namespace velquora
