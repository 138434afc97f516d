// Opening an encoder and a container on a device, and moving packets from one to the other.
#include "video/Muxer.h"

#include <QIODevice>
#include <mutex>

#include "video/DeviceOutput.h"
#include "video/FfmpegError.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
}

namespace velquora {

namespace {

// Encodes frames and writes the packets to a container on a QIODevice. Open sets up the output,
// the container, the encoder and the header in that order; Encode then sends one frame and drains
// the packets that are ready; Finish drains the rest and writes the trailer, so it comes once and
// last. Members are filled as Open proceeds, so an early return lets the destructor free just what
// was made.
AVDictionary* Options(const std::vector<std::pair<const char*, const char*>>& list) {
  AVDictionary* options = nullptr;
  for (const auto& [name, value] : list) av_dict_set(&options, name, value, 0);
  return options;
}

// FFmpeg's own lines on standard error (the encoders' versions, the palette's counts) would
// mix with the program's; its errors come back as codes and are told in the program's words,
// so only what FFmpeg finds an error of its own is left to it.
void QuietenFfmpeg() {
  static std::once_flag once;
  std::call_once(once, [] { av_log_set_level(AV_LOG_ERROR); });
}

}  // namespace

std::unique_ptr<Muxer> Muxer::Open(const MuxerSetup& setup, int width, int height,
                                   int framesPerSecond, QIODevice& device, QString* why) {
  QuietenFfmpeg();
  std::unique_ptr<Muxer> muxer(new Muxer);
  const AVCodec* encoder = avcodec_find_encoder_by_name(setup.encoder);
  if (encoder == nullptr) {
    *why = QStringLiteral("this FFmpeg has no %1 encoder").arg(QLatin1String(setup.encoder));
    return nullptr;
  }
  muxer->output_ = std::make_unique<DeviceOutput>(device);
  muxer->packet_ = av_packet_alloc();
  int code = avformat_alloc_output_context2(&muxer->format_, nullptr, setup.container, nullptr);
  if (muxer->output_->context() == nullptr || muxer->packet_ == nullptr || code < 0) {
    *why = FfmpegErrorText(code < 0 ? code : AVERROR(ENOMEM));
    return nullptr;
  }
  muxer->format_->pb = muxer->output_->context();
  muxer->format_->flags |= AVFMT_FLAG_CUSTOM_IO;
  muxer->stream_ = avformat_new_stream(muxer->format_, nullptr);
  muxer->codec_ = avcodec_alloc_context3(encoder);
  if (muxer->stream_ == nullptr || muxer->codec_ == nullptr) {
    *why = FfmpegErrorText(AVERROR(ENOMEM));
    return nullptr;
  }
  AVCodecContext* codec = muxer->codec_;
  codec->width = width;
  codec->height = height;
  codec->pix_fmt = setup.pixelFormat;
  codec->time_base = {1, framesPerSecond};
  codec->framerate = {framesPerSecond, 1};
  codec->sample_aspect_ratio = {1, 1};
  if (setup.videoColours) {
    codec->colorspace = AVCOL_SPC_SMPTE170M;
    codec->color_primaries = AVCOL_PRI_SMPTE170M;
    codec->color_trc = AVCOL_TRC_SMPTE170M;
    codec->color_range = AVCOL_RANGE_MPEG;
  }
  if ((muxer->format_->oformat->flags & AVFMT_GLOBALHEADER) != 0) {
    // Such containers keep the codec's headers in their own, so the encoder must be told before it
    // is opened.
    codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  }
  AVDictionary* encoderOptions = Options(setup.encoderOptions);
  code = avcodec_open2(codec, encoder, &encoderOptions);
  av_dict_free(&encoderOptions);
  // Copied only after opening, since the encoder may fill in its parameters and headers then.
  if (code >= 0) code = avcodec_parameters_from_context(muxer->stream_->codecpar, codec);
  if (code < 0) {
    *why = FfmpegErrorText(code);
    return nullptr;
  }
  muxer->stream_->time_base = codec->time_base;
  muxer->stream_->avg_frame_rate = codec->framerate;
  AVDictionary* containerOptions = Options(setup.containerOptions);
  // These are added after the container's own options, so one of the same name replaces it.
  if (!muxer->output_->seekable()) {
    for (const auto& [name, value] : setup.unseekableOptions) {
      av_dict_set(&containerOptions, name, value, 0);
    }
  }
  // The container may change the stream's time base here, which is why Drain converts the times of
  // each packet.
  code = avformat_write_header(muxer->format_, &containerOptions);
  av_dict_free(&containerOptions);
  if (code < 0) {
    *why = muxer->Reason(code);
    return nullptr;
  }
  return muxer;
}

// stream_ belongs to the format and goes with it; output_ is destroyed after this body, when
// nothing uses its context any more.
Muxer::~Muxer() {
  av_packet_free(&packet_);
  avcodec_free_context(&codec_);
  // The device's context is the DeviceOutput's to free, not the format's.
  if (format_ != nullptr) format_->pb = nullptr;
  avformat_free_context(format_);
}

QString Muxer::Reason(int code) const {
  if (output_ != nullptr && !output_->failure().isEmpty()) return output_->failure();
  return FfmpegErrorText(code);
}

bool Muxer::Drain(QString* why) {
  for (;;) {
    int code = avcodec_receive_packet(codec_, packet_);
    if (code == AVERROR(EAGAIN) || code == AVERROR_EOF) return true;
    if (code < 0) {
      *why = FfmpegErrorText(code);
      return false;
    }
    // For instance, at 25 fps with a stream base of 1/12800, time stamp 3 becomes 1536.
    av_packet_rescale_ts(packet_, codec_->time_base, stream_->time_base);
    packet_->stream_index = stream_->index;
    // Takes over the packet's data and leaves packet_ blank, ready for the next receive.
    code = av_interleaved_write_frame(format_, packet_);
    if (code < 0) {
      *why = Reason(code);
      return false;
    }
  }
}

bool Muxer::Encode(const AVFrame* frame, QString* why) {
  // A null frame starts the final drain. The encoder's output is emptied after each send, so the
  // next frame is not refused for want of room.
  const int code = avcodec_send_frame(codec_, frame);
  if (code < 0) {
    *why = FfmpegErrorText(code);
    return false;
  }
  return Drain(why);
}

bool Muxer::Finish(QString* why) {
  if (!Encode(nullptr, why)) return false;
  int code = av_write_trailer(format_);
  if (code >= 0) {
    // Bytes still in the buffer reach the device only now, so an error such as a full disk may
    // first show here, in pb->error or the kept failure.
    avio_flush(format_->pb);
    code = format_->pb->error;
  }
  if (code < 0 || !output_->failure().isEmpty()) {
    *why = Reason(code);
    return false;
  }
  return true;
}

}  // namespace velquora
