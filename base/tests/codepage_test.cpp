// The code pages of the documents, the notes and rich text. The table below
// is Windows-1252 as Windows defines it, and every byte and every character
// is held against it and against Qt's own converter for the code page.
#include "codepage.h"

#include <QStringDecoder>
#include <array>
#include <gtest/gtest.h>
#include <vector>

using namespace ql;

namespace {

// The characters of bytes 0x80..0x9F; the rest of the code page is Latin-1.
// The five unused positions (0x81, 0x8D, 0x8F, 0x90, 0x9D) read as the C1
// control of the same value, as Windows does.
constexpr std::array<char16_t, 32> kHigh1252 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char16_t charOf1252(int byte)
{
    return byte >= 0x80 && byte < 0xA0 ? kHigh1252[std::size_t(byte - 0x80)] : char16_t(byte);
}

bool isUnusedPosition(int byte)
{
    return byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
}

} // namespace

TEST(CodePages, Windows1252DecodesEveryByteAsTheCodePageDefinesIt)
{
    QStringDecoder qt("windows-1252", QStringConverter::Flag::Stateless);
    ASSERT_TRUE(qt.isValid());
    QByteArray all;
    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex << b);
        const QByteArray byte(1, static_cast<char>(b));
        const QString one = CodePage::decode(byte, CodePage::kWindows1252);
        ASSERT_EQ(one.size(), 1);
        EXPECT_EQ(one.at(0).unicode(), charOf1252(b));
        EXPECT_EQ(one, qt(byte));
        all.append(byte);
    }
    // Mixed text, as in a document: ASCII, Latin-1 and the high range.
    const QByteArray mixed = "Mi\xE9rcoles \x80 5 \x93quoted\x94 \x9F" + all;
    EXPECT_EQ(CodePage::decode(mixed, CodePage::kWindows1252), qt(mixed));
}

TEST(CodePages, Windows1252EncodesEveryCharacterOfTheCodePageAndNoOther)
{
    // Every character the table maps, one at a time and all together.
    QString all;
    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex << b);
        const char16_t c = charOf1252(b);
        all.append(QChar(c));
        EXPECT_EQ(CodePage::encodeWindows1252(QString(QChar(c))),
                  QByteArray(1, static_cast<char>(b)));
        // The writer of single characters leaves the unused positions out.
        EXPECT_EQ(CodePage::toWindows1252(c), isUnusedPosition(b) ? -1 : b);
    }
    QByteArray bytes;
    for (int b = 0; b < 256; ++b)
        bytes.append(static_cast<char>(b));
    EXPECT_EQ(CodePage::encodeWindows1252(all), bytes);

    // Every other UTF-16 unit has no byte: the C1 controls the code page
    // replaced, the rest of the Basic Multilingual Plane, and surrogates
    // (alone they are no character at all).
    std::vector<bool> inTable(0x10000, false);
    for (int b = 0; b < 256; ++b)
        inTable[charOf1252(b)] = true;
    for (int u = 0; u < 0x10000; ++u) {
        if (inTable[std::size_t(u)])
            continue;
        const auto c = static_cast<char16_t>(u);
        SCOPED_TRACE(testing::Message() << "U+" << std::hex << u);
        EXPECT_EQ(CodePage::toWindows1252(c), -1);
        EXPECT_FALSE(CodePage::encodeWindows1252(QString(QChar(c))).has_value());
    }
}

TEST(kWindows1252, EveryByteComesBackAndTheHighRangeHasItsCharacters)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    const QString text = CodePage::decode(all, CodePage::kWindows1252);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(text[0x80], QChar(0x20AC)); // euro sign
    EXPECT_EQ(text[0x8A], QChar(0x0160));
    EXPECT_EQ(text[0x9F], QChar(0x0178));
    EXPECT_EQ(text[0x81], QChar(0x0081)); // undefined bytes stay control characters
    EXPECT_EQ(text[0xE9], QChar(0x00E9));
    EXPECT_EQ(CodePage::encodeWindows1252(text), all);
    EXPECT_FALSE(CodePage::encodeWindows1252(QStringLiteral("\u20AC \u0416")).has_value());
    EXPECT_FALSE(
        CodePage::encodeWindows1252(QString(QChar(0x0080))).has_value()); // not in the code page
}
