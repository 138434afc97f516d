// The clipboard through QGuiApplication's clipboard.
#include "platform/dialogs/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

namespace velquora {

void CopyImageToClipboard(const QImage& image) {
  QGuiApplication::clipboard()->setImage(image);
}

}  // namespace velquora
