#pragma once

#include <QColor>
#include <cstdint>

namespace ql {

// A colour as the documents and settings files store it: $00BBGGRR for a
// plain colour (red in the low byte: $0000FF is red, $C0C0C0 light grey), or
// a system colour index with the top bit set (negative as a signed value,
// $8000000F is button face).
using TColor = std::int32_t;
constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clWindowText = static_cast<TColor>(0x80000008u);
constexpr TColor clWindow = static_cast<TColor>(0x80000005u);

TColor ColorFromRgb(int r, int g, int b);
TColor ColorFromQColor(const QColor &c);

// Two ways to resolve a system colour, because the page and the tray window
// want different things from one:
// ToQColor gives the classic desktop scheme (window text black, window white,
// button face light grey ...), so a printed or exported page looks the same
// on every machine.
QColor ToQColor(TColor c);
// ColorFromColorRef follows the running desktop's palette for the few system
// colours a settings file is likely to carry, and gives the fallback for the
// others, so the tray window matches the desktop around it.
QColor ColorFromColorRef(TColor value, const QColor &fallback);

} // namespace ql
