// The export dialog driven by typing: its defaults, the size lock, and sizes it refuses.
#include "app/ExportDialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace velquora {
namespace {

// Drives a shown export dialog through key presses and mouse clicks on child widgets found by
// object name. The tests then read the outcome from the widgets, from options() and from
// problem(), so that what the user sees and what the caller receives are both checked.
struct Shown {
  ExportDialog dialog;
  Shown(int w, int h, bool antialias) : dialog(nullptr, w, h, antialias) {
    dialog.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  }
  template <class T>
  T* Child(const char* name) {
    T* child = dialog.findChild<T*>(QString::fromLatin1(name));
    // ASSERT_NE returns without a value, which a function returning T* cannot do, so the
    // expectation only records the missing name.
    EXPECT_NE(child, nullptr) << name;
    return child;
  }
  void Type(const char* box, const QString& text) {
    QLineEdit* edit = Child<QLineEdit>(box);
    // Select all and Backspace come first because keyClicks sends nothing for an empty text; the
    // box must still end up empty then.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
  }
  bool OkEnabled() {
    return Child<QDialogButtonBox>("buttons")->button(QDialogButtonBox::Ok)->isEnabled();
  }
};

TEST(ExportDialog, StartsFromTheWindow) {
  Shown s(401, 300, true);
  EXPECT_EQ(s.Child<QComboBox>("formatCombo")->currentText(), "PNG");
  EXPECT_EQ(s.Child<QLineEdit>("widthEdit")->text(), "401");
  EXPECT_EQ(s.Child<QLineEdit>("heightEdit")->text(), "300");
  EXPECT_TRUE(s.Child<QCheckBox>("lockSizeCheck")->isChecked());
  EXPECT_FALSE(s.Child<QCheckBox>("scaleLineWidthCheck")->isChecked());
  EXPECT_TRUE(s.Child<QCheckBox>("antialiasCheck")->isChecked());
  EXPECT_TRUE(s.OkEnabled());
  const ExportOptions options = s.dialog.options();
  EXPECT_EQ(options.format, PictureFormat::kPng);
  EXPECT_EQ(options.width, 401);
  EXPECT_EQ(options.height, 300);
  EXPECT_TRUE(options.antialias);
  EXPECT_FALSE(options.scaleLineWidth);
  // The opposite argument shows that antialias follows the constructor and is not fixed at true.
  EXPECT_FALSE(Shown(200, 200, false).dialog.options().antialias);
}

TEST(ExportDialog, FormatsAreListedPngSvgPdfBmp) {
  Shown s(100, 100, false);
  QComboBox* format = s.Child<QComboBox>("formatCombo");
  ASSERT_EQ(format->count(), 4);
  const PictureFormat expected[] = {PictureFormat::kPng, PictureFormat::kSvg, PictureFormat::kPdf,
                                    PictureFormat::kBmp};
  // One dialog serves all rows, so each pass presses Down only until row i is reached.
  for (int i = 0; i < 4; ++i) {
    format->setFocus();
    while (format->currentIndex() < i) QTest::keyClick(format, Qt::Key_Down);
    EXPECT_EQ(s.dialog.options().format, expected[i]) << i;
  }
}

TEST(ExportDialog, LockKeepsTheWindowsProportions) {
  Shown s(400, 300, false);
  s.Type("widthEdit", "800");
  EXPECT_EQ(s.Child<QLineEdit>("heightEdit")->text(), "600");
  // The text arrives key by key, so the width follows 1, 15, 150 and 1500. The result is 1500 *
  // 400 / 300 = 2000; a ratio taken anew from the rounded sides 1 and 1 would end at 1500.
  s.Type("heightEdit", "1500");
  EXPECT_EQ(s.Child<QLineEdit>("widthEdit")->text(), "2000");
  Shown square(500, 500, false);
  square.Type("widthEdit", "4000");
  EXPECT_EQ(square.Child<QLineEdit>("heightEdit")->text(), "4000");
  // Unlocked, the sides are independent.
  QTest::mouseClick(square.Child<QCheckBox>("lockSizeCheck"), Qt::LeftButton);
  square.Type("widthEdit", "123");
  EXPECT_EQ(square.Child<QLineEdit>("heightEdit")->text(), "4000");
  EXPECT_EQ(square.dialog.options().width, 123);
}

TEST(ExportDialog, BadSidesDisableOkAndSayWhy) {
  const struct {
    const char* text;
    const char* says;
  } cases[] = {{"", "Enter the width"},
               {"0", "0 is outside 1 to 16384"},
               {"16385", "16385 is outside 1 to 16384"},
               {"abc", "\"abc\" is not a whole number"},
               {"12.5", "not a whole number"}};
  for (const auto& c : cases) {
    Shown s(300, 300, false);
    // Unlocked, the typed side cannot rewrite the other, which stays at a valid 300.
    QTest::mouseClick(s.Child<QCheckBox>("lockSizeCheck"), Qt::LeftButton);
    s.Type("widthEdit", c.text);
    EXPECT_FALSE(s.OkEnabled()) << c.text;
    EXPECT_TRUE(s.dialog.problem().contains(c.says)) << s.dialog.problem().toStdString();
    EXPECT_TRUE(s.Child<QLabel>("lblProblem")->isVisible());
    // The upper limit itself is accepted, and the width is valid again, so the next refusal can
    // come only from the height.
    s.Type("widthEdit", "16384");
    EXPECT_TRUE(s.OkEnabled());
    EXPECT_TRUE(s.dialog.problem().isEmpty());
    s.Type("heightEdit", c.text);
    EXPECT_FALSE(s.OkEnabled()) << c.text;
    // Only the side's name is compared, as the first row's sentence is worded for the width.
    EXPECT_TRUE(s.dialog.problem().contains("height")) << s.dialog.problem().toStdString();
  }
}

}  // namespace
}  // namespace velquora
