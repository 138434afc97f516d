// The per-pixel shader program: compiled once a context, its uniforms set and its quad drawn each
// frame.
#include "graphics/PixelShader.h"

#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLShaderProgram>
#include <string>

#include "graphics/PixelShaderData.h"
#include "graphics/ShaderSource.h"

namespace velquora {

namespace {

// The vertex attribute of the quad's corners.
constexpr int kCornerAttribute = 0;
// The texture unit of the segments.
constexpr int kSegmentUnit = 0;
// The four corners of clip space as x, y pairs in strip order: lower left, lower right, upper
// left, upper right. The strip's two triangles share the diagonal and cover the whole viewport, so
// the fragment shader runs once for each pixel.
constexpr float kQuad[] = {-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace

// Must run with the context current that later draws. Each early return comes before usable_ is
// set, so Draw then does nothing; OpenGLTarget tries only once and asks Usable() afterwards.
PixelShader::PixelShader() {
  QOpenGLContext* context = QOpenGLContext::currentContext();
  if (context == nullptr || context->isOpenGLES()) return;
  const QSurfaceFormat::OpenGLContextProfile profile = context->format().profile();
  // A created context reports the version it really has, which may be above the 1.1 asked for in
  // OpenGLTarget::SurfaceFormat. Pairs compare major first: (2, 1) is turned away, (3, 0) and (4,
  // 6) pass.
  const std::pair<int, int> version = context->format().version();
  // GLSL 1.30 (texelFetch, asinh) came with OpenGL 3.0; a core profile lacks gl_FragColor.
  if (version < std::make_pair(3, 0) || profile == QSurfaceFormat::CoreProfile) return;
  context_ = context;
  gl_ = context->extraFunctions();
  program_ = std::make_unique<QOpenGLShaderProgram>();
  const std::string prelude = PixelShaderData::Prelude();
  if (!program_->addShaderFromSourceCode(QOpenGLShader::Vertex,
                                         (prelude + kPixelVertexShader).c_str()) ||
      !program_->addShaderFromSourceCode(QOpenGLShader::Fragment,
                                         (prelude + kPixelFragmentShader).c_str())) {
    return;
  }
  // An attribute binding takes effect only at the next link, so it has to come before link().
  program_->bindAttributeLocation("corner", kCornerAttribute);
  if (!program_->link()) return;
  gl_->glGenTextures(1, &texture_);
  gl_->glBindTexture(GL_TEXTURE_2D, texture_);
  // The default minifying filter expects mipmaps; with level 0 alone the texture would be
  // incomplete and its fetches undefined.
  gl_->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  gl_->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  gl_->glBindTexture(GL_TEXTURE_2D, 0);
  usable_ = true;
}

PixelShader::~PixelShader() {
  // Its texture goes with its context, which frees it anyway when it is not current.
  if (texture_ != 0 && QOpenGLContext::currentContext() == context_) {
    // Texture names are numbers local to a context: with another one current, this could delete an
    // unrelated texture of the same number.
    gl_->glDeleteTextures(1, &texture_);
  }
}

// The program must be bound already, since uniforms go to the bound one. A name that the linked
// program lacks is skipped silently, so a misspelling here shows only in the picture.
void PixelShader::SetUniforms(const PixelShaderData& d, int height) {
  QOpenGLShaderProgram& p = *program_;
  p.setUniformValue("uPlacement", d.placement[0], d.placement[1], d.placement[2], d.placement[3]);
  p.setUniformValue("uHeight", static_cast<GLfloat>(height));
  p.setUniformValue("uModel", d.model);
  p.setUniformValue("uPixelsPerUnit", d.pixelsPerUnit);
  p.setUniformValue("uHalfWidth", d.halfWidth);
  p.setUniformValue("uAntialias", static_cast<GLint>(d.antialias));
  p.setUniformValue("uBackground", d.background[0], d.background[1], d.background[2]);
  p.setUniformValue("uBoundaryColour", d.boundaryColour[0], d.boundaryColour[1],
                    d.boundaryColour[2]);
  p.setUniformValue("uBoundary", static_cast<GLint>(d.boundary));
  p.setUniformValue("uSchwarzTriangle", static_cast<GLint>(d.schwarzTriangle));
  p.setUniformValue("uTiling", static_cast<GLint>(d.tiling));
  p.setUniformValue("uInverseView", d.inverseView[0], d.inverseView[1], d.inverseView[2],
                    d.inverseView[3]);
  p.setUniformValue("uInverseViewReversed", static_cast<GLint>(d.inverseViewReversed));
  p.setUniformValue("uFoldLines", d.foldLines[0], d.foldLines[1], d.foldLines[2], d.foldLines[3]);
  p.setUniformValue("uFoldCircle", d.foldCircle[0], d.foldCircle[1]);
  p.setUniformValue("uTriangleSize", d.triangleSize);
  p.setUniformValue("uFaceMode", d.faceMode);
  // The arrays are handed over from their first row as one run of floats, 3 to an entry, so the
  // rows must lie in memory without gaps.
  p.setUniformValueArray("uFaceColours", d.faceColours[0].data(), kShaderFaceKinds, 3);
  p.setUniformValue("uFaceAverage", d.faceAverage[0], d.faceAverage[1], d.faceAverage[2]);
  p.setUniformValueArray("uFaceLines", d.faceLines[0].data(), kShaderFaceLines, 3);
  p.setUniformValueArray("uHands", d.hands[0].data(), 2 * kShaderHandSides, 3);
  p.setUniformValue("uSnubParity", d.snubParity);
  p.setUniformValue("uHalfTurn", d.halfTurn[0], d.halfTurn[1], d.halfTurn[2], d.halfTurn[3]);
  p.setUniformValue("uHalfTurnReversed", static_cast<GLint>(d.halfTurnReversed));
  p.setUniformValue("uFigureCount", d.figureCount);
  p.setUniformValueArray("uFigureColours", d.figureColours[0].data(), kShaderFigures, 3);
  p.setUniformValueArray("uFigureDensities", d.figureDensities.data(), kShaderFigures, 1);
  // Qt's array setter for ints sends single ints only, so pairs go through glUniform2iv directly.
  gl_->glUniform2iv(p.uniformLocation("uFigureRows"), 2 * kShaderFigures, d.figureRows[0].data());
  gl_->glUniform2iv(p.uniformLocation("uSchwarzRows"), 1, d.schwarzRows.data());
  // A sampler takes the number of the texture unit, not the texture's name; Draw binds the texture
  // to the same unit.
  p.setUniformValue("uSegments", kSegmentUnit);
}

void PixelShader::Draw(const PixelShaderData& data, int width, int height) {
  if (!usable_ || width <= 0 || height <= 0) return;
  program_->bind();
  SetUniforms(data, height);
  gl_->glActiveTexture(GL_TEXTURE0 + kSegmentUnit);
  gl_->glBindTexture(GL_TEXTURE_2D, texture_);
  gl_->glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // Specified anew at each draw, so the number of rows may change between frames. segmentTexels
  // must hold 4 * kSegmentTexels * segmentRows floats.
  gl_->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, kSegmentTexels, data.segmentRows, 0, GL_RGBA,
                    GL_FLOAT, data.segmentTexels.data());
  // Blending would mix the opaque picture with what the clear left; it is put back after.
  const GLboolean blending = gl_->glIsEnabled(GL_BLEND);
  gl_->glDisable(GL_BLEND);
  program_->enableAttributeArray(kCornerAttribute);
  // The corners are read straight from client memory, 2 floats each, which needs no buffer bound
  // to GL_ARRAY_BUFFER.
  program_->setAttributeArray(kCornerAttribute, GL_FLOAT, kQuad, 2);
  gl_->glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  program_->disableAttributeArray(kCornerAttribute);
  if (blending) gl_->glEnable(GL_BLEND);
  gl_->glBindTexture(GL_TEXTURE_2D, 0);
  program_->release();
}

}  // namespace velquora
