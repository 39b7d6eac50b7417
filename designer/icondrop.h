#pragma once

#include "celllimits.h"

#include <QImage>
#include <QSizeF>

class QTextCursor;

namespace ql {

// What an icon dropped into a cell becomes: a new bitmap of the icon's size,
// white, with the icon drawn at (0, 0), so its transparent parts are white.
// A null icon gives a null picture.
QImage IconDropPicture(const QImage &icon);

// The size in twips of `pixels` screen pixels at pixelsPerInch, rounded to the
// nearest twip: 480 for a 32-pixel icon at 96 pixels per inch.
int PixelsToTwips(int pixels, int pixelsPerInch);

// How a dropped picture is kept: the size it shows at in the cell's text
// (96-dpi pixels) and the pixels it keeps.
struct DropPictureSize
{
    QSizeF display;
    QSize pixels; // empty: the page has no picture budget left
};

// A picture shows at its pixel size at the screen's pixelsPerInch (see
// PixelsToTwips), shrunk to fit cellSize (96-dpi pixels; an empty size fits
// anything) when it is larger. It keeps no more pixels than 300 per inch of
// the size it shows at, and no more than pixelBudget, the pixels the page's
// pictures have left (see CellLimits): a photo never enters a file at
// camera resolution. Pictures are never enlarged.
DropPictureSize FitDropPicture(QSize picture, int pixelsPerInch, QSizeF cellSize,
                               qint64 pixelBudget);

// Inserts picture at cursor as an inline picture of the cursor's document,
// sized by FitDropPicture; an icon that fits the cell takes its pixel size at
// the screen's pixelsPerInch: width x 1440 / pixelsPerInch by height x 1440 /
// pixelsPerInch twips. The document keeps its own copy of the picture as an
// image resource, which is how the cell's text stores, draws, prints and
// saves pictures. False, and nothing inserted, when the page has no picture
// budget left.
bool InsertIconPicture(QTextCursor &cursor, const QImage &picture, int pixelsPerInch,
                       QSizeF cellSize = QSizeF(),
                       qint64 pixelBudget = CellLimits::kPagePicturePixels);

} // namespace ql
