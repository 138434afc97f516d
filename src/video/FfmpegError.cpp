// FFmpeg's error texts.
#include "video/FfmpegError.h"

extern "C" {
#include <libavutil/error.h>
}

namespace velquora {

// Turns an FFmpeg code into text, falling back to the bare number when av_strerror knows no
// description.
QString FfmpegErrorText(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  if (av_strerror(code, text, sizeof text) < 0) return QStringLiteral("error %1").arg(code);
  return QString::fromUtf8(text);
}

}  // namespace velquora
