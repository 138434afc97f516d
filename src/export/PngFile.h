// PNG encoding tuned for tiling pictures: fast, and about as small as a general encoder makes them.
#pragma once

#include <QString>

class QIODevice;
class QImage;

namespace velquora {

// Writes the picture as an 8-bit RGB PNG (no interlace, with its resolution) to `out`.
// Rows are stored unfiltered and compressed by zlib at level 1 with run-length
// matching only: a tiling picture is long runs of one colour, which this finds about
// as well as the default settings (files within a few per cent) at a small part of
// their time. False, with the reason in *error, when the device refuses the bytes.
bool WritePng(const QImage& image, QIODevice& out, QString* error);

}  // namespace velquora
