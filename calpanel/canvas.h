#pragma once

#include "caltypes.h"

#include <QPoint>
#include <QRect>
#include <utility>
#include <vector>

class QImage;
class QPainter;
class QSize;

namespace ql {

// The few canvas operations the page drawing needs, with the page's pixel
// conventions: fills cover Left <= x < Right and Top <= y < Bottom; a line from
// A to B covers A and every pixel up to B but not B; lines are one device pixel
// of solid black; text is single-line, transparent, in the font's colour.
// They work on any device: the screen bitmap, a printer or a PDF writer.

// A new painter's state for page drawing: no antialiasing of lines and fills.
void PreparePainter(QPainter &p);

void FillSolid(QPainter &p, const TRect &r, TColor color);
void DrawLine(QPainter &p, QPoint from, QPoint to);

// Lines collected and drawn together, black on black, so the order among
// them does not matter: the same pixels as DrawLine for each, but on a PDF
// page or a printer the colour and painter state are set once for all of
// them (a month grid is 15 lines) rather than once per line.
class LineBatch
{
public:
    void add(QPoint from, QPoint to);
    // The sides of r that style selects, as DrawBorderLines draws them.
    void addBorder(const TRect &r, TCalBorderStyle style);
    // Draws every line collected and empties the batch.
    void draw(QPainter &p);

private:
    std::vector<QRect> m_rects;
    std::vector<std::pair<QPoint, QPoint>> m_slanted;
};

// Face name, size in points (for the device's own pixels per inch), style and
// colour, set in that order.
void SetCanvasFont(QPainter &p, const QString &name, int size, TFontStyles style, TColor color);
// Pixel height of a line of text in the current font.
int TextHeight(const QPainter &p, const QString &text);

enum class TextAlign
{
    CenterCenter,
    RightTop,
    CenterBottom,
    CenterTop
};
// Single-line text inside r (clipped to it) with one of the four alignments.
void DrawTextIn(QPainter &p, const TRect &r, const QString &text, TextAlign align);

// Lines of a rectangle's sides as a border style selects them.
void DrawBorderLines(QPainter &p, const TRect &r, TCalBorderStyle style);

// source shrunk to size (no larger than source either way). Each source row
// and column lands in the target row or column it falls in, as with
// nearest-neighbour sampling, but where two land together the darker value
// of each colour channel wins, so a one-pixel stroke on a light ground is
// never the row or column that disappears.
QImage SqueezeKeepingInk(const QImage &source, const QSize &size);

// Round(a * b / c) as the platform's integer scaling does it (halves away from
// zero); used for point-to-pixel font sizes.
int MulDiv(int a, int b, int c);

} // namespace ql
