// A scene drawn at a size and written as a picture file, in one step for the export and the command
// line.
#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "export/PhysicalSize.h"
#include "export/PictureFile.h"
#include "scene/Scene.h"
#include "tiling/RenderTessellation.h"

namespace velquora {

// What a caller may watch or stop while a picture file is made; every member may be left empty.
struct PictureFileSteps {
  const RenderProgress* progress = nullptr;  // asked while drawing, as RenderPicture asks it
  RenderStats* stats = nullptr;              // receives the render's counts
  // Called once a raster picture is allocated and filled, before it is drawn.
  std::function<void()> pictureMade;
  // Called once the drawing is over, made or not, before anything is written: false
  // writes nothing and says nothing (a cancelled export).
  std::function<bool()> beforeWrite;
};

// Draws the scene into a width x height picture, an SVG document or a raster image as
// `format` says, and writes it to `path` whole or not at all. Nothing on success or when
// `beforeWrite` declined; otherwise the one message naming the file, "a picture of W x H
// pixels cannot be made" when the drawing gave nothing (a size out of range, memory, or
// a stop). Memory that runs out while the picture is drawn or written, or a drawing thread
// that cannot start, ends in OutOfMemoryMessage; nothing is written then.
std::optional<QString> RenderPictureFile(const Scene& scene, int width, int height,
                                         PictureFormat format, const QString& path,
                                         const PictureFileSteps& steps = {});
// The same for a picture of the spec's size, line width and paper: a PDF's page, an SVG's
// width and height in the spec's unit, a PNG's or BMP's resolution (when one was given). A
// raster picture with a line width of its own is painted as the PDF is, its lines as wide
// as they are asked to be, fractions antialiased.
std::optional<QString> RenderPictureFile(const Scene& scene, const PictureSpec& spec,
                                         PictureFormat format, const QString& path,
                                         const PictureFileSteps& steps = {});

// "Cannot write "path": not enough memory for a picture of W x H with N vertices".
QString OutOfMemoryMessage(const QString& path, int width, int height, int vertices);

}  // namespace velquora
