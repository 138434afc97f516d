// FFmpeg's output through a QIODevice: what a muxer writes goes to the program's safe file writer.
#pragma once

#include <QString>
#include <cstdint>

class QIODevice;
struct AVIOContext;

namespace velquora {

// An AVIOContext writing into `device`, seekable unless the device is sequential (the
// output of WriteFileSafely seeks). The device's first failure is kept for the message.
class DeviceOutput {
 public:
  explicit DeviceOutput(QIODevice& device);
  ~DeviceOutput();
  DeviceOutput(const DeviceOutput&) = delete;
  DeviceOutput& operator=(const DeviceOutput&) = delete;

  // Null when FFmpeg could not allocate it.
  AVIOContext* context() const { return context_; }
  bool seekable() const { return seekable_; }
  // The device's reason for its first refused write or seek; empty when none was refused.
  const QString& failure() const { return failure_; }

 private:
  static int Write(void* opaque, unsigned char* data, int size);
  static int64_t Seek(void* opaque, int64_t offset, int whence);

  QIODevice& device_;
  AVIOContext* context_ = nullptr;
  bool seekable_ = false;
  QString failure_;
};

}  // namespace velquora
