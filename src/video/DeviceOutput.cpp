// The AVIOContext callbacks on a QIODevice.
#include "video/DeviceOutput.h"

#include <QIODevice>
#include <cstdio>

extern "C" {
#include <libavformat/avio.h>
#include <libavutil/error.h>
#include <libavutil/mem.h>
}

namespace velquora {

namespace {

// The buffer FFmpeg fills before each write: the writer's syscalls stay large.
constexpr int kOutputBufferBytes = 1 << 16;

}  // namespace

// Lets FFmpeg write and seek on a QIODevice through static callbacks that get the object back from
// `opaque`. A failed allocation leaves context() null, which callers must test before use. Since
// the callbacks can return only error codes, the device's first message is kept in failure_ for
// later. The context points at this object and its device, so both must outlive its use.
DeviceOutput::DeviceOutput(QIODevice& device) : device_(device) {
  seekable_ = !device.isSequential();
  auto* buffer = static_cast<unsigned char*>(av_malloc(kOutputBufferBytes));
  if (buffer == nullptr) return;
  context_ = avio_alloc_context(buffer, kOutputBufferBytes, 1, this, nullptr, &DeviceOutput::Write,
                                seekable_ ? &DeviceOutput::Seek : nullptr);
  if (context_ == nullptr) {
    av_free(buffer);
    return;
  }
  context_->seekable = seekable_ ? AVIO_SEEKABLE_NORMAL : 0;
}

DeviceOutput::~DeviceOutput() {
  if (context_ == nullptr) return;
  // FFmpeg may have replaced the buffer, so it is freed through the context, and before the
  // context itself.
  av_freep(&context_->buffer);
  avio_context_free(&context_);
}

int DeviceOutput::Write(void* opaque, unsigned char* data, int size) {
  auto* self = static_cast<DeviceOutput*>(opaque);
  if (self->device_.write(reinterpret_cast<const char*>(data), size) == size) return size;
  if (self->failure_.isEmpty()) self->failure_ = self->device_.errorString();
  return AVERROR(EIO);
}

int64_t DeviceOutput::Seek(void* opaque, int64_t offset, int whence) {
  auto* self = static_cast<DeviceOutput*>(opaque);
  QIODevice& device = self->device_;
  // A size query, not a move: the position stays put.
  if ((whence & AVSEEK_SIZE) != 0) return device.size();
  qint64 to = offset;
  switch (whence & ~AVSEEK_FORCE) {
    case SEEK_SET:
      break;
    case SEEK_CUR:
      to += device.pos();
      break;
    case SEEK_END:
      to += device.size();
      break;
    default:
      return AVERROR(EINVAL);
  }
  if (device.seek(to)) return to;
  if (self->failure_.isEmpty()) self->failure_ = device.errorString();
  return AVERROR(EIO);
}

}  // namespace velquora
