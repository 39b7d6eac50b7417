/*
 * Turns a QTextDocument into RTF text: paragraphs with alignment, runs with font, size, bold,
 * italic, underline, strike-out and colour, and pictures as device-independent bitmaps in hex.
 * Writer walks blocks and then fragments, writing the body first and filling the font and colour
 * tables as it meets each new family or colour. The header with both tables is written only after
 * the body, because the indices are known only then. Pictures draw on a pixel budget held by
 * reference, so several documents of one page can share it.
 */
#include "rtfwriter.h"

#include "celllimits.h"
#include "codepage.h"
#include "dibcodec.h"
#include "picturehandler.h"
#include "rtfcharformat.h"

#include <QColor>
#include <QHash>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <vector>

namespace ql {

namespace {

using RunFormat = RtfCharFormat;

// Text as RTF: ASCII as itself, Windows-1252 as \'hh, the rest as \uN?.
// fontName drops what would end a font table entry.
void appendEscaped(QByteArray &out, const QString &text, bool fontName = false)
{
    // Lowercase digits for the two-digit \'hh escape.
    static const char hex[] = "0123456789abcdef";
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        // In a font name a ';' would end the font table entry early, so it is dropped along with
        // control characters.
        if (fontName && (c == ';' || c < 0x20))
            continue;
        if (c == '\\' || c == '{' || c == '}') {
            out.append('\\');
            out.append(static_cast<char>(c));
        } else if (c == '\t') {
            out.append("\\tab ");
        } else if (c == QChar::LineSeparator || c == '\n') {
            out.append("\\line ");
        } else if (c == QChar::ObjectReplacementCharacter || c < 0x20) {
            // Not text: pictures are written on their own.
        } else if (c < 0x80) {
            out.append(static_cast<char>(c));
        } else if (const int b = CodePage::toWindows1252(c); b >= 0) {
            out.append("\\'");
            out.append(hex[b >> 4]);
            out.append(hex[b & 0xF]);
        } else {
            out.append("\\u");
            out.append(QByteArray::number(static_cast<qint16>(c)));
            out.append('?');
        }
    }
}

// The first family wins; if there is none, or it is empty, the document's default family is used.
QString familyOf(const QTextCharFormat &f, const QString &fallback)
{
    const QStringList families = f.fontFamilies().toStringList();
    if (!families.isEmpty() && !families.first().isEmpty())
        return families.first();
    return fallback;
}

class Writer
{
public:
    // Font 0 is the default family, which is what \deff0 in the header names. A default font with
    // no point size falls back to 12 points.
    Writer(const QTextDocument &doc, qint64 &pictureBudget)
        : m_doc(doc), m_pixelsLeft(pictureBudget)
    {
        const QFont df = doc.defaultFont();
        m_defaultFamily = df.family();
        m_defaultSize = df.pointSizeF() > 0 ? df.pointSizeF() : 12.0;
        m_fonts.push_back(m_defaultFamily);
        m_fontIndex.insert(m_defaultFamily, 0);
    }

    QByteArray run();

private:
    RunFormat runFormat(const QTextCharFormat &f);
    void writeFormat(const RunFormat &r);
    void writePicture(const QTextImageFormat &f);

    const QTextDocument &m_doc;
    QString m_defaultFamily;
    qreal m_defaultSize = 12;
    std::vector<QString> m_fonts;
    QHash<QString, int> m_fontIndex;
    std::vector<QRgb> m_colors;
    QByteArray m_body;
    qint64 &m_pixelsLeft;
    // Stays false until the first run, so the first writeFormat always writes its controls.
    bool m_hasFormat = false;
    RunFormat m_current;
};

RunFormat Writer::runFormat(const QTextCharFormat &f)
{
    RunFormat r;
    const QString family = familyOf(f, m_defaultFamily);
    auto it = m_fontIndex.constFind(family);
    if (it == m_fontIndex.constEnd()) {
        // A family gets the next index the first time it is seen, and its font table entry is
        // written later in that same order.
        it = m_fontIndex.insert(family, static_cast<int>(m_fonts.size()));
        m_fonts.push_back(family);
    }
    r.font = *it;
    const qreal size = f.fontPointSize() > 0 ? f.fontPointSize() : m_defaultSize;
    // Size in half points: 10.5 pt gives 21, and the result is never below 1.
    r.halfPoints = std::max(1, qRound(size * 2));
    // Only weights above Medium count as bold, so DemiBold and heavier.
    r.bold = f.fontWeight() > QFont::Medium;
    r.italic = f.fontItalic();
    r.underline = f.fontUnderline();
    r.strike = f.fontStrikeOut();
    if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush) {
        // Alpha is dropped; the colour table holds only red, green and blue.
        const QRgb rgb = f.foreground().color().rgb() & 0xFFFFFF;
        auto c = std::find(m_colors.begin(), m_colors.end(), rgb);
        if (c == m_colors.end())
            c = m_colors.insert(m_colors.end(), rgb);
        // Colour indices start at 1, because entry 0 of the colour table is the empty automatic
        // entry. The first new colour is therefore \cf1.
        r.color = static_cast<int>(c - m_colors.begin()) + 1;
    }
    return r;
}

void Writer::writeFormat(const RunFormat &r)
{
    // \plain resets every property, so each emission is complete and an unchanged format can be
    // skipped.
    if (m_hasFormat && r == m_current)
        return;
    m_hasFormat = true;
    m_current = r;
    m_body += "\\plain\\f" + QByteArray::number(r.font) + "\\fs" + QByteArray::number(r.halfPoints);
    if (r.bold)
        m_body += "\\b";
    if (r.italic)
        m_body += "\\i";
    if (r.underline)
        m_body += "\\ul";
    if (r.strike)
        m_body += "\\strike";
    if (r.color)
        m_body += "\\cf" + QByteArray::number(r.color);
    // The space ends the last control word, so the text that follows is not read as part of it.
    m_body += ' ';
}

void Writer::writePicture(const QTextImageFormat &f)
{
    QImage image = PictureHandler::image(m_doc, f);
    if (image.isNull())
        return;
    const QSizeF display = PictureHandler::displaySize(m_doc, f);
    // The reader's budget is the writer's: a picture beyond it (one the
    // program did not scale itself, or the page's last) goes out smaller,
    // at least as one pixel shown at its size.
    QSize size = CellLimits::fitPicture(image.size(), m_pixelsLeft);
    // When the budget is spent, the fitted size can be empty; the picture is then kept as a single
    // pixel.
    if (size.isEmpty())
        size = QSize(1, 1);
    if (size != image.size())
        image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // The budget is clamped at zero so it never goes negative.
    m_pixelsLeft = std::max<qint64>(0, m_pixelsLeft - qint64(size.width()) * size.height());
    const QByteArray dib = DibCodec::encodeDib(image);
    // Goal sizes are the display size times 15, so a width of 200 becomes \picwgoal3000.
    m_body += "{\\pict\\dibitmap0\\picw" + QByteArray::number(image.width()) + "\\pich" +
              QByteArray::number(image.height()) + "\\picwgoal" +
              QByteArray::number(qRound(display.width() * 15)) + "\\pichgoal" +
              QByteArray::number(qRound(display.height() * 15)) + "\n";
    // Hex digits in lines of 128, written straight into the body.
    static const char digits[] = "0123456789abcdef";
    // Each line holds 64 bytes, which is 128 digits and a newline. A 130-byte DIB takes 3 lines,
    // so the body grows by 260 + 3 bytes in one resize.
    const qsizetype lines = (dib.size() + 63) / 64;
    const qsizetype start = m_body.size();
    m_body.resize(start + dib.size() * 2 + lines);
    char *out = m_body.data() + start;
    const auto *in = reinterpret_cast<const uchar *>(dib.constData());
    for (qsizetype i = 0; i < dib.size(); ++i) {
        *out++ = digits[in[i] >> 4];
        *out++ = digits[in[i] & 0xF];
        if (i % 64 == 63 || i == dib.size() - 1)
            *out++ = '\n';
    }
    m_body += "}";
}

QByteArray Writer::run()
{
    for (QTextBlock block = m_doc.begin(); block.isValid(); block = block.next()) {
        // \par goes between blocks and not after the last one, so the paragraph count reads back
        // unchanged.
        if (block != m_doc.begin())
            m_body += "\\par\n";
        const Qt::Alignment a = block.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        m_body += "\\pard";
        // Centre is tested first. Right needs AlignLeft to be absent, so AlignLeft|AlignRight
        // falls through to \ql.
        if (a & Qt::AlignHCenter)
            m_body += "\\qc";
        else if (a & Qt::AlignJustify)
            m_body += "\\qj";
        else if (a & (Qt::AlignRight | Qt::AlignTrailing) && !(a & Qt::AlignLeft))
            m_body += "\\qr";
        else
            m_body += "\\ql";
        m_body += ' ';
        bool any = false;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            any = true;
            const QTextCharFormat cf = fragment.charFormat();
            if (cf.isImageFormat()) {
                // One object replacement character per picture.
                for (qsizetype i = 0; i < fragment.text().size(); ++i)
                    writePicture(cf.toImageFormat());
                continue;
            }
            writeFormat(runFormat(cf));
            appendEscaped(m_body, fragment.text());
        }
        // An empty paragraph still writes its block's character format, which keeps its font and
        // size.
        if (!any)
            writeFormat(runFormat(block.charFormat()));
    }

    // The header is built after the body, because the font and colour tables fill only while the
    // body is written.
    QByteArray out = "{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl";
    for (size_t i = 0; i < m_fonts.size(); ++i) {
        out += "{\\f" + QByteArray::number(static_cast<qulonglong>(i)) + "\\fnil\\fcharset0 ";
        appendEscaped(out, m_fonts[i], true);
        out += ";}";
    }
    out += "}\n{\\colortbl;";
    for (QRgb c : m_colors)
        out += "\\red" + QByteArray::number(qRed(c)) + "\\green" + QByteArray::number(qGreen(c)) +
               "\\blue" + QByteArray::number(qBlue(c)) + ';';
    // Letter paper with no margins: the cell, not the page, sets the width.
    out += "}\n\\paperw12240\\paperh15840\\margl0\\margr0\\margt0\\margb0\n";
    out += m_body;
    out += "}";
    return out;
}

} // namespace

QByteArray RtfWriter::write(const QTextDocument &document, qint64 *pictureBudget)
{
    // With no caller budget, a local one that lives until run returns gives this document a page's
    // worth of pixels.
    qint64 ownBudget = CellLimits::kPagePicturePixels;
    return Writer(document, pictureBudget ? *pictureBudget : ownBudget).run();
}

} // namespace ql
