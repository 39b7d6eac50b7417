#pragma once

#include "calendarpanel.h"
#include "caltypes.h"

#include <QImage>
#include <QPainter>
#include <QtMath>
#include <ostream>

namespace ql {
// Readable rectangles in failure messages.
inline void PrintTo(const TRect &r, std::ostream *os)
{
    *os << "(" << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << ")";
}
} // namespace ql

namespace ql::test {

// The screen page drawn the way PaintImage(devicePixelRatio) draws it, with
// the record of the cells the drawing placed. Tests compare Image with
// PaintImage's to know the record is that of the very picture on screen.
struct DrawnPage
{
    QImage Image;
    TCalendarAttributes Record;
};

inline DrawnPage DrawScreenPage(const TCalendarPanel &page, qreal devicePixelRatio = 1.0)
{
    const QSize size = page.ControlSize().expandedTo(QSize(1, 1));
    DrawnPage d;
    d.Image = QImage(qCeil(size.width() * devicePixelRatio),
                     qCeil(size.height() * devicePixelRatio), QImage::Format_RGB32);
    d.Image.setDevicePixelRatio(devicePixelRatio);
    const int dpm = qRound(ScreenPixelsPerInch() / 0.0254);
    d.Image.setDotsPerMeterX(dpm);
    d.Image.setDotsPerMeterY(dpm);
    d.Image.fill(Qt::white);
    QPainter p(&d.Image);
    d.Record = page.DrawPageScaled(p, ScreenPageScale(page.Magnification(), ScreenPixelsPerInch()),
                                   page.StartTime());
    return d;
}

} // namespace ql::test
