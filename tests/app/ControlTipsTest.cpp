// The controls window's tooltips: one for every control, as a tooltip request shows it, and
// Truncation tips true to the geometry.
#include <QAbstractButton>
#include <QApplication>
#include <QHelpEvent>
#include <QRegularExpression>
#include <QTextDocumentFragment>
#include <QToolTip>
#include <array>
#include <tuple>

#include "AppFixture.h"
#include "app/ControlTips.h"
#include "app/ExportDialog.h"
#include "geometry/Geodesic.h"
#include "scene/TruncationPresets.h"
#include "schwarz/WythoffPoint.h"
#include "tiling/FundamentalTriangle.h"

namespace velquora {
namespace {

using ControlTipsTest = AppFixture;

// What the user sees on resting the mouse on a widget: Qt hands the request from a widget
// without a tip on to its parent, and a request that no widget took shows nothing (the
// tip of an earlier request may still be fading out).
QString ShownTip(QWidget* widget) {
  const QPoint centre = widget->rect().center();
  QHelpEvent request(QEvent::ToolTip, centre, widget->mapToGlobal(centre));
  QApplication::sendEvent(widget, &request);
  return request.isAccepted() ? QToolTip::text() : QString();
}

// A tip's text as the user reads it.
QString Plain(const QString& tip) {
  return QTextDocumentFragment::fromHtml(tip).toPlainText();
}

TEST_F(ControlTipsTest, EveryControlShowsATip) {
  int controls = 0;
  for (QWidget* widget : tools->findChildren<QWidget*>()) {
    const bool control = qobject_cast<QLineEdit*>(widget) || qobject_cast<QComboBox*>(widget) ||
                         qobject_cast<QAbstractButton*>(widget) ||
                         qobject_cast<ColorSwatch*>(widget) || qobject_cast<UpDown*>(widget) ||
                         qobject_cast<RadioGroup*>(widget);
    // The tab widget's own scroll buttons are not the form's.
    if (!control || qobject_cast<QTabBar*>(widget->parentWidget())) continue;
    ++controls;
    EXPECT_FALSE(ShownTip(widget).isEmpty())
        << widget->objectName().toStdString() << " (" << widget->metaObject()->className() << ")";
  }
  QToolTip::hideText();
  // The boxes, arrows, lists, swatches, check boxes, groups and their buttons, and the
  // two push buttons.
  EXPECT_GT(controls, 50);
}

// The arrows step by what their tips say.
TEST_F(ControlTipsTest, TheArrowsStepByWhatTheirTipsSay) {
  const QRegularExpression step(QStringLiteral("by (\\d+)$"));
  for (const auto& [box, arrows, start] : {std::tuple{"pEdit", "pArrows", "7"},
                                           {"qEdit", "qArrows", "5"},
                                           {"maxVerticesEdit", "maxVerticesArrows", "300"},
                                           {"lineWidthEdit", "lineWidthArrows", "3"}}) {
    SCOPED_TRACE(arrows);
    QLineEdit* edit = Control<QLineEdit>(box);
    edit->setText(QString::fromLatin1(start));
    const QRegularExpressionMatch said = step.match(Plain(ShownTip(Control<UpDown>(arrows))));
    ASSERT_TRUE(said.hasMatch());
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Up);
    EXPECT_EQ(edit->text().toInt() - QString::fromLatin1(start).toInt(), said.captured(1).toInt());
  }
  QToolTip::hideText();
}

TEST_F(ControlTipsTest, EveryControlOfTheExportDialogShowsATip) {
  ExportDialog dialog(form.get(), 300, 200, false);
  const QList<QWidget*> widgets = dialog.findChildren<QWidget*>();
  int controls = 0;
  for (QWidget* widget : widgets) {
    if (!qobject_cast<QLineEdit*>(widget) && !qobject_cast<QComboBox*>(widget) &&
        !qobject_cast<QAbstractButton*>(widget))
      continue;
    ++controls;
    EXPECT_FALSE(ShownTip(widget).isEmpty()) << widget->objectName().toStdString();
  }
  QToolTip::hideText();
  // Format, width, height, unit, resolution, line width, the three boxes, OK and Cancel.
  EXPECT_EQ(controls, 11);
}

// The list rows name what they are: the experimental figures say what they draw, the
// software back-end is the built-in renderer, and the rows keep their texts.
TEST_F(ControlTipsTest, ListRowsAndExperimentsSayWhatTheyAre) {
  QComboBox* driver = Control<QComboBox>("driverCombo");
  EXPECT_EQ(driver->itemText(0), "Windows GDI");
  EXPECT_TRUE(Plain(driver->itemData(0, Qt::ToolTipRole).toString())
                  .contains("built-in software renderer"));
  EXPECT_FALSE(driver->itemData(1, Qt::ToolTipRole).toString().isEmpty());
  const std::array<const char*, 3> experiments = {"midpointSplitCheck", "isoscelesMeshCheck",
                                                  "whiteOverlayCheck"};
  for (int i = 0; i < 3; ++i) {
    auto* box = Control<QAbstractButton>(experiments[static_cast<std::size_t>(i)]);
    EXPECT_EQ(box->text(), QStringLiteral("Experimental %1").arg(i + 1));
    EXPECT_TRUE(Plain(box->toolTip()).startsWith(box->text() + QStringLiteral(": ")));
    // Rich text, which Qt wraps: a long plain tip would be one line across the screen.
    EXPECT_TRUE(Qt::mightBeRichText(box->toolTip()));
  }
  QComboBox* truncation = Control<QComboBox>("truncationCombo");
  ASSERT_EQ(truncation->count(), kTruncationPresetCount);
  for (int row = 0; row < kTruncationPresetCount; ++row) {
    EXPECT_EQ(Plain(truncation->itemData(row, Qt::ToolTipRole).toString()), TruncationTip(row));
  }
}

// Each preset's tip says where the Wythoff point lies; the point built from the preset's
// coefficients lies there: at the point named, on the side named (the hyperbolic
// distances along the side add up), or inside the triangle (on none of its sides).
TEST(TruncationTip, SaysWhereThePresetsPointIs) {
  const std::optional<Vector<Point>> triangle = BuildFundamentalTriangle(7, 3);
  ASSERT_TRUE(triangle);
  const QStringList names = {"the vertex", "the edge midpoint", "the face centre"};
  const QString name = QStringLiteral("(the vertex|the edge midpoint|the face centre)");
  const QRegularExpression at(QStringLiteral(": the Wythoff point at ") + name + u'$');
  const QRegularExpression side(QStringLiteral(": the Wythoff point on the side from ") + name +
                                QStringLiteral(" to ") + name + u',');
  const QRegularExpression inside(QStringLiteral(": the Wythoff point inside the triangle"));
  constexpr double kOnTheLine = 1e-9;
  const auto onSide = [&](Point w, int a, int b) {
    const Point pa = (*triangle)[a];
    const Point pb = (*triangle)[b];
    return GeodesicDistance(pa, w) + GeodesicDistance(w, pb) - GeodesicDistance(pa, pb) <
           kOnTheLine;
  };
  for (int row = 0; row < kTruncationPresetCount; ++row) {
    const QString tip = TruncationTip(row);
    SCOPED_TRACE(tip.toStdString());
    EXPECT_TRUE(tip.startsWith(QString::fromLatin1(kTruncationNames[row]) + u':'));
    Vector<double> coefficients(3);
    for (int k = 0; k < 3; ++k) coefficients[k] = TruncationPresets[row][k];
    const std::optional<Point> w = WythoffPointFromCoefficients(coefficients, *triangle);
    ASSERT_TRUE(w);
    if (const QRegularExpressionMatch m = at.match(tip); m.hasMatch()) {
      EXPECT_LT(GeodesicDistance(*w, (*triangle)[static_cast<int>(names.indexOf(m.captured(1)))]),
                kOnTheLine);
    } else if (const QRegularExpressionMatch s = side.match(tip); s.hasMatch()) {
      const int a = static_cast<int>(names.indexOf(s.captured(1)));
      const int b = static_cast<int>(names.indexOf(s.captured(2)));
      EXPECT_TRUE(onSide(*w, a, b));
      EXPECT_GT(GeodesicDistance(*w, (*triangle)[a]), kOnTheLine);
      EXPECT_GT(GeodesicDistance(*w, (*triangle)[b]), kOnTheLine);
    } else {
      EXPECT_TRUE(inside.match(tip).hasMatch());
      EXPECT_FALSE(onSide(*w, 0, 1) || onSide(*w, 1, 2) || onSide(*w, 2, 0));
    }
  }
}

}  // namespace
}  // namespace velquora
