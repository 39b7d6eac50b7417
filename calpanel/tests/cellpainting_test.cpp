// How cell contents come out on the screen page, in bitmaps and on paper, on
// screens of 96, 120 and 144 pixels per inch.
#include "calendarpanel.h"
#include "testutil.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>
#include <algorithm>
#include <gtest/gtest.h>
#include <numeric>
#include <vector>

using namespace ql;

namespace {

constexpr int kCell = 10; // a day cell in the month's second row

bool dark(QRgb c)
{
    return qGray(c) < 128;
}

// The smallest rectangle holding every dark pixel of image inside area;
// empty when there is none.
QRect inkBounds(const QImage &image, const QRect &area)
{
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (!dark(image.pixel(x, y)))
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (left > right)
        return QRect();
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

void insertPicture(CellStorage &storage, const QImage &picture)
{
    QTextDocument &doc = storage.document();
    static int serial = 0;
    const QString name = QStringLiteral("test-picture-%1").arg(++serial);
    doc.addResource(QTextDocument::ImageResource, QUrl(name), picture);
    QTextImageFormat format;
    format.setName(name);
    format.setWidth(picture.width());
    format.setHeight(picture.height());
    QTextCursor(&doc).insertImage(format);
}

QImage blackSquare(int side)
{
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}

QImage printSheet(TCalendarPanel &page, int dpi, TCalendarAttributes &printed)
{
    // A Letter sheet at dpi whose printable area starts at the paper's edge;
    // printed receives the record of what was printed.
    QImage sheet(qRound(8.5 * dpi), 11 * dpi, QImage::Format_RGB32);
    sheet.setDotsPerMeterX(qRound(dpi / 0.0254));
    sheet.setDotsPerMeterY(qRound(dpi / 0.0254));
    sheet.fill(Qt::white);
    QPainter p(&sheet);
    printed = page.PrintPage(p, {dpi, dpi, 0, 0});
    return sheet;
}

class CellPainting : public testing::TestWithParam<int>
{
protected:
    // Pages take the screen's resolution when they lay themselves out, so
    // each test makes its pages after this.
    void SetUp() override { SetScreenPixelsPerInch(GetParam()); }
    void TearDown() override { SetScreenPixelsPerInch(96); }
    int dpi() const { return GetParam(); }
};

} // namespace

TEST_P(CellPainting, PicturesKeepTheirTrueSizeOnScreenInBitmapsAndOnPaper)
{
    TCalendarPanel page;
    // Half an inch at the resolution cell texts are laid out at.
    insertPicture(page.CellStorage(kCell), blackSquare(kContentPixelsPerInch / 2));
    for (int zoom : {100, 50}) {
        SCOPED_TRACE(zoom);
        page.SetMagnification(zoom);
        const QImage shown = page.PaintImage();
        const TRect f = page.MainAttributes().Cells[kCell - 1].FreeRect;
        const QRect ink = inkBounds(shown, f.toQRect());
        // Squeezed by at most one pixel each way.
        const int expected = dpi() * zoom / 200;
        EXPECT_LE(ink.width(), expected);
        EXPECT_GE(ink.width(), expected - 1);
        EXPECT_LE(ink.height(), expected);
        EXPECT_GE(ink.height(), expected - 1);
        EXPECT_EQ(page.RenderPageImage(), shown);
    }
    TCalendarAttributes printed;
    const QImage sheet = printSheet(page, 300, printed);
    const TRect f = printed.Cells[kCell - 1].FreeRect;
    const QRect ink = inkBounds(sheet, f.toQRect());
    EXPECT_NEAR(ink.width(), 150, 1);
    EXPECT_NEAR(ink.height(), 150, 1);
}

// A picture shrunk on the screen is averaged, so its fine lines come out as
// a tone rather than as every other line kept or dropped; enlarged on paper
// its pixels stay sharp squares.
TEST_P(CellPainting, ShrunkPicturesAreAveragedAndEnlargedOnesStaySharp)
{
    // One-pixel black and white stripes, half an inch across.
    QImage stripes(kContentPixelsPerInch / 2, kContentPixelsPerInch / 2, QImage::Format_RGB32);
    for (int x = 0; x < stripes.width(); ++x) {
        for (int y = 0; y < stripes.height(); ++y)
            stripes.setPixel(x, y, x % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    }
    TCalendarPanel page;
    insertPicture(page.CellStorage(kCell), stripes);
    const auto grays = [](const QImage &image, const QRect &area) {
        std::vector<int> values;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x)
                values.push_back(qGray(image.pixel(x, y)));
        }
        return values;
    };

    page.SetMagnification(50);
    const QImage shown = page.PaintImage();
    const QRect cell = page.MainAttributes().Cells[kCell - 1].FreeRect.toQRect();
    const int side = dpi() / 4; // half an inch at half size
    const QRect inside(cell.topLeft() + QPoint(2, 2), QSize(side - 4, side - 4));
    const std::vector<int> shrunk = grays(shown, inside);
    const double mean = std::accumulate(shrunk.begin(), shrunk.end(), 0.0) / shrunk.size();
    EXPECT_GT(mean, 64);
    EXPECT_LT(mean, 192);
    const auto isMidTone = [](int g) { return g > 40 && g < 215; };
    EXPECT_GT(std::count_if(shrunk.begin(), shrunk.end(), isMidTone), qsizetype(shrunk.size() / 2));

    TCalendarAttributes printed;
    const QImage sheet = printSheet(page, 300, printed);
    const QRect paperCell = printed.Cells[kCell - 1].FreeRect.toQRect();
    const std::vector<int> enlarged =
        grays(sheet, QRect(paperCell.topLeft() + QPoint(4, 4), QSize(140, 140)));
    EXPECT_EQ(std::count_if(enlarged.begin(), enlarged.end(), isMidTone), 0);
}

TEST_P(CellPainting, TextHasItsPointSizeOnScreenAndOnPaper)
{
    // The height of a capital H in 36-point Arial, drawn plainly at a
    // resolution, against the same letter in a cell.
    auto capHeight = [](int resolution) {
        QImage image(400, 400, QImage::Format_RGB32);
        image.setDotsPerMeterX(qRound(resolution / 0.0254));
        image.setDotsPerMeterY(qRound(resolution / 0.0254));
        image.fill(Qt::white);
        QPainter p(&image);
        QFont font(QStringLiteral("Arial"));
        font.setPointSize(36);
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(20, 300, QStringLiteral("H"));
        p.end();
        return inkBounds(image, image.rect()).height();
    };
    TCalendarPanel page;
    QTextCharFormat format;
    format.setFontFamilies({QStringLiteral("Arial")});
    format.setFontPointSize(36);
    QTextCursor(&page.CellStorage(kCell).document()).insertText(QStringLiteral("H"), format);

    const QImage shown = page.PaintImage();
    TRect f = page.MainAttributes().Cells[kCell - 1].FreeRect;
    EXPECT_NEAR(inkBounds(shown, f.toQRect()).height(), capHeight(dpi()), 2);

    TCalendarAttributes printed;
    const QImage sheet = printSheet(page, 300, printed);
    f = printed.Cells[kCell - 1].FreeRect;
    EXPECT_NEAR(inkBounds(sheet, f.toQRect()).height(), capHeight(300), 3);
}

TEST_P(CellPainting, EveryOnePixelRuleSurvivesTheSqueeze)
{
    // A picture as large as the cell's free area, white but for one black
    // row and one black column, moved through every offset: the squeeze of
    // the cell image by a pixel each way must never drop the rule, nor move
    // it out of place, at whole and fractional device pixel ratios alike.
    TCalendarPanel page;
    page.PaintImage();
    const TRect f = page.MainAttributes().Cells[kCell - 1].FreeRect;
    const double scale = dpi() / double(kContentPixelsPerInch);
    const int w = static_cast<int>((f.Right - f.Left + 1) / scale);
    const int h = static_cast<int>((f.Bottom - f.Top + 1) / scale);
    ASSERT_GT(w, 50);
    ASSERT_GT(h, 50);
    for (double dpr : {1.0, 1.25, 2.0}) {
        SCOPED_TRACE(dpr);
        // The free area in device pixels.
        const int left = qRound(f.Left * dpr), right = qRound(f.Right * dpr);
        const int top = qRound(f.Top * dpr), bottom = qRound(f.Bottom * dpr);
        for (int k = 0; k < std::max(w, h); ++k) {
            SCOPED_TRACE(k);
            QImage picture(w, h, QImage::Format_RGB32);
            picture.fill(Qt::white);
            QPainter p(&picture);
            p.fillRect(0, std::min(k, h - 1), w, 1, Qt::black);
            p.fillRect(std::min(k, w - 1), 0, 1, h, Qt::black);
            p.end();
            page.CellStorage(kCell).clear();
            insertPicture(page.CellStorage(kCell), picture);
            const QImage shown = page.PaintImage(dpr);
            // One row and one column of the free area are dark almost all
            // along, where the rule lies in the picture.
            int rows = 0, columns = 0, rowAt = -1, columnAt = -1;
            for (int y = top; y < bottom; ++y) {
                int n = 0;
                for (int x = left; x < right; ++x)
                    n += dark(shown.pixel(x, y));
                if (n >= (right - left) * 9 / 10) {
                    ++rows;
                    rowAt = y - top;
                }
            }
            for (int x = left; x < right; ++x) {
                int n = 0;
                for (int y = top; y < bottom; ++y)
                    n += dark(shown.pixel(x, y));
                if (n >= (bottom - top) * 9 / 10) {
                    ++columns;
                    columnAt = x - left;
                }
            }
            EXPECT_GE(rows, 1);
            EXPECT_GE(columns, 1);
            EXPECT_NEAR(rowAt, std::min(k, h - 1) * scale * dpr, 2.0 * dpr);
            EXPECT_NEAR(columnAt, std::min(k, w - 1) * scale * dpr, 2.0 * dpr);
            if (HasFailure())
                return;
        }
    }
}

TEST_P(CellPainting, AHighDensityPageIsDrawnAtItsOwnPixelsWithTheSameCells)
{
    TCalendarPanel page;
    QTextCursor(&page.CellStorage(kCell).document()).insertText(QStringLiteral("print"));
    const QImage single = page.PaintImage();
    const auto cells = page.MainAttributes().Cells;
    // Qt may antialias the first drawing of large text at a new size a shade
    // differently from later ones: the pictures are compared from the second.
    page.PaintImage(2.0);
    const QImage dense = page.PaintImage(2.0);
    const test::DrawnPage drawn = test::DrawScreenPage(page, 2.0);
    ASSERT_EQ(drawn.Image, dense);
    EXPECT_EQ(dense.devicePixelRatio(), 2.0);
    EXPECT_EQ(dense.size(), single.size() * 2);
    // The dense page puts its cells where hit testing finds them, in page
    // pixels, whatever the density.
    EXPECT_EQ(drawn.Record.Cells, cells);
    // Drawn at the device's pixels, not doubled: the title and the cell's text
    // have edges that fall inside a 2 x 2 block of device pixels.
    auto finerThanDoubled = [&dense](const QRect &pageArea) {
        int fine = 0;
        for (int y = pageArea.top(); y < pageArea.bottom(); ++y) {
            for (int x = pageArea.left(); x < pageArea.right(); ++x) {
                const QRgb c = dense.pixel(2 * x, 2 * y);
                fine += dense.pixel(2 * x + 1, 2 * y) != c || dense.pixel(2 * x, 2 * y + 1) != c;
            }
        }
        return fine;
    };
    const TRect free = cells[kCell - 1].FreeRect;
    EXPECT_GT(finerThanDoubled(free.toQRect()), 10);
    const TRect title = page.MainAttributes().Rect;
    EXPECT_GT(
        finerThanDoubled(QRect(title.Left, title.Top, title.Right - title.Left, dpi() * 3 / 2)),
        50);
    // The text itself is in the cell, as at 1x.
    const QRect ink = inkBounds(single, free.toQRect());
    ASSERT_TRUE(ink.isValid());
    EXPECT_TRUE(inkBounds(dense, QRect(ink.topLeft() * 2, ink.size() * 2)).isValid());
}

INSTANTIATE_TEST_SUITE_P(ScreenResolutions, CellPainting, testing::Values(96, 120, 144),
                         [](const testing::TestParamInfo<int> &info) {
                             return QStringLiteral("At%1").arg(info.param).toStdString();
                         });
