// The export dialog's unit and resolution driven by keys: sides converted, a size in millimetres
// at a resolution, and the values it refuses named.
#include "app/ExportUnits.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>

#include "app/ExportDialog.h"

namespace velquora {
namespace {

// The dialog starts with the choices last accepted: none, for every test.
struct ClearedSettings {
  ClearedSettings() { QSettings().clear(); }
};

class ExportUnitsTest : public ::testing::Test {
 protected:
  ExportUnitsTest() : dialog(nullptr, 400, 400, false) {
    dialog.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  }
  QLineEdit* Edit(const char* name) { return dialog.findChild<QLineEdit*>(name); }
  void Type(const char* box, const QString& text) {
    QTest::keyClick(Edit(box), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(Edit(box), Qt::Key_Backspace);
    QTest::keyClicks(Edit(box), text);
  }
  // The unit's row by keys: 0 px, 1 mm, 2 in.
  void ChooseUnit(int row) {
    auto* unit = dialog.findChild<QComboBox*>("unitCombo");
    unit->setFocus();
    while (unit->currentIndex() < row) QTest::keyClick(unit, Qt::Key_Down);
    while (unit->currentIndex() > row) QTest::keyClick(unit, Qt::Key_Up);
  }
  bool OkEnabled() {
    return dialog.findChild<QDialogButtonBox*>("buttons")
        ->button(QDialogButtonBox::Ok)
        ->isEnabled();
  }

  ClearedSettings cleared;
  ExportDialog dialog;
};

TEST_F(ExportUnitsTest, MillimetresAtAResolutionGiveThePixels) {
  Type("resolutionEdit", "300");
  ChooseUnit(1);
  // 400 pixels at 300 dpi are 33.87 mm.
  EXPECT_EQ(Edit("widthEdit")->text(), "33.87");
  Type("widthEdit", "200");  // the height follows
  EXPECT_EQ(Edit("heightEdit")->text(), "200");
  ASSERT_TRUE(OkEnabled()) << dialog.problem().toStdString();
  const ExportOptions options = dialog.options();
  EXPECT_EQ(options.width, 2362);
  EXPECT_EQ(options.height, 2362);
  EXPECT_EQ(options.size.unit, LengthUnit::kMillimetre);
  EXPECT_EQ(options.size.unitWidth, 200.0);
  EXPECT_EQ(options.size.DotsPerMetre(), 11811);
}

TEST_F(ExportUnitsTest, RefusesWhatMakesNoPictureNamingTheValue) {
  struct Case {
    int unit;
    const char* resolution;
    const char* width;
    const char* says;
  };
  const Case cases[] = {
      {1, "20000", "100", "The resolution '20000' is not a resolution of 1 to 10000"},
      {1, "300", "2000", "The side 2000mm at 300 dpi is 23622 pixels, outside 1 to 16384."},
      {2, "", "0", "The side 0in is not above zero."},
      {1, "", "-3", "The side -3mm is not above zero."},
      {1, "", "ten", "The width \"ten\" is not a number of mm."},
  };
  for (const Case& c : cases) {
    Type("resolutionEdit", "");
    ChooseUnit(c.unit);
    Type("resolutionEdit", c.resolution);
    Type("widthEdit", c.width);
    EXPECT_FALSE(OkEnabled()) << c.says;
    EXPECT_TRUE(dialog.problem().startsWith(c.says)) << dialog.problem().toStdString();
    Type("widthEdit", "20");
    Type("resolutionEdit", "");
  }
}

// The line width box: empty for the window's own, a length or the hairline, and what it
// refuses named, with OK disabled.
TEST_F(ExportUnitsTest, TheLineWidthIsALengthOrTheHairline) {
  struct Case {
    const char* typed;
    LineWidth::Kind kind;
    const char* says;  // a refusal's sentence, or empty
  };
  const Case cases[] = {
      {"", LineWidth::Kind::kScene, ""},
      {"0.1mm", LineWidth::Kind::kLength, ""},
      {" Hairline ", LineWidth::Kind::kHairline, ""},
      {"5cm", LineWidth::Kind::kScene, "The line width '5cm' has the unit 'cm'"},
      {"2", LineWidth::Kind::kScene, "The line width '2' is not a width in mm or in, nor hairline"},
      {"-1mm", LineWidth::Kind::kScene, "The line width '-1mm' is not above zero"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Type("lineWidthEdit", c.typed);
    EXPECT_EQ(OkEnabled(), *c.says == '\0');
    if (*c.says == '\0') {
      EXPECT_TRUE(dialog.problem().isEmpty()) << dialog.problem().toStdString();
    } else {
      EXPECT_TRUE(dialog.problem().startsWith(c.says)) << dialog.problem().toStdString();
    }
    if (OkEnabled()) {
      EXPECT_EQ(dialog.options().lineWidth.kind, c.kind);
    }
  }
  Type("lineWidthEdit", "0.25in");
  EXPECT_EQ(dialog.options().lineWidth.length.value, 0.25);
  EXPECT_EQ(dialog.options().lineWidth.length.unit, LengthUnit::kInch);
}

}  // namespace
}  // namespace velquora
