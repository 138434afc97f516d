// The frame sink of the videos and the animated PNG: frames converted and encoded by FFmpeg.
#pragma once

#include <QString>
#include <memory>

#include "animation/FrameSink.h"

class QIODevice;
struct AVFrame;
struct SwsContext;

namespace velquora {

class Muxer;

// H.264 in MP4 (libx264), VP9 in WebM (libvpx-vp9), or an animated PNG (FFmpeg's apng
// encoder, playing forever).
enum class VideoCodec { kH264, kVp9, kApng };

class VideoEncoder : public FrameSink {
 public:
  // Null, with the reason in *why, when the encoder cannot be opened on the device.
  static std::unique_ptr<VideoEncoder> Open(VideoCodec codec, int width, int height,
                                            int framesPerSecond, QIODevice& device, QString* why);
  ~VideoEncoder() override;

  bool Write(const QImage& frame, QString* why) override;
  bool Finish(QString* why) override;

 private:
  VideoEncoder() = default;

  std::unique_ptr<Muxer> muxer_;
  SwsContext* converter_ = nullptr;  // none for the animated PNG, which takes RGB as drawn
  AVFrame* frame_ = nullptr;
  long long next_ = 0;  // the next frame's time stamp
};

}  // namespace velquora
