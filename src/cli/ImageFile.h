// Writing a finished picture to a BMP or PNG file without ever leaving a partial file.
#pragma once

#include <QImage>
#include <QString>

#include "cli/RenderArguments.h"

namespace velquora {

// Writes the picture through WriteFileSafely (platform/SafeFile.h): whole or not at all.
// False, with the reason in *error and nothing left behind, when the file cannot be
// written; the reason names the file.
bool WriteImageFile(const QImage& image, const QString& path, ImageFormat format, QString* error);

}  // namespace velquora
