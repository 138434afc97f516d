// TessellationWindow: one tessellation window, its settings, view, back-end and mouse navigation.
#pragma once

#include <QPointer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "app/MotifDrawing.h"
#include "geometry/Isometry.h"
#include "graphics/DrawTarget.h"
#include "scene/Scene.h"
#include "schwarz/SchwarzTriangle.h"

class QMdiSubWindow;
class QUndoStack;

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

// The width in device pixels of a line `lineWidth` wide on a screen of pixel ratio
// `ratio`: at least 1, and the width itself at ratio 1.
int DeviceLineWidth(int lineWidth, double ratio);

// The client area is the picture: the unit disk inscribed in its shorter side. The
// widget lives in a QMdiSubWindow of the main window's MDI area. Its Scene is all that
// the picture depends on; the controls window edits it, the navigation handlers move
// its view.
class TessellationWindow : public QWidget {
  Q_OBJECT

 public:
  // Adds itself to the main window's MDI area, takes its settings from the controls
  // window (which may be null: a new window's scene and the software back-end then) and
  // draws once. It is not activated here.
  TessellationWindow(MainWindow* owner, ControlsWindow* controls);
  ~TessellationWindow() override;

  // The settings, coefficients and view that make this window's picture.
  const Scene& scene() const { return scene_; }
  // The scene as the picture draws it in the screen's device pixels: on a screen of
  // pixel ratio 2 a line of width 1 is 2 device pixels wide, as thick as the screen's
  // other lines. The scene itself keeps the width as the user set it.
  Scene deviceScene() const;
  // Takes the whole scene and switches the back-end to its driver; does not redraw.
  void setScene(const Scene& scene);
  // The scene as the last redraw took it, before the renderer re-centred the view:
  // drawing it again gives the same picture. The undo steps hold scenes like this.
  const Scene& drawnScene() const { return drawnScene_; }
  // Records the change from `before` (a drawnScene taken before the change was made and
  // drawn) to the drawn scene now as one undo step named `text`; nothing when the
  // scene did not change. Steps of one gesture merge (SceneChange).
  void recordChange(const Scene& before, const QString& text, int gesture = 0);
  // Undo and redo: takes the scene, redraws and shows it in the controls window when
  // that is bound to this window.
  void restoreScene(const Scene& scene);
  // The steps of this window's scene; its clean state is the saved one, and the
  // window is modified (the [*] mark) whenever the stack is not clean.
  QUndoStack* undoStack() const { return undoStack_; }
  // The file the window was opened from or last saved to; empty for a new window.
  const QString& filePath() const { return filePath_; }
  // The scene was written to `path` or read from it: the window is the file's, and not
  // modified.
  void markSaved(const QString& path);

  // Takes every field of the scene but the driver and antialiasing, which the back-end
  // keeps (setDriver, setAntialias); does not redraw.
  void setSettings(const Scene& scene);

  void redraw();
  // Driver::None is no request: the back-end stays.
  void setDriver(Driver requested);
  void setTruncation(int row);
  void setAntialias(bool on);
  // Coefficients picked or solved: no Truncation row. Does not redraw.
  void setCustomCoefficients(const std::array<double, 3>& coefficients);
  // Does not redraw.
  void resetOrientation();
  // The view steps of the View menu and the keys, each drawn and recorded as one undo
  // step (nothing when it changes nothing, as a zoom already at its limit). A zoom step
  // is about the centre, or with zoomStepAt about client pixel (x, y), which keeps the
  // disk point under it; positive steps zoom in.
  void zoomStep(int steps);
  void zoomStepAt(int steps, int x, int y);
  void resetZoom();
  // An arrow key: (dx, dy) each -1, 0 or 1, y up (ArrowMoveTarget).
  void moveStep(int dx, int dy);
  // Positive turns counter-clockwise, by kTurnStep.
  void turnStep(int direction);
  // Reset Orientation as one step; the zoom stays.
  void resetView();
  // Sets the truncation index to the last preset first, then replaces the coefficients
  // by those of (x, y) folded into the Schwarz triangle, if the fold works.
  void pickWythoffPoint(double x, double y);
  // Removes every stroke of the motif, drawn and recorded as one undo step (nothing when
  // there is none).
  void clearMotif();

  // The back-end the picture is drawn on; null before the first and after the last.
  DrawTarget* graphics() const { return graphics_.get(); }
  // The fundamental triangle under the view, as the last render left it.
  const SchwarzTriangle& schwarzTriangle() const { return schwarzTriangle_; }
  // The drag under way, if any: a left, middle or right button held down.
  bool isTranslating() const { return translating_; }
  bool isRotating() const { return rotating_; }
  bool isPicking() const { return picking_; }
  // A stroke of Draw mode under way: the left button held down while the mode is on.
  bool isStroking() const { return stroke_.has_value(); }

  // The direction of the last translating drag's last step in the disk, in radians (y up);
  // 0 before the first.
  double lastDragDirection() const { return lastDragDirection_; }
  int navigationMode() const { return navigationMode_; }
  // Frames presented since the last frame-rate report, and the tick of that report.
  int frameCount() const { return frameCount_; }
  std::uint32_t fpsTick() const { return fpsTick_; }

  void presentPicture();
  void bindControls();
  void fitPicture();
  // The status bar's second panel tells the picture's size.
  void showPictureSize();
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
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  void fitBackEnd();
  void createSurface();
  void destroySurface();
  void activateFrame();
  // The disk point under client pixel (x, y) as the picture shows it, and as a point of
  // the Poincaré disk (the Klein model converted back); nothing while the picture is
  // too small to map.
  std::optional<Point> diskPointUnder(int x, int y) const;
  std::optional<Point> diskPointAt(int x, int y) const;
  void reportFrameRate();
  // Picks the Wythoff point under client pixel (x, y) as custom coefficients, shows them
  // and redraws; nothing where the picture maps no point.
  void pickAt(int x, int y);
  // A Ctrl-drag's step: the picture's offset follows the pointer (ImageDrag.cpp).
  void dragImage(int x, int y);
  void recordDragStep();
  // Makes the change, redraws and records it as one step named `text`.
  template <typename Change>
  void viewStep(const QString& text, Change change);
  // Draw mode (MotifDrawing.cpp): while the controls' Draw button is on, the left button
  // draws a stroke instead of moving the plane. beginStroke and strokeTo answer whether
  // they took the event; a stroke is one undo step, recorded when the button comes up.
  bool drawModeOn() const;
  bool beginStroke(int x, int y);
  bool strokeTo(int x, int y);
  void endStroke();

  Scene scene_;
  Scene drawnScene_;
  QUndoStack* undoStack_ = nullptr;
  QString filePath_;
  // The drawn scene when the drag under way began, the step's name, and the number
  // its steps merge by (one per drag, counted from 1).
  Scene dragStart_;
  QString dragText_;
  int dragGesture_ = 0;
  SchwarzTriangle schwarzTriangle_;
  std::optional<StrokeUnderWay> stroke_;
  std::unique_ptr<DrawTarget> graphics_;
  int navigationMode_ = 0;
  int lastMouseX_ = 0;
  int lastMouseY_ = 0;
  double lastDragDirection_ = 0.0;
  bool translating_ = false;
  bool picking_ = false;
  bool rotating_ = false;
  bool movingImage_ = false;
  // Wheel rotation with Ctrl held that has not made a whole zoom step yet (eighths of
  // a degree, as QWheelEvent counts them).
  int wheelAngle_ = 0;
  int frameCount_ = 0;
  std::uint32_t fpsTick_ = 0;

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

}  // namespace velquora
