// FFmpeg's error codes as the words of a message.
#pragma once

#include <QString>

namespace velquora {

// av_strerror's text of an AVERROR code, e.g. "No space left on device".
QString FfmpegErrorText(int code);

}  // namespace velquora
