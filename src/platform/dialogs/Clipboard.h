// Puts a picture on the system clipboard as a bitmap.
#pragma once

class QImage;

namespace velquora {

void CopyImageToClipboard(const QImage& image);

}  // namespace velquora
