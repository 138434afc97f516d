// TfrmTools: the floating controls window that edits the active tessellation window.
#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

#include "geometry/Vector.h"

namespace Ui {
class TfrmTools;
}

namespace velquora {

class ColorSwatch;
class TForm1;
class TfrmChild;

// The controls are found by their names (txtP, udP, cbTruncation, ...). Every
// handler does nothing while boundWindow is null; LoadFromWindow clears it first, so
// the handlers fired by its own assignments store nothing.
class TfrmTools : public QWidget {
  Q_OBJECT

 public:
  // Non-owning; a closing window unbinds itself.
  TfrmChild* boundWindow = nullptr;

  // A tool window on top of the main window, placed from the main window's width and
  // top; it registers itself as the main window's controls window.
  explicit TfrmTools(TForm1* mainWindow);
  ~TfrmTools() override;

  void LoadFromWindow(TfrmChild* window);
  void StoreToWindow(TfrmChild* window);
  void UnbindWindow(TfrmChild* window);
  // Shows the window again if the window system hid or minimised it.
  void ShowAgain();

  // The coefficients became custom (a pick, a solved snub): the Truncation list shows
  // no selection, and the three boxes show the coefficients.
  void ShowCustomCoefficients(const Vector<double>& coefficients);

  void txtPChange();
  void txtQChange();
  void txtMaxIsoChange();
  void txtLineThicknessChange();
  void simpleChange();
  void shpMouseDown(ColorSwatch* swatch);
  void cmdResetOrientationClick();
  void cmdMakeSnubUniformClick();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void StoreAndRedraw();
  void WriteCoefficients(const Vector<double>& coefficients);
  // A store takes typed values that no window can draw as the nearest ones it can;
  // the boxes then show what the window took.
  void ShowStoredValues(const TfrmChild& window);

  std::unique_ptr<Ui::TfrmTools> ui_;
  QPointer<TForm1> mainWindow_;
};

// Replaces the window's coefficients by those of its uniform snub tiling, marks them
// custom and shows them in the controls window; leaves everything as it was when the
// solver finds no solution. Does not redraw.
void MakeSnubUniform(TfrmChild& window);

}  // namespace velquora
