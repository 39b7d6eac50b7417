// The program's own PDF writer, read back as a PDF reader reads it: its
// drawing rendered beside QPdfWriter's, its text placed glyph by glyph where
// Qt's layout puts it, and what it cannot write reported rather than lost.
#include "calendarpanel.h"
#include "pdf/pdfdocument.h"
#include "pdftools.h"
#include "printermargins.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGlyphRun>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextLayout>
#include <QtEndian>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Both writers use this many dots per inch, so drawings are given in 600ths of an inch. At this
// resolution the 60 mm side of smallPage() is about 1417 pixels and the 40 mm side is about 945
// pixels.
constexpr int kResolution = 600;

// The page has no margins, so drawing coordinates start at the sheet's corner. The shape cases
// draw up to about 1400 by 900 pixels, which fits within the page's roughly 1417 by 945.
QPageLayout smallPage()
{
    return QPageLayout(QPageSize(QSizeF(60, 40), QPageSize::Millimeter), QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0));
}

using Drawing = std::function<void(QPainter &)>;

// The painter lives in an inner scope, so it ends before unsupported() and toPdf() are read. When
// unsupported is given, it receives the writer's report of what it could not write.
QByteArray ownPdf(const QPageLayout &layout, const Drawing &draw, QString *unsupported = nullptr)
{
    ql::PdfDocument pdf(layout, kResolution);
    // A fixed creation date keeps the bytes identical from run to run. The state test relies on
    // this when it compares two files byte for byte.
    pdf.setCreationDate(QDateTime(QDate(2027, 1, 2), QTime(3, 4, 5), Qt::UTC));
    {
        QPainter p(&pdf);
        draw(p);
    }
    if (unsupported)
        *unsupported = pdf.unsupported();
    return pdf.toPdf();
}

// Draws the same scene through QPdfWriter into memory. The painter and the writer are destroyed at
// the end of the inner scope, which finishes the file in the buffer before it is returned.
QByteArray qtPdf(const QPageLayout &layout, const Drawing &draw)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setResolution(kResolution);
        pdf.setPageLayout(layout);
        QPainter p(&pdf);
        draw(p);
    }
    return bytes;
}

// A failed open or a short write is recorded as a test failure, but the path is still returned.
// The caller therefore goes on and fails later on what the tools read back.
QString save(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        ADD_FAILURE() << "cannot write " << path.toStdString();
    return path;
}

// The first page as poppler renders it, at 72 dots per inch.
QImage rendered(const QString &pdf)
{
    // With -singlefile, pdftoppm writes exactly stem.png. Converting to RGB32 lets the two
    // renderings be compared channel by channel, with no alpha.
    const QString stem = pdf + QStringLiteral(".page");
    testsupport::runPdfTool(QStringLiteral("pdftoppm"),
                            {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"),
                             QStringLiteral("-singlefile"), pdf, stem});
    return QImage(stem + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// The decoded stream of object `number` of a file this writer made.
QByteArray objectStream(const QByteArray &pdf, int number)
{
    // Matches the object header only at the start of a line, so "16 0 obj" does not match when 6
    // is asked for. A missing object gives an empty result.
    const qsizetype at = pdf.indexOf("\n" + QByteArray::number(number) + " 0 obj\n");
    if (at < 0)
        return {};
    // Expects the dictionary to end with "/Length n" right before ">>\nstream\n". The +8 skips
    // "/Length " and the +10 skips the stream keyword line. For example, in "/Length
    // 123>>\nstream\n" the slice between them is "123".
    const qsizetype lengthAt = pdf.indexOf("/Length ", at);
    const qsizetype data = pdf.indexOf(">>\nstream\n", at) + 10;
    const qsizetype length = pdf.mid(lengthAt + 8, data - 10 - lengthAt - 8).toLongLong();
    // qUncompress wants four big-endian bytes giving the expected output size, followed by zlib
    // data. A size large enough for any stream these tests write is put in front of the stream's
    // bytes.
    QByteArray zlib(4, '\0');
    qToBigEndian<quint32>(16 * 1024 * 1024, zlib.data());
    zlib += pdf.mid(data, length);
    return qUncompress(zlib);
}

// The page index defaults to 0. Each further page is taken to add two objects.
QByteArray pageContent(const QByteArray &pdf, int page = 0)
{
    return objectStream(pdf, 6 + 2 * page); // after catalog, tree, info, resources, the page
}

// The x of every glyph a content stream with one line of text shows, from
// its text matrix, its adjustments and the font's /Widths, in device pixels.
std::vector<qreal> shownGlyphX(const QByteArray &pdf, QByteArray *codes)
{
    const QByteArray content = pageContent(pdf);
    // Expects one text object in the content: the size from Tf, then a y-flipped text matrix whose
    // last two operands give the start x and y, then either a TJ array or a single Tj string. The
    // greedy .* runs to the last ] or ) on that line.
    const QRegularExpression textRe(QStringLiteral(
        R"(/F\d+ ([\d.]+) Tf\n1 0 0 -1 ([\d.-]+) ([\d.-]+) Tm (\[.*\]TJ|\(.*\)Tj))"));
    const QRegularExpressionMatch m = textRe.match(QString::fromLatin1(content));
    if (!m.hasMatch()) {
        ADD_FAILURE() << "no text in " << content.constData();
        return {};
    }
    const qreal size = m.captured(1).toDouble();
    qreal x = m.captured(2).toDouble();
    // Reads /Widths from the first font dictionary in the file. With several fonts, only the first
    // one's widths are used.
    const QRegularExpressionMatch w =
        QRegularExpression(QStringLiteral(R"(/FirstChar (\d+)/LastChar \d+/Widths\[([\d ]+)\])"))
            .match(QString::fromLatin1(pdf));
    if (!w.hasMatch()) {
        ADD_FAILURE() << "no widths";
        return {};
    }
    const int first = w.captured(1).toInt();
    const QStringList widths = w.captured(2).split(QLatin1Char(' '));
    std::vector<qreal> xs;
    const QByteArray shown = m.captured(4).toLatin1();
    // Inside a string, each character (or the character after a backslash) is one glyph code. Its
    // x is recorded before advancing by width/1000 times size. Outside strings, digits gather a TJ
    // adjustment, which is subtracted when the next string opens. For example, at size 10 a width
    // of 667 moves 6.67, and an adjustment of -50 adds 0.5.
    bool inString = false;
    QByteArray number;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const char c = shown[i];
        if (inString) {
            if (c == ')') {
                inString = false;
                continue;
            }
            const char code = c == '\\' ? shown[++i] : c;
            xs.push_back(x);
            *codes += code;
            // QStringList::value gives an empty string for an index outside /Widths. An unmapped
            // code therefore advances by zero.
            x += widths.value(static_cast<unsigned char>(code) - first).toDouble() * size / 1000;
        } else if (c == '(') {
            if (!number.isEmpty())
                x -= number.toDouble() * size / 1000;
            number.clear();
            inString = true;
        } else if ((c >= '0' && c <= '9') || c == '-' || c == '.') {
            number += c;
        }
    }
    return xs;
}

// One word from pdftotext's bounding-box output. Box holds xMin, yMin, xMax and yMax in points,
// with y growing downward.
struct Word
{
    QString text;
    double box[4];
};

// Every word pdftotext finds, with its box in points.
std::vector<Word> words(const QString &pdf)
{
    std::vector<Word> list;
    // Captures the four box attributes and the text up to the next tag. The word text is kept as
    // it appears in the markup.
    const QRegularExpression re(QStringLiteral(
        R"re(xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)<)re"));
    for (const QRegularExpressionMatch &m : re.globalMatch(testsupport::pdfWordBoxes(pdf))) {
        list.push_back({m.captured(5),
                        {m.captured(1).toDouble(), m.captured(2).toDouble(),
                         m.captured(3).toDouble(), m.captured(4).toDouble()}});
    }
    return list;
}

// The words of two files have the same text and, to half a point, the same
// left, right and bottom; a reader takes the top from the ascent of the face
// it shows, which differs between a standard font and an embedded one.
void expectSameWords(const QString &own, const QString &qt)
{
    // Words are paired by position in the list. Both files must therefore yield them in the same
    // order, not merely the same set.
    const std::vector<Word> ownWords = words(own);
    const std::vector<Word> qtWords = words(qt);
    // Requiring words on Qt's side keeps an empty pair of lists from passing.
    ASSERT_FALSE(qtWords.empty());
    ASSERT_EQ(ownWords.size(), qtWords.size());
    for (size_t i = 0; i < qtWords.size(); ++i) {
        SCOPED_TRACE(qtWords[i].text.toStdString());
        EXPECT_EQ(ownWords[i].text, qtWords[i].text);
        // Sides 0, 2 and 3 are xMin, xMax and yMax. Side 1 is yMin.
        for (const int side : {0, 2, 3})
            EXPECT_NEAR(ownWords[i].box[side], qtWords[i].box[side], 0.5) << "side " << side;
    }
}

} // namespace

TEST(PdfDocument, DrawsShapesAsQtsPdfWriterDoes)
{
    // The left four columns are opaque and the right four have alpha 120. The colour changes from
    // pixel to pixel, so a scaled or misplaced picture shows up in the comparison.
    QImage picture(8, 6, QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgba(x * 30, 200 - y * 30, 90, x < 4 ? 255 : 120));
    }
    struct Case
    {
        const char *name;
        Drawing draw;
    } cases[] = {
        {"fills in colours",
         [](QPainter &p) {
             // The third rectangle has fractional edges, which tests how non-integer coordinates
             // are written.
             p.fillRect(QRect(100, 100, 600, 300), QColor(200, 30, 40));
             p.fillRect(QRect(400, 300, 500, 500), Qt::black);
             p.fillRect(QRectF(1000.5, 100.25, 200, 700), QColor(128, 128, 128));
         }},
        {"wide pens, caps and joins",
         [](QPainter &p) {
             p.setPen(QPen(Qt::blue, 40, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin));
             p.drawPolyline(QPolygon({{100, 100}, {500, 700}, {900, 150}}));
             p.setPen(QPen(Qt::darkGreen, 30, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
             p.drawLine(200, 800, 1200, 800);
             // Width 0 gives a cosmetic pen of one device pixel, whatever the transform.
             p.setPen(QPen(Qt::black, 0));
             p.drawRect(50, 50, 1300, 850);
         }},
        {"dashes",
         [](QPainter &p) {
             p.setPen(QPen(Qt::black, 12, Qt::DashLine, Qt::FlatCap));
             p.drawLine(100, 200, 1300, 200);
             p.setPen(QPen(Qt::red, 8, Qt::DotLine, Qt::FlatCap));
             p.drawLine(100, 500, 1300, 600);
         }},
        {"a clip set under a translation, then another intersected",
         [](QPainter &p) {
             p.translate(300, 200);
             // The first clip covers device x 300..800 and y 200..600. The second, after the
             // further translation, covers 500..1000 and 300..700, so green shows only in 500..800
             // by 300..600. The last rectangle is unclipped but still translated by (500, 300).
             p.setClipRect(QRect(0, 0, 500, 400));
             p.translate(200, 100);
             p.setClipRect(QRect(0, 0, 500, 400), Qt::IntersectClip);
             p.fillRect(QRect(-400, -400, 2000, 2000), QColor(20, 120, 20));
             p.setClipping(false);
             p.fillRect(QRect(0, 600, 100, 100), Qt::black);
         }},
        {"clips given back by restore",
         [](QPainter &p) {
             p.save();
             p.translate(100, 100);
             p.setClipRect(QRect(0, 0, 300, 300));
             p.save();
             // The inner clip narrows the outer one to device 200..400. After the first restore,
             // the red bar is clipped only to the outer 100..400 square. After the second restore,
             // the green bar has neither clip nor translation.
             p.setClipRect(QRect(100, 100, 600, 600), Qt::IntersectClip);
             p.fillRect(QRect(0, 0, 1000, 1000), Qt::blue);
             p.restore();
             p.fillRect(QRect(-50, 250, 1000, 20), Qt::red);
             p.restore();
             p.fillRect(QRect(0, 700, 1400, 20), Qt::darkGreen);
         }},
        {"a clip path and a region, replaced",
         [](QPainter &p) {
             QPainterPath ellipse;
             ellipse.addEllipse(QRectF(100, 100, 700, 600));
             p.setClipPath(ellipse);
             p.fillRect(QRect(0, 0, 1400, 900), Qt::magenta);
             // setClipRegion replaces the ellipse rather than intersecting with it. Cyan therefore
             // appears only inside the union of the two rectangles.
             p.setClipRegion(QRegion(900, 100, 300, 300) + QRegion(1000, 300, 300, 400));
             p.fillRect(QRect(0, 0, 1400, 900), Qt::darkCyan);
         }},
        {"paths, polygons and ellipses under scaling and rotation",
         [](QPainter &p) {
             p.setBrush(QColor(250, 180, 0));
             p.setPen(QPen(Qt::black, 6));
             // Under the 2× scale, the ellipse covers device 100..500 by 100..340. resetTransform
             // drops the scale before the translation and rotation that follow.
             p.scale(2, 2);
             p.drawEllipse(QRectF(50, 50, 200, 120));
             p.resetTransform();
             p.translate(900, 450);
             p.rotate(30);
             p.drawPolygon(QPolygonF({{-200, -150}, {200, -150}, {0, 200}, {-250, 100}}),
                           Qt::OddEvenFill);
             QPainterPath star;
             star.moveTo(0, -100);
             star.lineTo(60, 80);
             star.lineTo(-95, -30);
             star.lineTo(95, -30);
             star.lineTo(-60, 80);
             star.closeSubpath();
             // QPainterPath fills odd-even by default, so the star's inner pentagon stays
             // unfilled.
             p.drawPath(star);
         }},
        {"transparency",
         [](QPainter &p) {
             // Colour alpha and painter opacity are separate routes to transparency. The red fill
             // is drawn at half opacity over part of the blue.
             p.fillRect(QRect(100, 100, 800, 500), QColor(0, 0, 255, 100));
             p.setOpacity(0.5);
             p.fillRect(QRect(500, 300, 800, 500), Qt::red);
         }},
        {"pictures with and without alpha, scaled, and a part of one",
         [picture](QPainter &p) {
             p.fillRect(QRect(0, 0, 1400, 900), QColor(240, 240, 200));
             p.drawImage(QRect(100, 100, 400, 300), picture);
             // Converting to RGB32 drops the alpha, so the same samples are drawn without a mask.
             p.drawImage(QRect(600, 100, 400, 300), picture.convertToFormat(QImage::Format_RGB32));
             // Only the 4×4 part at (2, 1) of the picture is scaled up to 300×300.
             p.drawPixmap(QRect(100, 500, 300, 300), QPixmap::fromImage(picture),
                          QRect(2, 1, 4, 4));
         }},
    };
    QTemporaryDir dir;
    // The same two file names are overwritten for each case.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString unsupported;
        const QImage own = rendered(
            save(dir, QStringLiteral("own.pdf"), ownPdf(smallPage(), c.draw, &unsupported)));
        const QImage qt = rendered(save(dir, QStringLiteral("qt.pdf"), qtPdf(smallPage(), c.draw)));
        EXPECT_TRUE(unsupported.isEmpty()) << unsupported.toStdString();
        ASSERT_FALSE(own.isNull());
        // At 72 dpi both files render the 60×40 mm page as about 170×113 pixels. That allows
        // 19210/500, or 38, pixels to differ by more than 40 in some channel.
        ASSERT_EQ(own.size(), qt.size());
        // Edges may be smoothed a shade differently; nothing else may differ.
        int differing = 0;
        int inked = 0;
        for (int y = 0; y < own.height(); ++y) {
            for (int x = 0; x < own.width(); ++x) {
                const QRgb a = own.pixel(x, y);
                const QRgb b = qt.pixel(x, y);
                inked += b != qRgb(255, 255, 255) ? 1 : 0;
                const int d =
                    std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b))});
                differing += d > 40 ? 1 : 0;
            }
        }
        // Counts non-white pixels in Qt's rendering, so a case that draws almost nothing cannot
        // pass by matching a blank page.
        EXPECT_GT(inked, 100);
        EXPECT_LE(differing, own.width() * own.height() / 500)
            << differing << " pixels of " << own.width() * own.height();
    }
}

// Each font is expected to map onto a standard base font with nothing embedded. Every glyph's x,
// rebuilt from the content stream, must match QTextLayout's position for that glyph. The text must
// also read back unchanged.
TEST(PdfDocument, SetsEachGlyphWhereQtsLayoutPutsIt)
{
    struct Case
    {
        const char *family;
        int pointSize;
        bool bold;
        bool italic;
        QString text;
        QByteArray baseFont;
    } cases[] = {
        {"Liberation Sans", 10, false, false, QStringLiteral("AVAST Wave To, 1997"), "Helvetica"},
        {"Liberation Sans", 31, true, false, QStringLiteral("January 2027"), "Helvetica-Bold"},
        {"Liberation Sans", 7, false, true, QStringLiteral("bring (the) notes\\"),
         "Helvetica-Oblique"},
        {"Liberation Sans", 9, true, true, QStringLiteral("Café Ærø – “quoted” €5"),
         "Helvetica-BoldOblique"},
        {"Liberation Serif", 12, false, false, QStringLiteral("Yesterday's LAVA"), "Times-Roman"},
        {"Liberation Serif", 24, true, false, QStringLiteral("Wednesday"), "Times-Bold"},
        {"Liberation Serif", 8, false, true, QStringLiteral("fifty office flyers"), "Times-Italic"},
        {"Liberation Serif", 15, true, true, QStringLiteral("Tuesday 31"), "Times-BoldItalic"},
        {"Liberation Mono", 11, false, false, QStringLiteral("09:30 a.m."), "Courier"},
        {"Liberation Mono", 6, true, true, QStringLiteral("S M T W T F S"), "Courier-BoldOblique"},
    };
    const QPageLayout wide(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0));
    // The fractional origin tests that the start x is written without rounding.
    const QPointF origin(120.3, 400.6);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        QFont font(QString::fromLatin1(c.family), c.pointSize);
        font.setBold(c.bold);
        font.setItalic(c.italic);
        QString unsupported;
        const QByteArray pdf = ownPdf(
            wide,
            [&](QPainter &p) {
                p.setFont(font);
                p.drawText(origin, c.text);
            },
            &unsupported);
        ASSERT_TRUE(unsupported.isEmpty()) << unsupported.toStdString();
        // The trailing slash stops "Helvetica" from matching "Helvetica-Bold" or any other longer
        // name.
        EXPECT_TRUE(pdf.contains("/BaseFont/" + c.baseFont + "/")) << pdf.constData();
        EXPECT_FALSE(pdf.contains("/FontFile"));

        QByteArray codes;
        const std::vector<qreal> shown = shownGlyphX(pdf, &codes);
        // A reader decodes the same characters.
        QTemporaryDir dir;
        EXPECT_EQ(testsupport::pdfText(save(dir, QStringLiteral("text.pdf"), pdf)).trimmed(),
                  c.text);
        // The layout is done on a fresh PdfDocument so its glyph positions are measured at the
        // writer's resolution.
        ql::PdfDocument device(wide, kResolution);
        QTextLayout layout(c.text, font, &device);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        const QList<QGlyphRun> runs = layout.glyphRuns();
        // A single glyph run means the whole string was shaped in one font.
        ASSERT_EQ(runs.size(), 1);
        const QList<QPointF> expected = runs.front().positions();
        ASSERT_EQ(shown.size(), static_cast<size_t>(expected.size()));
        // The tolerance is 0.2% of the font's pixel size plus 0.01. For example, 10 pt at 600 dpi
        // is about 83.3 pixels, so glyphs may be off by about 0.18 pixels.
        const qreal size = runs.front().rawFont().pixelSize();
        for (qsizetype i = 0; i < expected.size(); ++i)
            EXPECT_NEAR(shown[static_cast<size_t>(i)], origin.x() + expected[i].x(),
                        0.002 * size + 0.01)
                << "glyph " << i;
    }
}

TEST(PdfDocument, TextSetInStandardFontsHasTheWordsQtsWriterHas)
{
    // A whole calendar page is loaded from test data and printed through PrintPage. The same page
    // supplies the paper layout for both writers.
    ql::TCalendarPanel page;
    page.LoadFromCalendarFile(QStringLiteral(QL_TEST_DATA "/documents/notes.qlf"));
    const ql::PrinterMetrics metrics{kResolution, kResolution, 0, 0};
    const Drawing draw = [&](QPainter &p) { page.PrintPage(p, metrics); };
    QTemporaryDir dir;
    QString unsupported;
    const QString own =
        save(dir, QStringLiteral("own.pdf"), ownPdf(ql::PaperLayout(page), draw, &unsupported));
    const QString qt = save(dir, QStringLiteral("qt.pdf"), qtPdf(ql::PaperLayout(page), draw));
    ASSERT_TRUE(unsupported.isEmpty()) << unsupported.toStdString();

    // More than a hundred words makes sure a full page of text takes part in the comparison.
    ASSERT_GT(words(qt).size(), 100u);
    expectSameWords(own, qt);
}

TEST(PdfDocument, JustifiedParagraphsKeepTheirWordsInPlace)
{
    QTextDocument doc;
    doc.setDefaultFont(QFont(QStringLiteral("Liberation Serif"), 10));
    doc.setHtml(QStringLiteral(
        "<p align=justify>Bring the slides and the <b>budget report</b> to the meeting on "
        "Tuesday; the <i>quarterly figures</i> go to Anne before noon, the rest by Friday "
        "evening at the latest.</p><p align=justify>A second paragraph, short.</p>"));
    // The text width of 200 forces the first paragraph to wrap, so its lines are justified.
    doc.setTextWidth(200);
    const Drawing draw = [&](QPainter &p) {
        p.scale(6.25, 6.25); // pixels at 96 to the inch, as cells are drawn
        p.translate(20, 20);
        doc.drawContents(&p);
    };
    QTemporaryDir dir;
    QString unsupported;
    const QPageLayout page(QPageSize(QPageSize::A5), QPageLayout::Portrait, QMarginsF());
    const QByteArray own = ownPdf(page, draw, &unsupported);
    ASSERT_TRUE(unsupported.isEmpty()) << unsupported.toStdString();
    // Justified lines widen their spaces. " Tw" shows the writer set this through word spacing
    // rather than moving each word separately.
    EXPECT_TRUE(pageContent(own).contains(" Tw\n"));
    expectSameWords(save(dir, QStringLiteral("own.pdf"), own),
                    save(dir, QStringLiteral("qt.pdf"), qtPdf(page, draw)));
}

TEST(PdfDocument, OneFontAtTwoResolutionsIsSetAtEach)
{
    // Cells are laid out at 96 pixels to the inch and drawn scaled; the rest
    // of the page at the writer's 600. The same font then comes at two sizes
    // in pixels.
    const QFont font(QStringLiteral("Liberation Sans"), 10);
    QTextDocument doc;
    doc.setDefaultFont(font);
    doc.setPlainText(QStringLiteral("Bring the budget report"));
    const Drawing draw = [&](QPainter &p) {
        p.setFont(font);
        p.drawText(QPointF(100, 200), QStringLiteral("Bring the budget report"));
        p.save();
        // Scaling by 6.25 turns 96-pixel cell units into the writer's 600. The document's text
        // therefore arrives at a different pixel size than the two direct drawText calls.
        p.scale(6.25, 6.25);
        p.translate(20, 60);
        doc.drawContents(&p);
        p.restore();
        p.drawText(QPointF(100, 900), QStringLiteral("Bring the budget report"));
    };
    QTemporaryDir dir;
    QString unsupported;
    const QPageLayout page(QPageSize(QPageSize::A5), QPageLayout::Portrait, QMarginsF());
    const QByteArray own = ownPdf(page, draw, &unsupported);
    ASSERT_TRUE(unsupported.isEmpty()) << unsupported.toStdString();
    expectSameWords(save(dir, QStringLiteral("own.pdf"), own),
                    save(dir, QStringLiteral("qt.pdf"), qtPdf(page, draw)));
}

// Each case is expected to produce a non-empty report. Its wording is not checked.
TEST(PdfDocument, ReportsWhatItCannotWrite)
{
    QFont sans(QStringLiteral("Liberation Sans"), 10);
    QFont other(QStringLiteral("DejaVu Sans"), 10);
    struct Case
    {
        const char *name;
        Drawing draw;
    } cases[] = {
        {"Greek",
         [&](QPainter &p) {
             p.setFont(sans);
             p.drawText(QPointF(100, 100), QStringLiteral("Καλημέρα"));
         }},
        {"Polish",
         [&](QPainter &p) {
             p.setFont(sans);
             p.drawText(QPointF(100, 100), QStringLiteral("Zażółć gęślą jaźń"));
         }},
        {"a font without a standard counterpart",
         [&](QPainter &p) {
             p.setFont(other);
             p.drawText(QPointF(100, 100), QStringLiteral("Plain words"));
         }},
        {"a gradient",
         [](QPainter &p) {
             QLinearGradient g(0, 0, 100, 0);
             g.setColorAt(0, Qt::red);
             g.setColorAt(1, Qt::blue);
             p.fillRect(QRect(0, 0, 100, 100), g);
         }},
        {"a composition mode",
         [](QPainter &p) {
             p.setCompositionMode(QPainter::CompositionMode_Multiply);
             p.fillRect(QRect(0, 0, 100, 100), Qt::red);
         }},
        {"a tiled pixmap",
         [](QPainter &p) {
             QPixmap tile(4, 4);
             tile.fill(Qt::green);
             p.drawTiledPixmap(QRect(0, 0, 100, 100), tile);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString unsupported;
        ownPdf(smallPage(), c.draw, &unsupported);
        EXPECT_FALSE(unsupported.isEmpty());
    }
}

TEST(PdfDocument, StoresPicturesLosslesslyAndEachOnce)
{
    // The photo has no alpha. The icon's alpha runs from 0 to 240 along the diagonal, so it needs
    // a separate mask image.
    QImage photo(24, 16, QImage::Format_RGB32);
    QImage icon(16, 16, QImage::Format_ARGB32);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 24; ++x)
            photo.setPixel(x, y, qRgb(x * 10, (x * y) % 256, 255 - y * 9));
        for (int x = 0; x < 16; ++x)
            icon.setPixel(x, y, qRgba(255, x * 16, 0, (x + y) * 8));
    }
    // Each picture is drawn three times. If the pictures are shared, the file holds one photo, one
    // icon and one mask, each referenced three times.
    const QByteArray pdf = ownPdf(smallPage(), [&](QPainter &p) {
        for (int i = 0; i < 3; ++i) {
            p.drawImage(QRect(100 + 300 * i, 100, 240, 160), photo);
            p.drawImage(QRect(100 + 300 * i, 400, 160, 160), icon);
        }
    });
    EXPECT_FALSE(pdf.contains("/DCTDecode"));
    // Photo, icon and the icon's mask: one page, then the pictures.
    EXPECT_EQ(pdf.count("/Subtype/Image"), 3);
    EXPECT_EQ(pageContent(pdf).count("/I0 Do"), 3);
    EXPECT_EQ(pageContent(pdf).count("/I1 Do"), 3);

    // With one page, the page content is object 6, so the photo, icon and mask follow as objects
    // 7, 8 and 9. The photo's raw samples are 24×16×3, or 1152, bytes.
    const QByteArray photoSamples = objectStream(pdf, 7);
    ASSERT_EQ(photoSamples.size(), 24 * 16 * 3);
    const QByteArray iconSamples = objectStream(pdf, 8);
    const QByteArray iconAlpha = objectStream(pdf, 9);
    ASSERT_EQ(iconSamples.size(), 16 * 16 * 3);
    ASSERT_EQ(iconAlpha.size(), 16 * 16);
    // Only the first 16 columns of the photo are checked, since the loop is sized for the icon.
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const auto at = [](const QByteArray &b, qsizetype i) {
                return static_cast<int>(static_cast<unsigned char>(b[i]));
            };
            // The photo row stride is 24 pixels of 3 bytes each.
            const qsizetype p = qsizetype{y * 24 + x} * 3;
            const QRgb want = photo.pixel(x, y);
            EXPECT_EQ(qRgb(at(photoSamples, p), at(photoSamples, p + 1), at(photoSamples, p + 2)),
                      want);
            const qsizetype i = y * 16 + x;
            // Only the icon's green channel is compared. It must equal x times 16 exactly, which
            // rules out lossy storage.
            EXPECT_EQ(at(iconSamples, i * 3 + 1), x * 16);
            EXPECT_EQ(at(iconAlpha, i), (x + y) * 8);
        }
    }
}

TEST(PdfDocument, WritesStateOnlyWhenItChangesAndTheSameBytesTwice)
{
    // Twenty vertical and twenty horizontal black bars, then the 31 day numbers, all in one font
    // and colour.
    const Drawing grid = [](QPainter &p) {
        for (int i = 0; i < 20; ++i) {
            p.fillRect(QRect(100 + i * 50, 100, 6, 700), Qt::black);
            p.fillRect(QRect(100, 100 + i * 30, 1000, 6), Qt::black);
        }
        p.setFont(QFont(QStringLiteral("Liberation Serif"), 9));
        for (int day = 1; day <= 31; ++day)
            p.drawText(QPoint(100 + (day % 7) * 150, 150 + (day / 7) * 140), QString::number(day));
    };
    const QByteArray pdf = ownPdf(smallPage(), grid);
    // Two runs must give identical bytes, which depends on the fixed creation date in ownPdf.
    EXPECT_EQ(pdf, ownPdf(smallPage(), grid));
    const QByteArray content = pageContent(pdf);
    // Black is where a page starts: no colour, and the font once.
    EXPECT_FALSE(content.contains(" g\n")) << content.constData();
    EXPECT_EQ(content.count("Tf\n"), 1) << content.constData();
    // One BT means all 31 numbers share a single text object.
    EXPECT_EQ(content.count("BT\n"), 1) << content.constData();
    // No ".000" means numbers are written without trailing zero decimals.
    EXPECT_FALSE(content.contains(".000")) << content.constData();
}

TEST(PdfDocument, PagesFollowOneAnotherOnTheSheetQtsWriterGives)
{
    QTemporaryDir dir;
    // Takes the text after "Page size:" in pdfinfo's output. A missing line gives an empty string.
    const auto pageSize = [](const QString &info) {
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("Page size: +(.*)\\n")).match(info);
        return m.captured(1);
    };
    // Covers a small custom size, Letter and landscape A3. The two writers must report the same
    // size for each.
    for (const QPageLayout &layout : {
             smallPage(),
             QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()),
             QPageLayout(QPageSize(QPageSize::A3), QPageLayout::Landscape, QMarginsF()),
         }) {
        const Drawing box = [](QPainter &p) { p.drawRect(100, 100, 200, 200); };
        const QString own =
            testsupport::pdfInfo(save(dir, QStringLiteral("own.pdf"), ownPdf(layout, box)));
        const QString qt =
            testsupport::pdfInfo(save(dir, QStringLiteral("qt.pdf"), qtPdf(layout, box)));
        EXPECT_FALSE(pageSize(qt).isEmpty());
        EXPECT_EQ(pageSize(own), pageSize(qt));
    }

    // The multi-page part checks that newPage fails before painting begins. Each later page must
    // also follow the one before it in the same file.
    ql::PdfDocument pdf(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0)),
        kResolution);
    pdf.setTitle(QStringLiteral("Calendar"));
    EXPECT_FALSE(pdf.newPage()); // not while nothing is drawing
    {
        QPainter p(&pdf);
        p.setFont(QFont(QStringLiteral("Liberation Sans"), 20));
        for (int i = 1; i <= 3; ++i) {
            if (i > 1) {
                // newPage is called between pages while the painter is still active, so all three
                // texts go to separate pages of one document.
                ASSERT_TRUE(pdf.newPage());
            }
            p.drawText(QPointF(500, 500), QStringLiteral("Page %1").arg(i));
        }
    }
    const QString file = save(dir, QStringLiteral("pages.pdf"), pdf.toPdf());
    const QString info = testsupport::pdfInfo(file);
    EXPECT_EQ(testsupport::pdfPages(info), 3);
    EXPECT_TRUE(info.contains(QStringLiteral("Title:           Calendar")));
    // Landscape A4 is 842 by 595 points.
    EXPECT_TRUE(info.contains(QStringLiteral("842 x 595 pts (A4)"))) << info.toStdString();
    // Text is read back in page order, so the pages must follow one another as drawn.
    EXPECT_EQ(testsupport::pdfText(file).simplified(), QStringLiteral("Page 1 Page 2 Page 3"));
}
