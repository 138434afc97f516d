// The frame sink of GIF animations: one palette chosen for the whole animation, then encoded.
#pragma once

#include <QString>
#include <memory>

#include "animation/FrameSink.h"

class QIODevice;
struct AVFilterContext;
struct AVFilterGraph;
struct AVFrame;

namespace velquora {

class Muxer;

// Frames go through libavfilter's palettegen (every pixel of every frame counted) and
// paletteuse (with Sierra's lighter error diffusion when `dither`, the nearest colour
// otherwise) into FFmpeg's gif encoder, playing forever. The palette is known only once
// the last frame is in, so the graph keeps every frame until Finish: memory grows with
// width x height x frames (4 bytes a pixel), which is what GIF's sizes allow.
class GifEncoder : public FrameSink {
 public:
  static std::unique_ptr<GifEncoder> Open(int width, int height, int framesPerSecond, bool dither,
                                          QIODevice& device, QString* why);
  ~GifEncoder() override;

  bool Write(const QImage& frame, QString* why) override;
  bool Finish(QString* why) override;

 private:
  GifEncoder() = default;
  // Encodes whatever frames the graph has ready.
  bool Pull(QString* why);

  std::unique_ptr<Muxer> muxer_;
  AVFilterGraph* graph_ = nullptr;
  AVFilterContext* source_ = nullptr;
  AVFilterContext* sink_ = nullptr;
  AVFrame* frame_ = nullptr;
  long long next_ = 0;
};

}  // namespace velquora
