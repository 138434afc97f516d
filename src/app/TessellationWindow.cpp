// The tessellation window: creation, redraw, back-end switching, resizing and navigation.
#include "app/TessellationWindow.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QStatusBar>

#include "app/ControlsWindow.h"
#include "app/GLSurface.h"
#include "app/MainWindow.h"
#include "app/Navigation.h"
#include "geometry/Numeric.h"
#include "graphics/ClientArea.h"
#include "graphics/OpenGLTarget.h"
#include "graphics/SoftwareTarget.h"
#include "platform/TickCount.h"
#include "platform/dialogs/ErrorDisplay.h"
#include "scene/TruncationPresets.h"
#include "schwarz/WythoffPicking.h"
#include "tiling/RenderTessellation.h"
#include "ui_TessellationWindow.h"

namespace velquora {

TessellationWindow::TessellationWindow(MainWindow* owner, ControlsWindow* controls)
    : ui_(std::make_unique<Ui::TessellationWindow>()), owner_(owner), controls_(controls) {
  ui_->setupUi(this);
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
  viewIsometry = Isometry{{0.0, 0.0}, {0.0, 0.0}, 1};
  graphics.reset();
  driver = kDriverNone;
  wythoffCoefficients.Resize(3);

  // Square client area: the side is the smaller of the two the system chose.
  if (clientHeight() < clientWidth()) setClientSize(clientHeight(), clientHeight());
  if (clientWidth() < clientHeight()) setClientSize(clientWidth(), clientWidth());

  // Identity view, first preset, no drag.
  viewIsometry = IdentityIsometry;
  setTruncation(0);
  lastMouseX = 0;
  lastMouseY = 0;
  navigationMode = kClampedTranslation;
  translating = false;
  picking = false;
  rotating = false;

  // The settings as the controls show them; this creates the first back-end.
  if (controls_) {
    controls_->applyTo(this);
  } else {
    setDriver(kDriverGDI);
  }

  redraw();
  constructed_ = true;
}

TessellationWindow::~TessellationWindow() {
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
  if (!graphics) return;
  // The renderer's re-centred view keeps the view near the centre on long drags.
  RenderScene(*graphics, scene(), &viewIsometry, &schwarzPolygon);
  presentPicture();
}

void TessellationWindow::setDriver(int requested) {
  if (requested == driver) return;
  if (requested == kDriverOpenGL) {
    // One OpenGL window at a time. The others are drawn on their software back-end at
    // once: until then they would show an empty picture.
    if (owner_) {
      for (TessellationWindow* other : owner_->tessellationWindows()) {
        if (other == this || other->driver != kDriverOpenGL) continue;
        other->setDriver(kDriverGDI);
        other->redraw();
      }
    }
    graphics.reset();
    createSurface();
    // The back-end creates the native window with its own format, so the container
    // is shown (which would create it with the default one) only afterwards.
    graphics = std::make_unique<OpenGLTarget>(
        surface_, -1.0, 1.0, -1.0, 1.0,
        [this](const QString& failure) { ShowSetupFailure(this, failure); });
    surfaceContainer_->show();
  } else {
    // The OpenGL back-end goes before the window it draws into.
    graphics.reset();
    destroySurface();
    graphics = std::make_unique<SoftwareTarget>();
  }
  fitBackEnd();
  // A window switched back by another one's change keeps drawing as its settings say;
  // a store applies the flag again afterwards anyway.
  graphics->SetAntialias(antialias);
  driver = requested;
}

void TessellationWindow::setTruncation(int row) {
  if (row < 0 || row >= kTruncationPresetCount) return;
  truncationIndex = row;
  for (int i = 0; i < 3; ++i) wythoffCoefficients[i] = TruncationPresets[row][i];
}

void TessellationWindow::setAntialias(bool on) {
  antialias = on;
  if (graphics) graphics->SetAntialias(on);
}

void TessellationWindow::resetOrientation() {
  viewIsometry = IdentityIsometry;
}

Scene TessellationWindow::scene() const {
  Scene scene;
  scene.p = p;
  scene.q = q;
  scene.lineThickness = lineThickness;
  scene.truncationIndex = truncationIndex;
  scene.antialias = antialias;
  scene.driver = driver;
  scene.drawSettings = drawSettings;
  scene.view = viewIsometry;
  for (int k = 0; k < 3 && k < wythoffCoefficients.count; ++k) {
    scene.coefficients[k] = wythoffCoefficients[k];
  }
  return scene;
}

void TessellationWindow::setScene(const Scene& scene) {
  p = scene.p;
  q = scene.q;
  lineThickness = scene.lineThickness;
  truncationIndex = scene.truncationIndex;
  drawSettings = scene.drawSettings;
  viewIsometry = scene.view;
  wythoffCoefficients.Resize(3);
  for (int k = 0; k < 3; ++k) wythoffCoefficients[k] = scene.coefficients[k];
  setDriver(scene.driver);
  setAntialias(scene.antialias);
}

void TessellationWindow::presentPicture() {
  if (!graphics) return;
  if (driver == kDriverOpenGL) {
    // Swapping buffers of a window that is not on screen is undefined.
    if (!surface_ || !surface_->isExposed()) return;
    graphics->Present(nullptr);
    ++frameCount;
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
  graphics->Present(this);
  ++frameCount;
}

void TessellationWindow::bindControls() {
  if (controls_) controls_->showSettingsOf(this);
}

void TessellationWindow::fitPicture() {
  if (!graphics) return;
  fitBackEnd();
  redraw();
  if (owner_) {
    owner_->setPanelText(1,
                         QStringLiteral("Picture Size: %1 x %2")
                             .arg(QString::number(clientWidth()), QString::number(clientHeight())));
  }
}

void TessellationWindow::releasePicture() {
  if (owner_) owner_->setPanelText(1, QString());
  if (controls_) controls_->unbind(this);
  graphics.reset();
  destroySurface();
}

void TessellationWindow::unbindControls() {
  graphics.reset();
  // A window destroyed without closing (the application ending) must not stay bound.
  if (controls_) controls_->unbind(this);
}

QSize TessellationWindow::devicePictureSize() const {
  return (QSizeF(size()) * devicePixelRatioF()).toSize();
}

void TessellationWindow::fitBackEnd() {
  if (!graphics) return;
  const QSize device = devicePictureSize();
  FitWorldWindow(*graphics, device.width(), device.height());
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
  // After a swap the back buffer holds nothing defined, so an expose draws anew.
  connect(surface_, &GLSurface::exposed, this, [this] {
    if (driver == kDriverOpenGL) redraw();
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
bool TessellationWindow::diskPointUnder(int x, int y, Point& out) const {
  const double ratio = devicePixelRatioF();
  const QSize device = devicePictureSize();
  return DiskPointFromMouse(x * ratio, y * ratio, device.width(), device.height(), out);
}

bool TessellationWindow::diskPointAt(int x, int y, Point& out) const {
  if (!diskPointUnder(x, y, out)) return false;
  if (drawSettings.model == kKleinModel) KleinToPoincare(out);
  return true;
}

void TessellationWindow::beginDrag(Qt::MouseButton button, int x, int y) {
  lastMouseX = x;
  lastMouseY = y;
  if (button == Qt::LeftButton) {
    translating = true;
  } else if (button == Qt::MiddleButton) {
    rotating = true;
  } else if (button == Qt::RightButton) {
    picking = true;
    Point z;
    if (diskPointAt(x, y, z)) PickWythoffPoint(*this, z.re, z.im);
  }
  frameCount = 0;
  fpsTick = TickCount();
}

void TessellationWindow::dragTo(int x, int y) {
  if (picking) {
    Point z;
    if (diskPointAt(x, y, z)) {
      PickWythoffPoint(*this, z.re, z.im);
      truncationIndex = -1;
      if (controls_) controls_->showCustomCoefficients(wythoffCoefficients);
      redraw();
    }
  }
  if (translating) {
    Point a;
    Point b;
    if (diskPointUnder(lastMouseX, lastMouseY, a) && diskPointUnder(x, y, b)) {
      if (drawSettings.model == kKleinModel) {
        KleinToPoincare(b);
        KleinToPoincare(a);
      }
      a = ClampDragPoint(a);
      b = ClampDragPoint(b);
      viewIsometry = Compose(TranslationCarrying(a, b), viewIsometry);
      redraw();
      if (static_cast<std::uint32_t>(TickCount() - fpsTick) > kReportInterval) {
        fpsTick = TickCount();
        if (owner_) {
          owner_->setPanelText(0, QStringLiteral("Frames per sec: %1").arg(frameCount));
          owner_->statusBar()->repaint();
        }
        frameCount = 0;
      }
    }
  }
  if (rotating) {
    viewIsometry = Compose(DragRotation(x - lastMouseX), viewIsometry);
    redraw();
  }
  lastMouseX = x;
  lastMouseY = y;
}

void TessellationWindow::endDrag(Qt::MouseButton, int, int) {
  translating = false;
  picking = false;
  rotating = false;
  if (owner_) owner_->setPanelText(0, QString());
}

void TessellationWindow::paintEvent(QPaintEvent*) {
  if (!graphics || driver == kDriverOpenGL) {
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

void PickWythoffPoint(TessellationWindow& window, double x, double y) {
  window.truncationIndex = kOmnitruncatedRow;
  // Before the first render the polygon is empty: there is nothing to fold into.
  const int n = window.schwarzPolygon.count;
  if (n < 3 || window.wythoffCoefficients.count != n) return;
  PickWythoffPoint(window.schwarzPolygon, window.wythoffCoefficients, x, y);
}

}  // namespace velquora
