// The tessellation window: creation, redraw, back-end switching, resizing and navigation.
#include "app/TessellationWindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QStatusBar>
#include <QUndoStack>
#include <algorithm>
#include <cmath>

#include "app/ControlsWindow.h"
#include "app/GLSurface.h"
#include "app/ImageDrag.h"
#include "app/MainWindow.h"
#include "app/ModelNavigation.h"
#include "app/Navigation.h"
#include "app/SceneCommands.h"
#include "geometry/Numeric.h"
#include "graphics/ClientArea.h"
#include "graphics/GLSceneRender.h"
#include "graphics/OpenGLTarget.h"
#include "graphics/SoftwareTarget.h"
#include "pixels/SceneRender.h"
#include "platform/TickCount.h"
#include "platform/dialogs/ErrorDisplay.h"
#include "scene/TruncationPresets.h"
#include "schwarz/WythoffPicking.h"
#include "tiling/RenderTessellation.h"
#include "ui_TessellationWindow.h"

namespace velquora {

int DeviceLineWidth(int lineWidth, double ratio) {
  return std::max(1, static_cast<int>(std::lround(lineWidth * ratio)));
}

TessellationWindow::TessellationWindow(MainWindow* owner, ControlsWindow* controls)
    : ui_(std::make_unique<Ui::TessellationWindow>()), owner_(owner), controls_(controls) {
  ui_->setupUi(this);
  undoStack_ = new QUndoStack(this);
  connect(undoStack_, &QUndoStack::cleanChanged, this,
          [this](bool clean) { setWindowModified(!clean); });
  // Every pixel is painted by the back-end's picture.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  setFocusPolicy(Qt::ClickFocus);

  // An MDI child, visible, where the main window places it.
  if (owner_) {
    frame_ = owner_->mdiArea()->addSubWindow(this);
    owner_->placeNewChild(frame_);
    frame_->show();
  }

  // Nothing drawn and no back-end yet.
  scene_.driver = Driver::None;

  // Square client area: the side is the smaller of the two the system chose.
  if (clientHeight() < clientWidth()) setClientSize(clientHeight(), clientHeight());
  if (clientWidth() < clientHeight()) setClientSize(clientWidth(), clientWidth());

  // Identity view, first preset, no drag.
  scene_.view = IdentityIsometry;
  setTruncation(0);
  navigationMode_ = kClampedTranslation;

  // The settings as the controls show them; this creates the first back-end.
  if (controls_) {
    controls_->applyTo(this);
  } else {
    setDriver(Driver::Software);
  }

  redraw();
  constructed_ = true;
}

TessellationWindow::~TessellationWindow() {
  // The undo stack, destroyed with this window's children after this body, clears itself
  // and announces the change of its clean state; by then this window, and the frame's
  // title that listens too, are half gone.
  disconnect(undoStack_, nullptr, nullptr, nullptr);
  unbindControls();
}

MainWindow* TessellationWindow::mainWindow() const {
  return owner_;
}

ControlsWindow* TessellationWindow::controls() const {
  return controls_;
}

QMdiSubWindow* TessellationWindow::frame() const {
  return frame_;
}

void TessellationWindow::setClientSize(int clientWidth, int clientHeight) {
  if (!frame_) {
    resize(clientWidth, clientHeight);
    return;
  }
  const QSize decoration = frame_->size() - size();
  frame_->resize(QSize(clientWidth, clientHeight) + decoration);
}

void TessellationWindow::redraw() {
  if (!graphics_) return;
  drawnScene_ = scene_;
  // The renderer's re-centred view keeps the view near the centre on long drags.
  const RenderOutputs outputs{.view = &scene_.view, .schwarzTriangle = &schwarzTriangle_};
  if (auto* gl = dynamic_cast<OpenGLTarget*>(graphics_.get())) {
    RenderGLScene(*gl, deviceScene(), outputs);
  } else {
    RenderScene(*graphics_, deviceScene(), outputs);
  }
  presentPicture();
}

Scene TessellationWindow::deviceScene() const {
  Scene scene = scene_;
  scene.lineThickness = DeviceLineWidth(scene_.lineThickness, devicePixelRatioF());
  for (MotifStroke& stroke : scene.motif.strokes) {
    stroke.width = DeviceLineWidth(stroke.width, devicePixelRatioF());
  }
  return scene;
}

void TessellationWindow::setDriver(Driver requested) {
  if (requested == scene_.driver || requested == Driver::None) return;
  if (requested == Driver::OpenGL) {
    // One OpenGL window at a time. The others are drawn on their software back-end at
    // once: until then they would show an empty picture.
    if (owner_) {
      for (TessellationWindow* other : owner_->tessellationWindows()) {
        if (other == this || other->scene_.driver != Driver::OpenGL) continue;
        other->setDriver(Driver::Software);
        other->redraw();
      }
    }
    graphics_.reset();
    createSurface();
    // The back-end creates the native window with its own format, so the container
    // is shown (which would create it with the default one) only afterwards.
    graphics_ = std::make_unique<OpenGLTarget>(
        surface_, -1.0, 1.0, -1.0, 1.0,
        [this](const QString& failure) { ShowSetupFailure(this, failure); });
    surfaceContainer_->show();
  } else {
    // The OpenGL back-end goes before the window it draws into.
    graphics_.reset();
    destroySurface();
    graphics_ = std::make_unique<SoftwareTarget>();
  }
  fitBackEnd();
  // A window switched back by another one's change keeps drawing as its settings say;
  // a store applies the flag again afterwards anyway.
  graphics_->SetAntialias(scene_.antialias);
  scene_.driver = requested;
}

void TessellationWindow::setTruncation(int row) {
  if (row < 0 || row >= kTruncationPresetCount) return;
  scene_.truncationIndex = row;
  for (int i = 0; i < 3; ++i) scene_.coefficients[i] = TruncationPresets[row][i];
}

void TessellationWindow::setAntialias(bool on) {
  scene_.antialias = on;
  if (graphics_) graphics_->SetAntialias(on);
}

void TessellationWindow::setCustomCoefficients(const std::array<double, 3>& coefficients) {
  scene_.coefficients = coefficients;
  scene_.truncationIndex = -1;
}

void TessellationWindow::resetOrientation() {
  scene_.view = IdentityIsometry;
}

void TessellationWindow::setSettings(const Scene& scene) {
  const Driver driver = scene_.driver;
  const bool antialias = scene_.antialias;
  scene_ = scene;
  scene_.driver = driver;
  scene_.antialias = antialias;
}

void TessellationWindow::setScene(const Scene& scene) {
  setSettings(scene);
  setDriver(scene.driver);
  setAntialias(scene.antialias);
}

void TessellationWindow::recordChange(const Scene& before, const QString& text, int gesture) {
  if (before == drawnScene_) return;
  undoStack_->push(new SceneChange(*this, before, drawnScene_, text, gesture));
}

void TessellationWindow::restoreScene(const Scene& scene) {
  setScene(scene);
  redraw();
  if (controls_ && controls_->boundWindow() == this) controls_->showRestoredScene(this);
}

void TessellationWindow::markSaved(const QString& path) {
  filePath_ = path;
  undoStack_->setClean();
}

void TessellationWindow::presentPicture() {
  if (!graphics_) return;
  if (scene_.driver == Driver::OpenGL) {
    // Swapping buffers of a window that is not on screen is undefined.
    if (!surface_ || !surface_->isExposed()) return;
    graphics_->Present(nullptr);
    ++frameCount_;
    return;
  }
  // The software picture can only be copied inside a paint event: repaint() runs one
  // at once (nothing happens while the window is hidden). Inside a resize the frame
  // and the MDI area are still being laid out, and a synchronous paint then would
  // leave parts of them stale on screen, so the paint is queued instead.
  if (!inPaintEvent_) {
    if (inResizeEvent_) {
      update();
    } else {
      repaint();
    }
    return;
  }
  graphics_->Present(this);
  ++frameCount_;
}

void TessellationWindow::bindControls() {
  if (controls_) controls_->showSettingsOf(this);
}

void TessellationWindow::fitPicture() {
  if (!graphics_) return;
  fitBackEnd();
  redraw();
  showPictureSize();
}

void TessellationWindow::showPictureSize() {
  if (owner_) {
    // The picture's own size, in device pixels: what Export Picture offers.
    const QSize device = devicePictureSize();
    owner_->setPanelText(
        1, QStringLiteral("Picture Size: %1 x %2")
               .arg(QString::number(device.width()), QString::number(device.height())));
  }
}

void TessellationWindow::releasePicture() {
  if (owner_) owner_->setPanelText(1, QString());
  if (controls_) controls_->unbind(this);
  graphics_.reset();
  destroySurface();
}

void TessellationWindow::unbindControls() {
  graphics_.reset();
  // A window destroyed without closing (the application ending) must not stay bound.
  if (controls_) controls_->unbind(this);
}

QSize TessellationWindow::devicePictureSize() const {
  return (QSizeF(size()) * devicePixelRatioF()).toSize();
}

void TessellationWindow::fitBackEnd() {
  if (!graphics_) return;
  const QSize device = devicePictureSize();
  FitWorldWindow(*graphics_, device.width(), device.height());
  // Labels as tall in device pixels as the screen's ratio makes its other text.
  if (auto* software = dynamic_cast<SoftwareTarget*>(graphics_.get())) {
    software->SetTextScale(std::max(1, static_cast<int>(std::lround(devicePixelRatioF()))));
  }
}

void TessellationWindow::createSurface() {
  if (surface_) return;
  surface_ = new GLSurface;
  // The container owns the surface from here on.
  surfaceContainer_ = QWidget::createWindowContainer(surface_, this);
  surfaceContainer_->setGeometry(rect());
  connect(surface_, &GLSurface::mousePressed, this, [this](Qt::MouseButton button, QPoint at) {
    activateFrame();
    beginDrag(button, at.x(), at.y());
  });
  connect(surface_, &GLSurface::mouseMoved, this, [this](QPoint at) { dragTo(at.x(), at.y()); });
  connect(surface_, &GLSurface::mouseReleased, this,
          [this](Qt::MouseButton button, QPoint at) { endDrag(button, at.x(), at.y()); });
  connect(surface_, &GLSurface::wheelTurned, this,
          [this](QWheelEvent* event) { wheelEvent(event); });
  connect(surface_, &GLSurface::keyPressed, this,
          [this](QKeyEvent* event) { keyPressEvent(event); });
  // After a swap the back buffer holds nothing defined, so an expose draws anew.
  connect(surface_, &GLSurface::exposed, this, [this] {
    if (scene_.driver == Driver::OpenGL) redraw();
  });
}

void TessellationWindow::destroySurface() {
  if (!surfaceContainer_) return;
  delete surfaceContainer_;
  surfaceContainer_ = nullptr;
  surface_ = nullptr;
}

void TessellationWindow::activateFrame() {
  if (owner_) owner_->activateChild(this);
}

// Client pixel x is device position x * ratio, the device pixel the picture shows there.
std::optional<Point> TessellationWindow::diskPointUnder(int x, int y) const {
  const double ratio = devicePixelRatioF();
  const QSize device = devicePictureSize();
  return DiskPointFromMouse(x * ratio, y * ratio, device.width(), device.height(), scene_.zoom);
}

std::optional<Point> TessellationWindow::diskPointAt(int x, int y) const {
  std::optional<Point> z = diskPointUnder(x, y);
  if (z && scene_.drawSettings.model == kKleinModel) KleinToPoincare(*z);
  if (ThroughModelMap(scene_.drawSettings.model)) z = ModelDiskPoint(scene_.drawSettings.model, z);
  return z;
}

void TessellationWindow::beginDrag(Qt::MouseButton button, int x, int y) {
  if (button == Qt::LeftButton && beginStroke(x, y)) return;
  lastMouseX_ = x;
  lastMouseY_ = y;
  dragStart_ = drawnScene_;
  ++dragGesture_;
  if (StartsImageDrag(scene_, button, QGuiApplication::keyboardModifiers())) {
    movingImage_ = true;
    dragText_ = QStringLiteral("Image Offset");
  } else if (button == Qt::LeftButton) {
    translating_ = true;
    dragText_ = QStringLiteral("Drag");
  } else if (button == Qt::MiddleButton) {
    rotating_ = true;
    dragText_ = QStringLiteral("Rotation");
  } else if (button == Qt::RightButton) {
    picking_ = true;
    dragText_ = QStringLiteral("Wythoff Point");
    // A click alone picks the point, as a drag of one step does.
    pickAt(x, y);
    recordDragStep();
  }
  frameCount_ = 0;
  fpsTick_ = TickCount();
}

void TessellationWindow::pickAt(int x, int y) {
  const std::optional<Point> z = diskPointAt(x, y);
  if (!z) return;
  pickWythoffPoint(z->re, z->im);
  scene_.truncationIndex = -1;
  if (controls_) controls_->showCustomCoefficients(scene_.coefficients);
  redraw();
}

void TessellationWindow::recordDragStep() {
  if (picking_ || translating_ || rotating_ || movingImage_) {
    recordChange(dragStart_, dragText_, dragGesture_);
  }
}

void TessellationWindow::dragTo(int x, int y) {
  if (strokeTo(x, y)) return;
  if (picking_) pickAt(x, y);
  if (movingImage_) dragImage(x, y);
  if (translating_) {
    std::optional<Point> from = diskPointUnder(lastMouseX_, lastMouseY_);
    std::optional<Point> to = diskPointUnder(x, y);
    if (ThroughModelMap(scene_.drawSettings.model)) {
      from = ModelDiskPoint(scene_.drawSettings.model, from);
      to = ModelDiskPoint(scene_.drawSettings.model, to);
    }
    if (from && to) {
      if (scene_.drawSettings.model == kKleinModel) {
        KleinToPoincare(*to);
        KleinToPoincare(*from);
      }
      const Point a = ClampDragPoint(*from);
      const Point b = ClampDragPoint(*to);
      if (b.re != a.re || b.im != a.im) lastDragDirection_ = std::atan2(b.im - a.im, b.re - a.re);
      scene_.view = Compose(TranslationCarrying(a, b), scene_.view);
      redraw();
      reportFrameRate();
    }
  }
  if (rotating_) {
    scene_.view = Compose(DragRotation(x - lastMouseX_), scene_.view);
    redraw();
  }
  lastMouseX_ = x;
  lastMouseY_ = y;
  recordDragStep();
}

void TessellationWindow::reportFrameRate() {
  if (static_cast<std::uint32_t>(TickCount() - fpsTick_) <= kReportInterval) return;
  fpsTick_ = TickCount();
  if (owner_) {
    owner_->setPanelText(0, QStringLiteral("Frames per sec: %1").arg(frameCount_));
    owner_->statusBar()->repaint();
  }
  frameCount_ = 0;
}

void TessellationWindow::endDrag(Qt::MouseButton button, int, int) {
  if (button == Qt::LeftButton) endStroke();
  translating_ = false;
  picking_ = false;
  rotating_ = false;
  movingImage_ = false;
  if (owner_) owner_->setPanelText(0, QString());
}

void TessellationWindow::paintEvent(QPaintEvent*) {
  if (!graphics_ || scene_.driver == Driver::OpenGL) {
    QPainter(this).fillRect(rect(), palette().color(QPalette::Window));
    return;
  }
  inPaintEvent_ = true;
  presentPicture();
  inPaintEvent_ = false;
}

void TessellationWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (surfaceContainer_) surfaceContainer_->setGeometry(rect());
  inResizeEvent_ = true;
  fitPicture();
  inResizeEvent_ = false;
}

void TessellationWindow::closeEvent(QCloseEvent* event) {
  // Changes are lost only when the user says so.
  if (isWindowModified() && owner_ && !owner_->maySaveChanges(*this)) {
    event->ignore();
    return;
  }
  releasePicture();
  event->accept();
  // The frame goes with the form, also when the form itself was asked to close.
  if (frame_) frame_->deleteLater();
}

void TessellationWindow::mousePressEvent(QMouseEvent* event) {
  activateFrame();
  const QPoint at = event->position().toPoint();
  beginDrag(event->button(), at.x(), at.y());
}

void TessellationWindow::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  dragTo(at.x(), at.y());
}

void TessellationWindow::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  endDrag(event->button(), at.x(), at.y());
}

void TessellationWindow::pickWythoffPoint(double x, double y) {
  scene_.truncationIndex = kOmnitruncatedRow;
  // Before the first render the triangle is empty: there is nothing to fold into.
  const int n = schwarzTriangle_.count;
  if (n < 3 || n != static_cast<int>(scene_.coefficients.size())) return;
  Vector<double> coefficients(n);
  for (int k = 0; k < n; ++k) coefficients[k] = scene_.coefficients[k];
  PickWythoffPoint(schwarzTriangle_, coefficients, x, y);
  for (int k = 0; k < n; ++k) scene_.coefficients[k] = coefficients[k];
}

}  // namespace velquora
