// The OpenGL back-end: OpenGL 1.1 straight into a window, lines batched into vertex arrays.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <qopengl.h>
#include <QImage>
#include <QPointer>
#include <QString>
#include <QSurfaceFormat>
#include <QWindow>

#include "graphics/DrawTarget.h"
#include "graphics/PolygonFill.h"

class QOpenGLContext;
class QOpenGLFunctions_1_1;

namespace velquora {

class PixelShader;
struct PixelShaderData;

// Lets a test take either failure path of the set-up on a machine where both work.
enum class OglSetupFault { None, ChoosePixelFormat, SetPixelFormat };

// Told what failed when the set-up fails: "ChoosePixelFormat failed" (no context of the
// format can be created) or "SetPixelFormat failed" (the context cannot be made current
// on the window). The owner shows it; the back-end knows nothing of windows' dialogs.
using SetupFailureReport = std::function<void(const QString& failure)>;

// Draws lines, points and filled polygons; texts and flood fills leave no trace. Between BeginFrame
// and EndFrame the lines' end points and colours collect in client-side arrays, drawn with
// glDrawArrays (GL_LINES) when the frame ends, when a batch is full, and before the line width or
// smoothing changes; the pixels are those of one glVertex2d per end point, since both hand OpenGL
// the same floats. Every slot that calls OpenGL makes the back-end's own context current first when
// it is not (several back-ends and windows coexist on the one thread). When the set-up failed the
// back-end has no context: it stays usable, keeps its fields, and draws nothing.
//
// Supports: replay of lines drawn by workers, polygon fills, and per-pixel pictures drawn
// by a fragment shader where the context has GLSL 1.30 (DrawPixelScene). Not exact pixels
// (the driver rasterises), no texts, no flood fills; declines whole arcs.
class OpenGLTarget : public DrawTarget {
 public:
  // Takes the window drawn into (not owned; when it is not created yet it is made an
  // OpenGL surface of the back-end's format). A failure is reported once, through
  // reportFailure when it is given, before the constructor returns.
  OpenGLTarget(QWindow* window, double xmin, double xmax, double ymin, double ymax,
               const SetupFailureReport& reportFailure = {},
               OglSetupFault fault = OglSetupFault::None);
  ~OpenGLTarget() override;

  // Replayable only as itself, as the software back-end.
  TargetCapabilities Capabilities() const override;

  void BeginFrame() override;
  void EndFrame() override;
  void SetColor(Color color) override;
  Color GetColor() override;
  void Clear(Color background) override;
  void DrawLine(double x1, double y1, double x2, double y2) override;
  void DrawPoint(double x, double y, int size) override;
  void SetLineWidth(int width) override;
  void DrawTextAt(const std::string& text, double x, double y) override;
  void DrawTextCentred(const std::string& text, double x, double y) override;
  // Texts are not drawn: they paint nothing, so labels cost nothing here.
  bool TextBoxesCentred(const std::string& text, double x, double y, PixelBox* cell,
                        PixelBox* reach) override;
  bool TextReachBound(std::string_view pattern, PixelBox* bound) override;
  void FloodFill(double x, double y) override;
  // Swaps the window's buffers (when it is exposed); the device is not used.
  void Present(QPaintDevice* device) override;
  void Resize() override;
  void SetAntialias(bool on) override;
  // Triangles of the polygon cut by ear clipping, between the batch's line segments.
  void FillPolygon(const WorldPoint* points, int count) override;
  // A picture in memory, of the target's size, for a renderer that works out every pixel
  // itself; EndFrame draws it over the frame.
  const PixelBuffer* OwnPixels() override;

  // The format the back-end asks for. A window that is created before the back-end
  // (shown, or placed in a container) should be given it first: a window whose
  // format has an alpha channel still shows opaque pictures, at the cost of a second
  // clear per frame.
  static QSurfaceFormat SurfaceFormat();

  // Draws a per-pixel scene by the fragment shader (PixelShader), inside a frame; false,
  // drawing nothing, where the context has no shaders for it. The program is made the first
  // time and kept with the context.
  bool DrawPixelScene(const PixelShaderData& scene);

  bool HasContext() const { return context_ != nullptr; }
  QOpenGLContext* Context() const { return context_.get(); }
  // The back buffer's width x height pixels, top row first, as drawn since the last
  // BeginFrame; a null image without a context or while a batch is open.
  QImage ReadBackBuffer();

  // The line width last set.
  double lineWidth = 1.0;

 private:
  bool MakeCurrent();
  void SetClearColor(Color c);  // with the context current
  void AddVertex(double px, double py);
  void DrawBatch();           // with the context current
  void DrawPendingPicture();  // with the context current

  struct Vertex {
    GLfloat x, y;
  };
  struct VertexColor {
    GLfloat r, g, b;
  };

  QPointer<QWindow> window_;
  std::unique_ptr<QOpenGLContext> context_;
  QOpenGLFunctions_1_1* gl_ = nullptr;  // owned by context_
  bool inBatch_ = false;
  bool hasAlpha_ = false;                // the window's pixels have an alpha channel
  Color clearColor_ = 0;                 // the colour of the last Clear, black at first
  VertexColor color_{0.0f, 0.0f, 0.0f};  // the current colour as OpenGL takes it
  std::vector<Vertex> vertices_;         // the batch: pixel coordinates of the end points
  std::vector<VertexColor> colors_;      // and the colour of each
  std::vector<PixelPoint> polygon_;
  std::vector<int> triangles_;
  std::vector<int> triangulationScratch_;
  std::vector<std::uint8_t> picture_;  // the pixels of OwnPixels, rows of 3 * width bytes
  PixelBuffer pictureView_;
  bool picturePending_ = false;               // OwnPixels was asked this frame: EndFrame draws them
  std::unique_ptr<PixelShader> pixelShader_;  // used with context_ current
  bool pixelShaderTried_ = false;
};

}  // namespace velquora
