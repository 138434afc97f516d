// Picture files: the PNG, SVG, BMP and PDF formats, their names, and writing them whole or not at
// all.
#pragma once

#include <QImage>
#include <QString>
#include <optional>
#include <string>

namespace velquora {

class SvgTarget;

enum class PictureFormat { kPng, kSvg, kBmp, kPdf };
// Every format: a new one is one more entry here, and the paths and the command line's
// texts take it up.
inline constexpr PictureFormat kPictureFormats[] = {PictureFormat::kPng, PictureFormat::kSvg,
                                                    PictureFormat::kBmp, PictureFormat::kPdf};

// "png", "svg", "bmp", "pdf": the extension without its dot.
QString PictureSuffix(PictureFormat format);
// The save dialog's filter for the format, then "All Files (*.*)".
QString PictureFilter(PictureFormat format);
// The format named by the path's extension (case ignored), if any.
std::optional<PictureFormat> PictureFormatOfPath(const QString& path);

// Writes a picture as PNG or BMP. Nothing is left behind on failure: false, with the
// reason (naming the file) in *error.
bool WriteImagePicture(const QImage& image, const QString& path, PictureFormat format,
                       QString* error);
// Writes an SVG document the same way.
bool WriteSvgPicture(const std::string& document, const QString& path, QString* error);
// Writes the document of what `svg` drew the same way, streamed to the file as it is made.
bool WriteSvgPicture(const SvgTarget& svg, const QString& path, QString* error);
// Writes a PDF document the same way.
bool WritePdfPicture(const QByteArray& document, const QString& path, QString* error);

}  // namespace velquora
