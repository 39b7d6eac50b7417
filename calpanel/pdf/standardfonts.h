#pragma once

#include <QByteArray>
#include <QRawFont>
#include <array>

namespace ql {

// PDF's standard text fonts that the Liberation faces are drawn to match
// glyph for glyph in width: Helvetica (Liberation Sans), Times (Liberation
// Serif) and Courier (Liberation Mono), each upright, bold, italic and bold
// italic.
struct StandardFont
{
    int Index = -1; // 0..11, -1 when the face has no standard counterpart
    QByteArray BaseFont;
    bool operator==(const StandardFont &o) const { return Index == o.Index; }
};

// The standard font a raw font's face stands in for, judged by the face
// actually used (its family and style), not by what was asked for.
StandardFont StandardFontFor(const QRawFont &face);

// The code of c in the standard Latin text encoding (WinAnsiEncoding), or 0
// when it has none there.
unsigned char WinAnsiCode(char16_t c);

// The advance widths of a face's glyphs for every code of that encoding, in
// thousandths of the em as a PDF font's /Widths gives them (0 for codes
// without a glyph).
std::array<int, 256> WinAnsiWidths(const QRawFont &face);

} // namespace ql
