#pragma once

#include "calendarattributes.h"
#include "cellstorage.h"
#include "pagelayout.h"
#include "pagesettings.h"

#include <QImage>
#include <QLocale>
#include <array>
#include <map>

class QPainter;

namespace ql {

// One axis of the mapping from page positions (screen pixels at 100 percent)
// to device pixels: v becomes trunc(v * Multiplier / Divisor * Factor) less
// Offset, worked out left to right in doubles. The screen at m percent is
// v * m * 0.01; a printer is v / (screen pixels per inch) * dpi less the
// offset of its printable area. The order of the operations is part of the
// result: it decides which pixel a position that falls exactly between two
// lands on, and printed pages must not move by a pixel.
struct AxisScale
{
    double Multiplier = 1.0;
    double Divisor = 1.0;
    double Factor = 1.0;
    int Offset = 0;

    int map(int v) const;
    bool operator==(const AxisScale &o) const
    {
        return Multiplier == o.Multiplier && Divisor == o.Divisor && Factor == o.Factor &&
               Offset == o.Offset;
    }
};

// How a page maps onto a device: page rectangles to device rectangles, point
// sizes to the sizes drawn, and the minimum title band height of the main
// calendar in device pixels.
struct PageScale
{
    AxisScale X;
    AxisScale Y;
    AxisScale Font;
    int MinTitleHeight = 0;
    // Device pixels per text pixel for cell contents.
    double ContentScale = 1.0;
    // Device pixels per screen pixel of the fixed gaps inside cells.
    double InsetScaleX = 1.0;
    double InsetScaleY = 1.0;
    // Printing draws cell contents straight onto the device at true size; the
    // screen composes each cell in a scratch bitmap first.
    bool DirectContents = false;
    // The screen's pixels per inch: the resolution of the bitmaps cells are
    // composed in, so that point sizes come out as on screen.
    int PixelsPerInch = 96;

    TRect mapRect(const TRect &r) const
    {
        return {X.map(r.Left), Y.map(r.Top), X.map(r.Right), Y.map(r.Bottom)};
    }
    int fontSize(int points) const { return Font.map(points); }
};

// The screen page at a magnification in percent, pixelsPerInch being the
// screen's.
PageScale ScreenPageScale(int magnification, int pixelsPerInch);
// A printed page: page positions measured from the paper's edge at the
// device's resolution, less the offsets of its printable area; fonts at their
// own point sizes; a title band of at least 1.5 inch.
PageScale PrinterPageScale(int dpiX, int dpiY, int offsetX, int offsetY, int pixelsPerInch);

// Draws one page: its settings and laid-out geometry, its cells' rich text.
// It keeps references only for the drawing; the page owns everything.
class PageRenderer
{
public:
    PageRenderer(const PageSettings &settings, const PageGeometry &geometry,
                 const std::array<CellStorage, kCellCount> &cells, const QLocale &plannerLocale);

    // Draws the page with the given scale and returns the main calendar's or
    // planner's record as drawn, with the rectangles and free areas of its
    // cells in device pixels (no cells on a page of minis only). A day
    // planner's rows start at dayPlannerStart.
    TCalendarAttributes draw(QPainter &p, const PageScale &scale, TTime dayPlannerStart) const;

    // The record draw() would return for p's device, worked out from the
    // page's geometry and the fonts' heights at the device's resolution
    // without drawing anything: hit testing finds the cells the screen shows
    // without depending on what was drawn last.
    TCalendarAttributes mainRecord(QPainter &p, const PageScale &scale,
                                   TTime dayPlannerStart) const;
    // Keeps each cell's composed contents between draws onto bitmaps that
    // show successive bands of the page from the top down, so a cell that
    // spans several bands is composed once; a cell is let go once a band
    // below it is drawn.
    void keepCellImagesForBands();

private:
    enum class MainKind
    {
        None, // minis only
        Month,
        WeekPlanner,
        DayPlanner
    };
    MainKind mainKind() const;
    // The main record's fields for the page's kind, its cells still empty.
    TCalendarAttributes mainFields(MainKind kind, const PageScale &scale,
                                   TTime dayPlannerStart) const;
    void fillCommon(TCalendarAttributes &a, const PageScale &scale) const;
    void drawMiniCalendars(QPainter &p, const PageScale &scale) const;
    void contentPass(QPainter &p, const PageScale &scale, bool skipEmpty,
                     const TCalendarAttributes &a) const;

    const PageSettings &m_s;
    const PageGeometry &m_g;
    const std::array<CellStorage, kCellCount> &m_cells;
    const QLocale &m_plannerLocale;
    bool m_keepCellImages = false;
    mutable std::map<size_t, QImage> m_cellImages; // by cell, while banding
};

} // namespace ql
