#include "standardfonts.h"

#include <QList>
#include <QString>
#include <algorithm>

namespace ql {

namespace {

// Codes 0x80-0x9F of WinAnsiEncoding; 0 where the encoding leaves a gap.
constexpr char16_t kWinAnsiHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

char16_t unicodeOf(int code)
{
    if (code >= 0x80 && code < 0xA0)
        return kWinAnsiHigh[code - 0x80];
    if (code < 0x20 || code == 0x7F)
        return 0;
    return static_cast<char16_t>(code);
}

} // namespace

StandardFont StandardFontFor(const QRawFont &face)
{
    static const char *const names[12] = {
        "Helvetica",   "Helvetica-Bold", "Helvetica-Oblique", "Helvetica-BoldOblique",
        "Times-Roman", "Times-Bold",     "Times-Italic",      "Times-BoldItalic",
        "Courier",     "Courier-Bold",   "Courier-Oblique",   "Courier-BoldOblique",
    };
    if (!face.isValid())
        return {};
    const QString family = face.familyName();
    int base = -1;
    if (family == QLatin1String("Liberation Sans"))
        base = 0;
    else if (family == QLatin1String("Liberation Serif"))
        base = 4;
    else if (family == QLatin1String("Liberation Mono"))
        base = 8;
    if (base < 0)
        return {};
    const bool bold = face.weight() >= QFont::DemiBold;
    const bool italic = face.style() != QFont::StyleNormal;
    const int index = base + (bold ? 1 : 0) + (italic ? 2 : 0);
    return {index, names[index]};
}

unsigned char WinAnsiCode(char16_t c)
{
    if ((c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c <= 0xFF))
        return static_cast<unsigned char>(c);
    for (int i = 0; i < 32; ++i) {
        if (kWinAnsiHigh[i] != 0 && kWinAnsiHigh[i] == c)
            return static_cast<unsigned char>(0x80 + i);
    }
    return 0;
}

std::array<int, 256> WinAnsiWidths(const QRawFont &face)
{
    // The advance widths in font units, from the font's own tables: 'hhea'
    // holds the number of long metrics (a big-endian uint16 at byte 34);
    // 'hmtx' that many (advance uint16, left bearing int16) pairs, glyphs
    // past them sharing the last advance. Scaled advances from the font
    // engine are rounded to 64ths of a pixel and would lose the exact
    // thousandths the standard fonts have.
    std::array<int, 256> widths{};
    const QByteArray hhea = face.fontTable("hhea");
    const QByteArray hmtx = face.fontTable("hmtx");
    const int unitsPerEm = qRound(face.unitsPerEm());
    if (hhea.size() < 36 || unitsPerEm <= 0)
        return widths;
    const auto u16 = [](const QByteArray &table, qsizetype at) {
        return (static_cast<unsigned char>(table[at]) << 8) |
               static_cast<unsigned char>(table[at + 1]);
    };
    const int longMetrics = u16(hhea, 34);
    if (longMetrics == 0 || hmtx.size() < qsizetype{longMetrics} * 4)
        return widths;
    QString chars;
    QList<int> codes;
    for (int code = 0x20; code < 256; ++code) {
        const char16_t c = unicodeOf(code);
        if (c != 0) {
            chars += QChar(c);
            codes.append(code);
        }
    }
    const QList<quint32> glyphs = face.glyphIndexesForString(chars);
    for (qsizetype i = 0; i < codes.size() && i < glyphs.size(); ++i) {
        if (glyphs[i] == 0)
            continue;
        const qsizetype metric = std::min<qsizetype>(glyphs[i], longMetrics - 1);
        const int advance = u16(hmtx, metric * 4);
        widths[static_cast<size_t>(codes[i])] = (advance * 1000 + unitsPerEm / 2) / unitsPerEm;
    }
    return widths;
}

} // namespace ql
