#include "rtfreader.h"

#include "celllimits.h"
#include "codepage.h"
#include "dibcodec.h"
#include "error.h"
#include "rtfcharformat.h"
#include "wmfpicture.h"

#include <QBuffer>
#include <QColor>
#include <QHash>
#include <QImageReader>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>
#include <algorithm>
#include <array>
#include <cstring>
#include <initializer_list>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ql {

namespace {

// RTF in brief: text with control words (\name, an optional signed number,
// an optional space that belongs to the word), control symbols (\ + one
// non-letter; \'hh is a byte in the current code page) and groups in braces
// that scope character and paragraph properties. A group that starts with a
// destination word (\fonttbl, \colortbl, \pict, ...) holds data for that
// destination instead of text; {\* ...} marks a destination a reader may skip
// when it does not know it. \uN is a UTF-16 unit, followed by \ucN fallback
// characters that readers of \u must drop. \binN is followed by N raw bytes.

enum class Dest
{
    Text,
    Skip,
    FontTable,
    ColorTable,
    Picture
};
constexpr size_t kDestinations = 5;

enum class PictKind
{
    None,
    Dib,
    Ddb,
    Wmf,
    Png,
    Jpeg,
    Unsupported
};

// A run's format; font -1 stands for the document's default (\deff) font.
struct CharState : RtfCharFormat
{
    CharState() { font = -1; }
};

struct Group
{
    Dest dest = Dest::Text;
    CharState chr;
    Qt::Alignment align = Qt::AlignLeft;
    int uc = 1;
    bool starred = false; // the group began with \*
    bool first = true;    // no control word seen yet in this group
};

struct FontEntry
{
    QString name;
    int charsetCodePage = 0; // from \fcharset; 0: the document's
    int cpg = 0;             // \cpg, which wins over \fcharset

    int codePage() const { return cpg ? cpg : charsetCodePage; }
};

struct Picture
{
    PictKind kind = PictKind::None;
    qint64 picw = 0, pich = 0, goalw = 0, goalh = 0, scalex = 100, scaley = 100;
    int bitsPixel = 1, planes = 1, widthBytes = 0;
    QByteArray data;
    int highNibble = -1;
};

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Decoding a PNG or JPEG picture may take this much memory at most; larger
// pictures are scaled down while they are read where the format allows it.
constexpr int kMaxDecodeMegabytes = 64;
constexpr qint64 kWholeDecodePixels = qint64(1) << 20;

QString uniquePictureName()
{
    static quint64 counter = 0;
    return QStringLiteral("ql-picture-%1").arg(++counter);
}

// Picture sizes and scales keep the full 32-bit range of their number; the
// decoders and the display size check them.
qint64 pictureSize(qint64 v)
{
    return std::clamp<qint64>(v, -(qint64(1) << 31), qint64(1) << 31);
}

class Parser
{
public:
    Parser(const QByteArray &rtf, QTextDocument &doc, CellLimits::PageBudget &budget)
        : m_in(rtf.constData()), m_size(rtf.size()), m_doc(doc), m_cursor(&doc),
          m_pixelsLeft(budget.picturePixels), m_runsLeft(budget.runs)
    {
        m_cursor.movePosition(QTextCursor::End);
    }

    void run();

private:
    Group &top() { return m_groups.back(); }
    Dest dest() const { return m_groups.empty() ? Dest::Skip : m_groups.back().dest; }

    void openGroup();
    void closeGroup();
    struct WordParam;
    using WordHandler = void (*)(Parser &, Group &, const WordParam &);
    struct ControlWord;
    class WordTable;
    static const WordTable &wordTable();
    void controlWord(const ControlWord *word, bool hasParam, qint64 param);
    void controlSymbol(char c);
    void binary(qint64 length);
    void plainText();
    void textChar(char c);

    void appendText(const QString &s);
    void appendByte(unsigned char b);
    void flushBytes();
    void flushText();
    int codePage() const;
    QTextCharFormat charFormat(const CharState &s) const;
    void paragraph();
    void commitFont();
    void finishPicture();
    QImage decodePicture(QSize &displaySize);
    void finish();
    void countCharacters(qsizetype n);
    void checkUnbrokenRuns() const;

    const char *m_in;
    qint64 m_size;
    qint64 m_pos = 0;
    QTextDocument &m_doc;
    QTextCursor m_cursor;
    std::vector<Group> m_groups;

    int m_docCodePage = CodePage::kWindows1252;
    int m_defaultFont = 0;
    QHash<int, FontEntry> m_fonts;
    int m_fontIndex = -1;
    FontEntry m_font;
    bool m_fontPending = false;
    std::vector<QColor> m_colors;
    int m_red = -1, m_green = -1, m_blue = -1;
    Picture m_pict;
    qint64 &m_pixelsLeft;
    qint64 &m_runsLeft;
    qint64 m_characters = 0;
    int m_paragraphs = 1;
    int m_pictures = 0;

    int m_skipChars = 0; // \uc fallback characters still to drop
    QByteArray m_bytes;  // \'hh bytes awaiting decoding
    int m_bytesCodePage = 0;
    bool m_needTrail = false;

    QString m_text; // text awaiting insertion in m_textState
    CharState m_textState;
    Qt::Alignment m_lastAlign = Qt::AlignLeft;
    bool m_done = false;
};

// A control word's number, as the handlers take it.
struct Parser::WordParam
{
    bool present = false;
    qint64 value = 0; // saturated at +-2^32 while it was read

    int clamped() const
    {
        return static_cast<int>(
            std::clamp<qint64>(value, -(qint64(1) << 31) + 1, (qint64(1) << 31) - 1));
    }
    // Toggles (\b, \i, \ul...) are on without a number and off with 0.
    bool on() const { return !present || value != 0; }
};

// What a known control word does in each destination; a missing handler
// means the word is ignored there. Words that act the same wherever they
// appear (destinations, document-wide words) have the same handler in
// every slot. The few words the scanner itself treats differently are
// marked by kind.
struct Parser::ControlWord
{
    enum Kind
    {
        Plain,
        Binary,        // \bin: raw bytes follow, whatever the group
        Unicode,       // \u: keeps pending \'hh bytes, which it flushes itself
        FallbackCount, // \uc: not one of the fallback characters it counts
        ShapePicture,  // \shppict: the one {\* destination that is read
    };
    Kind kind = Plain;
    std::array<WordHandler, kDestinations> in{};

    WordHandler handler(Dest d) const { return in[static_cast<size_t>(d)]; }
};

// Control word -> handlers, looked up once per word read, so the cost of a
// word does not grow with the number of words the reader knows.
class Parser::WordTable
{
public:
    const ControlWord *find(std::string_view word) const
    {
        const auto it = m_words.find(word);
        return it == m_words.end() ? nullptr : &it->second;
    }
    void everywhere(std::initializer_list<std::string_view> names, WordHandler h)
    {
        for (const auto name : names)
            m_words[name].in.fill(h);
    }
    void in(Dest d, std::initializer_list<std::string_view> names, WordHandler h)
    {
        for (const auto name : names)
            m_words[name].in[static_cast<size_t>(d)] = h;
    }
    void mark(std::string_view name, ControlWord::Kind kind) { m_words[name].kind = kind; }

private:
    std::unordered_map<std::string_view, ControlWord> m_words;
};

const Parser::WordTable &Parser::wordTable()
{
    static const WordTable table = [] {
        using P = const WordParam &;
        WordTable t;
        t.mark("bin", ControlWord::Binary);
        t.mark("u", ControlWord::Unicode);
        t.mark("uc", ControlWord::FallbackCount);
        t.mark("shppict", ControlWord::ShapePicture);

        // Destinations.
        t.everywhere({"fonttbl"}, [](Parser &r, Group &g, P) {
            g.dest = Dest::FontTable;
            r.m_fontIndex = -1;
            r.m_font = FontEntry();
            r.m_fontPending = false;
        });
        t.everywhere({"colortbl"}, [](Parser &r, Group &g, P) {
            g.dest = Dest::ColorTable;
            r.m_colors.clear();
            r.m_red = r.m_green = r.m_blue = -1;
        });
        t.everywhere({"pict"}, [](Parser &r, Group &g, P) {
            // A picture inside a font name or another picture is not one.
            if (g.dest != Dest::Text) {
                g.dest = Dest::Skip;
                return;
            }
            r.flushText();
            g.dest = Dest::Picture;
            r.m_pict = Picture();
        });
        // Destinations skipped even without \*: document and style
        // information, headers and footers, notes, index entries, field
        // instructions, and the picture that is only there for readers that
        // do not know Word's shapes.
        // clang-format off
        t.everywhere({"stylesheet", "info", "header", "headerl", "headerr", "headerf", "footer", "footerl",
                      "footerr", "footerf", "footnote", "annotation", "fldinst", "xe", "tc", "txe", "rxe",
                      "comment", "title", "subject", "author", "operator", "keywords", "doccomm", "creatim",
                      "revtim", "printim", "buptim", "ftnsep", "ftnsepc", "ftncn", "aftnsep", "aftnsepc",
                      "aftncn", "nonshppict", "template", "private", "listtable", "listoverridetable",
                      "rsidtbl", "revtbl", "filetbl", "latentstyles", "datastore", "themedata",
                      "colorschememapping", "xmlnstbl", "objdata", "objclass", "objname", "pgdsctbl",
                      "generator", "userprops", "background", "shpinst"},
                     // clang-format on
                     [](Parser &, Group &g, P) { g.dest = Dest::Skip; });

        // Document-wide words.
        t.everywhere({"ansicpg"}, [](Parser &r, Group &, P p) {
            if (p.clamped() > 0 && p.clamped() < 100000)
                r.m_docCodePage = p.clamped();
        });
        t.everywhere({"mac"}, [](Parser &r, Group &, P) { r.m_docCodePage = 10000; });
        t.everywhere({"pc"}, [](Parser &r, Group &, P) { r.m_docCodePage = 437; });
        t.everywhere({"pca"}, [](Parser &r, Group &, P) { r.m_docCodePage = 850; });
        t.everywhere({"deff"}, [](Parser &r, Group &, P p) { r.m_defaultFont = p.clamped(); });
        t.everywhere({"uc"},
                     [](Parser &, Group &g, P p) { g.uc = std::clamp(p.clamped(), 0, 16); });
        t.everywhere({"u"}, [](Parser &r, Group &g, P p) {
            if (!p.present)
                return;
            // Signed 16-bit by the standard; larger values are taken as a
            // code point, which some writers produce.
            const qint64 v = p.value < 0 ? p.value + 65536 : p.value;
            QString s;
            if (v > 0 && v <= 0xFFFF) {
                s = QString(QChar(char16_t(v)));
            } else if (v > 0xFFFF && v <= 0x10FFFF) {
                const char32_t cp = static_cast<char32_t>(v);
                s = QString::fromUcs4(&cp, 1);
            } else if (v != 0) {
                s = QString(QChar(QChar::ReplacementCharacter));
            }
            if (!r.m_bytes.isEmpty())
                r.flushBytes();
            if (!s.isEmpty())
                r.appendText(s);
            r.m_skipChars = g.uc;
        });

        // The font table.
        t.in(Dest::FontTable, {"f"}, [](Parser &r, Group &, P p) {
            r.commitFont();
            r.m_fontIndex = p.clamped();
            r.m_font = FontEntry();
        });
        t.in(Dest::FontTable, {"fcharset"}, [](Parser &r, Group &, P p) {
            r.m_font.charsetCodePage = CodePage::fromCharset(p.clamped());
        });
        t.in(Dest::FontTable, {"cpg"}, [](Parser &r, Group &, P p) {
            if (p.clamped() > 0 && p.clamped() < 100000)
                r.m_font.cpg = p.clamped();
        });

        // The colour table.
        t.in(Dest::ColorTable, {"red"},
             [](Parser &r, Group &, P p) { r.m_red = std::clamp(p.clamped(), 0, 255); });
        t.in(Dest::ColorTable, {"green"},
             [](Parser &r, Group &, P p) { r.m_green = std::clamp(p.clamped(), 0, 255); });
        t.in(Dest::ColorTable, {"blue"},
             [](Parser &r, Group &, P p) { r.m_blue = std::clamp(p.clamped(), 0, 255); });

        // Pictures: the format, then sizes (picture sizes keep the full
        // 32-bit range; the decoders and the display size check them).
        t.in(Dest::Picture, {"dibitmap"},
             [](Parser &r, Group &, P) { r.m_pict.kind = PictKind::Dib; });
        t.in(Dest::Picture, {"wbitmap"},
             [](Parser &r, Group &, P) { r.m_pict.kind = PictKind::Ddb; });
        t.in(Dest::Picture, {"wmetafile"},
             [](Parser &r, Group &, P) { r.m_pict.kind = PictKind::Wmf; });
        t.in(Dest::Picture, {"pngblip"},
             [](Parser &r, Group &, P) { r.m_pict.kind = PictKind::Png; });
        t.in(Dest::Picture, {"jpegblip"},
             [](Parser &r, Group &, P) { r.m_pict.kind = PictKind::Jpeg; });
        t.in(Dest::Picture, {"emfblip", "macpict", "pmmetafile"},
             [](Parser &r, Group &, P) { r.m_pict.kind = PictKind::Unsupported; });
        t.in(Dest::Picture, {"picw"},
             [](Parser &r, Group &, P p) { r.m_pict.picw = pictureSize(p.value); });
        t.in(Dest::Picture, {"pich"},
             [](Parser &r, Group &, P p) { r.m_pict.pich = pictureSize(p.value); });
        t.in(Dest::Picture, {"picwgoal"},
             [](Parser &r, Group &, P p) { r.m_pict.goalw = pictureSize(p.value); });
        t.in(Dest::Picture, {"pichgoal"},
             [](Parser &r, Group &, P p) { r.m_pict.goalh = pictureSize(p.value); });
        t.in(Dest::Picture, {"picscalex"},
             [](Parser &r, Group &, P p) { r.m_pict.scalex = pictureSize(p.value); });
        t.in(Dest::Picture, {"picscaley"},
             [](Parser &r, Group &, P p) { r.m_pict.scaley = pictureSize(p.value); });
        t.in(Dest::Picture, {"wbmbitspixel"},
             [](Parser &r, Group &, P p) { r.m_pict.bitsPixel = std::clamp(p.clamped(), 0, 64); });
        t.in(Dest::Picture, {"wbmplanes"},
             [](Parser &r, Group &, P p) { r.m_pict.planes = std::clamp(p.clamped(), 0, 64); });
        t.in(Dest::Picture, {"wbmwidthbytes"}, [](Parser &r, Group &, P p) {
            r.m_pict.widthBytes = std::clamp(p.clamped(), 0, 1 << 24);
        });

        // Text: paragraphs, special characters, formatting.
        t.in(Dest::Text, {"par", "sect", "page", "row"},
             [](Parser &r, Group &, P) { r.paragraph(); });
        t.in(Dest::Text, {"line"},
             [](Parser &r, Group &, P) { r.appendText(QString(QChar(QChar::LineSeparator))); });
        t.in(Dest::Text, {"tab", "cell"},
             [](Parser &r, Group &, P) { r.appendText(QStringLiteral("\t")); });
        t.in(Dest::Text, {"emdash"},
             [](Parser &r, Group &, P) { r.appendText(QString(QChar(0x2014))); });
        t.in(Dest::Text, {"endash"},
             [](Parser &r, Group &, P) { r.appendText(QString(QChar(0x2013))); });
        t.in(Dest::Text, {"bullet"},
             [](Parser &r, Group &, P) { r.appendText(QString(QChar(0x2022))); });
        t.in(Dest::Text, {"lquote"},
             [](Parser &r, Group &, P) { r.appendText(QString(QChar(0x2018))); });
        t.in(Dest::Text, {"rquote"},
             [](Parser &r, Group &, P) { r.appendText(QString(QChar(0x2019))); });
        t.in(Dest::Text, {"ldblquote"},
             [](Parser &r, Group &, P) { r.appendText(QString(QChar(0x201C))); });
        t.in(Dest::Text, {"rdblquote"},
             [](Parser &r, Group &, P) { r.appendText(QString(QChar(0x201D))); });
        t.in(Dest::Text, {"emspace"},
             [](Parser &r, Group &, P) { r.appendText(QString(QChar(0x2003))); });
        t.in(Dest::Text, {"enspace"},
             [](Parser &r, Group &, P) { r.appendText(QString(QChar(0x2002))); });
        t.in(Dest::Text, {"qmspace"},
             [](Parser &r, Group &, P) { r.appendText(QString(QChar(0x2005))); });
        t.in(Dest::Text, {"plain"}, [](Parser &, Group &g, P) { g.chr = CharState(); });
        t.in(Dest::Text, {"pard", "ql"}, [](Parser &, Group &g, P) { g.align = Qt::AlignLeft; });
        t.in(Dest::Text, {"qc"}, [](Parser &, Group &g, P) { g.align = Qt::AlignHCenter; });
        t.in(Dest::Text, {"qr"}, [](Parser &, Group &g, P) { g.align = Qt::AlignRight; });
        t.in(Dest::Text, {"qj", "qd"}, [](Parser &, Group &g, P) { g.align = Qt::AlignJustify; });
        t.in(Dest::Text, {"b"}, [](Parser &, Group &g, P p) { g.chr.bold = p.on(); });
        t.in(Dest::Text, {"i"}, [](Parser &, Group &g, P p) { g.chr.italic = p.on(); });
        t.in(Dest::Text,
             {"ul", "uld", "uldb", "ulw", "uldash", "ulth", "ulwave", "uldashd", "uldashdd",
              "ulhair"},
             [](Parser &, Group &g, P p) { g.chr.underline = p.on(); });
        t.in(Dest::Text, {"ulnone"}, [](Parser &, Group &g, P) { g.chr.underline = false; });
        t.in(Dest::Text, {"strike", "striked"},
             [](Parser &, Group &g, P p) { g.chr.strike = p.on(); });
        t.in(Dest::Text, {"f"}, [](Parser &, Group &g, P p) { g.chr.font = p.clamped(); });
        // Half points; Word's largest size is 1638 points.
        t.in(Dest::Text, {"fs"}, [](Parser &, Group &g, P p) {
            g.chr.halfPoints = (!p.present || p.clamped() <= 0) ? 24 : std::min(p.clamped(), 3276);
        });
        t.in(Dest::Text, {"cf"},
             [](Parser &, Group &g, P p) { g.chr.color = std::max(p.clamped(), 0); });
        return t;
    }();
    return table;
}

void Parser::run()
{
    // Word processors accept leading white space (and a byte-order mark)
    // before the opening brace; anything else is not rich text.
    while (m_pos < m_size && (m_in[m_pos] == ' ' || m_in[m_pos] == '\r' || m_in[m_pos] == '\n' ||
                              m_in[m_pos] == '\t'))
        ++m_pos;
    if (m_size - m_pos >= 3 && std::memcmp(m_in + m_pos, "\xEF\xBB\xBF", 3) == 0)
        m_pos += 3;
    if (m_size - m_pos < 5 || std::memcmp(m_in + m_pos, "{\\rtf", 5) != 0)
        throw Error(QStringLiteral("The cell text is not in rich text format (RTF)."));

    // Inside an edit block Qt leaves the paragraphs' layout alone until the
    // block ends; outside one it lays the whole paragraph out again after
    // every insertion, which makes reading quadratic in runs per paragraph.
    m_cursor.beginEditBlock();
    struct EndBlock
    {
        QTextCursor &cursor;
        ~EndBlock() { cursor.endEditBlock(); }
    } endBlock{m_cursor};

    while (m_pos < m_size && !m_done) {
        const char c = m_in[m_pos];
        if (c != '\\' && !m_bytes.isEmpty() &&
            !(m_needTrail && c != '{' && c != '}' && c != '\r' && c != '\n'))
            flushBytes();
        switch (c) {
        case '{':
            ++m_pos;
            openGroup();
            break;
        case '}':
            ++m_pos;
            closeGroup();
            break;
        case '\\': {
            ++m_pos;
            if (m_pos >= m_size)
                break;
            const char n = m_in[m_pos];
            if (isLetter(n)) {
                const qint64 start = m_pos;
                while (m_pos < m_size && isLetter(m_in[m_pos]))
                    ++m_pos;
                // RTF words are at most 32 letters; longer ones match nothing.
                const ControlWord *word = wordTable().find(std::string_view(
                    m_in + start, static_cast<size_t>(std::min<qint64>(m_pos - start, 33))));
                bool hasParam = false;
                qint64 param = 0;
                bool negative = false;
                if (m_pos + 1 < m_size && m_in[m_pos] == '-' && isDigit(m_in[m_pos + 1])) {
                    negative = true;
                    ++m_pos;
                }
                while (m_pos < m_size && isDigit(m_in[m_pos])) {
                    hasParam = true;
                    // Saturate: \fs99999999999 is a very large size, not a wrapped one.
                    param = std::min<qint64>(param * 10 + (m_in[m_pos] - '0'), qint64(1) << 32);
                    ++m_pos;
                }
                if (negative)
                    param = -param;
                if (m_pos < m_size && m_in[m_pos] == ' ')
                    ++m_pos;
                // \'hh bytes stay pending across \bin and \u, so a double-byte
                // character is not cut in two.
                const bool keepsBytes = word && (word->kind == ControlWord::Binary ||
                                                 word->kind == ControlWord::Unicode);
                if (!keepsBytes && !m_bytes.isEmpty())
                    flushBytes();
                controlWord(word, hasParam, param);
            } else {
                ++m_pos;
                if (n != '\'' && !m_bytes.isEmpty())
                    flushBytes();
                controlSymbol(n);
            }
            break;
        }
        case '\r':
        case '\n':
            ++m_pos;
            break;
        default:
            plainText();
            break;
        }
    }
    finish();
}

void Parser::openGroup()
{
    m_skipChars = 0;
    if (static_cast<int>(m_groups.size()) >= RtfReader::kMaxDepth)
        throw Error(QStringLiteral("The cell text is nested too deeply to be read."));
    Group g = m_groups.empty() ? Group() : m_groups.back();
    g.starred = false;
    g.first = true;
    m_groups.push_back(g);
}

void Parser::closeGroup()
{
    m_skipChars = 0;
    if (m_groups.empty())
        return;
    const Dest closing = m_groups.back().dest;
    if (closing == Dest::FontTable && m_fontPending && !m_font.name.trimmed().isEmpty())
        commitFont();
    m_groups.pop_back();
    if (closing == Dest::Picture && dest() != Dest::Picture)
        finishPicture();
    if (m_groups.empty())
        m_done = true; // whatever follows the document's closing brace is not read
}

void Parser::binary(qint64 length)
{
    // \binN: N raw bytes follow. A length past the end takes what is left.
    const qint64 n = std::clamp<qint64>(length, 0, m_size - m_pos);
    if (dest() == Dest::Picture)
        m_pict.data = QByteArray(m_in + m_pos, static_cast<qsizetype>(n));
    m_pos += n;
}

void Parser::plainText()
{
    const Dest d = dest();
    if (d == Dest::Picture) {
        // Hex digits; white space and stray characters between them are
        // ignored, an odd digit at the end is dropped. The run is measured
        // first so the picture's bytes are allocated once.
        qint64 end = m_pos;
        while (end < m_size && m_in[end] != '\\' && m_in[end] != '{' && m_in[end] != '}')
            ++end;
        static const auto digits = [] {
            // 0xFF for a byte that is no hex digit.
            std::array<unsigned char, 256> t{};
            for (int c = 0; c < 256; ++c)
                t[static_cast<size_t>(c)] =
                    static_cast<unsigned char>(hexValue(static_cast<char>(c)));
            return t;
        }();
        // Pictures are megabytes of hex: written straight into their bytes.
        const qsizetype start = m_pict.data.size();
        m_pict.data.resize(start + static_cast<qsizetype>((end - m_pos) / 2 + 1));
        char *out = m_pict.data.data() + start;
        int high = m_pict.highNibble;
        for (; m_pos < end; ++m_pos) {
            const int v = digits[static_cast<unsigned char>(m_in[m_pos])];
            if (v > 0xF)
                continue;
            if (high < 0) {
                high = v;
            } else {
                *out++ = static_cast<char>((high << 4) | v);
                high = -1;
            }
        }
        m_pict.highNibble = high;
        m_pict.data.truncate(out - m_pict.data.constData());
        return;
    }
    if (d == Dest::Skip) {
        while (m_pos < m_size && m_in[m_pos] != '\\' && m_in[m_pos] != '{' && m_in[m_pos] != '}')
            ++m_pos;
        return;
    }
    if (d == Dest::Text && m_skipChars == 0 && !m_needTrail) {
        // Fast path: a run of ASCII text.
        const qint64 start = m_pos;
        while (m_pos < m_size) {
            const auto c = static_cast<unsigned char>(m_in[m_pos]);
            if (c == '\\' || c == '{' || c == '}' || c == '\r' || c == '\n' || c < 0x20 ||
                c >= 0x80)
                break;
            ++m_pos;
        }
        if (m_pos > start) {
            appendText(QString::fromLatin1(m_in + start, static_cast<qsizetype>(m_pos - start)));
            return;
        }
    }
    textChar(m_in[m_pos++]);
}

void Parser::textChar(char ch)
{
    const auto c = static_cast<unsigned char>(ch);
    if (m_skipChars > 0) {
        --m_skipChars;
        return;
    }
    if (m_needTrail || c >= 0x80) {
        // 8-bit text and the trail bytes of double-byte characters are in
        // the code page, like \'hh.
        appendByte(c);
        return;
    }
    if (c == ';' && dest() == Dest::FontTable) {
        commitFont();
        return;
    }
    if (c == ';' && dest() == Dest::ColorTable) {
        if (m_red < 0 && m_green < 0 && m_blue < 0)
            m_colors.push_back(QColor()); // the "auto" colour
        else
            m_colors.push_back(
                QColor(std::max(m_red, 0), std::max(m_green, 0), std::max(m_blue, 0)));
        m_red = m_green = m_blue = -1;
        return;
    }
    if (c == '\t') {
        appendText(QStringLiteral("\t"));
        return;
    }
    if (c < 0x20)
        return;
    appendText(QString(QChar(c)));
}

int Parser::codePage() const
{
    if (dest() == Dest::FontTable)
        return m_font.codePage() ? m_font.codePage() : m_docCodePage;
    if (m_groups.empty())
        return m_docCodePage;
    const int index = m_groups.back().chr.font < 0 ? m_defaultFont : m_groups.back().chr.font;
    const auto it = m_fonts.constFind(index);
    if (it != m_fonts.constEnd() && it->codePage())
        return it->codePage();
    return m_docCodePage;
}

void Parser::appendByte(unsigned char b)
{
    const int cp = codePage();
    if (!m_bytes.isEmpty() && cp != m_bytesCodePage)
        flushBytes();
    m_bytesCodePage = cp;
    m_bytes.append(static_cast<char>(b));
    m_needTrail = m_needTrail ? false : CodePage::isLeadByte(cp, b);
}

void Parser::flushBytes()
{
    if (m_bytes.isEmpty())
        return;
    const QByteArray bytes = m_bytes;
    m_bytes.clear();
    m_needTrail = false;
    appendText(CodePage::decode(bytes, m_bytesCodePage));
}

void Parser::appendText(const QString &text)
{
    // Control characters are not text in RTF, however they are spelt (\u3,
    // \'03), and an object replacement character stands for a picture only
    // where the reader put one.
    auto notText = [](QChar ch) {
        return (ch.unicode() < 0x20 && ch != QLatin1Char('\t')) ||
               ch == QChar::ObjectReplacementCharacter;
    };
    QString s = text;
    if (std::any_of(s.cbegin(), s.cend(), notText))
        s.removeIf(notText);
    switch (dest()) {
    case Dest::Text: {
        const Group &g = m_groups.back();
        if (!m_text.isEmpty() && g.chr != m_textState)
            flushText();
        m_textState = g.chr;
        countCharacters(s.size());
        m_text += s;
        m_lastAlign = g.align;
        break;
    }
    case Dest::FontTable:
        m_font.name += s;
        m_fontPending = true;
        break;
    default:
        break;
    }
}

QTextCharFormat Parser::charFormat(const CharState &s) const
{
    QTextCharFormat f;
    const auto it = m_fonts.constFind(s.font < 0 ? m_defaultFont : s.font);
    if (it != m_fonts.constEnd() && !it->name.isEmpty())
        f.setFontFamilies({it->name});
    f.setFontPointSize(s.halfPoints / 2.0);
    f.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(s.italic);
    f.setFontUnderline(s.underline);
    f.setFontStrikeOut(s.strike);
    if (s.color > 0 && s.color < static_cast<int>(m_colors.size()) &&
        m_colors[static_cast<size_t>(s.color)].isValid())
        f.setForeground(m_colors[static_cast<size_t>(s.color)]);
    return f;
}

void Parser::countCharacters(qsizetype n)
{
    m_characters += n;
    if (m_characters > CellLimits::kMaxCharacters)
        throw Error(CellLimits::tooManyCharacters());
}

void Parser::flushText()
{
    if (m_text.isEmpty())
        return;
    if (--m_runsLeft < 0)
        throw Error(CellLimits::tooManyRuns());
    m_cursor.insertText(m_text, charFormat(m_textState));
    m_text.clear();
}

void Parser::paragraph()
{
    if (++m_paragraphs > CellLimits::kMaxParagraphs)
        throw Error(CellLimits::tooManyParagraphs());
    countCharacters(1);
    flushText();
    const Group &g = m_groups.back();
    QTextBlockFormat bf;
    bf.setAlignment(g.align);
    m_cursor.setBlockFormat(bf);
    const QTextCharFormat cf = charFormat(g.chr);
    m_cursor.setBlockCharFormat(cf);
    m_cursor.insertBlock(bf, cf);
    m_lastAlign = g.align;
}

void Parser::commitFont()
{
    if (m_fontIndex >= 0 || m_fontPending) {
        FontEntry e = m_font;
        e.name = e.name.trimmed();
        if (m_fontIndex >= 0 && !e.name.isEmpty())
            m_fonts.insert(m_fontIndex, e);
    }
    m_font.name.clear();
    m_fontPending = false;
}

void Parser::controlSymbol(char c)
{
    if (c == '\'') {
        const int hi = m_pos < m_size ? hexValue(m_in[m_pos]) : -1;
        const int lo = m_pos + 1 < m_size ? hexValue(m_in[m_pos + 1]) : -1;
        if (hi < 0 || lo < 0)
            return; // a broken escape is dropped; what follows reads as text
        m_pos += 2;
        if (m_skipChars > 0) {
            --m_skipChars;
            return;
        }
        if (dest() == Dest::Text || dest() == Dest::FontTable)
            appendByte(static_cast<unsigned char>((hi << 4) | lo));
        return;
    }
    if (c == '*') {
        if (!m_groups.empty())
            top().starred = true;
        return;
    }
    if (m_skipChars > 0) {
        --m_skipChars;
        return;
    }
    if (!m_groups.empty())
        top().first = false;
    switch (c) {
    case '\\':
    case '{':
    case '}':
        textChar(c);
        break;
    case '~':
        appendText(QString(QChar(0x00A0)));
        break;
    case '_':
        appendText(QString(QChar(0x2011)));
        break;
    case '-':
        appendText(QString(QChar(0x00AD)));
        break;
    case '\r':
    case '\n':
        if (dest() == Dest::Text)
            paragraph();
        break;
    case '\t':
        appendText(QStringLiteral("\t"));
        break;
    default:
        break; // \: \| and unknown symbols
    }
}

void Parser::controlWord(const ControlWord *word, bool hasParam, qint64 param)
{
    const ControlWord::Kind kind = word ? word->kind : ControlWord::Plain;
    if (kind == ControlWord::Binary) {
        binary(hasParam ? param : 0);
        return;
    }
    if (m_groups.empty())
        return;
    Group &g = top();
    if (m_skipChars > 0 && kind != ControlWord::FallbackCount) {
        --m_skipChars;
        return;
    }
    const bool first = g.first;
    g.first = false;
    if (g.dest == Dest::Skip)
        return;
    if (g.starred && first) {
        // {\*\word: a destination we may skip. Word's shape pictures are
        // the ones we read; everything else of this kind is skipped.
        if (kind != ControlWord::ShapePicture)
            g.dest = Dest::Skip;
        return;
    }
    if (!word)
        return;
    if (const WordHandler handler = word->handler(g.dest))
        handler(*this, g, WordParam{hasParam, param});
}

QImage Parser::decodePicture(QSize &display)
{
    Picture &pic = m_pict;
    QImage image;
    switch (pic.kind) {
    case PictKind::Dib:
        image = DibCodec::decodeDib(pic.data, m_pixelsLeft);
        break;
    case PictKind::Ddb:
        if (pic.picw > 0 && pic.pich > 0 && pic.picw <= 65536 && pic.pich <= 65536)
            image = DibCodec::decodeDdb(pic.data, static_cast<int>(pic.picw),
                                        static_cast<int>(pic.pich), pic.bitsPixel, pic.planes,
                                        pic.widthBytes, m_pixelsLeft);
        break;
    case PictKind::Wmf:
        image = WmfPicture::extractBitmap(pic.data, m_pixelsLeft);
        break;
    case PictKind::Png:
    case PictKind::Jpeg: {
        QBuffer buffer(&pic.data);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, pic.kind == PictKind::Png ? "png" : "jpeg");
        reader.setAutoTransform(false);
        // The header's size is checked before anything is decoded; a larger
        // picture is decoded scaled down (JPEG scales while decoding, PNG
        // within the allocation limit, beyond which it is not read).
        reader.setAllocationLimit(kMaxDecodeMegabytes);
        const QSize size = reader.size();
        if (!size.isValid() || size.width() <= 0 || size.height() <= 0 || size.width() > 65536 ||
            size.height() > 65536)
            break;
        const QSize fit = CellLimits::fitPicture(size, m_pixelsLeft);
        if (fit.isEmpty())
            break;
        if (fit != size) {
            // PNG is decoded whole and then scaled (JPEG scales while it
            // decodes): only while that is small or at most four times what
            // is kept, so the page's last few pixels of budget cannot make
            // every further picture a full decode.
            const qint64 full = qint64(size.width()) * size.height();
            const qint64 kept = qint64(fit.width()) * fit.height();
            if (pic.kind == PictKind::Png && full > kWholeDecodePixels && full > 4 * kept)
                break;
            reader.setScaledSize(fit);
        }
        image = reader.read();
        if (!image.isNull() && image.size() != fit)
            image = image.scaled(fit, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        break;
    }
    case PictKind::None:
    case PictKind::Unsupported:
        break;
    }

    // The size the picture takes: its goal size in twips (15 to a 96-dpi
    // pixel) when given, otherwise its natural size (\picw and \pich are
    // pixels for bitmaps and hundredths of a millimetre for metafiles),
    // scaled by \picscalex and \picscaley percent.
    double w = 0;
    double h = 0;
    if (pic.goalw > 0)
        w = pic.goalw / 15.0;
    else if (!image.isNull())
        w = image.width();
    else if (pic.picw > 0)
        w = pic.kind == PictKind::Wmf ? pic.picw * 96.0 / 2540.0 : double(pic.picw);
    if (pic.goalh > 0)
        h = pic.goalh / 15.0;
    else if (!image.isNull())
        h = image.height();
    else if (pic.pich > 0)
        h = pic.kind == PictKind::Wmf ? pic.pich * 96.0 / 2540.0 : double(pic.pich);
    const double sx = pic.scalex > 0 && pic.scalex <= 100000 ? pic.scalex / 100.0 : 1.0;
    const double sy = pic.scaley > 0 && pic.scaley <= 100000 ? pic.scaley / 100.0 : 1.0;
    constexpr double kMaxSide = 16384;
    display = QSize(static_cast<int>(std::clamp(w * sx + 0.5, 0.0, kMaxSide)),
                    static_cast<int>(std::clamp(h * sy + 0.5, 0.0, kMaxSide)));
    return image;
}

void Parser::finishPicture()
{
    QSize display;
    QImage image = decodePicture(display);
    m_pict = Picture();
    if (image.isNull()) {
        // A picture we cannot show (a metafile of vector records only, a
        // damaged bitmap, a format we do not read, one beyond the budget)
        // keeps its place as one white pixel shown at its size, which
        // looks the same as a white image of that size without the memory.
        if (display.width() <= 0 || display.height() <= 0)
            return;
        image = QImage(QSize(1, 1), QImage::Format_RGB32);
        image.fill(Qt::white);
    }
    if (++m_pictures > CellLimits::kMaxPictures)
        throw Error(CellLimits::tooManyPictures());
    countCharacters(1);
    if (display.width() <= 0 || display.height() <= 0)
        display = image.size().boundedTo(QSize(16384, 16384));
    m_pixelsLeft = std::max<qint64>(0, m_pixelsLeft - qint64(image.width()) * image.height());

    const QString name = uniquePictureName();
    m_doc.addResource(QTextDocument::ImageResource, QUrl(name), image);
    QTextImageFormat f;
    f.setName(name);
    f.setWidth(display.width());
    f.setHeight(display.height());
    m_cursor.insertImage(f);
    if (!m_groups.empty())
        m_lastAlign = m_groups.back().align;
}

void Parser::finish()
{
    // A truncated document: close what is open, so that a picture whose
    // group was cut still gets its chance.
    flushBytes();
    while (!m_groups.empty())
        closeGroup();
    flushText();
    QTextBlockFormat bf;
    bf.setAlignment(m_lastAlign);
    m_cursor.setBlockFormat(bf);
    checkUnbrokenRuns();
}

void Parser::checkUnbrokenRuns() const
{
    for (QTextBlock block = m_doc.begin(); block.isValid(); block = block.next()) {
        if (CellLimits::longestUnbrokenRun(block.text()) > CellLimits::kMaxUnbrokenRun)
            throw Error(CellLimits::runTooLong());
    }
}

} // namespace

void RtfReader::read(const QByteArray &rtf, QTextDocument &document, CellLimits::PageBudget *budget)
{
    // Undo records every insertion of a read; a document being read has
    // nothing to undo.
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    CellLimits::PageBudget ownBudget;
    Parser(rtf, document, budget ? *budget : ownBudget).run();
    document.setUndoRedoEnabled(undo);
}

} // namespace ql
