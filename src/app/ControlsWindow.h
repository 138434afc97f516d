// ControlsWindow: the floating controls window that edits the active tessellation window.
#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

#include "geometry/Vector.h"

namespace Ui {
class ControlsWindow;
}

namespace velquora {

class ColorSwatch;
class MainWindow;
class TessellationWindow;

// The controls are found by their names (pEdit, pArrows, truncationCombo, ...). Every
// handler does nothing while boundWindow is null; showSettingsOf clears it first, so
// the handlers fired by its own assignments store nothing.
class ControlsWindow : public QWidget {
  Q_OBJECT

 public:
  // Non-owning; a closing window unbinds itself.
  TessellationWindow* boundWindow = nullptr;

  // A tool window on top of the main window, placed from the main window's width and
  // top; it registers itself as the main window's controls window.
  explicit ControlsWindow(MainWindow* mainWindow);
  ~ControlsWindow() override;

  void showSettingsOf(TessellationWindow* window);
  void applyTo(TessellationWindow* window);
  void unbind(TessellationWindow* window);
  // Shows the window again if the window system hid or minimised it.
  void showAgain();

  // The coefficients became custom (a pick, a solved snub): the Truncation list shows
  // no selection, and the three boxes show the coefficients.
  void showCustomCoefficients(const Vector<double>& coefficients);

  void pEdited();
  void qEdited();
  void maxVerticesEdited();
  void lineWidthEdited();
  void settingChanged();
  void chooseColor(ColorSwatch* swatch);
  void resetOrientation();
  void makeSnubUniform();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void applyAndRedraw();
  void writeCoefficients(const Vector<double>& coefficients);
  // A store takes typed values that no window can draw as the nearest ones it can;
  // the boxes then show what the window took.
  void showStoredValues(const TessellationWindow& window);

  std::unique_ptr<Ui::ControlsWindow> ui_;
  QPointer<MainWindow> mainWindow_;
};

// Replaces the window's coefficients by those of its uniform snub tiling, marks them
// custom and shows them in the controls window; leaves everything as it was when the
// solver finds no solution. Does not redraw.
void MakeSnubUniform(TessellationWindow& window);

}  // namespace velquora
