// The controls window driven by keys and clicks: the handlers' tests, presets, coefficients,
// buttons.
#include <QCheckBox>
#include <QCloseEvent>
#include <QColor>
#include <QFontMetrics>
#include <QImage>
#include <QRadioButton>
#include <QTabWidget>
#include <algorithm>
#include <array>
#include <cmath>

#include "AppFixture.h"
#include "app/ControlText.h"
#include "graphics/QtColor.h"
#include "graphics/SoftwareTarget.h"
#include "scene/SettingLimits.h"
#include "scene/TruncationPresets.h"

namespace velquora {
namespace {

using ControlsTest = AppFixture;

TEST_F(ControlsTest, PAcceptedOnlyWhenThePairIsHyperbolic) {
  TessellationWindow* window = First();
  ASSERT_EQ(window->scene().q, 3);
  TypeInto("pEdit", "8");
  EXPECT_EQ(window->scene().p, 8);
  TypeInto("pEdit", "6");  // (6 - 2)(3 - 2) = 4
  EXPECT_EQ(window->scene().p, 8);
  EXPECT_EQ(Text("pEdit"), "6");  // the box keeps what was typed
  TypeInto("pEdit", "7");
  EXPECT_EQ(window->scene().p, 7);
}

TEST_F(ControlsTest, LettersInPAreRejected) {
  TessellationWindow* window = First();
  TypeInto("pEdit", "9");
  TypeInto("pEdit", "abc");
  EXPECT_EQ(window->scene().p, 9);
  EXPECT_EQ(Text("pEdit"), "abc");
}

TEST_F(ControlsTest, QIsTestedAgainstTheWindowsP) {
  TessellationWindow* window = First();
  TypeInto("qEdit", "4");
  EXPECT_EQ(window->scene().q, 4);
  TypeInto("pEdit", "3");  // (3 - 2)(4 - 2) = 2: rejected, the window keeps p = 7
  EXPECT_EQ(window->scene().p, 7);
  TypeInto("qEdit", "6");  // tested with the window's p = 7, whatever pEdit shows
  EXPECT_EQ(window->scene().q, 6);
  EXPECT_EQ(window->scene().p, 3);  // and the store then copies the box's p as well
}

TEST_F(ControlsTest, MaxVerticesAcceptsUpToTwoHundredThousand) {
  TessellationWindow* window = First();
  TypeInto("maxVerticesEdit", "20000");
  EXPECT_EQ(window->scene().drawSettings.maxVertices, 20000);
  QLineEdit* box = Control<QLineEdit>("maxVerticesEdit");
  QTest::keyClick(box, Qt::Key_End);
  QTest::keyClick(box, Qt::Key_0);  // 200000, past the up-down's 20000
  EXPECT_EQ(window->scene().drawSettings.maxVertices, 200000);
  QTest::keyClick(box, Qt::Key_Backspace);
  EXPECT_EQ(window->scene().drawSettings.maxVertices, 20000);
  QTest::keyClick(box, Qt::Key_1);  // 200001
  EXPECT_EQ(window->scene().drawSettings.maxVertices, 20000);
  TypeInto("maxVerticesEdit", "9");
  EXPECT_EQ(window->scene().drawSettings.maxVertices, 20000);
  TypeInto("maxVerticesEdit", "10");
  EXPECT_EQ(window->scene().drawSettings.maxVertices, 10);
}

TEST_F(ControlsTest, LineThicknessFromOneToSixteen) {
  TessellationWindow* window = First();
  QLineEdit* box = Control<QLineEdit>("lineWidthEdit");
  TypeInto("lineWidthEdit", "16");
  EXPECT_EQ(window->scene().lineThickness, 16);
  QTest::keyClick(box, Qt::Key_Backspace);  // "1"
  EXPECT_EQ(window->scene().lineThickness, 1);
  QTest::keyClick(box, Qt::Key_7);  // "17"
  EXPECT_EQ(window->scene().lineThickness, 1);
  TypeInto("lineWidthEdit", "0");
  EXPECT_EQ(window->scene().lineThickness, 1);
  TypeInto("lineWidthEdit", "2");
  EXPECT_EQ(window->scene().lineThickness, 2);
}

// The radio groups are drawn as titled frames: one frame around the buttons, its top
// line through the title, the window's background inside (no tinted strip), in the
// places and sizes the controls window gives them.
TEST_F(ControlsTest, RadioGroupsAreTitledFramesAroundTheirButtons) {
  const struct {
    const char* name;
    int page;
    QRect place;
  } groups[] = {{"qualityGroup", 0, QRect(4, 104, 165, 33)},
                {"snubParityGroup", 1, QRect(4, 28, 77, 37)}};
  for (const auto& g : groups) {
    SCOPED_TRACE(g.name);
    ShowPage(g.page);
    RadioGroup* group = Control<RadioGroup>(g.name);
    EXPECT_EQ(group->geometry(), g.place);
    // Painted alone, without the buttons over it.
    for (int i = 0; i < 2; ++i) group->button(i)->hide();
    const QImage frame = group->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (int i = 0; i < 2; ++i) group->button(i)->show();
    const QRgb background = group->palette().color(QPalette::Window).rgb();
    const int w = frame.width();
    const int h = frame.height();
    // The frame's lines, found where nothing else is drawn: right of the title and in
    // the middle of the height.
    const int column = w - 4;
    int top = 0;
    while (top < h && frame.pixel(column, top) == background) ++top;
    int bottom = h - 1;
    while (bottom > top && frame.pixel(column, bottom) == background) --bottom;
    int left = 0;
    while (left < w && frame.pixel(left, (top + h) / 2) == background) ++left;
    int right = w - 1;
    while (right > left && frame.pixel(right, (top + h) / 2) == background) --right;
    EXPECT_LE(left, 1);
    EXPECT_GE(right, w - 2);
    EXPECT_GE(bottom, h - 2);
    // The title's text: the rows where it is drawn (darker than the frame's lines).
    int titleTop = h;
    int titleBottom = -1;
    for (int y = 0; y < h; ++y) {
      for (int x = left + 3; x < right - 2; ++x) {
        if (qGray(frame.pixel(x, y)) < 96) {
          titleTop = std::min(titleTop, y);
          titleBottom = std::max(titleBottom, y);
        }
      }
    }
    ASSERT_LT(titleTop, titleBottom) << "no title";
    EXPECT_GT(top, titleTop) << "the top line runs through the title";
    EXPECT_LT(top, titleBottom) << "the top line runs through the title";
    // Inside the frame and below the title: the window's own background.
    int tinted = 0;
    for (int y = titleBottom + 1; y < bottom - 1; ++y) {
      for (int x = left + 2; x < right - 1; ++x) tinted += frame.pixel(x, y) != background;
    }
    EXPECT_EQ(tinted, 0);
    // Every button lies inside the frame, below the title.
    for (int i = 0; i < 2; ++i) {
      const QRect button = group->button(i)->geometry();
      EXPECT_GT(button.top(), top) << i;
      EXPECT_LT(button.bottom(), bottom) << i;
      EXPECT_GT(button.left(), left) << i;
      EXPECT_LT(button.right(), right) << i;
    }
  }
}

TEST_F(ControlsTest, DualPresetLoadsItsCoefficients) {
  TessellationWindow* window = First();
  SelectByKeys("truncationCombo", 8);
  EXPECT_EQ(Control<QComboBox>("truncationCombo")->currentText(), "Dual");
  EXPECT_EQ(window->scene().truncationIndex, 8);
  EXPECT_EQ(window->scene().coefficients[0], 0.0);
  EXPECT_EQ(window->scene().coefficients[1], 0.0);
  EXPECT_EQ(window->scene().coefficients[2], 1.0);
  EXPECT_EQ(Text("coefficient0Edit"), "0");
  EXPECT_EQ(Text("coefficient1Edit"), "0");
  EXPECT_EQ(Text("coefficient2Edit"), "1");
}

TEST_F(ControlsTest, ArrowsStepTheBoundWindow) {
  TessellationWindow* window = First();
  auto* up = Control<UpDown>("pArrows")->upButton();
  QTest::mouseClick(up, Qt::LeftButton);
  EXPECT_EQ(Text("pEdit"), "8");
  EXPECT_EQ(window->scene().p, 8);
  QTest::mouseClick(Control<UpDown>("maxVerticesArrows")->upButton(), Qt::LeftButton);
  EXPECT_EQ(window->scene().drawSettings.maxVertices, 110);
}

TEST_F(ControlsTest, ClosingTheLastWindowUnbindsTheControls) {
  CloseWindow(First());
  EXPECT_TRUE(form->tessellationWindows().isEmpty());
  EXPECT_EQ(tools->boundWindow(), nullptr);
  EXPECT_EQ(form->panelText(1), "");
  // Edits now change nothing and break nothing.
  TypeInto("pEdit", "8");
  Click("snubCheck");
  SelectByKeys("truncationCombo", 3);
  ShowPage(1);
  Click("resetOrientationButton");
  Click("makeSnubUniformButton");
  EXPECT_EQ(tools->boundWindow(), nullptr);
  // A new window takes the controls as they now stand.
  TessellationWindow* window = NewWindow();
  EXPECT_EQ(window->scene().p, 8);
  EXPECT_TRUE(window->scene().drawSettings.enableSnub);
  EXPECT_EQ(window->scene().truncationIndex, 3);
}

TEST_F(ControlsTest, MakeSnubUniformSolvesTheSameForViewsUpToTheRim) {
  TessellationWindow* window = First();
  ShowPage(1);
  Click("makeSnubUniformButton");
  const std::array<double, 3> reference = window->scene().coefficients;
  for (const double radius : {0.9, 0.9999, 1 - 1e-9, 1 - 1e-12}) {
    Scene moved = window->scene();
    moved.view =
        Compose(Translation({radius * std::cos(2.0), radius * std::sin(2.0)}), Rotation(0.5));
    window->setSettings(moved);
    window->redraw();
    Scene changed = window->scene();
    changed.coefficients[0] = changed.coefficients[1] = 1.0;
    window->setSettings(changed);
    Click("makeSnubUniformButton");
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(window->scene().coefficients[k], reference[k], 1e-12) << radius << " " << k;
    }
  }
}

TEST_F(ControlsTest, MakeSnubUniformFillsTheBoxesAndClearsTheList) {
  TessellationWindow* window = First();
  ShowPage(1);
  Click("makeSnubUniformButton");
  EXPECT_EQ(Control<QComboBox>("truncationCombo")->currentIndex(), -1);
  EXPECT_EQ(window->scene().truncationIndex, -1);
  const double c0 = window->scene().coefficients[0];
  const double c1 = window->scene().coefficients[1];
  const double c2 = window->scene().coefficients[2];
  // Coefficients of a point strictly inside the triangle.
  EXPECT_GT(c0, 0.0);
  EXPECT_GT(c1, 0.0);
  EXPECT_GT(c2, 0.0);
  EXPECT_EQ(Text("coefficient0Edit"), CoefficientText(c0));
  EXPECT_EQ(Text("coefficient1Edit"), CoefficientText(c1));
  EXPECT_EQ(Text("coefficient2Edit"), CoefficientText(c2));

  // The solution does not depend on the view.
  QTest::mousePress(window, Qt::LeftButton, {}, QPoint(200, 200));
  QTest::mouseMove(window, QPoint(260, 230));
  QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(260, 230));
  Click("makeSnubUniformButton");
  EXPECT_NEAR(window->scene().coefficients[0], c0, 1e-9);
  EXPECT_NEAR(window->scene().coefficients[1], c1, 1e-9);
  EXPECT_NEAR(window->scene().coefficients[2], c2, 1e-9);

  // A store keeps custom coefficients while the list shows no preset.
  Click("gridCheck");
  EXPECT_NEAR(window->scene().coefficients[0], c0, 1e-9);
  EXPECT_EQ(window->scene().truncationIndex, -1);
}

// A read-only coefficient box shows its text from the first character, as the left
// part of its picture shows: it is the picture of the longest start of the text that
// fits the box, drawn by an unscrolled box of the same look.
void ExpectShownFromTheStart(QLineEdit* box) {
  SCOPED_TRACE(box->objectName().toStdString());
  EXPECT_EQ(box->cursorPosition(), 0);
  const QString text = box->text();
  const QFontMetrics metrics(box->font());
  const int room = box->width() - 4;
  // Long enough that the end of the text alone would not show its start.
  ASSERT_GT(metrics.horizontalAdvance(text), box->width()) << text.toStdString();
  QString start = text;
  while (metrics.horizontalAdvance(start) > room) start.chop(1);
  QLineEdit reference(start);
  reference.setFont(box->font());
  reference.setPalette(box->palette());
  reference.setFrame(box->hasFrame());
  reference.setReadOnly(true);
  reference.setFocusPolicy(Qt::NoFocus);
  reference.resize(box->size());
  const QImage shown = box->grab().toImage();
  const QImage expected = reference.grab().toImage();
  ASSERT_EQ(shown.size(), expected.size());
  // Up to the last character of the start (the next one may reach a pixel into it).
  const int columns = metrics.horizontalAdvance(start.left(start.size() - 1));
  int differing = 0;
  for (int y = 0; y < shown.height(); ++y) {
    for (int x = 0; x < columns; ++x) differing += shown.pixel(x, y) != expected.pixel(x, y);
  }
  EXPECT_EQ(differing, 0) << text.toStdString() << " shown as if it were " << start.toStdString();
}

TEST_F(ControlsTest, CoefficientBoxesShowTheirFirstCharacter) {
  TessellationWindow* window = First();
  ShowPage(1);
  const auto expectAll = [this](const char* after) {
    SCOPED_TRACE(after);
    for (const char* name : {"coefficient0Edit", "coefficient1Edit", "coefficient2Edit"}) {
      ExpectShownFromTheStart(Control<QLineEdit>(name));
    }
  };
  Click("makeSnubUniformButton");
  ASSERT_EQ(window->scene().truncationIndex, -1);
  expectAll("Make Snub Uniform");
  Click("gridCheck");  // a store writes the custom coefficients again
  expectAll("a store");
  // A right-button drag picks a point away from the triangle's corners and sides.
  const QPoint from = PixelOf(*window, 0.03, 0.02);
  const QPoint to = PixelOf(*window, 0.05, 0.03);
  QTest::mousePress(window, Qt::RightButton, {}, from);
  QTest::mouseMove(window, to);
  QTest::mouseRelease(window, Qt::RightButton, {}, to);
  expectAll("a pick");
}

TEST_F(ControlsTest, ResetOrientationBringsBackTheIdentity) {
  TessellationWindow* window = First();
  QTest::mousePress(window, Qt::MiddleButton, {}, QPoint(200, 200));
  QTest::mouseMove(window, QPoint(230, 200));
  QTest::mouseRelease(window, Qt::MiddleButton, {}, QPoint(230, 200));
  ASSERT_GT(std::abs(window->scene().view.a.im), 0.1);
  ShowPage(1);
  Click("resetOrientationButton");
  EXPECT_EQ(window->scene().view.a.re, 1.0);
  EXPECT_EQ(window->scene().view.a.im, 0.0);
  EXPECT_EQ(window->scene().view.b.re, 0.0);
  EXPECT_EQ(window->scene().view.b.im, 0.0);
}

TEST_F(ControlsTest, PlacedFromTheMainWindowAsItsToolWindow) {
  EXPECT_EQ(tools->x(), form->width() - tools->width() - 40);
  EXPECT_EQ(tools->y(), form->y() + 40);
  EXPECT_EQ(tools->windowTitle(), "Tessellation Controls");
  const Qt::WindowFlags flags = tools->windowFlags();
  // Above its main window only, not above every program's.
  EXPECT_FALSE(flags.testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(flags.testFlag(Qt::Tool));
  EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
  EXPECT_EQ(tools->windowHandle()->transientParent(), form->windowHandle());
}

// The user's close (through the window system) hides the controls and clears View >
// Show Controls; the item, or F9, brings them back. The program's own close (when it
// quits) is not refused.
TEST_F(ControlsTest, CloseHidesTheControlsAndShowControlsBringsThemBack) {
  QAction* item = Action("actionShowControls");
  ASSERT_TRUE(item->isChecked());
  QCloseEvent fromWindowSystem;
  QSpontaneKeyEvent::setSpontaneous(&fromWindowSystem);
  QCoreApplication::instance()->notify(tools.get(), &fromWindowSystem);  // as QTest sends input
  EXPECT_FALSE(tools->isVisible());
  EXPECT_FALSE(item->isChecked());
  // Activating a window does not bring back what the user closed.
  QTest::mouseClick(First(), Qt::LeftButton, {}, QPoint(200, 200));
  Settle();
  EXPECT_FALSE(tools->isVisible());

  activateFrame();
  QTest::keyClick(form.get(), Qt::Key_F9);
  EXPECT_TRUE(tools->isVisible());
  EXPECT_TRUE(item->isChecked());
  QTest::keyClick(form.get(), Qt::Key_F9);
  EXPECT_FALSE(tools->isVisible());
  EXPECT_FALSE(item->isChecked());
  item->trigger();
  EXPECT_TRUE(tools->isVisible());

  QCloseEvent fromProgram;
  QCoreApplication::sendEvent(tools.get(), &fromProgram);
  EXPECT_TRUE(fromProgram.isAccepted());
}

TEST_F(ControlsTest, InitialControls) {
  EXPECT_EQ(Text("pEdit"), "7");
  EXPECT_EQ(Text("qEdit"), "3");
  EXPECT_EQ(Text("maxVerticesEdit"), "100");
  EXPECT_EQ(Text("lineWidthEdit"), "1");
  EXPECT_EQ(Control<QComboBox>("driverCombo")->currentText(), "Windows GDI");
  EXPECT_EQ(Control<QComboBox>("driverCombo")->itemText(1), "OpenGL");
  QComboBox* list = Control<QComboBox>("truncationCombo");
  ASSERT_EQ(list->count(), 11);
  EXPECT_EQ(list->itemText(0), "Primal");
  EXPECT_EQ(list->itemText(8), "Dual");
  EXPECT_EQ(list->itemText(10), "Omnitruncated");
  QComboBox* models = Control<QComboBox>("modelCombo");
  ASSERT_EQ(models->count(), 12);
  EXPECT_EQ(models->currentIndex(), 0);
  EXPECT_EQ(models->itemText(0), "Poincaré");
  EXPECT_EQ(models->itemText(1), "Klein");
  EXPECT_EQ(models->itemText(2), "Upper half-plane");
  EXPECT_EQ(models->itemText(11), "Square");
  EXPECT_EQ(models->geometry(), QRect(56, 68, 113, 21));
  EXPECT_EQ(Control<RadioGroup>("qualityGroup")->itemIndex(), 0);
  EXPECT_EQ(Control<ColorSwatch>("dualSwatch")->brushColor(), QColor(255, 128, 64));
  EXPECT_EQ(Control<ColorSwatch>("snubSwatch")->brushColor(), QColor(128, 0, 255));
  EXPECT_EQ(Control<ColorSwatch>("boundarySwatch")->brushColor(), QColor(128, 128, 128));
  EXPECT_TRUE(Control<QCheckBox>("primalCheck")->isChecked());
  EXPECT_FALSE(Control<QCheckBox>("snubCheck")->isChecked());
  EXPECT_EQ(Control<UpDown>("pArrows")->maximum(), 10000);
  EXPECT_EQ(Control<UpDown>("maxVerticesArrows")->increment(), 10);
  EXPECT_EQ(Control<UpDown>("lineWidthArrows")->maximum(), 16);
}

// The form spells its list items and up-down ranges once more: they must stay those of
// the constants the files and the command line use.
TEST_F(ControlsTest, FormListsAndRangesAreTheConstants) {
  QComboBox* list = Control<QComboBox>("truncationCombo");
  ASSERT_EQ(list->count(), kTruncationPresetCount);
  for (int row = 0; row < kTruncationPresetCount; ++row) {
    EXPECT_EQ(list->itemText(row), QString::fromLatin1(kTruncationNames[row])) << row;
  }
  EXPECT_EQ(Control<UpDown>("pArrows")->minimum(), kMinP);
  EXPECT_EQ(Control<UpDown>("pArrows")->maximum(), kMaxP);
  EXPECT_EQ(Control<UpDown>("qArrows")->minimum(), kMinQ);
  EXPECT_EQ(Control<UpDown>("qArrows")->maximum(), kMaxQ);
  // Its up-down stops below kMaxVertices; typed values go on up to it.
  EXPECT_EQ(Control<UpDown>("maxVerticesArrows")->minimum(), kMinVertices);
  EXPECT_LE(Control<UpDown>("maxVerticesArrows")->maximum(), kMaxVertices);
  EXPECT_EQ(Control<UpDown>("lineWidthArrows")->minimum(), kMinLineThickness);
  EXPECT_EQ(Control<UpDown>("lineWidthArrows")->maximum(), kMaxLineThickness);
}

}  // namespace
}  // namespace velquora
