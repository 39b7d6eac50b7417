#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace ql {

// The 8-bit code pages of the documents, the notes and rich text (declared
// with \ansicpg, \cpg and a font's \fcharset). Windows-1252, what \ansi
// means and what nearly every file and setting uses, is Latin-1 but for 32
// bytes and is decoded and encoded here from its table (a converter opened
// by name costs more than the strings of a whole document). The others go
// through the C library's iconv, which knows the Windows variants of the East
// Asian code pages by their Windows numbers.
class CodePage
{
public:
    static constexpr int kWindows1252 = 1252;

    // The code page a font \fcharset value stands for; 0 when the charset
    // says nothing of its own (ANSI, default, symbol) so the document's code
    // page applies.
    static int fromCharset(int charset);

    // True when byte starts a two-byte character in code page cp (the East
    // Asian double-byte code pages); such a pair must be decoded together.
    static bool isLeadByte(int cp, unsigned char byte);

    // Decodes bytes written in code page cp. Unknown code pages and bytes
    // that do not decode fall back to Windows-1252, which maps every byte,
    // so nothing read is ever dropped silently.
    static QString decode(const QByteArray &bytes, int cp);

    // The Windows-1252 byte for c, or -1 when c has none. The five positions
    // Windows leaves unused (0x81, 0x8D, 0x8F, 0x90, 0x9D) are not written
    // as bytes: another reader would take them for something else.
    static int toWindows1252(char16_t c);

    // The whole text in Windows-1252, or empty when a character of it has no
    // byte there. Unlike toWindows1252, the control characters of the unused
    // positions are written as their bytes, so every byte string decoded
    // from the code page comes back unchanged.
    static std::optional<QByteArray> encodeWindows1252(const QString &text);
};

} // namespace ql
