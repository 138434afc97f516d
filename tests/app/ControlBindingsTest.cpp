// The controls window's bindings driven by keys and clicks: what each control stores and loads.
#include <QCheckBox>
#include <QColor>
#include <QLineEdit>

#include "AppFixture.h"
#include "app/ControlBindings.h"
#include "app/ControlText.h"
#include "graphics/QtColor.h"
#include "graphics/SoftwareTarget.h"

namespace velquora {
namespace {

using ControlBindingsTest = AppFixture;

TEST_F(ControlBindingsTest, EveryBindingFindsItsControl) {
  for (const ControlBinding& binding : ControlBindings()) {
    EXPECT_NE(tools->findChild<QWidget*>(QLatin1String(binding.control)), nullptr)
        << binding.control;
  }
}

TEST_F(ControlBindingsTest, CheckBoxClickStoresARejectedP) {
  TessellationWindow* window = First();
  TypeInto("pEdit", "6");
  ASSERT_EQ(window->scene().p, 7);
  Click("snubCheck");
  EXPECT_TRUE(window->scene().drawSettings.enableSnub);
  EXPECT_EQ(window->scene().p, 6);  // the store copies the boxes as they stand
  // Typed values no window could draw are stored within bounds.
  TypeInto("maxVerticesEdit", "5");
  TypeInto("lineWidthEdit", "99");
  Click("snubCheck");
  EXPECT_EQ(window->scene().drawSettings.maxVertices, 10);
  EXPECT_EQ(window->scene().lineThickness, 16);
}

// Typed values beyond what a window can draw are rejected by their handlers; a later
// store takes the nearest value in range, and the box then shows it.
TEST_F(ControlBindingsTest, StoreShowsTheValueTheWindowTook) {
  TessellationWindow* window = First();
  const struct {
    const char* box;
    const char* typed;
    const int* field;
    int stored;
  } cases[] = {{"qEdit", "1000", &window->scene().q, 100},
               {"pEdit", "20000", &window->scene().p, 10000},
               {"maxVerticesEdit", "9", &window->scene().drawSettings.maxVertices, 10},
               {"maxVerticesEdit", "300000", &window->scene().drawSettings.maxVertices, 200000},
               {"lineWidthEdit", "99", &window->scene().lineThickness, 16}};
  for (const auto& c : cases) {
    // Typed key by key: the last key gives a rejected value, so the box and the
    // window differ.
    TypeInto(c.box, c.typed);
    EXPECT_EQ(Text(c.box), c.typed);
    EXPECT_NE(*c.field, IntegerValueOfText(c.typed)) << c.box << " " << c.typed;
    Click("snubCheck");
    EXPECT_EQ(*c.field, c.stored) << c.box << " " << c.typed;
    EXPECT_EQ(Text(c.box), QString::number(c.stored)) << c.box << " " << c.typed;
  }
  // The text written back is no user change: the window keeps what the store gave it.
  EXPECT_EQ(window->scene().q, 100);
  EXPECT_EQ(window->scene().p, 10000);

  // A new window stores the boxes too.
  TypeInto("maxVerticesEdit", "9");
  TessellationWindow* second = NewWindow();
  EXPECT_EQ(second->scene().drawSettings.maxVertices, 10);
  EXPECT_EQ(Text("maxVerticesEdit"), "10");
}

TEST_F(ControlBindingsTest, EveryCheckBoxAndRadioGroupStores) {
  TessellationWindow* window = First();
  const DrawSettings& s = window->scene().drawSettings;
  const struct {
    const char* box;
    const bool* field;
  } boxes[] = {{"primalCheck", &s.enablePrimal},
               {"dualCheck", &s.enableDual},
               {"snubCheck", &s.enableSnub},
               {"boundaryCheck", &s.enableBoundary},
               {"antialiasCheck", &window->scene().antialias},
               {"labelVerticesCheck", &s.labelVertices},
               {"labelSegmentsCheck", &s.labelAllSegments},
               {"jitterCheck", &s.randomJitter},
               {"alternateDrawCheck", &s.alternateDraw},
               {"gridCheck", &s.drawGrid},
               {"schwarzTriangleCheck", &s.drawSchwarzTriangle},
               {"fadeCheck", &s.fadeOutColors},
               {"midpointSplitCheck", &s.midpointSplit},
               {"isoscelesMeshCheck", &s.isoscelesMesh},
               {"whiteOverlayCheck", &s.whiteOverlay}};
  for (int page = 0; page < 2; ++page) {
    ShowPage(page);
    for (const auto& b : boxes) {
      QCheckBox* box = Control<QCheckBox>(b.box);
      if (!box->isVisible()) continue;
      const bool before = *b.field;
      Click(b.box);
      EXPECT_EQ(*b.field, !before) << b.box;
      Click(b.box);
      EXPECT_EQ(*b.field, before) << b.box;
    }
  }
  ShowPage(0);
  SelectByKeys("modelCombo", 3);
  EXPECT_EQ(s.model, 3);
  SelectByKeys("modelCombo", 1);
  EXPECT_EQ(s.model, 1);
  QTest::mouseClick(Control<RadioGroup>("qualityGroup")->button(1), Qt::LeftButton);
  EXPECT_TRUE(s.highQuality);
  ShowPage(1);
  QTest::mouseClick(Control<RadioGroup>("snubParityGroup")->button(1), Qt::LeftButton);
  EXPECT_EQ(s.snubParity, 1);
}

TEST_F(ControlBindingsTest, ActivationLoadsTheWindowButNotTheCoefficientBoxes) {
  TessellationWindow* first = First();
  SelectByKeys("truncationCombo", 8);  // first: Dual
  TessellationWindow* second = NewWindow();
  ASSERT_NE(second, first);
  EXPECT_EQ(tools->boundWindow(), second);
  EXPECT_EQ(second->scene().truncationIndex, 8);  // taken from the controls as the first left them
  SelectByKeys("truncationCombo", 0);
  TypeInto("pEdit", "9");
  ASSERT_EQ(second->scene().p, 9);
  EXPECT_EQ(Text("coefficient0Edit"), "1");

  form->activateChild(first);
  EXPECT_EQ(tools->boundWindow(), first);
  EXPECT_EQ(Text("pEdit"), "7");
  EXPECT_EQ(Control<QComboBox>("truncationCombo")->currentIndex(), 8);
  EXPECT_EQ(Text("coefficient0Edit"), "1");  // still the second window's coefficients
  EXPECT_EQ(Text("coefficient2Edit"), "0");
  EXPECT_EQ(second->scene().p, 9);
}

TEST_F(ControlBindingsTest, SwatchTakesTheChosenColour) {
  TessellationWindow* window = First();
  std::vector<ColorRequest> asked;
  SetColorHook([&](const ColorRequest& r) -> std::optional<QColor> {
    asked.push_back(r);
    return QColor(200, 10, 30);
  });
  Click("backgroundSwatch");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].initial, QColor(0, 0, 0));
  EXPECT_EQ(window->scene().drawSettings.backgroundColor, MakeColor(200, 10, 30));
  // The window was redrawn: a corner of the picture, outside the disk, shows it.
  const auto* software = dynamic_cast<SoftwareTarget*>(window->graphics());
  ASSERT_NE(software, nullptr);
  EXPECT_EQ(software->Image().pixelColor(1, 1), QColor(200, 10, 30));

  SetColorHook([](const ColorRequest&) -> std::optional<QColor> { return std::nullopt; });
  Click("primalSwatch");  // cancelled
  EXPECT_EQ(window->scene().drawSettings.primalColor, MakeColor(0, 255, 0));
}

TEST_F(ControlBindingsTest, SwatchWithoutABoundWindowChangesOnlyItself) {
  CloseWindow(First());
  SetColorHook([](const ColorRequest&) -> std::optional<QColor> { return QColor(1, 2, 3); });
  Click("dualSwatch");
  EXPECT_EQ(Control<ColorSwatch>("dualSwatch")->brushColor(), QColor(1, 2, 3));
  TessellationWindow* window = NewWindow();
  EXPECT_EQ(window->scene().drawSettings.dualColor, MakeColor(1, 2, 3));
}

TEST_F(ControlBindingsTest, FacesPageFillsTheWindowAndLoadsFromIt) {
  // On the button's indicator: a radio button takes clicks on its indicator and text only.
  auto ChooseFill = [this](int item) {
    QRadioButton* button = Control<RadioGroup>("fillGroup")->button(item);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
  };
  TessellationWindow* first = First();
  QTabWidget* pages = Control<QTabWidget>("tabs");
  ASSERT_EQ(pages->count(), 3);
  EXPECT_EQ(pages->tabText(2), "Faces");
  ShowPage(2);
  const auto* software = dynamic_cast<SoftwareTarget*>(first->graphics());
  ASSERT_NE(software, nullptr);
  // A point inside the heptagon around the face centre nearest the picture's centre.
  const QPoint inside(first->clientWidth() / 2 + first->clientWidth() / 12,
                      first->clientHeight() / 2 - first->clientHeight() / 6);
  EXPECT_EQ(software->Image().pixelColor(inside), QColor(0, 0, 0));
  ChooseFill(1);
  EXPECT_EQ(first->scene().drawSettings.fillMode, kFillFaces);
  EXPECT_EQ(software->Image().pixelColor(inside), ToQColor(DrawSettings{}.centreFaceColor));

  SetColorHook([](const ColorRequest&) -> std::optional<QColor> { return QColor(90, 20, 200); });
  Click("centreFacesSwatch");
  EXPECT_EQ(first->scene().drawSettings.centreFaceColor, MakeColor(90, 20, 200));
  EXPECT_EQ(software->Image().pixelColor(inside), QColor(90, 20, 200));
  ChooseFill(2);
  EXPECT_EQ(first->scene().drawSettings.fillMode, kFillTriangles);
  struct Swatch {
    const char* name;
    Color DrawSettings::*field;
  };
  for (const Swatch& w : {Swatch{"vertexFacesSwatch", &DrawSettings::vertexFaceColor},
                          Swatch{"edgeFacesSwatch", &DrawSettings::edgeFaceColor},
                          Swatch{"snubFacesSwatch", &DrawSettings::snubFaceColor}}) {
    Click(w.name);
    EXPECT_EQ(first->scene().drawSettings.*(w.field), MakeColor(90, 20, 200)) << w.name;
  }

  // A new window takes the page as it stands; activating the first loads its values.
  TessellationWindow* second = NewWindow();
  EXPECT_EQ(second->scene().drawSettings.fillMode, kFillTriangles);
  ChooseFill(0);
  SetColorHook([](const ColorRequest&) -> std::optional<QColor> { return QColor(1, 2, 3); });
  Click("vertexFacesSwatch");
  EXPECT_EQ(second->scene().drawSettings.fillMode, kFillNone);
  form->activateChild(first);
  EXPECT_EQ(Control<RadioGroup>("fillGroup")->itemIndex(), 2);
  EXPECT_EQ(Control<ColorSwatch>("vertexFacesSwatch")->brushColor(), QColor(90, 20, 200));
  form->activateChild(second);
  EXPECT_EQ(Control<RadioGroup>("fillGroup")->itemIndex(), 0);
  EXPECT_EQ(Control<ColorSwatch>("vertexFacesSwatch")->brushColor(), QColor(1, 2, 3));
}

}  // namespace
}  // namespace velquora
