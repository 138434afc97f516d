// Our edit-with-up-down: the arrows step the edit's integer within range; typing stays free.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QWidget>

#include "app/UpDown.h"

namespace velquora {
namespace {

// Each test gets a fresh form holding a line edit and an UpDown associated with it, with range 3
// to 12 and step 2. Tests set or type text, click an arrow or press a key, then read the edit's
// text back.
class UpDownTest : public ::testing::Test {
 protected:
  void SetUp() override {
    edit = new QLineEdit(&form);
    arrows = new UpDown(&form);
    edit->setGeometry(20, 8, 45, 21);
    arrows->setGeometry(65, 8, 16, 21);
    arrows->setMinimum(3);
    arrows->setMaximum(12);
    arrows->setIncrement(2);
    arrows->setAssociate(edit);
    form.show();
    // A failure here is fatal, so gtest skips the test body.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  }

  void Up() { QTest::mouseClick(arrows->upButton(), Qt::LeftButton); }
  void Down() { QTest::mouseClick(arrows->downButton(), Qt::LeftButton); }

  // Owns both children through Qt parenting, so the raw pointers below need no delete.
  QWidget form;
  QLineEdit* edit = nullptr;
  UpDown* arrows = nullptr;
};

TEST_F(UpDownTest, ArrowsStepWithinTheRange) {
  edit->setText("7");
  Up();
  EXPECT_EQ(edit->text(), "9");
  Up();
  Up();
  EXPECT_EQ(edit->text(), "12");  // 11 + 2 stops at the maximum, no wrap
  Up();
  EXPECT_EQ(edit->text(), "12");
  edit->setText("4");
  Down();
  // 4 - 2 = 2, which is raised to the minimum, 3.
  EXPECT_EQ(edit->text(), "3");
  Down();
  EXPECT_EQ(edit->text(), "3");
}

TEST_F(UpDownTest, ArrowsReadWhateverWasTyped) {
  QTest::keyClicks(edit, "x1");
  EXPECT_EQ(edit->text(), "x1");  // letters are free to type
  Up();
  EXPECT_EQ(edit->text(), "3");  // no leading digits read as 0, then kept in range
  // Without this the typed digits would join the 3 already there.
  edit->clear();
  QTest::keyClicks(edit, "200000");
  Down();
  // The step comes before the limit: 199998 is cut to 12, whereas limiting first would give 10.
  EXPECT_EQ(edit->text(), "12");
}

TEST_F(UpDownTest, ArrowKeysInTheEditStepToo) {
  edit->setText("5");
  QTest::keyClick(edit, Qt::Key_Up);
  EXPECT_EQ(edit->text(), "7");
  QTest::keyClick(edit, Qt::Key_Down);
  QTest::keyClick(edit, Qt::Key_Down);
  EXPECT_EQ(edit->text(), "3");
}

TEST_F(UpDownTest, EveryStepIsATextChange) {
  edit->setText("5");
  // Created after setText, so only the two clicks are counted.
  QSignalSpy changes(edit, &QLineEdit::textChanged);
  Up();
  Down();
  EXPECT_EQ(changes.count(), 2);
}

TEST_F(UpDownTest, ArrowsFillTheControlsHeight) {
  EXPECT_EQ(arrows->upButton()->geometry().top(), 0);
  // QRect's bottom() is top + height - 1, hence the - 1.
  EXPECT_EQ(arrows->downButton()->geometry().bottom(), arrows->height() - 1);
  EXPECT_EQ(arrows->upButton()->arrowType(), Qt::UpArrow);
  EXPECT_EQ(arrows->downButton()->arrowType(), Qt::DownArrow);
}

}  // namespace
}  // namespace velquora
