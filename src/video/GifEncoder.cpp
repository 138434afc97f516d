// The GIF palette graph (palettegen and paletteuse) in front of FFmpeg's gif encoder.
#include "video/GifEncoder.h"

#include <algorithm>

#include "video/FfmpegError.h"
#include "video/Muxer.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/frame.h>
}

namespace velquora {

namespace {

// The graph between the source "in" and the sink "out": the frames split, one copy counted
// for the palette, the other mapped to it once it is made.
QByteArray PaletteGraph(bool dither) {
  // palettegen gives out its palette only at the end of its input, and paletteuse needs it before
  // mapping a frame, so the [frames] copy waits inside the graph until then. `dither` changes only
  // the last option.
  return QByteArrayLiteral(
             "[in]split[frames][counted];[counted]palettegen=stats_mode=full[palette];"
             "[frames][palette]paletteuse=dither=") +
         (dither ? QByteArrayLiteral("sierra2_4a") : QByteArrayLiteral("none")) +
         QByteArrayLiteral("[out]");
}

}  // namespace

// Builds the chain from back to front: the muxer that takes paletted frames, then a graph whose
// source takes RGB24 and whose sink gives those frames out. A failure returns null, and the
// half-built encoder's destructor frees what exists.
std::unique_ptr<GifEncoder> GifEncoder::Open(int width, int height, int framesPerSecond,
                                             bool dither, QIODevice& device, QString* why) {
  std::unique_ptr<GifEncoder> encoder(new GifEncoder);
  const MuxerSetup setup{.container = "gif",
                         .encoder = "gif",
                         .pixelFormat = AV_PIX_FMT_PAL8,
                         .encoderOptions = {},
                         .containerOptions = {},
                         .unseekableOptions = {},
                         .videoColours = false};
  encoder->muxer_ = Muxer::Open(setup, width, height, framesPerSecond, device, why);
  if (encoder->muxer_ == nullptr) return nullptr;
  encoder->graph_ = avfilter_graph_alloc();
  encoder->frame_ = av_frame_alloc();
  if (encoder->graph_ == nullptr || encoder->frame_ == nullptr) {
    *why = FfmpegErrorText(AVERROR(ENOMEM));
    return nullptr;
  }
  // The graph runs on the encoder's thread alone.
  encoder->graph_->nb_threads = 1;
  // The source must be described just as Write makes its frames; for 64 x 48 at 25 fps this begins
  // video_size=64x48 and has time_base=1/25.
  const QByteArray source =
      QStringLiteral("video_size=%1x%2:pix_fmt=%3:time_base=1/%4:pixel_aspect=1/1")
          .arg(width)
          .arg(height)
          .arg(static_cast<int>(AV_PIX_FMT_RGB24))
          .arg(framesPerSecond)
          .toLatin1();
  int code = avfilter_graph_create_filter(&encoder->source_, avfilter_get_by_name("buffer"), "in",
                                          source.constData(), nullptr, encoder->graph_);
  if (code >= 0) {
    code = avfilter_graph_create_filter(&encoder->sink_, avfilter_get_by_name("buffersink"), "out",
                                        nullptr, nullptr, encoder->graph_);
  }
  AVFilterInOut* inputs = avfilter_inout_alloc();
  AVFilterInOut* outputs = avfilter_inout_alloc();
  if (code >= 0 && (inputs == nullptr || outputs == nullptr)) code = AVERROR(ENOMEM);
  if (code >= 0) {
    // The names are seen from outside the parsed text: `outputs` is the source's open output,
    // which feeds the label [in], and `inputs` is the sink's open input, fed by [out].
    outputs->name = av_strdup("in");
    outputs->filter_ctx = encoder->source_;
    inputs->name = av_strdup("out");
    inputs->filter_ctx = encoder->sink_;
    code = avfilter_graph_parse_ptr(encoder->graph_, PaletteGraph(dither).constData(), &inputs,
                                    &outputs, nullptr);
  }
  // Parsing may leave entries in either list, so both are freed on success and failure.
  avfilter_inout_free(&inputs);
  avfilter_inout_free(&outputs);
  if (code >= 0) code = avfilter_graph_config(encoder->graph_, nullptr);
  if (code < 0) {
    *why = FfmpegErrorText(code);
    return nullptr;
  }
  return encoder;
}

// source_ and sink_ belong to the graph and go with it.
GifEncoder::~GifEncoder() {
  av_frame_free(&frame_);
  avfilter_graph_free(&graph_);
}

bool GifEncoder::Write(const QImage& picture, QString* why) {
  const QImage rgb = picture.format() == QImage::Format_RGB888
                         ? picture
                         : picture.convertToFormat(QImage::Format_RGB888);
  AVFrame* frame = av_frame_alloc();
  if (frame == nullptr) {
    *why = FfmpegErrorText(AVERROR(ENOMEM));
    return false;
  }
  frame->format = AV_PIX_FMT_RGB24;
  frame->width = rgb.width();
  frame->height = rgb.height();
  int code = av_frame_get_buffer(frame, 0);
  if (code >= 0) {
    for (int y = 0; y < rgb.height(); ++y) {
      // Rows are copied one by one because the two strides can differ: 5 pixels are 15 bytes, but
      // a QImage row is normally padded to 16.
      std::copy_n(rgb.constScanLine(y), 3 * rgb.width(), frame->data[0] + y * frame->linesize[0]);
    }
    // Counted in the source's time base, so at 25 fps frame 50 is shown at 2 seconds.
    frame->pts = next_++;
    code = av_buffersrc_add_frame(source_, frame);  // takes the frame's buffer
  }
  av_frame_free(&frame);
  if (code < 0) {
    *why = FfmpegErrorText(code);
    return false;
  }
  return Pull(why);
}

bool GifEncoder::Pull(QString* why) {
  for (;;) {
    const int code = av_buffersink_get_frame(sink_, frame_);
    if (code == AVERROR(EAGAIN) || code == AVERROR_EOF) return true;
    if (code < 0) {
      *why = FfmpegErrorText(code);
      return false;
    }
    const bool encoded = muxer_->Encode(frame_, why);
    // Released before the result is tested, so the frame is empty for the next call and on failure
    // alike.
    av_frame_unref(frame_);
    if (!encoded) return false;
  }
}

bool GifEncoder::Finish(QString* why) {
  // A null frame ends the input; the palette is made then, and the Pull below encodes the waiting
  // frames before the trailer is written.
  const int code = av_buffersrc_add_frame(source_, nullptr);
  if (code < 0) {
    *why = FfmpegErrorText(code);
    return false;
  }
  return Pull(why) && muxer_->Finish(why);
}

}  // namespace velquora
