// Papers besides Letter and A4 and week numbers travel in an extension after
// the final 00 of calendar files and style sheets: pages that use neither
// save the bytes they always have, and a program that stops at the 00 still
// opens the rest.

#include "calendarpanel.h"
#include "documentformat.h"
#include "error.h"
#include "testfiles.h"
#include "valuestream.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <functional>
#include <gtest/gtest.h>

using namespace ql;

namespace {

// Each test gets its own temporary folder. Its files have fixed names, so every save replaces the
// one before it, and later reads see the latest save.
class ExtendedSettings : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }

    // Saves to page.qlf and returns the bytes on disk, so the tests compare files rather than
    // in-memory state.
    QByteArray savedCalendar(const TCalendarPanel &page)
    {
        page.SaveToCalendarFile(path("page.qlf"));
        return testsupport::readExistingFile(path("page.qlf"));
    }
    QByteArray savedStyleSheet(const TCalendarPanel &page)
    {
        page.SaveToStyleSheet(path("page.qls"));
        return testsupport::readExistingFile(path("page.qls"));
    }
    // Goes through in.qlf, so loading never overwrites page.qlf or page.qls, which some tests read
    // back later.
    void loadCalendar(TCalendarPanel &page, const QByteArray &bytes)
    {
        testsupport::writeFile(path("in.qlf"), bytes);
        page.LoadFromCalendarFile(path("in.qlf"));
    }
};

// One extension record as the writer lays it out.
QByteArray record(std::int32_t tag, const std::function<void(ValueWriter &)> &data)
{
    // The callback writes the record body into its own writer. That body is then stored as one
    // binary value after the tag integer; an empty callback gives a record with empty data.
    ValueWriter inner;
    data(inner);
    ValueWriter w;
    w.writeInteger(tag);
    w.writeBinary(inner.data());
    return w.data();
}

// The four bytes that open the extension once the calendar's own data has ended.
const QByteArray kMark("QLEX");
// A single zero byte. It is the last byte of a file without an extension and also ends an
// extension's list of records.
const QByteArray kEnd(1, '\0');

} // namespace

// Every committed calendar file and style sheet must load and then save back unchanged.
TEST_F(ExtendedSettings, CommittedFilesSaveBackToTheByte)
{
    const QDir data(QStringLiteral(QL_TEST_DATA "/documents"));
    // Only the top folder's .qlf and .qls files are read. ASSERT makes an empty folder fail
    // instead of passing with nothing checked.
    const QStringList files = data.entryList({QStringLiteral("*.qlf"), QStringLiteral("*.qls")});
    ASSERT_FALSE(files.isEmpty());
    for (const QString &name : files) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray original = testsupport::readExistingFile(data.filePath(name));
        TCalendarPanel page;
        // A page that had the new settings on takes the file's (none).
        page.SetPaper(psA3);
        page.SetWeekNumbers(true);
        if (name.endsWith(QLatin1String(".qls"))) {
            page.LoadFromStyleSheet(data.filePath(name));
            EXPECT_EQ(savedStyleSheet(page), original);
        } else {
            page.LoadFromCalendarFile(data.filePath(name));
            EXPECT_EQ(savedCalendar(page), original);
        }
        // After loading, week numbers are off and the paper is no longer A3, so the load reset
        // both rather than keeping the page's earlier values.
        EXPECT_FALSE(page.WeekNumbers());
        EXPECT_NE(page.Paper(), psA3);
    }
}

TEST_F(ExtendedSettings, PagesWithoutTheNewSettingsWriteNoExtension)
{
    TCalendarPanel plain;
    const QByteArray calendar = savedCalendar(plain);
    const QByteArray sheet = savedStyleSheet(plain);
    // A default page saves no mark and still ends with the zero byte.
    EXPECT_FALSE(calendar.contains(kMark));
    EXPECT_TRUE(calendar.endsWith(kEnd));

    // Turned on and off again, the settings leave no trace.
    TCalendarPanel page;
    page.SetPaper(psTabloid);
    page.SetWeekNumbers(true);
    page.SetPaper(psLetter);
    page.SetWeekNumbers(false);
    EXPECT_EQ(savedCalendar(page), calendar);
    EXPECT_EQ(savedStyleSheet(page), sheet);

    // A4 chosen again on a page whose block holds an unusual A4 code keeps it.
    TCalendarPanel odd;
    // SetPaperSize writes the block's code as given.
    odd.SetPaperSize(7);
    odd.SetPaper(psA4);
    EXPECT_EQ(odd.PaperSize(), 7);
}

TEST_F(ExtendedSettings, NewSettingsSurviveASaveAndLoadAndOlderReadersSeeTheNearerPaper)
{
    // Going by the Letter and A4 rows, code 0 stands for Letter and 1 for A4. So A5 falls back to
    // Letter, while A3, Legal and Tabloid fall back to A4.
    struct Case
    {
        const char *name;
        TPaperSize paper;
        bool weekNumbers;
        int blockCode; // what a program knowing only Letter and A4 reads
    } cases[] = {
        {"A3", psA3, false, 1},
        {"A5 with week numbers", psA5, true, 0},
        {"Legal", psLegal, false, 1},
        {"Tabloid with week numbers", psTabloid, true, 1},
        {"Letter with week numbers", psLetter, true, 0},
        {"A4 with week numbers", psA4, true, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TCalendarPanel page;
        // The text in cell 9 is checked at the end, to show that the page's content survives along
        // with the settings.
        page.SetCalendarLayout(loFC12After);
        page.SetPaper(c.paper);
        page.SetWeekNumbers(c.weekNumbers);
        QTextCursor(&page.CellStorage(9).document()).insertText(QStringLiteral("kept"));
        // SetPaper alone has already set the block's code.
        EXPECT_EQ(page.PaperSize(), c.blockCode);

        // The same page on the block's paper without week numbers is what
        // comes before the extension, byte for byte.
        TCalendarPanel older;
        older.SetCalendarLayout(loFC12After);
        // The reference page sets only the block code, so its files are the pre-extension bytes
        // that the real page's files must start with.
        older.SetPaperSize(c.blockCode);
        QTextCursor(&older.CellStorage(9).document()).insertText(QStringLiteral("kept"));
        const QByteArray olderCalendar = savedCalendar(older);
        const QByteArray olderSheet = savedStyleSheet(older);

        const QByteArray calendar = savedCalendar(page);
        const QByteArray sheet = savedStyleSheet(page);
        // The mark follows the older bytes at once; nothing is inserted before it.
        EXPECT_TRUE(calendar.startsWith(olderCalendar));
        EXPECT_EQ(calendar.mid(olderCalendar.size(), 4), kMark);
        EXPECT_TRUE(sheet.startsWith(olderSheet));
        EXPECT_EQ(sheet.mid(olderSheet.size(), 4), kMark);

        TCalendarPanel back;
        // page.qlf now holds the real page's save from above, because that save replaced the
        // reference page's file.
        back.LoadFromCalendarFile(path("page.qlf"));
        EXPECT_EQ(back.Paper(), c.paper);
        EXPECT_EQ(back.WeekNumbers(), c.weekNumbers);
        EXPECT_EQ(back.CellStorage(9).document().toPlainText(), QStringLiteral("kept"));
        // Saving the loaded page again reproduces the first save byte for byte.
        EXPECT_EQ(savedCalendar(back), calendar);

        TCalendarPanel styled;
        // page.qls likewise holds the real page's style sheet, written after the reference page's.
        styled.LoadFromStyleSheet(path("page.qls"));
        EXPECT_EQ(styled.Paper(), c.paper);
        EXPECT_EQ(styled.WeekNumbers(), c.weekNumbers);
        EXPECT_EQ(savedStyleSheet(styled), sheet);
    }
}

TEST_F(ExtendedSettings, DamagedExtensionsAreRejectedAndChangeNothing)
{
    // The plain page's file is the body that every damaged tail is appended to.
    TCalendarPanel plain;
    const QByteArray body = savedCalendar(plain);
    // paper builds a tag 1 record holding an integer, and weeks builds a tag 2 record holding a
    // flag. These are the layouts that the cases below break one at a time.
    auto paper = [](int v) { return record(1, [v](ValueWriter &w) { w.writeInteger(v); }); };
    auto weeks = [](bool v) { return record(2, [v](ValueWriter &w) { w.writeBoolean(v); }); };
    struct Case
    {
        const char *name;
        QByteArray tail;
    } cases[] = {
        {"mark without records or end", kMark},
        {"record without end", kMark + paper(2)},
        {"tag that is not a number", kMark + QByteArray::fromHex("0601410A00000000") + kEnd},
        {"data longer than the file", kMark + QByteArray::fromHex("02010AFFFFFF7F0201") + kEnd},
        {"data not tagged binary", kMark + QByteArray::fromHex("02010202") + kEnd},
        {"paper twice", kMark + paper(2) + paper(3) + kEnd},
        {"week numbers twice", kMark + weeks(true) + weeks(true) + kEnd},
        {"paper that is not a number",
         kMark + record(1, [](ValueWriter &w) { w.writeString(QStringLiteral("A3")); }) + kEnd},
        {"empty paper", kMark + record(1, [](ValueWriter &) {}) + kEnd},
        {"week numbers that are not a flag",
         kMark + record(2, [](ValueWriter &w) { w.writeInteger(1); }) + kEnd},
        {"empty week numbers", kMark + record(2, [](ValueWriter &) {}) + kEnd},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Legal and month 7 are set before the load. After each refused load they are still there
        // and week numbers are still off, so a failed load leaves the page as it was.
        TCalendarPanel page;
        page.SetPaper(psLegal);
        page.SetMainCalMonth(7);
        EXPECT_THROW(loadCalendar(page, body + c.tail), ql::Error);
        EXPECT_EQ(page.Paper(), psLegal);
        EXPECT_EQ(page.MainCalMonth(), 7);
        EXPECT_FALSE(page.WeekNumbers());
    }

    // Margins that fit the block's Letter but not the extension's A5.
    TCalendarPanel wide;
    // Six inches of margin fit Letter's 8.5-inch width but not A5's, which is about 5.8 inches.
    // The body alone loads, which shows that the refusal below comes from the A5 record.
    wide.SetLeftMarginInch(3.0f);
    wide.SetRightMarginInch(3.0f);
    const QByteArray wideBody = savedCalendar(wide);
    TCalendarPanel page;
    EXPECT_NO_THROW(loadCalendar(page, wideBody));
    EXPECT_THROW(loadCalendar(page, wideBody + kMark + paper(psA5) + kEnd), ql::Error);

    // Every cut inside the extension is refused; a cut before its mark is
    // complete leaves bytes an older reader would have ignored too.
    TCalendarPanel full;
    full.SetPaper(psA3);
    full.SetWeekNumbers(true);
    const QByteArray whole = savedCalendar(full);
    // Each cut, from body's length up to one byte short of the whole file, is loaded. Body's
    // length is taken as the offset of the mark in whole.
    for (qsizetype n = body.size(); n < whole.size(); ++n) {
        SCOPED_TRACE(n);
        TCalendarPanel other;
        if (n < body.size() + kMark.size())
            EXPECT_NO_THROW(loadCalendar(other, whole.left(n)));
        else
            EXPECT_THROW(loadCalendar(other, whole.left(n)), ql::Error);
    }
}

TEST_F(ExtendedSettings, UnknownRecordsAndValuesArePassedOver)
{
    TCalendarPanel plain;
    const QByteArray body = savedCalendar(plain);
    // Each tail follows a plain Letter page without week numbers, so psLetter and false mean the
    // tail changed nothing.
    struct Case
    {
        const char *name;
        QByteArray tail;
        TPaperSize paper;
        bool weekNumbers;
    } cases[] = {
        {"bytes that are no extension", QByteArray::fromHex("DEADBEEF00"), psLetter, false},
        {"a later version's record between known ones",
         kMark + record(1, [](ValueWriter &w) { w.writeInteger(psA5); }) +
             record(77, [](ValueWriter &w) { w.writeString(QStringLiteral("later")); }) +
             record(2, [](ValueWriter &w) { w.writeBoolean(true); }) + kEnd,
         psA5, true},
        {"a paper this version does not know keeps the block's",
         kMark + record(1, [](ValueWriter &w) { w.writeInteger(40); }) + kEnd, psLetter, false},
        {"Letter and A4 are not extended papers",
         kMark + record(1, [](ValueWriter &w) { w.writeInteger(psA4); }) + kEnd, psLetter, false},
        {"week numbers off",
         kMark + record(2, [](ValueWriter &w) { w.writeBoolean(false); }) + kEnd, psLetter, false},
        {"bytes after the end",
         kMark + record(1, [](ValueWriter &w) { w.writeInteger(psTabloid); }) + kEnd +
             QByteArray::fromHex("FFFF"),
         psTabloid, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TCalendarPanel page;
        // Week numbers start opposite to the expected value, so each case shows that the load set
        // them rather than leaving them alone.
        page.SetWeekNumbers(!c.weekNumbers);
        loadCalendar(page, body + c.tail);
        EXPECT_EQ(page.Paper(), c.paper);
        EXPECT_EQ(page.WeekNumbers(), c.weekNumbers);
    }
}
