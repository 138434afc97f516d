// The Recent Files list: its order and length, the submenu, and a file gone from disk.
#include "app/RecentFiles.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

#include "AppFixture.h"
#include "scene/SceneFile.h"

namespace velquora {
namespace {

// Ten distinct paths go in one by one, each to the front. With room for eight, /f/9 down to /f/2
// remain, and /f/0 and /f/1 have dropped off the end.
TEST(WithRecentFile, PutsThePathFirstOnceAndKeepsEight) {
  const QString cwd = QDir::currentPath();
  QStringList list;
  for (int i = 0; i < 10; ++i) list = WithRecentFile(list, QStringLiteral("/f/%1.velquora").arg(i));
  ASSERT_EQ(list.size(), kRecentFileCount);
  EXPECT_EQ(list.front(), "/f/9.velquora");
  EXPECT_EQ(list.back(), "/f/2.velquora");
  // /f/5 is already in the middle of the full list, so it has to move rather than be added: the
  // length stays the same and it is found once.
  list = WithRecentFile(list, "/f/5.velquora");
  EXPECT_EQ(list.size(), kRecentFileCount);
  EXPECT_EQ(list.front(), "/f/5.velquora");
  EXPECT_EQ(list.count("/f/5.velquora"), 1);
  // A relative name is stored as an absolute path, resolved against the current folder, so the
  // entry still holds if that folder changes later.
  EXPECT_EQ(WithRecentFile({}, "rel.velquora").front(), cwd + "/rel.velquora");
}

class RecentFilesTest : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    // Alt+F reaches the menu bar only while the frame is the active window.
    activateFrame();
  }

  // Opens File > Recent Files with the keyboard and returns the submenu.
  QMenu* OpenRecentFilesMenu() {
    QTest::keyClick(form.get(), Qt::Key_F, Qt::AltModifier);
    auto* file = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    EXPECT_NE(file, nullptr);
    if (!file) return nullptr;
    QTest::keyClick(file, Qt::Key_R);
    // The innermost open popup is the active one, so after R this is the submenu. If R opened
    // nothing it would still be the File menu, which the check below catches. The result can be
    // null, so callers check it.
    auto* recent = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    EXPECT_NE(recent, file);
    return recent;
  }

  QTemporaryDir dir;
};

TEST_F(RecentFilesTest, OpenedFilesAreListedAndChosenFromTheSubmenu) {
  QStringList paths;
  // Nine files for eight places: the first one, t0, must fall off the list.
  for (int i = 0; i < 9; ++i) {
    paths << dir.filePath(QStringLiteral("t%1.velquora").arg(i));
    Scene scene;
    // Each file gets its own p, from 7 for t0 to 15 for t8, so the scene shows which file was
    // opened.
    scene.p = 7 + i;
    ASSERT_TRUE(SaveSceneFile(paths.back(), scene, nullptr));
    ASSERT_NE(form->openTessellationFile(paths.back()), nullptr);
  }
  // The window of t1 closed: choosing the file opens it again.
  CloseWindow(form->tessellationWindows()[2]);
  QMenu* recent = OpenRecentFilesMenu();
  ASSERT_NE(recent, nullptr);
  const QList<QAction*> items = recent->actions();
  ASSERT_EQ(items.size(), kRecentFileCount);
  EXPECT_EQ(items[0]->text(), "&1 " + QDir::toNativeSeparators(paths[8]));
  // The newest comes first, so item 1 is t8 and item 8 is t1.
  EXPECT_EQ(items[7]->text(), "&8 " + QDir::toNativeSeparators(paths[1]));

  // Counted after t1's window was closed, so opening it again must add exactly one.
  const int before = form->tessellationWindows().size();
  QTest::keyClick(recent, Qt::Key_8);  // t1, p = 8
  ASSERT_EQ(form->tessellationWindows().size(), before + 1);
  EXPECT_EQ(Active()->windowTitle(), "t1");
  EXPECT_EQ(Active()->scene().p, 8);
  // Choosing an entry also moves it from last place to the front of the saved list.
  EXPECT_EQ(LoadRecentFiles().front(), paths[1]);
  EXPECT_TRUE(messages.empty());
}

// A listed file that is gone: a message naming it, the entry taken off, no window.
TEST_F(RecentFilesTest, MissingFileIsTakenOffWithAMessage) {
  const QString kept = dir.filePath("kept.velquora");
  const QString gone = dir.filePath("gone.velquora");
  ASSERT_TRUE(SaveSceneFile(kept, Scene{}, nullptr));
  ASSERT_TRUE(SaveSceneFile(gone, Scene{}, nullptr));
  ASSERT_NE(form->openTessellationFile(kept), nullptr);
  // Opened last, so it heads the list and the key 1 below picks it.
  ASSERT_NE(form->openTessellationFile(gone), nullptr);
  // Removed only after it was opened, since opening is what puts it on the list.
  ASSERT_TRUE(QFile::remove(gone));

  QMenu* recent = OpenRecentFilesMenu();
  ASSERT_NE(recent, nullptr);
  ASSERT_EQ(recent->actions().size(), 2);
  const int before = form->tessellationWindows().size();
  QTest::keyClick(recent, Qt::Key_1);
  EXPECT_EQ(form->tessellationWindows().size(), before);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].text.contains(QDir::toNativeSeparators(gone)));
  EXPECT_TRUE(messages[0].text.contains("taken off Recent Files"));
  EXPECT_EQ(LoadRecentFiles(), QStringList{kept});

  // The submenu is opened afresh to show the shortened list, where the remaining file has moved up
  // to number 1.
  recent = OpenRecentFilesMenu();
  ASSERT_NE(recent, nullptr);
  ASSERT_EQ(recent->actions().size(), 1);
  EXPECT_EQ(recent->actions()[0]->text(), "&1 " + QDir::toNativeSeparators(kept));
  // Each Escape closes one level: first the submenu, then the File menu, which is by then the
  // active popup.
  QTest::keyClick(recent, Qt::Key_Escape);
  QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
}

TEST_F(RecentFilesTest, EmptyListShowsOneDisabledItem) {
  QMenu* recent = OpenRecentFilesMenu();
  ASSERT_NE(recent, nullptr);
  // An empty list still yields one item, so the count alone does not tell it from a list of one
  // file; the disabled state does.
  ASSERT_EQ(recent->actions().size(), 1);
  EXPECT_FALSE(recent->actions()[0]->isEnabled());
  QTest::keyClick(recent, Qt::Key_Escape);
  QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
}

}  // namespace
}  // namespace velquora
