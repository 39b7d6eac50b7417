// Hostile and heavy input: pictures with lying headers or beyond the
// page's picture budget, cells beyond what a cell may hold, and the largest
// page the program writes, which must always open again.
#include "calendarpanel.h"
#include "celllimits.h"
#include "cellstorage.h"
#include "dibcodec.h"
#include "error.h"
#include "hostilefiles.h"
#include "picturehandler.h"
#include "rtfreader.h"
#include "testfiles.h"
#include "wmfpicture.h"

#include <QBuffer>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

using namespace ql;
using namespace hostile;

namespace {

// Bytes that end exactly where an unreadable page begins: a decoder that
// reads one byte past them crashes the test, with or without a sanitizer.
class GuardedBytes
{
public:
    explicit GuardedBytes(const QByteArray &bytes) : m_size(static_cast<size_t>(bytes.size()))
    {
        const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
        m_length = ((m_size + page - 1) / page + 1) * page;
        void *base =
            mmap(nullptr, m_length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (base == MAP_FAILED)
            throw std::bad_alloc();
        m_base = static_cast<char *>(base);
        char *guard = m_base + m_length - page;
        mprotect(guard, page, PROT_NONE);
        m_data = guard - m_size;
        std::memcpy(m_data, bytes.constData(), m_size);
    }
    ~GuardedBytes() { munmap(m_base, m_length); }
    GuardedBytes(const GuardedBytes &) = delete;
    GuardedBytes &operator=(const GuardedBytes &) = delete;

    QByteArray view() const
    {
        return QByteArray::fromRawData(m_data, static_cast<qsizetype>(m_size));
    }

private:
    size_t m_size = 0;
    size_t m_length = 0;
    char *m_base = nullptr;
    char *m_data = nullptr;
};

std::vector<QImage> picturesOf(const QTextDocument &doc)
{
    std::vector<QImage> out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isImageFormat())
                out.push_back(
                    PictureHandler::image(doc, it.fragment().charFormat().toImageFormat()));
        }
    }
    return out;
}

QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QImage halves(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(qRgb(0, 0, 255));
    QPainter(&image).fillRect(0, 0, w / 2, h, QColor(255, 0, 0));
    return image;
}

// Close to red on the left and to blue on the right, as halves() makes.
void expectHalves(const QImage &image)
{
    ASSERT_FALSE(image.isNull());
    const QRgb left = image.pixel(image.width() / 4, image.height() / 2);
    const QRgb right = image.pixel(image.width() * 3 / 4, image.height() / 2);
    EXPECT_GT(qRed(left), 200);
    EXPECT_LT(qBlue(left), 60);
    EXPECT_GT(qBlue(right), 200);
    EXPECT_LT(qRed(right), 60);
}

} // namespace

TEST(PictureDecoders, BitfieldMasksAreReadOnlyWhereTheyArePresent)
{
    // Headers of every size around the masks' place (offset 40 to 52): a
    // bitmap ending with its header is refused without a byte read past it.
    for (int headerSize = 40; headerSize <= 56; ++headerSize) {
        SCOPED_TRACE(headerSize);
        const GuardedBytes bare(bitfieldsDib(headerSize, false));
        EXPECT_TRUE(DibCodec::decodeDib(bare.view(), 1000).isNull());

        // The same inside a metafile record that ends the metafile's bytes.
        QByteArray meta = wmf({});
        meta.chop(6); // no end record: the bitmap is the last thing
        meta += stretchDib(bitfieldsDib(headerSize, false), 0, 0, 2, 1, 0, 0, 2, 1);
        const GuardedBytes guardedMeta(meta);
        EXPECT_TRUE(WmfPicture::extractBitmap(guardedMeta.view(), 1000).isNull());

        // With its masks and pixels it reads: red, blue.
        const GuardedBytes full(bitfieldsDib(headerSize, true));
        const QImage image = DibCodec::decodeDib(full.view(), 1000);
        ASSERT_EQ(image.size(), QSize(2, 1));
        EXPECT_EQ(image.pixel(0, 0), qRgb(255, 0, 0));
        EXPECT_EQ(image.pixel(1, 0), qRgb(0, 0, 255));
    }
}

TEST(PictureDecoders, NothingIsMadeBeyondTheBudgetOrTheBytes)
{
    const auto ddb = [](int w, int h, qint64 budget) {
        QByteArray bits;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const bool red = x < w / 2;
                bits += red ? QByteArray("\x00\x00\xff", 3) : QByteArray("\xff\x00\x00", 3);
            }
            if ((w * 3) % 2)
                bits += '\0';
        }
        return DibCodec::decodeDdb(bits, w, h, 24, 1, 0, budget);
    };
    struct Case
    {
        const char *name;
        QImage image;
        QSize expected; // empty: no image
        bool halves;    // left red, right blue
    };
    const Case cases[] = {
        {"dib within the budget", DibCodec::decodeDib(dib24(40, 30), 1200), QSize(40, 30), true},
        {"dib scaled to the budget", DibCodec::decodeDib(dib24(400, 300), 1200), QSize(40, 30),
         true},
        {"dib side beyond the longest", DibCodec::decodeDib(dib24(5000, 2), 1 << 20),
         QSize(CellLimits::kMaxPictureSide, 1), true},
        {"ddb scaled to the budget", ddb(400, 300, 1200), QSize(40, 30), true},
        {"rle claiming more than its bytes hold",
         DibCodec::decodeDib(rleDib(8000, 8000), qint64(1) << 30), QSize(), false},
        {"rle within budget and bytes", DibCodec::decodeDib(rleDib(100, 100, 80), 20000),
         QSize(100, 100), false},
        {"rle beyond the budget", DibCodec::decodeDib(rleDib(100, 100, 80), 5000), QSize(), false},
        {"dib with no budget left", DibCodec::decodeDib(dib24(4, 4), 0), QSize(), false},
        {"metafile copying a huge region", WmfPicture::extractBitmap(wmfHugeRegion(), 1 << 20),
         QSize(2, 2), true},
        {"metafile copying beyond its bitmap",
         WmfPicture::extractBitmap(wmf({stretchDib(dib24(2, 2), 0, 0, 2, 2, 0, 0, 2, 2),
                                        stretchDib(dib24(4, 4), 0, 0, 32767, 32767, 2, 0, 2, 2)}),
                                   1 << 20),
         QSize(4, 2), false},
    };
    for (const Case &tc : cases) {
        SCOPED_TRACE(tc.name);
        if (tc.expected.isEmpty()) {
            EXPECT_TRUE(tc.image.isNull());
            continue;
        }
        EXPECT_EQ(tc.image.size(), tc.expected);
        if (tc.halves)
            expectHalves(tc.image);
    }
}

TEST(CellLimitsFit, KeepsTheAspectWithinPixelsAndSide)
{
    struct Case
    {
        QSize size;
        qint64 budget;
        QSize expected;
    };
    const Case cases[] = {
        {{100, 50}, 5000, {100, 50}},
        {{400, 200}, 5000, {100, 50}},
        {{10000, 1}, 100, {100, 1}},
        {{1, 10000}, 100, {1, 100}},
        {{8000, 6000}, qint64(1) << 40, {CellLimits::kMaxPictureSide, 2631}},
        {{100, 100}, 0, {}},
        {{0, 10}, 100, {}},
    };
    for (const Case &tc : cases) {
        SCOPED_TRACE(testing::Message()
                     << tc.size.width() << "x" << tc.size.height() << " in " << tc.budget);
        const QSize got = CellLimits::fitPicture(tc.size, tc.budget);
        EXPECT_EQ(got, tc.expected);
        if (!got.isEmpty()) {
            EXPECT_LE(qint64(got.width()) * got.height(), tc.budget);
        }
    }
}

TEST(RtfReader, PicturesShareTheBudgetAndLargeOnesAreReadScaledDown)
{
    const QImage big = halves(300, 200);
    struct Case
    {
        const char *name;
        QByteArray group;
    };
    const Case cases[] = {
        {"png", pict("\\pngblip", encoded(big, "PNG"))},
        {"jpeg", pict("\\jpegblip", encoded(big, "JPEG"))},
        {"dib", pict("\\dibitmap0", dib24(300, 200))},
    };
    for (const Case &tc : cases) {
        SCOPED_TRACE(tc.name);
        // Three pictures of 60,000 pixels with 80,100 to share: the first
        // whole, the second scaled down to about what is left, the third to
        // the few pixels left after that.
        CellLimits::PageBudget budget;
        budget.picturePixels = 80100;
        QTextDocument doc;
        RtfReader::read(rtf(tc.group + tc.group + tc.group), doc, &budget);
        const auto pics = picturesOf(doc);
        ASSERT_EQ(pics.size(), 3u);
        EXPECT_EQ(pics[0].size(), QSize(300, 200));
        EXPECT_LE(qint64(pics[1].width()) * pics[1].height(), 20100);
        EXPECT_GE(qint64(pics[1].width()) * pics[1].height(), 19000);
        EXPECT_NEAR(double(pics[1].width()) / pics[1].height(), 1.5, 0.02);
        expectHalves(pics[1]);
        const qint64 second = qint64(pics[1].width()) * pics[1].height();
        EXPECT_LE(qint64(pics[2].width()) * pics[2].height(), 80100 - 60000 - second);
        EXPECT_GE(budget.picturePixels, 0);
        EXPECT_LT(budget.picturePixels, 30);
    }
}

TEST(RtfReader, LargePngIsNotDecodedWholeForAThumbnail)
{
    // PNG decodes whole before it is scaled: with budget for a thumbnail
    // only, a large one is a placeholder, while JPEG, which scales as it
    // decodes, still gives the thumbnail.
    const QImage big = halves(1100, 1000);
    for (const char *format : {"PNG", "JPEG"}) {
        SCOPED_TRACE(format);
        CellLimits::PageBudget budget;
        budget.picturePixels = 1000;
        QTextDocument doc;
        const QByteArray kind = qstrcmp(format, "PNG") == 0 ? "\\pngblip" : "\\jpegblip";
        RtfReader::read(rtf(pict(kind + "\\picwgoal1500\\pichgoal1500", encoded(big, format))), doc,
                        &budget);
        const auto pics = picturesOf(doc);
        ASSERT_EQ(pics.size(), 1u);
        if (qstrcmp(format, "PNG") == 0) {
            EXPECT_EQ(pics[0].size(), QSize(1, 1));
        } else {
            EXPECT_GT(pics[0].width() * pics[0].height(), 900);
            EXPECT_LE(pics[0].width() * pics[0].height(), 1000);
        }
    }
}

TEST(RtfReader, CellsHoldNoMoreThanTheirLimits)
{
    const QByteArray smallPicture = pict("\\dibitmap0", dib24(2, 2));
    QByteArray cjkEscaped;
    for (int i = 0; i < 2000; ++i)
        cjkEscaped += "\\u25991?";
    QByteArray words;
    while (words.size() < CellLimits::kMaxCharacters - 9)
        words += "abcdefgh ";
    struct Case
    {
        const char *name;
        QByteArray rtf;
        QString error; // empty: reads
    };
    const Case cases[] = {
        {"characters at the limit",
         rtf(words + QByteArray(CellLimits::kMaxCharacters - words.size(), 'x')),
         {}},
        {"characters beyond",
         rtf(words + QByteArray(CellLimits::kMaxCharacters - words.size() + 1, 'x')),
         CellLimits::tooManyCharacters()},
        {"paragraphs at the limit", paragraphs(CellLimits::kMaxParagraphs - 1), {}},
        {"paragraphs beyond", paragraphs(CellLimits::kMaxParagraphs),
         CellLimits::tooManyParagraphs()},
        {"a million paragraphs", paragraphs(1000000), CellLimits::tooManyParagraphs()},
        {"pictures at the limit", pictures(smallPicture, CellLimits::kMaxPictures), {}},
        {"pictures beyond", pictures(placeholderPicture(), CellLimits::kMaxPictures + 1),
         CellLimits::tooManyPictures()},
        {"word at the limit", unbrokenWord(CellLimits::kMaxUnbrokenRun), {}},
        {"word beyond", unbrokenWord(CellLimits::kMaxUnbrokenRun + 1), CellLimits::runTooLong()},
        {"spaced words at the limit", textAtLimit(CellLimits::kMaxUnbrokenRun), {}},
        {"spaced words beyond", textAtLimit(CellLimits::kMaxUnbrokenRun + 1),
         CellLimits::runTooLong()},
        {"a 1.6 MB word", unbrokenWord(1600000), CellLimits::tooManyCharacters()},
        {"ideographs break anywhere", rtf(cjkEscaped), {}},
    };
    for (const Case &tc : cases) {
        SCOPED_TRACE(tc.name);
        QTextDocument doc;
        if (tc.error.isEmpty()) {
            EXPECT_NO_THROW(RtfReader::read(tc.rtf, doc));
            EXPECT_TRUE(CellLimits::excess(doc).isEmpty()) << CellLimits::excess(doc).toStdString();
            continue;
        }
        try {
            RtfReader::read(tc.rtf, doc);
            ADD_FAILURE() << "read";
        } catch (const Error &e) {
            EXPECT_EQ(e.message(), tc.error);
        }
    }
}

TEST(RtfReader, UndoIsOffWhileReading)
{
    // Undo records every insertion; a read leaves nothing to undo, and the
    // document's own setting as it was.
    QTextDocument doc;
    ASSERT_TRUE(doc.isUndoRedoEnabled());
    RtfReader::read(alternatingBoldRuns(100), doc);
    EXPECT_TRUE(doc.isUndoRedoEnabled());
    EXPECT_EQ(doc.availableUndoSteps(), 0);
}

TEST(HostileFiles, RunsOfTextAreCountedOverThePage)
{
    // Every change of format is an item Qt lays out: the page's cells share
    // one budget of runs, which one cell may take alone.
    const int perCell = static_cast<int>(CellLimits::kPageRuns / 42);
    TCalendarPanel page;
    EXPECT_NO_THROW(page.LoadCalendarData(calendarFile(alternatingBoldRuns(perCell), 42)));
    qint64 runs = 0;
    for (int i = 1; i <= 42; ++i)
        runs += CellLimits::runs(page.CellStorage(i).document());
    EXPECT_EQ(runs, perCell * 42);
    EXPECT_NO_THROW(page.LoadCalendarData(calendarFile(alternatingBoldRuns(20000), 1)));
    try {
        page.LoadCalendarData(calendarFile(alternatingBoldRuns(perCell + 2), 42));
        ADD_FAILURE() << "read";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), CellLimits::tooManyRuns());
    }
    // The editor's check of one cell takes what the others leave.
    QTextDocument doc;
    RtfReader::read(alternatingBoldRuns(100), doc);
    EXPECT_TRUE(CellLimits::excess(doc, 100).isEmpty());
    EXPECT_EQ(CellLimits::excess(doc, 99), CellLimits::tooManyRuns());
}

TEST(HostileFiles, SmallFilesClaimingHugePicturesStayWithinTheBudget)
{
    struct Case
    {
        const char *name;
        QByteArray file;
    };
    const QByteArray rle = pict("\\dibitmap0\\picwgoal1500\\pichgoal1500", rleDib(8000, 8000));
    // 4 RLE bitmaps per cell, each 1000 x 1000 and backed by enough bytes:
    // 168 million pixels claimed over the page.
    const QByteArray honestRle = pict("\\dibitmap0", rleDib(1000, 1000, 4000));
    const Case cases[] = {
        {"rle claiming 64 megapixels in every cell", calendarFile(rtf(rle), 42)},
        {"placeholders claiming huge sizes", calendarFile(pictures(placeholderPicture(), 200), 42)},
        {"rle bitmaps beyond the page budget", calendarFile(pictures(honestRle, 4), 42)},
        {"metafile copying a huge region",
         calendarFile(rtf(pict("\\wmetafile8", wmfHugeRegion())), 42)},
    };
    for (const Case &tc : cases) {
        SCOPED_TRACE(tc.name);
        EXPECT_LT(tc.file.size(), 2 * 1024 * 1024);
        TCalendarPanel page;
        ASSERT_NO_THROW(page.LoadCalendarData(tc.file));
        qint64 pixels = 0;
        for (int i = 1; i <= 42; ++i)
            pixels += CellLimits::picturePixels(page.CellStorage(i).document());
        EXPECT_LE(pixels, CellLimits::kPagePicturePixels);
        EXPECT_GT(pixels, 0);
    }
}

namespace {

// A cell with formatted runs in several fonts, sizes and colours across
// paragraphs, and one picture.
void fillCell(QTextDocument &doc, const QImage &picture, int runs, int cell)
{
    QTextCursor c(&doc);
    c.beginEditBlock();
    const QStringList families = {QStringLiteral("Arial"), QStringLiteral("Times New Roman"),
                                  QStringLiteral("Courier New")};
    for (int i = 0; i < runs; ++i) {
        QTextCharFormat f;
        f.setFontFamilies({families[i % 3]});
        f.setFontPointSize(6 + i % 20);
        f.setFontWeight(i % 2 ? QFont::Bold : QFont::Normal);
        f.setFontItalic(i % 3 == 0);
        f.setFontUnderline(i % 5 == 0);
        f.setForeground(QColor::fromRgb(static_cast<QRgb>(0x010203 * (i % 50 + cell))));
        c.insertText(QStringLiteral("run %1 \u00e9\u20ac ").arg(i), f);
        if (i % 40 == 39)
            c.insertBlock();
    }
    const QString name = QStringLiteral("cell-picture-%1").arg(cell);
    doc.addResource(QTextDocument::ImageResource, QUrl(name), picture);
    QTextImageFormat image;
    image.setName(name);
    image.setWidth(90);
    image.setHeight(60);
    c.insertImage(image);
    c.endEditBlock();
}

} // namespace

TEST(HostileFiles, TheLargestPageSurvivesASaveAndLoad)
{
    // Every cell holds the largest picture the page budget allows when all
    // 42 have one, and long formatted text; the page saves, opens again and
    // saves to the same bytes.
    const QSize share =
        CellLimits::fitPicture(QSize(3000, 2000), CellLimits::kPagePicturePixels / 42);
    ASSERT_GT(share.width(), 400);
    const QImage picture = halves(share.width(), share.height());
    TCalendarPanel page;
    for (int i = 1; i <= 42; ++i)
        fillCell(page.CellStorage(i).document(), picture, 1000, i);
    for (int i = 1; i <= 42; ++i)
        ASSERT_TRUE(CellLimits::excess(page.CellStorage(i).document()).isEmpty());

    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("first.qlf"));
    page.SaveToCalendarFile(first);
    TCalendarPanel back;
    ASSERT_NO_THROW(back.LoadFromCalendarFile(first));
    for (int i = 1; i <= 42; ++i) {
        SCOPED_TRACE(i);
        const QTextDocument &doc = back.CellStorage(i).document();
        EXPECT_EQ(doc.toPlainText(), page.CellStorage(i).document().toPlainText());
        const auto pics = picturesOf(doc);
        ASSERT_EQ(pics.size(), 1u);
        EXPECT_EQ(pics[0].convertToFormat(QImage::Format_RGB32), picture);
    }
    const QString second = dir.filePath(QStringLiteral("second.qlf"));
    back.SaveToCalendarFile(second);
    EXPECT_EQ(testsupport::readExistingFile(second), testsupport::readExistingFile(first));
}

TEST(HostileFiles, PicturesBeyondTheBudgetAreSavedSoTheyOpenAgain)
{
    // Pictures the program did not scale itself (as a document built by
    // hand may hold) are written within the page budget, so the file opens.
    // Four photos of 3 million pixels: two whole, the third scaled down to
    // what is left, the fourth one pixel.
    const QImage photo = halves(2000, 1500);
    TCalendarPanel page;
    for (int i = 1; i <= 4; ++i) {
        const QString name = QStringLiteral("photo-%1").arg(i);
        QTextDocument &doc = page.CellStorage(i).document();
        doc.addResource(QTextDocument::ImageResource, QUrl(name), photo);
        QTextImageFormat f;
        f.setName(name);
        QTextCursor(&doc).insertImage(f);
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("photos.qlf"));
    page.SaveToCalendarFile(path);
    TCalendarPanel back;
    ASSERT_NO_THROW(back.LoadFromCalendarFile(path));
    qint64 pixels = 0;
    for (int i = 1; i <= 4; ++i) {
        const auto pics = picturesOf(back.CellStorage(i).document());
        ASSERT_EQ(pics.size(), 1u);
        if (i < 4)
            expectHalves(pics[0]);
        pixels += qint64(pics[0].width()) * pics[0].height();
    }
    EXPECT_LE(pixels, CellLimits::kPagePicturePixels);
    EXPECT_GT(pixels, CellLimits::kPagePicturePixels * 9 / 10);
}
