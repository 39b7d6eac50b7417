// Lines drawn together must come out as the same pixels as lines drawn one
// by one, on bitmaps at every scale and on PDF pages, while a PDF page sets
// the colour once for all of them.
#include "canvas.h"

#include <QBuffer>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

using namespace ql;

namespace {

using Line = std::pair<QPoint, QPoint>;

// A month grid's lines (6 rows, 7 columns, the last ones on the far edges),
// a border drawn over part of it, both directions of drawing, lines of no
// length and one slanted line.
std::vector<Line> gridLines()
{
    std::vector<Line> lines;
    const int L = 10, T = 12, R = 150, B = 130, W = 20, H = 19;
    for (int i = 0; i <= 6; ++i) {
        const int y = i == 6 ? B : T + i * H;
        lines.push_back({{L, y}, {R, y}});
    }
    for (int j = 0; j <= 7; ++j) {
        const int x = j == 7 ? R : L + j * W;
        lines.push_back({{x, T}, {x, B}});
    }
    lines.push_back({{R, T}, {L, T}});
    lines.push_back({{L, B}, {L, T}});
    lines.push_back({{40, 40}, {40, 40}});
    lines.push_back({{5, 5}, {60, 25}});
    return lines;
}

void drawOneByOne(QPainter &p, const std::vector<Line> &lines)
{
    for (const auto &[from, to] : lines)
        DrawLine(p, from, to);
}

void drawBatched(QPainter &p, const std::vector<Line> &lines)
{
    LineBatch batch;
    for (const auto &[from, to] : lines)
        batch.add(from, to);
    batch.addBorder({20, 20, 90, 70}, cbAll);
    batch.draw(p);
}

void drawBorderOneByOne(QPainter &p)
{
    const TRect r{20, 20, 90, 70};
    DrawLine(p, {r.Left, r.Top}, {r.Right, r.Top});
    DrawLine(p, {r.Right, r.Top}, {r.Right, r.Bottom});
    DrawLine(p, {r.Right, r.Bottom}, {r.Left, r.Bottom});
    DrawLine(p, {r.Left, r.Bottom}, {r.Left, r.Top});
}

QImage bitmap(double scale, bool batched)
{
    QImage image(qCeil(170 * scale), qCeil(150 * scale), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    PreparePainter(p);
    p.scale(scale, scale);
    if (batched) {
        drawBatched(p, gridLines());
    } else {
        drawOneByOne(p, gridLines());
        drawBorderOneByOne(p);
    }
    return image;
}

// A one-page PDF at 600 dots per inch with the lines in device pixels.
QByteArray pdf(bool batched)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(600);
    writer.setPageSize(QPageSize(QSizeF(0.5, 0.5), QPageSize::Inch));
    writer.setPageMargins(QMarginsF());
    QPainter p(&writer);
    PreparePainter(p);
    if (batched) {
        drawBatched(p, gridLines());
    } else {
        drawOneByOne(p, gridLines());
        drawBorderOneByOne(p);
    }
    p.end();
    return bytes;
}

// Every stream of the PDF, inflated (the writer compresses them with zlib).
QByteArray inflatedStreams(const QByteArray &pdfBytes)
{
    QByteArray all;
    qsizetype at = 0;
    while ((at = pdfBytes.indexOf("stream\n", at)) >= 0) {
        at += 7;
        const qsizetype end = pdfBytes.indexOf("endstream", at);
        if (end < 0)
            break;
        // qUncompress wants the expected size in front; it grows past it.
        QByteArray zlib("\0\0\x10\0", 4);
        zlib += pdfBytes.mid(at, end - at);
        all += qUncompress(zlib);
        at = end;
    }
    return all;
}

// The page as poppler rasterises it at the PDF's own 600 dots per inch,
// without smoothing, so every device pixel of the writer is one pixel here.
QImage rasterised(const QByteArray &pdfBytes, const QString &folder, const QString &name)
{
    const QString file = folder + QLatin1Char('/') + name;
    QFile f(file + QStringLiteral(".pdf"));
    if (!f.open(QIODevice::WriteOnly) || f.write(pdfBytes) != pdfBytes.size())
        return {};
    f.close();
    QProcess::execute(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-r"), QStringLiteral("600"), QStringLiteral("-png"),
                       QStringLiteral("-singlefile"), file + QStringLiteral(".pdf"), file});
    return QImage(file + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// Where two images first differ, for failure messages.
std::string firstDifference(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return "sizes differ";
    int count = 0;
    std::string where;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y) && count++ < 8)
                where += " (" + std::to_string(x) + "," + std::to_string(y) + ": " +
                         std::to_string(qGray(a.pixel(x, y))) + " against " +
                         std::to_string(qGray(b.pixel(x, y))) + ")";
        }
    }
    return std::to_string(count) + " pixels differ:" + where;
}

} // namespace

TEST(LineBatch, BitmapsGetTheSamePixelsAsSingleLines)
{
    for (const double scale : {1.0, 600.0 / 96, 0.7, 1.25}) {
        SCOPED_TRACE(scale);
        const QImage single = bitmap(scale, false);
        const QImage batched = bitmap(scale, true);
        EXPECT_EQ(batched, single) << firstDifference(batched, single);
        // Not a white page on both sides.
        EXPECT_NE(single.pixelColor(qFloor(20 * scale), qFloor(12 * scale)), QColor(Qt::white));
    }
}

TEST(LineBatch, PdfPagesGetTheSamePixelsWithTheColourSetOnce)
{
    const QByteArray single = pdf(false);
    const QByteArray batched = pdf(true);
    // The colour is set once for all the straight lines instead of once per
    // line; the lines stay single rectangle fills.
    const QByteArray page = inflatedStreams(batched);
    const QByteArray singlePage = inflatedStreams(single);
    EXPECT_EQ(page.count("0 0 0 scn"), 1) << page.constData();
    EXPECT_GT(singlePage.count("0 0 0 scn"), 15);
    EXPECT_EQ(page.count("re\nf\n"), singlePage.count("re\nf\n"));
    EXPECT_LT(page.size(), singlePage.size());

    QTemporaryDir dir;
    const QImage a = rasterised(single, dir.path(), QStringLiteral("single"));
    const QImage b = rasterised(batched, dir.path(), QStringLiteral("batched"));
    ASSERT_FALSE(a.isNull()) << "pdftoppm (poppler-utils) is needed";
    EXPECT_EQ(a.size(), QSize(300, 300));
    EXPECT_EQ(b, a) << firstDifference(b, a);
    EXPECT_EQ(a.pixelColor(10, 100), QColor(Qt::black));
    EXPECT_EQ(a.pixelColor(11, 100), QColor(Qt::white));
}
