#pragma once

#include <QImage>
#include <QSizeF>
#include <QString>

namespace ql {

// A picture file from the file manager, on its way into a cell's text.
struct PictureFile
{
    QImage image; // white where the file is transparent; null on failure
    // The pixels to an inch the picture shows at: a bitmap's pixels are
    // screen pixels, as an icon's are; a drawing is rendered finer.
    int pixelsPerInch = 0;
    QString error; // for the user, when image is null
};

// True for the picture files a cell takes: *.png, *.jpg, *.jpeg and *.svg in
// any case.
bool IsPictureFileName(const QString &path);

// Reads a PNG, JPEG or SVG file for a cell whose free area is cellSize (96-dpi
// pixels; empty fits anything), shown on a screen of screenPixelsPerInch.
//
// A bitmap is checked by its header before anything is decoded: one that
// would take more than kMaxDecodedPixels is read at a reduced size where its
// format can do that while decoding (JPEG), and refused otherwise, so a
// hostile 20000 x 20000 PNG costs no memory. An SVG drawing is rendered to a
// bitmap at the size it will show at in the cell (its own size, shrunk to
// fit), at CellLimits::kPictureDpi.
PictureFile ReadPictureFile(const QString &path, QSizeF cellSize, int screenPixelsPerInch);

constexpr qint64 kMaxDecodedPixels = qint64(6000) * 6000;
// SVG files are text; one larger than this is no picture for a day cell.
constexpr qint64 kMaxSvgFileBytes = qint64(16) * 1024 * 1024;

} // namespace ql
