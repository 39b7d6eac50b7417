// A page drawn a band of rows at a time, and a bitmap file written from those
// bands, have exactly the pixels of the page drawn whole.
#include "calendarpanel.h"
#include "imagefile.h"
#include "pageimage.h"
#include "pagestyles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <optional>

using namespace ql;

namespace {

struct BandCase
{
    const char *name;
    const char *document; // a test document, or none for a new page
    int layout;           // set on a new page
    int zoom;
    int bandRows;
    bool bitmapStart; // day planners start at the bitmaps' 8:00
};

void PrintTo(const BandCase &c, std::ostream *os)
{
    *os << c.name;
}

void setUp(TCalendarPanel &page, const BandCase &c)
{
    if (c.document) {
        page.LoadFromCalendarFile(QStringLiteral(QL_TEST_DATA "/documents/") +
                                  QLatin1String(c.document));
    } else {
        ApplyDesignerStyle(page, PageRole::MainWindow);
        page.SetCalendarLayout(static_cast<TCalendarLayout>(c.layout));
        page.SetMainCalDay(5);
    }
    page.SetMagnification(c.zoom);
}

std::optional<TTime> start(const BandCase &c)
{
    if (c.bitmapStart)
        return TCalendarPanel::BitmapPlannerStart();
    return std::nullopt;
}

// The font engine draws a large glyph the first time it is drawn in a
// process a grey level away here and there from every later time; so that
// the drawings compare exactly, each test draws its page once before the
// drawings it compares.
class PageBands : public ::testing::TestWithParam<BandCase>
{
};

// Text, lines, pictures and cells that cross from one band into the next
// (composed once, then drawn again in each band) come out as in one piece.
TEST_P(PageBands, AddUpToThePageDrawnWhole)
{
    const BandCase &c = GetParam();
    TCalendarPanel page;
    setUp(page, c);
    page.PaintImage(1.0, start(c)); // see above: the first drawing is not compared
    const QImage whole = page.PaintImage(1.0, start(c));
    QImage joined(whole.size(), QImage::Format_RGB32);
    joined.fill(Qt::red);
    int nextTop = 0;
    const bool finished =
        page.PaintBands(c.bandRows, start(c), [&](const QImage &band, int top, int rows) {
            EXPECT_EQ(top, nextTop);
            EXPECT_EQ(band.width(), whole.width());
            EXPECT_EQ(band.dotsPerMeterX(), whole.dotsPerMeterX());
            for (int y = 0; y < rows; ++y)
                std::memcpy(joined.scanLine(top + y), band.constScanLine(y),
                            size_t(band.bytesPerLine()));
            nextTop = top + rows;
            return true;
        });
    EXPECT_TRUE(finished);
    EXPECT_EQ(nextTop, whole.height());
    EXPECT_TRUE(joined == whole);
}

const BandCase bandCases[] = {
    {"NotesRowByRow", "notes.qlf", 0, 100, 1, false},
    {"NotesInSevens", "notes.qlf", 0, 100, 7, false},
    {"NotesAt312InPrintBands", "notes.qlf", 0, 312, 206, false},
    {"PicturesAt150", "pictures.qlf", 0, 150, 50, false},
    {"WeekAt125", "week.qlf", 0, 125, 64, false},
    {"TwelveMinis", nullptr, loMC12Month, 100, 33, false},
    {"SixtyMinisAt75", nullptr, loMC60Month, 75, 100, false},
    {"DayPlannerFromEight", nullptr, loDay15, 100, 128, true},
    {"OneBand", "notes.qlf", 0, 100, 100000, false},
};

INSTANTIATE_TEST_SUITE_P(Pages, PageBands, ::testing::ValuesIn(bandCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(PageBandsStop, WhenTheSinkSaysSo)
{
    TCalendarPanel page;
    page.SetMagnification(100);
    int bands = 0;
    EXPECT_FALSE(page.PaintBands(10, std::nullopt, [&bands](const QImage &, int, int) {
        ++bands;
        return bands < 3;
    }));
    EXPECT_EQ(bands, 3);
}

// PaintImage draws again on a bitmap it returned before only once nobody
// holds it: a picture the caller keeps never changes under it.
TEST(PaintedImages, KeptByTheCallerStayAsTheyWere)
{
    TCalendarPanel page;
    page.SetMagnification(100);
    page.SetMainCalMonth(3);
    const QImage march = page.PaintImage();
    const QImage marchCopy = march.copy();
    page.SetMainCalMonth(4);
    const QImage april = page.PaintImage();
    const QImage aprilCopy = april.copy();
    page.SetMainCalMonth(5);
    QImage may = page.PaintImage();
    EXPECT_TRUE(march == marchCopy);
    EXPECT_TRUE(april == aprilCopy);
    EXPECT_FALSE(may == april);

    // Let go of one: the next page comes out right on the bitmap used again.
    const QImage mayCopy = may.copy();
    may = QImage();
    page.SetMainCalMonth(6);
    const QImage june = page.PaintImage();
    page.SetMainCalMonth(5);
    EXPECT_TRUE(page.PaintImage() == mayCopy);
    EXPECT_FALSE(june == mayCopy);
    EXPECT_TRUE(march == marchCopy);
    EXPECT_TRUE(april == aprilCopy);
}

// A page image from a megabyte up starts on a 2 MB boundary, so the kernel
// can give it whole huge pages; every image is a plain, writable RGB32 image
// of its size that outlives copies of it, and one too large for an image is
// null rather than a crash.
TEST(PageImages, FromAMegabyteUpStartOnAHugePage)
{
    constexpr std::uintptr_t hugePage = std::uintptr_t(2) << 20;
    struct Case
    {
        QSize size;
        bool aligned;
    };
    for (const Case &c : {Case{{490, 634}, true},     // a Letter page at 60 % on the screen
                          Case{{512, 512}, true},     // exactly a megabyte
                          Case{{2550, 3300}, true},   // 300 dpi
                          Case{{200, 300}, false}}) { // the properties preview's size
        SCOPED_TRACE(testing::Message() << c.size.width() << "x" << c.size.height());
        QImage image = NewPageImage(c.size);
        ASSERT_EQ(image.size(), c.size);
        EXPECT_EQ(image.format(), QImage::Format_RGB32);
        if (c.aligned) {
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(image.constBits()) % hugePage, 0u);
        }
        image.fill(Qt::white);
        const QImage copy = image;
        image = QImage();
        EXPECT_EQ(copy.pixel(c.size.width() - 1, c.size.height() - 1), qRgb(255, 255, 255));
    }
    EXPECT_TRUE(NewPageImage(QSize(100000, 100000)).isNull());
}

// The PNG the exporter and Save As Bitmap write holds the page's pixels and
// resolution; BMP is written whole, as before; a file that cannot be written
// is named in the message.
TEST(PageImageFile, HoldsThePagesPixels)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TCalendarPanel page;
    page.LoadFromCalendarFile(QStringLiteral(QL_TEST_DATA "/documents/notes.qlf"));
    page.SetMagnification(312);
    page.PaintImage(); // see above: the first drawing is not compared
    const QImage whole = page.PaintImage(1.0, TCalendarPanel::BitmapPlannerStart());
    for (const char *name : {"page.png", "page.PNG", "page.bmp"}) {
        SCOPED_TRACE(name);
        const QString path = dir.filePath(QLatin1String(name));
        QString error;
        ASSERT_TRUE(SavePageImageFile(page, TCalendarPanel::BitmapPlannerStart(), path, error))
            << error.toStdString();
        const QImage back(path);
        ASSERT_FALSE(back.isNull());
        EXPECT_TRUE(back.convertToFormat(QImage::Format_RGB32) == whole);
        EXPECT_EQ(back.dotsPerMeterX(), whole.dotsPerMeterX());
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 3)
        << "no temporary file is left behind";

    const QString missing = dir.filePath(QStringLiteral("no such folder/page.png"));
    QString error;
    EXPECT_FALSE(SavePageImageFile(page, std::nullopt, missing, error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Unable to write to ") + missing))
        << error.toStdString();
}

} // namespace
