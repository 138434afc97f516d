// The tessellation window: creation, redraw, back-end switching, resizing and navigation.
#include "app/ChildForm.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QStatusBar>

#include "app/GLSurface.h"
#include "app/MainForm.h"
#include "app/Navigation.h"
#include "app/ToolWin.h"
#include "geometry/Numeric.h"
#include "graphics/ClientArea.h"
#include "graphics/MyGraphicsGDI.h"
#include "graphics/MyGraphicsOGL.h"
#include "platform/TickCount.h"
#include "schwarz/WythoffPicking.h"
#include "tiling/TruncationPresets.h"
#include "ui_ChildForm.h"

namespace velquora {

TfrmChild::TfrmChild(TForm1* owner, TfrmTools* controls)
    : ui_(std::make_unique<Ui::TfrmChild>()), owner_(owner), controls_(controls) {
  ui_->setupUi(this);
  // Every pixel is painted by the back-end's picture.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  setFocusPolicy(Qt::ClickFocus);

  // An MDI child, visible, where the main window places it.
  if (owner_) {
    frame_ = owner_->MdiArea()->addSubWindow(this);
    owner_->PlaceNewChild(frame_);
    frame_->show();
  }

  // Nothing drawn and no back-end yet.
  viewIsometry = Isometry{{0.0, 0.0}, {0.0, 0.0}, 1};
  graphics.reset();
  driver = kDriverNone;
  wythoffCoefficients.Resize(3);

  // Square client area: the side is the smaller of the two the system chose.
  if (ClientHeight() < ClientWidth()) SetClientSize(ClientHeight(), ClientHeight());
  if (ClientWidth() < ClientHeight()) SetClientSize(ClientWidth(), ClientWidth());

  // Identity view, first preset, no drag.
  viewIsometry = IdentityIsometry;
  SetTruncation(0);
  lastMouseX = 0;
  lastMouseY = 0;
  navigationMode = kClampedTranslation;
  translating = false;
  picking = false;
  rotating = false;

  // The settings as the controls show them; this creates the first back-end.
  if (controls_) {
    controls_->StoreToWindow(this);
  } else {
    SetDriver(kDriverGDI);
  }

  Redraw();
  constructed_ = true;
}

TfrmChild::~TfrmChild() {
  FormDestroy();
}

TForm1* TfrmChild::MainWindow() const {
  return owner_;
}

TfrmTools* TfrmChild::Controls() const {
  return controls_;
}

QMdiSubWindow* TfrmChild::Frame() const {
  return frame_;
}

void TfrmChild::SetClientSize(int clientWidth, int clientHeight) {
  if (!frame_) {
    resize(clientWidth, clientHeight);
    return;
  }
  const QSize decoration = frame_->size() - size();
  frame_->resize(QSize(clientWidth, clientHeight) + decoration);
}

void TfrmChild::Redraw() {
  if (!graphics) return;
  // The renderer's re-centred view keeps the view near the centre on long drags.
  RenderScene(*graphics, CurrentScene(), &viewIsometry, &schwarzPolygon);
  FormPaint();
}

void TfrmChild::SetDriver(int requested) {
  if (requested == driver) return;
  if (requested == kDriverOpenGL) {
    // One OpenGL window at a time. The others are drawn on their software back-end at
    // once: until then they would show an empty picture.
    if (owner_) {
      for (TfrmChild* other : owner_->MdiChildren()) {
        if (other == this || other->driver != kDriverOpenGL) continue;
        other->SetDriver(kDriverGDI);
        other->Redraw();
      }
    }
    graphics.reset();
    CreateSurface();
    // The back-end creates the native window with its own format, so the container
    // is shown (which would create it with the default one) only afterwards.
    graphics = std::make_unique<MyGraphicsOGL>(surface_, -1.0, 1.0, -1.0, 1.0, this);
    surfaceContainer_->show();
  } else {
    // The OpenGL back-end goes before the window it draws into.
    graphics.reset();
    DestroySurface();
    graphics = std::make_unique<MyGraphicsGDI>();
  }
  FitBackEnd();
  // A window switched back by another one's change keeps drawing as its settings say;
  // a store applies the flag again afterwards anyway.
  graphics->SetAntialias(antialias);
  driver = requested;
}

void TfrmChild::SetTruncation(int row) {
  if (row < 0 || row >= kTruncationPresetCount) return;
  truncationIndex = row;
  for (int i = 0; i < 3; ++i) wythoffCoefficients[i] = TruncationPresets[row][i];
}

void TfrmChild::ApplyAntialias(bool on) {
  antialias = on;
  if (graphics) graphics->SetAntialias(on);
}

void TfrmChild::ResetOrientation() {
  viewIsometry = IdentityIsometry;
}

Scene TfrmChild::CurrentScene() const {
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

void TfrmChild::ApplyScene(const Scene& scene) {
  p = scene.p;
  q = scene.q;
  lineThickness = scene.lineThickness;
  truncationIndex = scene.truncationIndex;
  drawSettings = scene.drawSettings;
  viewIsometry = scene.view;
  wythoffCoefficients.Resize(3);
  for (int k = 0; k < 3; ++k) wythoffCoefficients[k] = scene.coefficients[k];
  SetDriver(scene.driver);
  ApplyAntialias(scene.antialias);
}

void TfrmChild::FormPaint() {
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

void TfrmChild::FormActivate() {
  if (controls_) controls_->LoadFromWindow(this);
}

void TfrmChild::FormResize() {
  if (!graphics) return;
  FitBackEnd();
  Redraw();
  if (owner_) {
    owner_->SetPanelText(1,
                         QStringLiteral("Picture Size: %1 x %2")
                             .arg(QString::number(ClientWidth()), QString::number(ClientHeight())));
  }
}

void TfrmChild::FormClose() {
  if (owner_) owner_->SetPanelText(1, QString());
  if (controls_) controls_->UnbindWindow(this);
  graphics.reset();
  DestroySurface();
}

void TfrmChild::FormDestroy() {
  graphics.reset();
  // A window destroyed without closing (the application ending) must not stay bound.
  if (controls_) controls_->UnbindWindow(this);
}

QSize TfrmChild::DevicePictureSize() const {
  return (QSizeF(size()) * devicePixelRatioF()).toSize();
}

void TfrmChild::FitBackEnd() {
  if (!graphics) return;
  const QSize device = DevicePictureSize();
  FitWorldWindow(*graphics, device.width(), device.height());
}

void TfrmChild::CreateSurface() {
  if (surface_) return;
  surface_ = new GLSurface;
  // The container owns the surface from here on.
  surfaceContainer_ = QWidget::createWindowContainer(surface_, this);
  surfaceContainer_->setGeometry(rect());
  connect(surface_, &GLSurface::mousePressed, this, [this](Qt::MouseButton button, QPoint at) {
    ActivateFrame();
    FormMouseDown(button, at.x(), at.y());
  });
  connect(surface_, &GLSurface::mouseMoved, this,
          [this](QPoint at) { FormMouseMove(at.x(), at.y()); });
  connect(surface_, &GLSurface::mouseReleased, this,
          [this](Qt::MouseButton button, QPoint at) { FormMouseUp(button, at.x(), at.y()); });
  // After a swap the back buffer holds nothing defined, so an expose draws anew.
  connect(surface_, &GLSurface::exposed, this, [this] {
    if (driver == kDriverOpenGL) Redraw();
  });
}

void TfrmChild::DestroySurface() {
  if (!surfaceContainer_) return;
  delete surfaceContainer_;
  surfaceContainer_ = nullptr;
  surface_ = nullptr;
}

void TfrmChild::ActivateFrame() {
  if (owner_) owner_->ActivateChild(this);
}

// Client pixel x is device position x * ratio, the device pixel the picture shows there.
bool TfrmChild::DiskPointUnder(int x, int y, Point& out) const {
  const double ratio = devicePixelRatioF();
  const QSize device = DevicePictureSize();
  return DiskPointFromMouse(x * ratio, y * ratio, device.width(), device.height(), out);
}

bool TfrmChild::DiskPointAt(int x, int y, Point& out) const {
  if (!DiskPointUnder(x, y, out)) return false;
  if (drawSettings.model == kKleinModel) KleinToPoincare(out);
  return true;
}

void TfrmChild::FormMouseDown(Qt::MouseButton button, int x, int y) {
  lastMouseX = x;
  lastMouseY = y;
  if (button == Qt::LeftButton) {
    translating = true;
  } else if (button == Qt::MiddleButton) {
    rotating = true;
  } else if (button == Qt::RightButton) {
    picking = true;
    Point z;
    if (DiskPointAt(x, y, z)) PickWythoffPoint(*this, z.re, z.im);
  }
  frameCount = 0;
  fpsTick = TickCount();
}

void TfrmChild::FormMouseMove(int x, int y) {
  if (picking) {
    Point z;
    if (DiskPointAt(x, y, z)) {
      PickWythoffPoint(*this, z.re, z.im);
      truncationIndex = -1;
      if (controls_) controls_->ShowCustomCoefficients(wythoffCoefficients);
      Redraw();
    }
  }
  if (translating) {
    Point a;
    Point b;
    if (DiskPointUnder(lastMouseX, lastMouseY, a) && DiskPointUnder(x, y, b)) {
      if (drawSettings.model == kKleinModel) {
        KleinToPoincare(b);
        KleinToPoincare(a);
      }
      a = ClampDragPoint(a);
      b = ClampDragPoint(b);
      viewIsometry = Compose(TranslationCarrying(a, b), viewIsometry);
      Redraw();
      if (static_cast<std::uint32_t>(TickCount() - fpsTick) > kReportInterval) {
        fpsTick = TickCount();
        if (owner_) {
          owner_->SetPanelText(0, QStringLiteral("Frames per sec: %1").arg(frameCount));
          owner_->StatusBar()->repaint();
        }
        frameCount = 0;
      }
    }
  }
  if (rotating) {
    viewIsometry = Compose(DragRotation(x - lastMouseX), viewIsometry);
    Redraw();
  }
  lastMouseX = x;
  lastMouseY = y;
}

void TfrmChild::FormMouseUp(Qt::MouseButton, int, int) {
  translating = false;
  picking = false;
  rotating = false;
  if (owner_) owner_->SetPanelText(0, QString());
}

void TfrmChild::paintEvent(QPaintEvent*) {
  if (!graphics || driver == kDriverOpenGL) {
    QPainter(this).fillRect(rect(), palette().color(QPalette::Window));
    return;
  }
  inPaintEvent_ = true;
  FormPaint();
  inPaintEvent_ = false;
}

void TfrmChild::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (surfaceContainer_) surfaceContainer_->setGeometry(rect());
  inResizeEvent_ = true;
  FormResize();
  inResizeEvent_ = false;
}

void TfrmChild::closeEvent(QCloseEvent* event) {
  FormClose();
  event->accept();
  // The frame goes with the form, also when the form itself was asked to close.
  if (frame_) frame_->deleteLater();
}

void TfrmChild::mousePressEvent(QMouseEvent* event) {
  ActivateFrame();
  const QPoint at = event->position().toPoint();
  FormMouseDown(event->button(), at.x(), at.y());
}

void TfrmChild::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  FormMouseMove(at.x(), at.y());
}

void TfrmChild::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  FormMouseUp(event->button(), at.x(), at.y());
}

void PickWythoffPoint(TfrmChild& window, double x, double y) {
  window.truncationIndex = kOmnitruncatedRow;
  // Before the first render the polygon is empty: there is nothing to fold into.
  const int n = window.schwarzPolygon.count;
  if (n < 3 || window.wythoffCoefficients.count != n) return;
  PickWythoffPoint(window.schwarzPolygon, window.wythoffCoefficients, x, y);
}

}  // namespace velquora
