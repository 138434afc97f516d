// One encoded video stream in one container, written through the program's file writer.
#pragma once

#include <QString>
#include <memory>
#include <utility>
#include <vector>

extern "C" {
#include <libavutil/pixfmt.h>
}

class QIODevice;
struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct AVStream;

namespace velquora {

class DeviceOutput;

// What a stream is: the container and encoder by FFmpeg's names, the pixel format the
// encoder takes, and options for each (name, value) as FFmpeg's option strings.
struct MuxerSetup {
  const char* container = nullptr;  // "mp4", "webm", "apng", "gif"
  const char* encoder = nullptr;    // "libx264", "libvpx-vp9", "apng", "gif"
  AVPixelFormat pixelFormat = AV_PIX_FMT_NONE;
  std::vector<std::pair<const char*, const char*>> encoderOptions;
  std::vector<std::pair<const char*, const char*>> containerOptions;
  // The options a container takes in place of seeking back when the output cannot seek.
  std::vector<std::pair<const char*, const char*>> unseekableOptions;
  bool videoColours = false;  // the frames are BT.601 YUV of the limited range, and say so
};

// The encoder and the container, opened on a device. Frames go in with their index as
// time stamp (the time base is 1 / fps); every packet is written as soon as it is made.
class Muxer {
 public:
  // Null, with the reason in *why, when FFmpeg lacks the encoder or refuses the setup.
  static std::unique_ptr<Muxer> Open(const MuxerSetup& setup, int width, int height,
                                     int framesPerSecond, QIODevice& device, QString* why);
  ~Muxer();
  Muxer(const Muxer&) = delete;
  Muxer& operator=(const Muxer&) = delete;

  AVCodecContext* codec() const { return codec_; }
  // Encodes the frame (its pts set by the caller) and writes what comes out.
  bool Encode(const AVFrame* frame, QString* why);
  // Drains the encoder and writes the container's trailer and the rest of the bytes.
  bool Finish(QString* why);

 private:
  Muxer() = default;
  bool Drain(QString* why);
  // The reason for FFmpeg's code: the device's own reason when a write failed there.
  QString Reason(int code) const;

  std::unique_ptr<DeviceOutput> output_;
  AVFormatContext* format_ = nullptr;
  AVCodecContext* codec_ = nullptr;
  AVStream* stream_ = nullptr;
  AVPacket* packet_ = nullptr;
};

}  // namespace velquora
