// The OpenGL back-end: context set-up on the window, lines batched into client-side vertex arrays.
#include "graphics/OpenGLTarget.h"

#include <cmath>
#include <cstdint>
#include <typeinfo>

#include <QOpenGLContext>
#include <QOpenGLFunctions_1_1>
#include <QOpenGLVersionFunctionsFactory>
#include <QSurfaceFormat>

#include "graphics/PixelShader.h"
#include "graphics/PixelShaderData.h"
#include "graphics/Triangulation.h"

namespace velquora {
namespace {

constexpr int kInitialSize = 100;
constexpr double kClearAlpha = 0.5;
// Vertices drawn per glDrawArrays call at most: the arrays stay in the caches and their
// memory bounded however many lines a frame has.
constexpr std::size_t kBatchVertices = 1 << 15;

void ReportFailure(const SetupFailureReport& report, const char* text) {
  if (report) report(QString::fromLatin1(text));
}

bool Finite(double a, double b, double c, double d) {
  return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d);
}

}  // namespace

// Double-buffered 8-bit R, G, B without alpha, 16-bit depth, OpenGL 1.1 compatibility.
// No alpha buffer: the clear colour's alpha of 0.5 must not let the window show
// through to whatever lies behind it.
QSurfaceFormat OpenGLTarget::SurfaceFormat() {
  QSurfaceFormat format;
  format.setRenderableType(QSurfaceFormat::OpenGL);
  format.setProfile(QSurfaceFormat::CompatibilityProfile);
  format.setVersion(1, 1);
  format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
  format.setRedBufferSize(8);
  format.setGreenBufferSize(8);
  format.setBlueBufferSize(8);
  format.setAlphaBufferSize(0);
  format.setDepthBufferSize(16);
  format.setStencilBufferSize(0);
  return format;
}

OpenGLTarget::OpenGLTarget(QWindow* window, double xmin, double xmax, double ymin, double ymax,
                           const SetupFailureReport& reportFailure, OglSetupFault fault)
    : window_(window) {
  width = kInitialSize;
  height = kInitialSize;
  lineWidth = 1.0;

  QSurfaceFormat format = SurfaceFormat();
  if (window_ && !window_->handle()) {
    window_->setSurfaceType(QSurface::OpenGLSurface);
    window_->setFormat(format);
    window_->create();
  } else if (window_ && window_->format().alphaBufferSize() > 0) {
    // A window made with an alpha channel: the context must match its pixels, and
    // BeginFrame keeps their alpha at 1.
    format.setAlphaBufferSize(window_->format().alphaBufferSize());
  }

  auto context = std::make_unique<QOpenGLContext>();
  context->setFormat(format);
  if (fault == OglSetupFault::ChoosePixelFormat || !context->create()) {
    ReportFailure(reportFailure, "ChoosePixelFormat failed");
    return;
  }
  if (fault == OglSetupFault::SetPixelFormat || !window_ ||
      window_->surfaceType() != QSurface::OpenGLSurface || !context->makeCurrent(window_)) {
    ReportFailure(reportFailure, "SetPixelFormat failed");
    return;
  }
  gl_ = QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_1_1>(context.get());
  if (gl_ == nullptr) {  // a context without the fixed-function calls
    context->doneCurrent();
    ReportFailure(reportFailure, "ChoosePixelFormat failed");
    return;
  }
  context_ = std::move(context);
  hasAlpha_ = window_->format().alphaBufferSize() > 0 || context_->format().alphaBufferSize() > 0;

  gl_->glShadeModel(GL_SMOOTH);
  SetClearColor(clearColor_);
  gl_->glClearDepth(1.0);
  gl_->glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
  gl_->glEnable(GL_BLEND);
  gl_->glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  gl_->glLineWidth(1.0f);
  gl_->glDisable(GL_LINE_SMOOTH);
  // With an alpha channel the pictures keep alpha 1 (see BeginFrame).
  if (hasAlpha_) gl_->glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);

  SetWorldWindow(xmin, xmax, ymin, ymax);
  Resize();
}

OpenGLTarget::~OpenGLTarget() {
  if (!context_) return;
  // The program and its texture go while their context is current.
  if (pixelShader_ && MakeCurrent()) pixelShader_.reset();
  if (QOpenGLContext::currentContext() == context_.get()) context_->doneCurrent();
}

bool OpenGLTarget::MakeCurrent() {
  if (!context_ || !window_ || !window_->handle()) return false;
  if (QOpenGLContext::currentContext() == context_.get() && context_->surface() == window_.data()) {
    return true;
  }
  return context_->makeCurrent(window_);
}

void OpenGLTarget::BeginFrame() {
  if (!MakeCurrent()) return;
  DrawBatch();  // a frame left open: its lines first, as glEnd would have drawn them
  gl_->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (hasAlpha_) {
    // The clear colour's alpha of 0.5 would make the window translucent where the
    // system composes windows: the alpha channel alone is cleared to 1, and colour
    // writes leave it alone.
    gl_->glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
    gl_->glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    gl_->glClear(GL_COLOR_BUFFER_BIT);
    gl_->glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    SetClearColor(clearColor_);
  }
  gl_->glMatrixMode(GL_MODELVIEW);
  gl_->glLoadIdentity();
  gl_->glTranslated(0.0, 0.0, 0.0);
  inBatch_ = true;
}

void OpenGLTarget::EndFrame() {
  if (!inBatch_) return;
  inBatch_ = false;
  if (!MakeCurrent()) return;
  DrawBatch();
  DrawPendingPicture();
}

// Call with the context current. The picture of OwnPixels lies under every line drawn
// after it was filled: it goes out before the first batch of lines, or at the end of the
// frame when none follows.
void OpenGLTarget::DrawPendingPicture() {
  if (!picturePending_) return;
  picturePending_ = false;
  // Rows from the top down: the raster position at the top-left corner of the pixel
  // projection, and rows stepping down the window.
  gl_->glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl_->glRasterPos2i(0, 0);
  gl_->glPixelZoom(1.0f, -1.0f);
  gl_->glDrawPixels(pictureView_.width, pictureView_.height, GL_RGB, GL_UNSIGNED_BYTE,
                    picture_.data());
  gl_->glPixelZoom(1.0f, 1.0f);
}

const PixelBuffer* OpenGLTarget::OwnPixels() {
  if (width <= 0 || height <= 0) return nullptr;
  picture_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
  pictureView_ = {picture_.data(), static_cast<std::ptrdiff_t>(width) * 3, width, height};
  picturePending_ = true;
  return &pictureView_;
}

void OpenGLTarget::AddVertex(double px, double py) {
  vertices_.push_back({static_cast<GLfloat>(px), static_cast<GLfloat>(py)});
  colors_.push_back(color_);
}

// Call with the context current.
void OpenGLTarget::DrawBatch() {
  if (vertices_.empty()) return;
  DrawPendingPicture();
  gl_->glEnableClientState(GL_VERTEX_ARRAY);
  gl_->glEnableClientState(GL_COLOR_ARRAY);
  gl_->glVertexPointer(2, GL_FLOAT, 0, vertices_.data());
  gl_->glColorPointer(3, GL_FLOAT, 0, colors_.data());
  gl_->glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(vertices_.size()));
  gl_->glDisableClientState(GL_COLOR_ARRAY);
  gl_->glDisableClientState(GL_VERTEX_ARRAY);
  vertices_.clear();
  colors_.clear();
}

void OpenGLTarget::SetColor(Color color) {
  red = color & 0xFF;
  green = (color >> 8) & 0xFF;
  blue = (color >> 16) & 0xFF;
  // The floats glColor3d would have made of the same doubles.
  color_ = {static_cast<GLfloat>(red / 255.0), static_cast<GLfloat>(green / 255.0),
            static_cast<GLfloat>(blue / 255.0)};
}

Color OpenGLTarget::GetColor() {
  // The components are public: truncate only what an int can hold (SetColor writes
  // 0 to 255), so that a stray value cannot make the conversion undefined.
  auto trunc = [](double v) -> std::int64_t {
    return v > -2147483648.0 && v < 2147483648.0 ? static_cast<std::int64_t>(v) : 0;
  };
  return static_cast<Color>(trunc(blue) * 65536 + trunc(green) * 256 + trunc(red));
}

void OpenGLTarget::Clear(Color background) {
  clearColor_ = background;
  if (!MakeCurrent()) return;
  SetClearColor(background);
}

void OpenGLTarget::SetClearColor(Color c) {
  gl_->glClearColor(RedOf(c) / 255.0f, GreenOf(c) / 255.0f, BlueOf(c) / 255.0f,
                    static_cast<GLfloat>(kClearAlpha));
}

// Vertices only inside a frame and only finite ones; a full batch is drawn at once.
void OpenGLTarget::DrawLine(double x1, double y1, double x2, double y2) {
  if (!inBatch_ || !context_) return;
  const double px1 = x1 * scaleX + offsetX, py1 = y1 * scaleY + offsetY;
  const double px2 = x2 * scaleX + offsetX, py2 = y2 * scaleY + offsetY;
  if (!Finite(px1, py1, px2, py2)) return;
  AddVertex(px1, py1);
  AddVertex(px2, py2);
  if (vertices_.size() >= kBatchVertices && MakeCurrent()) DrawBatch();
}

// A short diagonal toward the lower right, since the batch holds only segments.
void OpenGLTarget::DrawPoint(double x, double y, int size) {
  if (!inBatch_ || !context_) return;
  const double px = x * scaleX + offsetX, py = y * scaleY + offsetY;
  if (!Finite(px, py, px + size, py + size)) return;
  AddVertex(px, py);
  AddVertex(px + size, py + size);
  if (vertices_.size() >= kBatchVertices && MakeCurrent()) DrawBatch();
}

void OpenGLTarget::FillPolygon(const WorldPoint* points, int count) {
  if (count < 3 || !MakeCurrent()) return;
  ToPixelPoints(*this, points, count, polygon_);
  // OpenGL samples polygons at pixel centres too: one that holds none draws nothing.
  if (!MayCoverPixelCentres(polygon_.data(), count, width, height)) return;
  TriangulatePolygon(polygon_.data(), count, triangles_, triangulationScratch_);
  if (triangles_.empty()) return;
  // The lines so far lie below the polygon; the colour array left OpenGL's current
  // colour undefined, so the current colour is given again.
  DrawBatch();
  gl_->glColor3f(color_.r, color_.g, color_.b);
  gl_->glBegin(GL_TRIANGLES);
  for (const int i : triangles_) {
    const PixelPoint& p = polygon_[static_cast<std::size_t>(i)];
    gl_->glVertex2d(p.x, p.y);
  }
  gl_->glEnd();
}

// Inside a frame the lines so far are drawn first, with the width they were given.
void OpenGLTarget::SetLineWidth(int pixels) {
  lineWidth = pixels;
  if (!MakeCurrent()) return;
  DrawBatch();
  gl_->glLineWidth(static_cast<GLfloat>(lineWidth));
}

bool OpenGLTarget::DrawPixelScene(const PixelShaderData& scene) {
  if (!inBatch_ || !MakeCurrent()) return false;
  if (!pixelShaderTried_) {
    pixelShaderTried_ = true;
    pixelShader_ = std::make_unique<PixelShader>();
  }
  if (!pixelShader_->Usable()) return false;
  DrawBatch();
  pixelShader_->Draw(scene, width, height);
  return true;
}

void OpenGLTarget::DrawTextAt(const std::string& /*text*/, double /*x*/, double /*y*/) {}

void OpenGLTarget::DrawTextCentred(const std::string& /*text*/, double /*x*/, double /*y*/) {}

bool OpenGLTarget::TextBoxesCentred(const std::string& /*text*/, double /*x*/, double /*y*/,
                                    PixelBox* cell, PixelBox* reach) {
  *cell = *reach = PixelBox{};
  return true;
}

bool OpenGLTarget::TextReachBound(std::string_view /*pattern*/, PixelBox* bound) {
  *bound = PixelBox{};
  return true;
}

TargetCapabilities OpenGLTarget::Capabilities() const {
  return {.replayable = typeid(*this) == typeid(OpenGLTarget), .wholeArcs = false};
}

void OpenGLTarget::FloodFill(double /*x*/, double /*y*/) {}

void OpenGLTarget::Present(QPaintDevice* /*device*/) {
  if (!MakeCurrent() || !window_->isExposed()) return;
  context_->swapBuffers(window_);
}

void OpenGLTarget::Resize() {
  if (height == 0) height = 1;
  if (!MakeCurrent()) return;
  gl_->glViewport(0, 0, width, height);
  gl_->glMatrixMode(GL_PROJECTION);
  gl_->glLoadIdentity();
  // Pixel units with y downward, as the world-to-pixel mapping gives them.
  gl_->glOrtho(0.0, width, height, 0.0, -1.0, 1.0);
  gl_->glMatrixMode(GL_MODELVIEW);
  gl_->glLoadIdentity();
}

void OpenGLTarget::SetAntialias(bool on) {
  if (!MakeCurrent()) return;
  DrawBatch();
  gl_->glLineWidth(static_cast<GLfloat>(lineWidth));
  if (on) {
    gl_->glEnable(GL_LINE_SMOOTH);
  } else {
    gl_->glDisable(GL_LINE_SMOOTH);
  }
}

QImage OpenGLTarget::ReadBackBuffer() {
  if (inBatch_ || width <= 0 || height <= 0 || !MakeCurrent()) return {};
  QImage image(width, height, QImage::Format_RGB888);
  if (image.isNull()) return {};
  // QImage pads its rows to 4 bytes, which is OpenGL's pack alignment of 4.
  gl_->glPixelStorei(GL_PACK_ALIGNMENT, 4);
  gl_->glReadBuffer(GL_BACK);
  gl_->glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, image.bits());
  return image.mirrored(false, true);  // OpenGL's rows start at the bottom
}

}  // namespace velquora
