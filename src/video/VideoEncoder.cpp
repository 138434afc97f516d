// The videos' and the animated PNG's encoder settings, and the frames handed to them.
#include "video/VideoEncoder.h"

#include "video/FfmpegError.h"
#include "video/Muxer.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

namespace velquora {

namespace {

// Chosen for pictures of thin lines, where both codecs' defaults smear the edges: x264 at
// constant quality 16 tuned for animation (flat areas, sharp lines), VP9 at constant quality
// 20 with speed 4 and row threads. On the tests' 64 x 48 frames of thick grey lines both
// decode to 36 dB or more against the drawn frames (PSNR over RGB); at 18 and 30 they gave
// 33 and 32 dB. Coloured lines one pixel wide lose their colour to 4:2:0 in any encoder.
MuxerSetup SetupOf(VideoCodec codec) {
  switch (codec) {
    case VideoCodec::kH264:
      return {.container = "mp4",
              .encoder = "libx264",
              .pixelFormat = AV_PIX_FMT_YUV420P,
              .encoderOptions = {{"preset", "medium"}, {"tune", "animation"}, {"crf", "16"}},
              .containerOptions = {},
              .unseekableOptions = {{"movflags", "frag_keyframe+empty_moov"}},
              .videoColours = true};
    case VideoCodec::kVp9:
      return {.container = "webm",
              .encoder = "libvpx-vp9",
              .pixelFormat = AV_PIX_FMT_YUV420P,
              .encoderOptions = {{"crf", "20"},
                                 {"b", "0"},
                                 {"deadline", "good"},
                                 {"cpu-used", "4"},
                                 {"row-mt", "1"}},
              .containerOptions = {},
              .unseekableOptions = {},
              .videoColours = true};
    case VideoCodec::kApng:
      break;
  }
  return {.container = "apng",
          .encoder = "apng",
          .pixelFormat = AV_PIX_FMT_RGB24,
          .encoderOptions = {},
          .containerOptions = {{"plays", "0"}},
          .unseekableOptions = {},
          .videoColours = false};
}

}  // namespace

std::unique_ptr<VideoEncoder> VideoEncoder::Open(VideoCodec codec, int width, int height,
                                                 int framesPerSecond, QIODevice& device,
                                                 QString* why) {
  std::unique_ptr<VideoEncoder> encoder(new VideoEncoder);
  const MuxerSetup setup = SetupOf(codec);
  encoder->muxer_ = Muxer::Open(setup, width, height, framesPerSecond, device, why);
  if (encoder->muxer_ == nullptr) return nullptr;
  encoder->frame_ = av_frame_alloc();
  if (encoder->frame_ == nullptr) {
    *why = FfmpegErrorText(AVERROR(ENOMEM));
    return nullptr;
  }
  if (setup.pixelFormat != AV_PIX_FMT_RGB24) {
    AVFrame* frame = encoder->frame_;
    frame->format = setup.pixelFormat;
    frame->width = width;
    frame->height = height;
    frame->colorspace = AVCOL_SPC_SMPTE170M;
    frame->color_range = AVCOL_RANGE_MPEG;
    encoder->converter_ = sws_getContext(
        width, height, AV_PIX_FMT_RGB24, width, height, setup.pixelFormat,
        SWS_BICUBIC | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT, nullptr, nullptr, nullptr);
    const int code =
        encoder->converter_ == nullptr ? AVERROR(ENOMEM) : av_frame_get_buffer(frame, 0);
    if (code < 0) {
      *why = FfmpegErrorText(code);
      return nullptr;
    }
  }
  return encoder;
}

VideoEncoder::~VideoEncoder() {
  sws_freeContext(converter_);
  av_frame_free(&frame_);
}

bool VideoEncoder::Write(const QImage& picture, QString* why) {
  const QImage rgb = picture.format() == QImage::Format_RGB888
                         ? picture
                         : picture.convertToFormat(QImage::Format_RGB888);
  const uint8_t* rows[4] = {rgb.constBits(), nullptr, nullptr, nullptr};
  const int strides[4] = {static_cast<int>(rgb.bytesPerLine()), 0, 0, 0};
  if (converter_ == nullptr) {
    // The encoder copies a frame that owns no buffer, so the picture's rows are lent.
    av_frame_unref(frame_);
    frame_->format = AV_PIX_FMT_RGB24;
    frame_->width = rgb.width();
    frame_->height = rgb.height();
    frame_->data[0] = const_cast<uint8_t*>(rows[0]);
    frame_->linesize[0] = strides[0];
  } else {
    // The encoder may still hold the last frame: a new buffer then, not its pixels.
    const int code = av_frame_make_writable(frame_);
    if (code < 0) {
      *why = FfmpegErrorText(code);
      return false;
    }
    sws_scale(converter_, rows, strides, 0, rgb.height(), frame_->data, frame_->linesize);
  }
  frame_->pts = next_++;
  const bool encoded = muxer_->Encode(frame_, why);
  if (converter_ == nullptr) {
    frame_->data[0] = nullptr;
  }
  return encoded;
}

bool VideoEncoder::Finish(QString* why) {
  return muxer_->Finish(why);
}

}  // namespace velquora
