// An image tiling drawn into a software picture one pixel at a time, through the disk's world
// window.
#pragma once

#include <QImage>

#include "geometry/Isometry.h"
#include "geometry/Rect.h"
#include "images/ImageTiling.h"

namespace velquora {

// Pixel (i, j) of a width × height picture shows the world point at its centre, with the
// world box spread over the whole picture (y up). Points inside the unit disk are moved
// by the inverse of the view and coloured by ImageColorAt with the pixel's footprint;
// the rest take the tiling's outside colour. Poincaré disk only.
QImage DrawImageFill(const ImageTiling& tiling, const MipPicture& picture, const Isometry& view,
                     const WorldBox& world, int width, int height);

}  // namespace velquora
