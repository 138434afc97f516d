// The controls window's table of bound controls, and how each kind of control loads and stores.
#include "app/ControlBindings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <algorithm>

#include "app/ColorSwatch.h"
#include "app/ControlRules.h"
#include "app/ControlText.h"
#include "app/RadioGroup.h"
#include "graphics/QtColor.h"

namespace velquora {
namespace {

// A field of the scene itself or of its settings block, by its member pointer.
template <typename T>
T& FieldOf(Scene& scene, T Scene::*field) {
  return scene.*field;
}
// Chosen when the member pointer belongs to DrawSettings. Overload resolution looks at the
// pointer's class, so the templates below take &Scene::p and &DrawSettings::fillMode alike,
// without being told where the field lives.
template <typename T>
T& FieldOf(Scene& scene, T DrawSettings::*field) {
  return scene.drawSettings.*field;
}
// The const pair serves the load and showStored functions, which see the scene read-only; the
// stores use the two overloads above.
template <typename T>
const T& FieldOf(const Scene& scene, T Scene::*field) {
  return scene.*field;
}
template <typename T>
const T& FieldOf(const Scene& scene, T DrawSettings::*field) {
  return scene.drawSettings.*field;
}

// An integer box: plain decimal text, stored within the bounds `Stored` keeps.
template <auto Field, int (*Stored)(int)>
constexpr ControlBinding Box(const char* name) {
  // None of the lambdas captures anything, which lets them convert to the plain function pointers
  // of ControlBinding. The field and its bound are template arguments for that reason: a captured
  // one would rule the conversion out.
  return {name,
          [](QWidget& control, const Scene& scene) {
            // The cast is unchecked, here and in the other bindings: the .ui must give this name
            // to a control of exactly the kind the binding expects.
            static_cast<QLineEdit&>(control).setText(QString::number(FieldOf(scene, Field)));
          },
          [](const QWidget& control, Scene& scene) {
            const QString text = static_cast<const QLineEdit&>(control).text();
            // The text is parsed first and bounded second, so half-typed input still yields a
            // number: "12x" stores 12, and an empty box counts as 0 before `Stored` sees it.
            FieldOf(scene, Field) = Stored(IntegerValueOfText(text));
          },
          [](QWidget& control, const Scene& scene) {
            auto& box = static_cast<QLineEdit&>(control);
            const int stored = FieldOf(scene, Field);
            // Numbers are compared, not texts: "007" over a stored 7 stays as typed, and so does
            // an empty box over a stored 0. Only a value the bounds changed is rewritten, so
            // ordinary typing keeps its text and cursor.
            if (IntegerValueOfText(box.text()) != stored) box.setText(QString::number(stored));
          }};
}

template <auto Field>
constexpr ControlBinding Swatch(const char* name) {
  return {name,
          [](QWidget& control, const Scene& scene) {
            static_cast<ColorSwatch&>(control).setBrushColor(ToQColor(FieldOf(scene, Field)));
          },
          [](const QWidget& control, Scene& scene) {
            FieldOf(scene, Field) = ToColor(static_cast<const ColorSwatch&>(control).brushColor());
          }};
}

template <auto Field>
constexpr ControlBinding Check(const char* name) {
  return {name,
          [](QWidget& control, const Scene& scene) {
            // A changed state emits toggled, which the controls window connects to settingChanged.
            // While showSettingsOf loads, no window is bound, so that handler returns without
            // storing a half-loaded set of controls.
            static_cast<QCheckBox&>(control).setChecked(FieldOf(scene, Field));
          },
          [](const QWidget& control, Scene& scene) {
            FieldOf(scene, Field) = static_cast<const QCheckBox&>(control).isChecked();
          }};
}

// A radio group whose item index is the field's value.
template <auto Field>
constexpr ControlBinding Radio(const char* name) {
  return {name,
          [](QWidget& control, const Scene& scene) {
            // The index passes unmapped in both directions, so changing the order of a group's
            // items changes what the stored numbers select.
            static_cast<RadioGroup&>(control).setItemIndex(FieldOf(scene, Field));
          },
          [](const QWidget& control, Scene& scene) {
            FieldOf(scene, Field) = static_cast<const RadioGroup&>(control).itemIndex();
          }};
}

// The Model list: its row is the model's value (DrawSettings::model).
constexpr ControlBinding kModel = {
    "modelCombo",
    [](QWidget& control, const Scene& scene) {
      static_cast<QComboBox&>(control).setCurrentIndex(scene.drawSettings.model);
    },
    [](const QWidget& control, Scene& scene) {
      // A combo box without a selection reports -1, which becomes row 0 here, so a store never
      // writes a negative model.
      scene.drawSettings.model = std::max(0, static_cast<const QComboBox&>(control).currentIndex());
    }};

// The Quality group: item 1 is high quality.
constexpr ControlBinding kQuality = {
    "qualityGroup",
    [](QWidget& control, const Scene& scene) {
      static_cast<RadioGroup&>(control).setItemIndex(scene.drawSettings.highQuality ? 1 : 0);
    },
    [](const QWidget& control, Scene& scene) {
      scene.drawSettings.highQuality = static_cast<const RadioGroup&>(control).itemIndex() != 0;
    }};

// The Driver list's rows: 0 the software back-end ("Windows GDI"), 1 OpenGL; no row
// (-1) for a window without a back-end, which a store turns into the software one.
int DriverRow(Driver driver) {
  // There is no default label, so a compiler that checks switches over enumerations can point out
  // a Driver value added later without a row.
  switch (driver) {
    case Driver::Software:
      return 0;
    case Driver::OpenGL:
      return 1;
    case Driver::None:
      break;
  }
  return -1;
}

constexpr ControlBinding kDriver = {
    "driverCombo",
    [](QWidget& control, const Scene& scene) {
      static_cast<QComboBox&>(control).setCurrentIndex(DriverRow(scene.driver));
    },
    [](const QWidget& control, Scene& scene) {
      const int row = static_cast<const QComboBox&>(control).currentIndex();
      // Loading and storing are not inverse for Driver::None: it shows as row -1 and comes back as
      // Software, which applyTo then passes to setDriver.
      scene.driver = row == 1 ? Driver::OpenGL : Driver::Software;
    }};

// The row is the preset's index; the list shows none for picked or solved coefficients.
constexpr ControlBinding kTruncation = {
    "truncationCombo",
    [](QWidget& control, const Scene& scene) {
      static_cast<QComboBox&>(control).setCurrentIndex(scene.truncationIndex);
    },
    [](const QWidget& control, Scene& scene) {
      const int row = static_cast<const QComboBox&>(control).currentIndex();
      // applyTo makes the same test before calling setTruncation, so custom coefficients survive a
      // store that some other control set off.
      if (row != -1) scene.truncationIndex = row;
    }};

// ControlsWindow looks the controls up once, in this order, and afterwards pairs control i with
// row i. A change to one control stores every row. A new row needs a control of that name in the
// .ui, and its change signal connected in the ControlsWindow constructor; without the connection
// its value reaches the scene only when another control is changed.
const ControlBinding kBindings[] = {
    Box<&Scene::p, StoredP>("pEdit"),
    Box<&Scene::q, StoredQ>("qEdit"),
    Box<&DrawSettings::maxVertices, StoredMaxVertices>("maxVerticesEdit"),
    Swatch<&DrawSettings::primalColor>("primalSwatch"),
    Swatch<&DrawSettings::dualColor>("dualSwatch"),
    Swatch<&DrawSettings::snubColor>("snubSwatch"),
    Swatch<&DrawSettings::boundaryColor>("boundarySwatch"),
    Swatch<&DrawSettings::backgroundColor>("backgroundSwatch"),
    Check<&DrawSettings::enablePrimal>("primalCheck"),
    Check<&DrawSettings::enableDual>("dualCheck"),
    Check<&DrawSettings::enableSnub>("snubCheck"),
    Check<&DrawSettings::enableBoundary>("boundaryCheck"),
    Check<&DrawSettings::labelVertices>("labelVerticesCheck"),
    Check<&DrawSettings::labelAllSegments>("labelSegmentsCheck"),
    kModel,
    kQuality,
    Radio<&DrawSettings::snubParity>("snubParityGroup"),
    Check<&DrawSettings::randomJitter>("jitterCheck"),
    Check<&DrawSettings::alternateDraw>("alternateDrawCheck"),
    Check<&DrawSettings::drawGrid>("gridCheck"),
    Check<&DrawSettings::drawSchwarzTriangle>("schwarzTriangleCheck"),
    Check<&DrawSettings::fadeOutColors>("fadeCheck"),
    Check<&DrawSettings::midpointSplit>("midpointSplitCheck"),
    Check<&DrawSettings::isoscelesMesh>("isoscelesMeshCheck"),
    Check<&DrawSettings::whiteOverlay>("whiteOverlayCheck"),
    Radio<&DrawSettings::fillMode>("fillGroup"),
    Swatch<&DrawSettings::vertexFaceColor>("vertexFacesSwatch"),
    Swatch<&DrawSettings::edgeFaceColor>("edgeFacesSwatch"),
    Swatch<&DrawSettings::centreFaceColor>("centreFacesSwatch"),
    Swatch<&DrawSettings::snubFaceColor>("snubFacesSwatch"),
    kDriver,
    Check<&Scene::antialias>("antialiasCheck"),
    Box<&Scene::lineThickness, StoredLineThickness>("lineWidthEdit"),
    Radio<&Scene::renderer>("rendererGroup"),
    kTruncation,
};

}  // namespace

std::span<const ControlBinding> ControlBindings() {
  // The span views an array of static lifetime, so callers may keep it.
  return kBindings;
}

}  // namespace velquora
