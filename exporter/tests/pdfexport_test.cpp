// The PDF writer's drawing step, fed a writer that fails where a real one
// seldom does.
#include "calendarpanel.h"
#include "error.h"
#include "pdfexport.h"
#include "pdftools.h"
#include "printermargins.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

// A writer whose pages after the first cannot be started.
class PdfWriterWithoutNewPages : public QPdfWriter
{
public:
    using QPdfWriter::QPdfWriter;
    // Each request is counted and refused, so drawing on the page the writer begins with works but
    // starting page 2 fails; asked shows how often the code under test tried.
    bool newPage() override
    {
        ++asked;
        return false;
    }
    int asked = 0;
};

// A small PDF laid out as QPdfWriter lays one out: an information
// dictionary with the creation date, objects, one cross-reference table.
QByteArray pdfWithDate(const QByteArray &date)
{
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    const QByteArray objects[] = {
        "<<\n/Title (Calendar)\n/CreationDate (" + date + ")\n>>",
        "<<\n/Type /Catalog\n/Pages 3 0 R\n>>",
        "<<\n/Type /Pages\n/Kids []\n/Count 0\n>>",
    };
    // Each object's offset is recorded before the object is appended, so each table entry points
    // at its "N 0 obj" line; numbering starts at 1 because entry 0 is the free head of the table.
    for (qsizetype i = 0; i < 3; ++i) {
        offsets.append(pdf.size());
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    // The table covers objects 0 to 3: the free entry with generation 65535, then one offset per
    // object padded to 10 digits, e.g. the first object follows the 9-byte header and is listed as
    // 0000000009.
    pdf += "xref\n0 4\n0000000000 65535 f \n";
    for (qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    // /Info 1 0 R names the dictionary holding the date, and startxref gives the byte where "xref"
    // begins.
    pdf += "trailer\n<<\n/Size 4\n/Info 1 0 R\n/Root 2 0 R\n>>\nstartxref\n" +
           QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

// Whether startxref points at the table and every entry in use at its object.
::testing::AssertionResult offsetsAreRight(const QByteArray &pdf)
{
    // The match is anchored at the end, so only a startxref in the file's last lines counts;
    // Latin-1 keeps one character per byte, so the captured offset can be used on the bytes
    // directly.
    const QRegularExpression tail(QStringLiteral("startxref\\n(\\d+)\\n%%EOF\\n$"));
    const QRegularExpressionMatch m = tail.match(QString::fromLatin1(pdf));
    if (!m.hasMatch())
        return ::testing::AssertionFailure() << "no startxref";
    const qsizetype xref = m.captured(1).toLongLong();
    if (!pdf.mid(xref).startsWith("xref\n"))
        return ::testing::AssertionFailure() << "startxref " << xref << " is not the table";
    // Only in-use entries match, in table order, so the k-th one must point at "k 0 obj"; the free
    // entry 0 never matches.
    const QRegularExpression entry(QStringLiteral("(\\d{10}) 00000 n \\n"));
    int object = 1;
    for (const QRegularExpressionMatch &e : entry.globalMatch(QString::fromLatin1(pdf.mid(xref)))) {
        const qsizetype at = e.captured(1).toLongLong();
        const QByteArray header = QByteArray::number(object) + " 0 obj";
        if (!pdf.mid(at).startsWith(header))
            return ::testing::AssertionFailure() << "object " << object << " not at " << at;
        ++object;
    }
    // A table with no in-use entry fails, so a file without a table cannot pass.
    return object > 1 ? ::testing::AssertionSuccess()
                      : ::testing::AssertionFailure() << "no entries";
}

} // namespace

TEST(PdfExport, TheCreationDateIsReplacedAndTheOffsetsFollow)
{
    // The new date is written as D:20270102030405Z, 17 characters; the zoned dates it replaces
    // have 23, so the file shrinks by 6 bytes and every later offset and startxref must move with
    // it, while the UTC case keeps the same length.
    const QDateTime when(QDate(2027, 1, 2), QTime(3, 4, 5), Qt::UTC);
    struct Case
    {
        const char *name;
        QByteArray date; // as the writer put it
    } cases[] = {
        {"UTC", "D:20261213005500Z"},
        {"east of UTC: the date gets shorter", "D:20261213015500+01'00'"},
        {"west of UTC", "D:20261212195500-05'00'"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray pdf = pdfWithDate(c.date);
        // The fixture is checked first, so a later failure points at SetPdfCreationDate rather
        // than at pdfWithDate.
        ASSERT_TRUE(offsetsAreRight(pdf));
        ASSERT_TRUE(ql::SetPdfCreationDate(pdf, when));
        EXPECT_TRUE(pdf.contains("/CreationDate (D:20270102030405Z)\n")) << pdf.constData();
        EXPECT_FALSE(pdf.contains(c.date));
        EXPECT_TRUE(offsetsAreRight(pdf)) << pdf.constData();
    }

    // Files not laid out that way are left as they are.
    const QByteArray good = pdfWithDate("D:20261213005500Z");
    QByteArray noDate = good;
    noDate.replace("/CreationDate", "/ModDate");
    QByteArray noTable = good;
    noTable.replace("startxref", "startxrex");
    QByteArray tableBeforeDate = good;
    // In this file the table starts at byte 183; its three digits become 9, so startxref names
    // object 1, which comes before the date.
    tableBeforeDate.replace(tableBeforeDate.lastIndexOf("startxref\n") + 10, 3, "9\n%");
    for (const QByteArray &bad : {noDate, noTable, tableBeforeDate}) {
        QByteArray pdf = bad;
        // A refused file must come back byte for byte as it went in.
        EXPECT_FALSE(ql::SetPdfCreationDate(pdf, when)) << bad.constData();
        EXPECT_EQ(pdf, bad);
    }
}

TEST(PdfExport, APageThatCannotBeStartedIsAnErrorAndThePageIsRestored)
{
    ql::TCalendarPanel page;
    // A known date and cell text, checked again after the failure to show the page is as it was.
    page.SetMainCalYear(1999);
    page.SetMainCalMonth(11);
    page.SetMainCalDay(3);
    QTextCursor(&page.CellStorage(10).document()).insertText(QStringLiteral("Dentist"));

    QByteArray bytes;
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    PdfWriterWithoutNewPages pdf(&buffer);
    QString message;
    try {
        // Three pages are asked for; page 1 is drawn on the page the writer begins with, so the
        // first newPage call is for page 2, and its failure must surface as ql::Error naming the
        // file and the page.
        ql::WritePdfPages(page, pdf, QStringLiteral("/tmp/out.pdf"), 3, false);
    } catch (const ql::Error &e) {
        message = e.message();
    }
    EXPECT_EQ(message,
              QStringLiteral("Unable to write to /tmp/out.pdf: page 2 could not be started"));
    // One request means the failure was neither retried nor followed by further pages.
    EXPECT_EQ(pdf.asked, 1) << "nothing is drawn after the failure";
    EXPECT_EQ(page.MainCalYear(), 1999);
    EXPECT_EQ(page.MainCalMonth(), 11);
    EXPECT_EQ(page.MainCalDay(), 3);
    EXPECT_EQ(page.CellStorage(10).document().toPlainText(), QStringLiteral("Dentist"));
}

TEST(PdfExport, PagesAreOnThePagesSheet)
{
    struct Case
    {
        const char *name;
        int paper;
        ql::TCalendarLayout layout; // the layout decides the orientation
        QPageSize::PageSizeId size;
        QPageLayout::Orientation pageOrientation;
    } cases[] = {
        {"letter portrait", 0, ql::loFC12After, QPageSize::Letter, QPageLayout::Portrait},
        {"a4 landscape", 1, ql::LOFullCalendarLS, QPageSize::A4, QPageLayout::Landscape},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ql::TCalendarPanel page;
        page.SetPaperSize(c.paper);
        page.SetCalendarLayout(c.layout);
        // The sheet must have zero margins, and after writing the writer's layout must be
        // equivalent to it, so WritePdfPages puts this layout on the writer.
        const QPageLayout sheet = ql::PaperLayout(page);
        EXPECT_EQ(sheet.pageSize().id(), c.size);
        EXPECT_EQ(sheet.orientation(), c.pageOrientation);
        EXPECT_EQ(sheet.margins(), QMarginsF());

        QByteArray bytes;
        QBuffer buffer(&bytes);
        ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
        {
            QPdfWriter pdf(&buffer);
            ql::WritePdfPages(page, pdf, QStringLiteral("/tmp/out.pdf"), 2, false);
            EXPECT_TRUE(pdf.pageLayout().isEquivalentTo(sheet));
        }
        EXPECT_TRUE(bytes.startsWith("%PDF"));
    }
}

TEST(PdfExport, StoppingTheRunWritesNothingAndRestoresThePage)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // An existing file with known bytes, so the test can see that a stopped run does not overwrite
    // it.
    const QString existing = dir.filePath(QStringLiteral("year.pdf"));
    {
        QFile old(existing);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an older export");
    }
    const QString fresh = dir.filePath(QStringLiteral("new.pdf"));

    // 1 stops at the first progress report, 3 stops partway through the 12 pages.
    for (int stopAt : {1, 3}) {
        SCOPED_TRACE(stopAt);
        ql::TCalendarPanel page;
        page.SetMainCalYear(2001);
        page.SetMainCalMonth(4);
        QTextCursor(&page.CellStorage(12).document()).insertText(QStringLiteral("Dentist"));
        QList<int> told;
        // The callback receives the number of pages done and returns whether to go on; returning
        // false once done reaches stopAt must end the run, so told holds 1 to stopAt.
        const auto stop = [&](int done) {
            told << done;
            return done < stopAt;
        };
        // The stop must behave the same whether the target exists or not.
        for (const QString &target : {existing, fresh}) {
            told.clear();
            EXPECT_FALSE(ql::WritePdf(page, target, 12, false, stop));
            QList<int> expected;
            for (int i = 1; i <= stopAt; ++i)
                expected << i;
            EXPECT_EQ(told, expected) << "no page is drawn after the stop";
        }
        QFile old(existing);
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), QByteArray("an older export"));
        EXPECT_FALSE(QFileInfo::exists(fresh));
        // Only year.pdf may remain: neither new.pdf nor a hidden temporary file.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1)
            << "no temporary copy is left behind";
        EXPECT_EQ(page.MainCalMonth(), 4);
        EXPECT_EQ(page.MainCalYear(), 2001);
        EXPECT_EQ(page.CellStorage(12).document().toPlainText(), QStringLiteral("Dentist"));
    }

    // Letting it run to the end writes every page.
    ql::TCalendarPanel page;
    int last = 0;
    // A callback that always says go on sees every page, the last report being 3.
    EXPECT_TRUE(ql::WritePdf(page, fresh, 3, false, [&](int done) {
        last = done;
        return true;
    }));
    EXPECT_EQ(last, 3);
    EXPECT_TRUE(QFileInfo(fresh).size() > 0);
}

TEST(PdfExport, APageTheStandardFontsCannotShowIsWrittenWholeWithItsFonts)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("greek.pdf"));
    // The cell is on the first page only, or repeated on every page.
    struct Case
    {
        const char *name;
        bool keep;
        int copies;
    } cases[] = {
        {"on the first page", false, 1},
        {"on every page", true, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ql::TCalendarPanel page;
        page.SetMainCalYear(2027);
        page.SetMainCalMonth(5);
        // Greek text, so the page needs a font beyond the standard PDF fonts.
        QTextCursor(&page.CellStorage(12).document()).insertText(QStringLiteral("Ραντεβού"));
        QList<int> told;
        ASSERT_TRUE(ql::WritePdf(page, file, 3, c.keep, [&](int done) {
            told << done;
            return true;
        }));
        // The progress is told once, for the file as it is written.
        EXPECT_EQ(told, (QList<int>{1, 2, 3}));
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray pdf = f.readAll();
        // /FontFile2 is the PDF key for an embedded TrueType font program, so the font went into
        // the file.
        EXPECT_TRUE(pdf.contains("/FontFile2"));
        EXPECT_EQ(testsupport::pdfPages(testsupport::pdfInfo(file)), 3);
        // The text appears once when the cell is not kept and once per page when it is, and all 3
        // pages are present.
        EXPECT_EQ(testsupport::pdfText(file).count(QStringLiteral("Ραντεβού")), c.copies);
        EXPECT_EQ(page.CellStorage(12).document().toPlainText(), QStringLiteral("Ραντεβού"));
    }
}
