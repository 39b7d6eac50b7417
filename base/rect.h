#pragma once

#include <QPoint>
#include <QRect>

namespace ql {

// A rectangle the way the grid and page arithmetic works with it: Right and
// Bottom are exclusive, so a point (x, y) is inside when Left <= x < Right
// and Top <= y < Bottom, and a width is Right - Left.
struct TRect
{
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    bool operator==(const TRect &o) const
    {
        return Left == o.Left && Top == o.Top && Right == o.Right && Bottom == o.Bottom;
    }
    bool operator!=(const TRect &o) const { return !(*this == o); }
    bool contains(int x, int y) const { return Left <= x && x < Right && Top <= y && y < Bottom; }
    bool contains(const QPoint &p) const { return contains(p.x(), p.y()); }
    bool isAllZero() const { return Left == 0 && Top == 0 && Right == 0 && Bottom == 0; }
    int width() const { return Right - Left; }
    int height() const { return Bottom - Top; }
    QRect toQRect() const { return QRect(Left, Top, Right - Left, Bottom - Top); }
};

} // namespace ql
