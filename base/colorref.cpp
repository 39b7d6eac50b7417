#include "colorref.h"

#include <QGuiApplication>
#include <QPalette>

namespace ql {

namespace {

QColor plainColor(TColor c)
{
    const auto v = static_cast<std::uint32_t>(c);
    return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                  static_cast<int>((v >> 16) & 0xFF));
}

} // namespace

TColor ColorFromRgb(int r, int g, int b)
{
    return static_cast<TColor>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}

TColor ColorFromQColor(const QColor &c)
{
    const QColor rgb = c.toRgb();
    return ColorFromRgb(rgb.red(), rgb.green(), rgb.blue());
}

QColor ToQColor(TColor c)
{
    if (c >= 0)
        return plainColor(c);
    // The classic desktop scheme's system colours, by index.
    switch (static_cast<std::uint32_t>(c) & 0xFFu) {
    case 5:  // window
    case 14: // highlight text
        return QColor(255, 255, 255);
    case 15: // button face
    case 4:  // menu
        return QColor(192, 192, 192);
    case 16: // button shadow
    case 17: // grey text
        return QColor(128, 128, 128);
    case 13: // highlight
    case 2:  // active caption
        return QColor(0, 0, 128);
    case 1: // desktop
        return QColor(0, 128, 128);
    default: // window text, menu text, caption text, button text ...
        return QColor(0, 0, 0);
    }
}

QColor ColorFromColorRef(TColor value, const QColor &fallback)
{
    if (value >= 0)
        return plainColor(value);
    const QPalette palette = QGuiApplication::palette();
    switch (static_cast<std::uint32_t>(value) & 0xFFu) {
    case 5: // window background
        return palette.color(QPalette::Base);
    case 8: // window text
        return palette.color(QPalette::Text);
    case 13: // highlight
        return palette.color(QPalette::Highlight);
    case 15: // button face
        return palette.color(QPalette::Button);
    case 18: // button text
        return palette.color(QPalette::ButtonText);
    default:
        return fallback;
    }
}

} // namespace ql
