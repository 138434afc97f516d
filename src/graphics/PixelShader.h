// The OpenGL per-pixel renderer: the shader program that draws a PixelScene into the current
// context.
#pragma once

#include <memory>

class QOpenGLContext;
class QOpenGLShaderProgram;
class QOpenGLExtraFunctions;

namespace velquora {

struct PixelShaderData;

// The program of PixelShader.vert and PixelShader.frag and the texture of its segments, made
// in the context that is current when it is constructed and used only with that context
// current (the OpenGL back-end that owns it sees to it). A quad over the viewport runs the
// fragment shader once a pixel; the fixed-function state is left as it was found.
class PixelShader {
 public:
  PixelShader();
  ~PixelShader();
  PixelShader(const PixelShader&) = delete;
  PixelShader& operator=(const PixelShader&) = delete;

  // False when the context has no GLSL 1.30 or the program did not link.
  bool Usable() const { return usable_; }

  // Draws the scene over the whole width x height viewport.
  void Draw(const PixelShaderData& data, int width, int height);

 private:
  void SetUniforms(const PixelShaderData& data, int height);

  std::unique_ptr<QOpenGLShaderProgram> program_;
  QOpenGLContext* context_ = nullptr;    // current at construction
  QOpenGLExtraFunctions* gl_ = nullptr;  // the context's
  unsigned texture_ = 0;
  bool usable_ = false;
};

}  // namespace velquora
