// TessellationWindow: one tessellation window, its settings, view, back-end and mouse navigation.
#pragma once

#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <memory>

#include "geometry/Isometry.h"
#include "geometry/Vector.h"
#include "graphics/DrawTarget.h"
#include "scene/DrawSettings.h"
#include "scene/Scene.h"
#include "schwarz/SchwarzTriangle.h"

class QMdiSubWindow;

namespace Ui {
class TessellationWindow;
}

namespace velquora {

class GLSurface;
class MainWindow;
class ControlsWindow;

// The only navigation variant: the clamped translation of a left drag.
inline constexpr int kClampedTranslation = 4;
// A frame-rate report is due when more milliseconds than this have passed.
inline constexpr std::uint32_t kReportInterval = 999;

// The client area is the picture: the unit disk inscribed in its shorter side. The
// widget lives in a QMdiSubWindow of the main window's MDI area; the state below is
// read and written by the controls window and by the navigation handlers.
class TessellationWindow : public QWidget {
  Q_OBJECT

 public:
  Isometry viewIsometry;
  SchwarzTriangle schwarzPolygon;
  int navigationMode = 0;
  int lastMouseX = 0;
  int lastMouseY = 0;
  std::unique_ptr<DrawTarget> graphics;
  bool translating = false;
  bool picking = false;
  bool rotating = false;
  int frameCount = 0;
  std::uint32_t fpsTick = 0;
  int p = 0;
  int q = 0;
  int lineThickness = 0;
  int truncationIndex = 0;
  bool antialias = false;
  Driver driver = Driver::None;
  DrawSettings drawSettings;
  Vector<double> wythoffCoefficients;

  // Adds itself to the main window's MDI area, takes its settings from the controls
  // window (which may be null: defaults and the software back-end then) and draws
  // once. It is not activated here.
  TessellationWindow(MainWindow* owner, ControlsWindow* controls);
  ~TessellationWindow() override;

  void redraw();
  // Driver::None is no request: the back-end stays.
  void setDriver(Driver requested);
  void setTruncation(int row);
  void setAntialias(bool on);
  // Does not redraw.
  void resetOrientation();
  // The settings, coefficients and view that make this window's picture.
  Scene scene() const;
  // Takes every field of the scene and switches the back-end to its driver; does not
  // redraw.
  void setScene(const Scene& scene);

  void presentPicture();
  void bindControls();
  void fitPicture();
  void releasePicture();
  void unbindControls();
  void beginDrag(Qt::MouseButton button, int x, int y);
  void dragTo(int x, int y);
  void endDrag(Qt::MouseButton button, int x, int y);

  int clientWidth() const { return width(); }
  int clientHeight() const { return height(); }
  // The client area in the screen's device pixels (twice the client size on a screen of
  // pixel ratio 2): the back-ends draw at this size, and mouse positions, which arrive
  // in client pixels, are mapped onto it.
  QSize devicePictureSize() const;
  // Resizes the MDI frame so that the client area gets exactly this size.
  void setClientSize(int clientWidth, int clientHeight);
  QMdiSubWindow* frame() const;
  MainWindow* mainWindow() const;
  ControlsWindow* controls() const;
  // The native window the OpenGL back-end draws into; null on the software back-end.
  GLSurface* surface() const { return surface_; }
  bool isConstructed() const { return constructed_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void fitBackEnd();
  void createSurface();
  void destroySurface();
  void activateFrame();
  bool diskPointUnder(int x, int y, Point& out) const;
  bool diskPointAt(int x, int y, Point& out) const;

  std::unique_ptr<Ui::TessellationWindow> ui_;
  QPointer<MainWindow> owner_;
  QPointer<ControlsWindow> controls_;
  QPointer<QMdiSubWindow> frame_;
  GLSurface* surface_ = nullptr;
  QWidget* surfaceContainer_ = nullptr;
  bool constructed_ = false;
  bool inPaintEvent_ = false;
  bool inResizeEvent_ = false;
};

// Sets the window's truncation index to the last preset first, then replaces its
// coefficients by those of (x, y) folded into its Schwarz polygon, if the fold works.
void PickWythoffPoint(TessellationWindow& window, double x, double y);

}  // namespace velquora
