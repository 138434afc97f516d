// ControlsWindow: the floating controls window that edits the active tessellation window.
#pragma once

#include <QPointer>
#include <QWidget>
#include <array>
#include <memory>
#include <vector>

namespace Ui {
class ControlsWindow;
}

namespace velquora {

class ColorSwatch;
class MainWindow;
class MotifControls;
class PairProblemNote;
class TessellationWindow;

// The controls are found by their names (pEdit, pArrows, truncationCombo, ...); the
// table of ControlBindings says which field of the scene each one shows. Every handler
// does nothing while no window is bound; showSettingsOf unbinds first, so the handlers
// fired by its own assignments store nothing.
class ControlsWindow : public QWidget {
  Q_OBJECT

 public:
  // A tool window of the main window (above it only, and hidden with it), placed from
  // the main window's width and top; it registers itself as the main window's
  // controls window.
  explicit ControlsWindow(MainWindow* mainWindow);
  ~ControlsWindow() override;

  // Shows the window's scene and binds the controls to it.
  void showSettingsOf(TessellationWindow* window);
  // Shows the window's scene restored by an undo or redo: every control and the three
  // coefficient boxes; the controls stay bound to it.
  void showRestoredScene(TessellationWindow* window);
  // Stores the controls into the window's scene: the fields, then the back-end, the
  // truncation row and its coefficients, antialiasing. Does not redraw.
  void applyTo(TessellationWindow* window);
  void unbind(TessellationWindow* window);
  // The window the handlers store into; non-owning, and a closing window unbinds itself.
  TessellationWindow* boundWindow() const { return boundWindow_; }
  // Whether the user wants the controls on screen (View > Show Controls): false hides
  // them until it is true again; the window's close button makes it false.
  bool isWanted() const { return wanted_; }
  void setWanted(bool wanted);
  // Shows the window again if the window system hid or minimised it, or the main
  // window hid it with itself; not while the user does not want it.
  void showAgain();

  // The coefficients became custom (a pick, a solved snub): the Truncation list shows
  // no selection, and the three boxes show the coefficients.
  void showCustomCoefficients(const std::array<double, 3>& coefficients);
  // The Faces page's Draw mode, stroke colour and Clear Motif.
  MotifControls* motifControls() const { return motifControls_; }

  void pEdited();
  void qEdited();
  void maxVerticesEdited();
  void lineWidthEdited();
  void settingChanged();
  void chooseColor(ColorSwatch* swatch);
  void resetOrientation();
  void makeSnubUniform();

 signals:
  void wantedChanged(bool wanted);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // Stores into the bound window, redraws it and records the change as one undo step
  // named `step`.
  void applyAndRedraw(const QString& step);
  void writeCoefficients(const std::array<double, 3>& coefficients);
  // A store takes typed values that no window can draw as the nearest ones it can;
  // the boxes then show what the window took.
  void showStoredValues(const TessellationWindow& window);
  // The note under the boxes and the status bar say why the typed pair draws no tiling.
  void showPairProblem();

  std::unique_ptr<Ui::ControlsWindow> ui_;
  QPointer<MainWindow> mainWindow_;
  TessellationWindow* boundWindow_ = nullptr;
  bool wanted_ = true;
  // The control of each of ControlBindings, in its order.
  std::vector<QWidget*> boundControls_;
  PairProblemNote* pairNote_ = nullptr;
  MotifControls* motifControls_ = nullptr;
};

// Replaces the window's coefficients by those of its uniform snub tiling, marks them
// custom and shows them in the controls window; leaves everything as it was when the
// solver finds no solution. Does not redraw.
void MakeSnubUniform(TessellationWindow& window);

}  // namespace velquora
