/*
 * Writes values into the tagged stream described in the header and reads them back with bounds
 * checks. ValueWriter appends a tag and a little-endian payload to one growing byte array.
 * ValueReader moves a cursor, m_pos, over a borrowed array, and every read goes through need(),
 * which throws Error before any byte past the end is touched. writeString and readString are a
 * pair, as are writeShortName and readShortName.
 */
#include "valuestream.h"

#include "codepage.h"
#include "error.h"

namespace ql {

namespace {

const char kUtf8Bom[] = "\xEF\xBB\xBF";

// Maps each character to its Windows-1252 byte; at the first character with no such byte (a
// negative result), the partial output is dropped and the whole text is re-encoded as UTF-8 behind
// the three-byte mark.
QByteArray encodeText(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        const int b = CodePage::toWindows1252(ch.unicode());
        if (b < 0)
            return QByteArray(kUtf8Bom) + text.toUtf8();
        out.append(char(b));
    }
    return out;
}

// The mark alone selects UTF-8; any bytes without it are read as Windows-1252, which matches what
// encodeText writes.
QString decodeText(const QByteArray &bytes)
{
    if (bytes.startsWith(kUtf8Bom))
        return QString::fromUtf8(bytes.mid(3));
    return CodePage::decode(bytes, CodePage::kWindows1252);
}

// Writes the low bytes of v, least significant first; for a negative number the cast gives two's
// complement, so -200 (0xFFFFFF38) written in two bytes is 38 FF.
void appendLe(QByteArray &out, std::uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(char((v >> (8 * i)) & 0xFF));
}

[[noreturn]] void fail(const char *what)
{
    throw Error(QString::fromLatin1(what));
}

} // namespace

// Picks the narrowest tag that holds the value: 100 becomes 02 64, 200 becomes 03 C8 00, and 40000
// needs the four-byte form.
void ValueWriter::writeInteger(std::int32_t v)
{
    if (v >= -128 && v <= 127) {
        m_data.append(char(vaInt8));
        appendLe(m_data, static_cast<std::uint32_t>(v), 1);
    } else if (v >= -32768 && v <= 32767) {
        m_data.append(char(vaInt16));
        appendLe(m_data, static_cast<std::uint32_t>(v), 2);
    } else {
        m_data.append(char(vaInt32));
        appendLe(m_data, static_cast<std::uint32_t>(v), 4);
    }
}

void ValueWriter::writeString(const QString &value)
{
    const QByteArray bytes = encodeText(value);
    // A 300-byte text does not fit the one-byte length, so it takes tag 0C with the length 2C 01
    // 00 00.
    if (bytes.size() <= 255) {
        m_data.append(char(vaString));
        m_data.append(char(bytes.size()));
    } else {
        m_data.append(char(vaLString));
        appendLe(m_data, static_cast<std::uint32_t>(bytes.size()), 4);
    }
    m_data.append(bytes);
}

void ValueWriter::writeBinary(const QByteArray &data)
{
    m_data.append(char(vaBinary));
    appendLe(m_data, static_cast<std::uint32_t>(data.size()), 4);
    m_data.append(data);
}

void ValueWriter::writeShortName(const QByteArray &name)
{
    // Cut to 255 bytes so that its length fits the single untagged byte readShortName reads first.
    const QByteArray n = name.left(255);
    m_data.append(char(n.size()));
    m_data.append(n);
}

void ValueReader::need(qsizetype count) const
{
    // Compares against what is left instead of adding to m_pos, so a huge count cannot overflow; a
    // negative count fails too.
    if (count < 0 || m_data.size() - m_pos < count)
        fail("The file ends too early.");
}

std::uint8_t ValueReader::byte()
{
    need(1);
    return static_cast<std::uint8_t>(m_data[m_pos++]);
}

std::uint8_t ValueReader::peekByte() const
{
    need(1);
    return static_cast<std::uint8_t>(m_data[m_pos]);
}

std::uint32_t ValueReader::le(int bytes)
{
    need(bytes);
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v |= std::uint32_t(static_cast<std::uint8_t>(m_data[m_pos + i])) << (8 * i);
    m_pos += bytes;
    return v;
}

void ValueReader::readListStart()
{
    if (byte() != vaList)
        fail("A list was expected.");
}

void ValueReader::readListEnd()
{
    if (byte() != vaNull)
        fail("The end of a list was expected.");
}

std::int32_t ValueReader::readInteger()
{
    switch (byte()) {
    case vaInt8:
        // The cast through the signed width sign-extends: the byte FF reads as -1, and 38 FF under
        // tag 03 reads as -200.
        return static_cast<std::int8_t>(le(1));
    case vaInt16:
        return static_cast<std::int16_t>(le(2));
    case vaInt32:
        return static_cast<std::int32_t>(le(4));
    default:
        fail("A number was expected.");
    }
}

QString ValueReader::readString()
{
    qsizetype length = 0;
    switch (byte()) {
    case vaString:
        length = le(1);
        break;
    case vaLString:
        length = le(4);
        break;
    default:
        fail("A text was expected.");
    }
    return decodeText(readRaw(static_cast<int>(std::min<qsizetype>(length, m_data.size() + 1))));
}

bool ValueReader::readBoolean()
{
    return byte() == vaTrue;
}

QByteArray ValueReader::readBinary()
{
    if (byte() != vaBinary)
        fail("Binary data was expected.");
    const std::uint32_t length = le(4);
    // The length is checked at full width before it is narrowed to int for readRaw.
    need(static_cast<qsizetype>(length));
    return readRaw(static_cast<int>(length));
}

QByteArray ValueReader::readShortName()
{
    return readRaw(byte());
}

QByteArray ValueReader::readRaw(int count)
{
    need(count);
    // A view into the input, not a copy: the reader's input outlives what it
    // hands out while a file is being read, and cell texts can be large.
    QByteArray out = QByteArray::fromRawData(m_data.constData() + m_pos, count);
    m_pos += count;
    return out;
}

} // namespace ql
