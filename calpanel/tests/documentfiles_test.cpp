/*
 * Google Test checks for saving and loading calendar files and style sheets: exact bytes for an
 * empty page, round trips of every setting and cell, damaged or truncated files rejected with the
 * page unchanged, refused non-regular paths, save failures that name a reason and leave nothing
 * behind, cell documents reused by a later load of the same bytes, and the settings block's
 * layout. FileParts and build assemble a calendar file piece by piece, so each damage case
 * replaces one piece and keeps the defaults for the rest. The DocumentFiles fixture gives each
 * test its own temporary folder, and path builds names inside it.
 */
#include "calendarpanel.h"
#include "documentformat.h"
#include "error.h"
#include "imagefile.h"
#include "paintahead.h"
#include "testfiles.h"
#include "testutil.h"
#include "valuestream.h"
#include "writefailures.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>
#include <vector>

using namespace ql;

namespace {

// One empty cell record, 21 bytes long (4 + 9 + 5 + 2 + 1 hex pairs), used whole by build and by
// the empty-page check, and cut apart by the damage cases.
const QByteArray kEmptyCell = QByteArray::fromHex("54504630"
                                                  "0D5457505274665374"
                                                  "6F72616765"
                                                  "0000"
                                                  "00");

// A cursor made fresh on the document sits at position 0, so the text goes in at the start of the
// cell.
void typeInto(CellStorage &s, const QString &text)
{
    QTextCursor(&s.document()).insertText(text);
}

// Cells are indexed from 1 to 42 throughout these tests.
QString cellText(const TCalendarPanel &page, int i)
{
    return page.CellStorage(i).document().toPlainText();
}

// The pieces of a calendar file, for building damaged variants.
struct FileParts
{
    // Version 1 and the calendar kind make a file the loader accepts; the damage cases change kind
    // to test the check.
    int version = 1, kind = kCalendarFileKind;
    // Each piece is a writer callback, so a case can swap in its own bytes while the other pieces
    // stay valid.
    std::function<void(ValueWriter &)> settings = [](ValueWriter &w) {
        WriteSettings(w, PageSettings());
    };
    // Six integers in the order build writes them after the settings; the date cases below damage
    // one position each.
    std::function<void(ValueWriter &)> date = [](ValueWriter &w) {
        for (int v : {5, 1, 1997, 1, 8, 0})
            w.writeInteger(v);
    };
    // Gets the cell index, 1 to 42, so a case can damage a single cell.
    std::function<void(ValueWriter &, int)> cell = [](ValueWriter &w, int) {
        w.writeRaw(kEmptyCell);
    };
    // A single zero byte after the cells; clearing it makes the "no end of list" case.
    QByteArray tail = QByteArray(1, '\0');
};

// The order here is the file layout these tests rely on: list start, version, kind, settings,
// date, 42 cells, then the raw tail.
QByteArray build(const FileParts &p)
{
    ValueWriter w;
    w.writeListStart();
    w.writeInteger(p.version);
    w.writeInteger(p.kind);
    p.settings(w);
    p.date(w);
    // Always exactly 42 records, matching the 42 cells an empty page writes.
    for (int i = 1; i <= 42; ++i)
        p.cell(w, i);
    // Raw, so a tail may hold extra bytes after the end, as OddButReadableFiles does.
    w.writeRaw(p.tail);
    return w.data();
}

// The QTemporaryDir member is removed with its contents when each test's fixture is destroyed.
class DocumentFiles : public ::testing::Test
{
protected:
    // A fresh folder per test, so the fixed file names used by tests never collide.
    QTemporaryDir dir;
    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
    QString path(const QString &name) const { return dir.filePath(name); }
};

} // namespace

// Pins the exact bytes of an empty page in both formats, so any change to the writer shows here.
TEST_F(DocumentFiles, EmptyPageIsExactToTheByte)
{
    TCalendarPanel page;
    page.SaveToCalendarFile(path("empty.qlf"));
    const QByteArray data = testsupport::readExistingFile(path("empty.qlf"));
    EXPECT_TRUE(data.startsWith(QByteArray::fromHex("0102010201"
                                                    "0200"
                                                    "0200"
                                                    "0219"
                                                    "0219"
                                                    "0219"
                                                    "0219"
                                                    "0200")));
    // The date, week start and 8:00, then 42 empty cells of 21 bytes and the end.
    const QByteArray tail = QByteArray::fromHex("0200"
                                                "0201"
                                                "03cd07"
                                                "0201"
                                                "0208"
                                                "0200") +
                            kEmptyCell.repeated(42) + QByteArray(1, '\0');
    // Only the head and tail are compared, so the settings bytes between them are checked by the
    // SettingsBlock test, not here.
    EXPECT_TRUE(data.endsWith(tail));

    page.SaveToStyleSheet(path("empty.qls"));
    const QByteArray sheet = testsupport::readExistingFile(path("empty.qls"));
    // The two expected prefixes differ only in their fifth byte, the kind written by build's
    // second integer.
    EXPECT_TRUE(sheet.startsWith(QByteArray::fromHex("0102010202"
                                                     "0200"
                                                     "0200")));
    // The comparison below starts at offset 5, past those heads, and takes size minus 6 bytes, so
    // it stops before the sheet's final end byte; for a 300-byte sheet it compares bytes 5 through
    // 298 of both files.
    EXPECT_TRUE(sheet.endsWith(QByteArray::fromHex("0201"
                                                   "00"))); // cnpUpperRight, end of list
    // The calendar file is the style sheet's body with the date and cells added.
    EXPECT_EQ(data.mid(5, sheet.size() - 6), sheet.mid(5, sheet.size() - 6));
}

// Sets values away from the defaults, including long and non-Latin strings and fractional margins,
// then loads into a second page and compares.
TEST_F(DocumentFiles, EverySettingDateAndCellSurvivesASaveAndLoad)
{
    TCalendarPanel page;
    page.SetCalendarLayout(loFC6Before6AfterLS);
    page.SetPaperSize(1);
    page.SetMainCalMonth(7);
    page.SetMainCalYear(2027);
    page.SetMainCalDay(19);
    page.SetStartOfWeek(2);
    page.SetStartTime(EncodeTime(9, 45));
    page.SetTitleFont({"Arial", 30, fsItalic | fsUnderline, clWindowText});
    page.SetMiniCellFont({"Liberation Mono", 7, fsStrikeOut | fsBold, 0x123456});
    page.SetHeadersStyle(dsFirstChar);
    page.SetCalendarLineLayout(llHeadersAndCells);
    page.SetCellBorder(cbBottom);
    page.SetMiniCalendarLineLayout(mllMinimal);
    page.SetTitleBGColor(0x00FFEE);
    page.SetNumberPosition(cnpCenter);
    page.SetMiniShowYear(false);
    // 300 characters is more than a one-byte length can hold, so the longer string encoding is
    // exercised.
    page.SetMonthName(1, QString(300, QLatin1Char('J'))); // a long string
    page.SetMonthName(2, QStringLiteral("Février"));      // Windows-1252
    page.SetDayName(2, QStringLiteral("Понедельник"));    // beyond Windows-1252
    const float margins[4] = {0.75f, 1.0f, 1.25f, 1.5f};
    page.SetLeftMarginInch(margins[0]);
    page.SetTopMarginInch(margins[1]);
    page.SetRightMarginInch(margins[2]);
    page.SetBottomMarginInch(margins[3]);
    typeInto(page.CellStorage(1), QStringLiteral("first"));
    typeInto(page.CellStorage(42), QStringLiteral("last ü €"));
    page.SaveToCalendarFile(path("full.qlf"));

    TCalendarPanel back;
    // Filled before the load; the file's cell 5 is empty.
    typeInto(back.CellStorage(5), QStringLiteral("stays"));
    back.LoadFromCalendarFile(path("full.qlf"));
    EXPECT_EQ(back.Settings().TitleFont, page.Settings().TitleFont);
    EXPECT_EQ(back.Settings().MiniCellFont, page.Settings().MiniCellFont);
    // Compares all settings at once; the fonts are checked separately first so a failure names
    // which font differs.
    EXPECT_TRUE(back.SettingsEqual(page));
    EXPECT_EQ(back.CellBorder(), cbBottom); // borders come from the file, not from the preset
    EXPECT_EQ(back.NumberPosition(), cnpCenter);
    EXPECT_EQ(back.StartOfWeek(), 2);
    // Orientation is never set on the saved page, yet landscape is expected after the round trip.
    EXPECT_EQ(back.CalendarOrientation(), coLandscape);
    EXPECT_EQ(cellText(back, 1), "first");
    EXPECT_EQ(cellText(back, 42), "last ü €");
    // Empty records leave a cell as it was; callers empty the page first.
    EXPECT_EQ(cellText(back, 5), "stays");
    // Float equality with a tolerance of a few ulps, since margins pass through hundredths in the
    // file.
    EXPECT_FLOAT_EQ(back.LeftMarginInch(), 0.75f);
    EXPECT_FLOAT_EQ(back.BottomMarginInch(), 1.5f);
}

// Pins the integer and string encodings to exact bytes, then reads them back and checks the reader
// is left at the end.
TEST_F(DocumentFiles, EncodingRules)
{
    ValueWriter w;
    w.writeInteger(127);
    w.writeInteger(-129);
    w.writeInteger(40000);
    w.writeInteger(clWindowText);
    w.writeString(QString(300, QLatin1Char('x')));
    // The four integers take 2 + 3 + 5 + 5 = 15 bytes, as the expected hex shows.
    EXPECT_EQ(w.data().left(15), QByteArray::fromHex("027f"
                                                     "037fff"
                                                     "04409c0000"
                                                     "0408000080"));
    // Only the 5-byte head of the 300-character string is pinned; the characters follow it.
    EXPECT_EQ(w.data().mid(15, 5), QByteArray::fromHex("0c2c010000"));

    ValueReader r(w.data());
    EXPECT_EQ(r.readInteger(), 127);
    EXPECT_EQ(r.readInteger(), -129);
    EXPECT_EQ(r.readInteger(), 40000);
    EXPECT_EQ(r.readInteger(), clWindowText);
    EXPECT_EQ(r.readString().size(), 300);
    EXPECT_TRUE(r.atEnd());

    // Three single bytes read as booleans, one after another.
    const QByteArray bools = QByteArray::fromHex("09"
                                                 "08"
                                                 "07");
    ValueReader b(bools);
    EXPECT_TRUE(b.readBoolean());
    EXPECT_FALSE(b.readBoolean());
    EXPECT_FALSE(b.readBoolean()); // any other byte is false, without error
    EXPECT_TRUE(b.atEnd());

    // 0.25f maps to 25.
    EXPECT_EQ(MarginToHundredths(0.25f), 25);
    // 0.29f is stored just below 0.29, so a hundred times it is about 28.99, and the expected 28
    // shows the fraction is dropped rather than rounded.
    EXPECT_EQ(MarginToHundredths(0.29f), 28);
}

// A file the loader must accept although it holds values a writer would not produce.
TEST_F(DocumentFiles, OddButReadableFiles)
{
    // Only the low 16 bits of the start hour count; bytes after the end are ignored.
    FileParts p;
    // Writes the same six positions as the default date, but the hour is given as raw bytes.
    p.date = [](ValueWriter &w) {
        for (int v : {5, 1, 1997, 1})
            w.writeInteger(v);
        // 65544 is 65536 + 8, so its low 16 bits are 8, the hour the test expects.
        w.writeRaw(QByteArray::fromHex("0408000100")); // 65544
        w.writeInteger(30);
    };
    // Starts with the usual end byte, then adds bytes that must be ignored.
    p.tail = QByteArray::fromHex("00DEADBEEF");
    testsupport::writeFile(path("odd.qlf"), build(p));
    TCalendarPanel page;
    page.LoadFromCalendarFile(path("odd.qlf"));
    int h = 0, m = 0;
    DecodeTime(page.StartTime(), h, m);
    EXPECT_EQ(h, 8);
    EXPECT_EQ(m, 30);
}

TEST_F(DocumentFiles, YearsOneTo9999SurviveASaveAndLoad)
{
    // Covers the first and last accepted years and short ones; years 0 and 10000 are rejected in
    // the damage test.
    for (int year : {1, 5, 99, 9999}) {
        SCOPED_TRACE(year);
        TCalendarPanel page;
        page.SetMainCalYear(year);
        // The same file name is reused and overwritten on each pass.
        page.SaveToCalendarFile(path("year.qlf"));
        TCalendarPanel back;
        back.LoadFromCalendarFile(path("year.qlf"));
        EXPECT_EQ(back.MainCalYear(), year);
    }
}

// Each case damages one piece of an otherwise valid file; loading must throw ql::Error and leave
// the page's month, layout and cells as they were, so a load either applies everything or nothing.
TEST_F(DocumentFiles, DamagedFilesAreRejectedAndChangeNothing)
{
    // A name for SCOPED_TRACE and a change made to default FileParts.
    struct Case
    {
        const char *name;
        std::function<void(FileParts &)> damage;
    } cases[] = {
        {"style sheet kind", [](FileParts &p) { p.kind = kStyleSheetKind; }},
        {"unknown layout",
         [](FileParts &p) {
             p.settings = [](ValueWriter &w) {
                 PageSettings s;
                 // A layout value outside the known ones.
                 s.CalendarLayout = static_cast<TCalendarLayout>(22);
                 WriteSettings(w, s);
             };
         }},
        {"unknown border",
         [](FileParts &p) {
             p.settings = [](ValueWriter &w) {
                 PageSettings s;
                 // A border value outside the known ones.
                 s.CellBorder = static_cast<TCalBorderStyle>(5);
                 WriteSettings(w, s);
             };
         }},
        {"negative margin",
         [](FileParts &p) {
             p.settings = [](ValueWriter &w) {
                 PageSettings s;
                 // Margins below zero are refused.
                 s.TopMarginInch = -0.25f;
                 WriteSettings(w, s);
             };
         }},
        {"1000-inch margin",
         [](FileParts &p) {
             p.settings = [](ValueWriter &w) {
                 PageSettings s;
                 // A margin far larger than any page.
                 s.LeftMarginInch = 1000;
                 WriteSettings(w, s);
             };
         }},
        {"margins as wide as A4",
         [](FileParts &p) {
             p.settings = [](ValueWriter &w) {
                 PageSettings s;
                 // Left plus right margins come to 8.5 inches on paper size 1.
                 s.PaperSize = 1;
                 s.LeftMarginInch = 4.25f;
                 s.RightMarginInch = 4.25f;
                 WriteSettings(w, s);
             };
         }},
        {"font size 0",
         [](FileParts &p) {
             p.settings = [](ValueWriter &w) {
                 PageSettings s;
                 // A font with no size is refused.
                 s.CellFont.Size = 0;
                 WriteSettings(w, s);
             };
         }},
        {"month 13",
         [](FileParts &p) {
             p.date = [](ValueWriter &w) {
                 // Month sits in the second position of the date.
                 for (int v : {5, 13, 1997, 1, 8, 0})
                     w.writeInteger(v);
             };
         }},
        {"year 0",
         [](FileParts &p) {
             p.date = [](ValueWriter &w) {
                 // Year 0 is below the range kept by YearsOneTo9999.
                 for (int v : {5, 1, 0, 1, 8, 0})
                     w.writeInteger(v);
             };
         }},
        {"year 10000",
         [](FileParts &p) {
             p.date = [](ValueWriter &w) {
                 // One past the highest accepted year.
                 for (int v : {5, 1, 10000, 1, 8, 0})
                     w.writeInteger(v);
             };
         }},
        {"hour 24",
         [](FileParts &p) {
             p.date = [](ValueWriter &w) {
                 // Hours run 0 to 23, so 24 is refused.
                 for (int v : {5, 1, 1997, 1, 24, 0})
                     w.writeInteger(v);
             };
         }},
        {"minute 60",
         [](FileParts &p) {
             p.date = [](ValueWriter &w) {
                 // Minutes run 0 to 59, so 60 is refused.
                 for (int v : {5, 1, 1997, 1, 8, 60})
                     w.writeInteger(v);
             };
         }},
        {"text where a number belongs",
         [](FileParts &p) { p.date = [](ValueWriter &w) { w.writeString(QStringLiteral("5")); }; }},
        {"no signature",
         [](FileParts &p) {
             p.cell = [](ValueWriter &w, int i) {
                 // Only cell 7 is damaged, so earlier cells load fine before the error; the page
                 // must still not change.
                 w.writeRaw(i == 7 ? QByteArray("TPF1") + kEmptyCell.mid(4) : kEmptyCell);
             };
         }},
        {"component name",
         [](FileParts &p) {
             // Writes a record with a non-empty name in the second name position, which the loader
             // refuses.
             p.cell = [](ValueWriter &w, int) {
                 w.writeRaw("TPF0");
                 w.writeShortName("TWPRtfStorage");
                 w.writeShortName("Cell");
                 w.writeRaw(QByteArray(2, '\0'));
             };
         }},
        {"unknown property",
         [](FileParts &p) {
             // Cells 1 to 41 stay valid, so the error comes only at the last cell.
             p.cell = [](ValueWriter &w, int i) {
                 if (i != 42)
                     return w.writeRaw(kEmptyCell);
                 w.writeRaw("TPF0");
                 w.writeShortName("TWPRtfStorage");
                 w.writeShortName("");
                 w.writeShortName("Color");
                 w.writeInteger(1);
                 w.writeRaw(QByteArray(2, '\0'));
             };
         }},
        {"sub-record",
         [](FileParts &p) {
             // Each cell loses its final byte and starts another record header in its place.
             p.cell = [](ValueWriter &w, int) { w.writeRaw(kEmptyCell.left(20) + "TPF0"); };
         }},
        {"binary longer than the file",
         [](FileParts &p) {
             // The length given before the data is larger than the whole file, so the load must
             // throw rather than read past the end.
             p.cell = [](ValueWriter &w, int) {
                 w.writeRaw("TPF0");
                 w.writeShortName("TWPRtfStorage");
                 w.writeShortName("");
                 w.writeShortName("RtfText.Data");
                 w.writeRaw(QByteArray::fromHex("0Affffff7f") + "{\\rtf1 x}");
             };
         }},
        {"string longer than the file",
         [](FileParts &p) {
             // Writes nine integers of a settings block by hand, then a string whose length runs
             // past the file.
             p.settings = [](ValueWriter &w) {
                 for (int v : {0, 0, 25, 25, 25, 25, 0, 1, 0})
                     w.writeInteger(v);
                 w.writeRaw(QByteArray::fromHex("0cffffff7f") + "January");
             };
         }},
        {"no end of list", [](FileParts &p) { p.tail.clear(); }},
    };
    // Each case builds a new file and loads it into a new page.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        FileParts p;
        c.damage(p);
        // Overwrites the same file for every case.
        testsupport::writeFile(path("bad.qlf"), build(p));
        // Cell 3 and month 4 are set first so the checks below can see whether a failed load
        // changed anything.
        TCalendarPanel page;
        typeInto(page.CellStorage(3), QStringLiteral("kept"));
        page.SetMainCalMonth(4);
        // Only ql::Error counts; any other exception fails the case.
        EXPECT_THROW(page.LoadFromCalendarFile(path("bad.qlf")), ql::Error);
        EXPECT_EQ(page.MainCalMonth(), 4);
        EXPECT_EQ(page.CalendarLayout(), loFullCalendar);
        EXPECT_EQ(cellText(page, 3), "kept");
    }
}

// A named pipe would hold the open until something writes to it, and a
// folder is no document: both are refused at once, naming the reason, and
// the page stays as it was.
TEST_F(DocumentFiles, OnlyRegularFilesAreOpened)
{
    // mkfifo is POSIX; mode 0600 is read and write for the owner.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe.QLF")).constData(), 0600), 0);
    // A folder with a style sheet's suffix.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.QLS")));
    struct Case
    {
        const char *name;
        bool styleSheet;
        const char *reason;
    } cases[] = {
        {"pipe.QLF", false, "it is not a regular file"},
        {"pipe.QLF", true, "it is not a regular file"},
        {"folder.QLS", true, "it is a folder"},
    };
    // A pipe is tried with both loaders; the folder only with the style sheet loader.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TCalendarPanel page;
        page.SetMainCalMonth(7);
        try {
            if (c.styleSheet)
                page.LoadFromStyleSheet(path(c.name));
            else
                page.LoadFromCalendarFile(path(c.name));
            ADD_FAILURE() << "opened";
        } catch (const Error &e) {
            // The message begins with "Unable to open " and the full path and ends with the
            // reason, checked separately so each part reports its own failure.
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("Unable to open ") + path(c.name)))
                << e.what();
            EXPECT_TRUE(e.message().endsWith(QLatin1String(c.reason))) << e.what();
        }
        EXPECT_EQ(page.MainCalMonth(), 7);
    }
}

// Every prefix of a valid file must be refused, including the empty one.
TEST_F(DocumentFiles, TruncatedFilesNeverLoad)
{
    TCalendarPanel page;
    typeInto(page.CellStorage(2), QStringLiteral("some text"));
    page.SaveToCalendarFile(path("whole.qlf"));
    const QByteArray whole = testsupport::readExistingFile(path("whole.qlf"));
    // Steps by 1 up to 400, then by 13: 0 to 399, then 400, 413, 426 and so on; n stays below the
    // full size, so the whole file is never loaded here.
    for (int n = 0; n < whole.size(); n += n < 400 ? 1 : 13) {
        SCOPED_TRACE(n);
        testsupport::writeFile(path("cut.qlf"), whole.left(n));
        TCalendarPanel other;
        EXPECT_THROW(other.LoadFromCalendarFile(path("cut.qlf")), ql::Error);
    }
}

// A style sheet carries layout, borders and names but no date or week start, and each loader
// rejects the other format and a missing file.
TEST_F(DocumentFiles, StyleSheets)
{
    TCalendarPanel source;
    source.SetCalendarLayout(loMC12Month);
    source.SetMainCalMonth(9);
    source.SetCalendarLineLayout(llFull);
    source.SetCalendarBorder(cbNone);
    for (int m = 1; m <= 12; ++m)
        source.SetMonthName(m, QStringLiteral("mois %1").arg(m));
    source.SaveToStyleSheet(path("style.qls"));

    TCalendarPanel target;
    target.SetMainCalMonth(3);
    target.SetStartOfWeek(2);
    target.LoadFromStyleSheet(path("style.qls"));
    // Called before the checks; the same call follows LoadFromStyleSheet in CommittedSamplesLoad.
    target.LayoutPage(false);
    EXPECT_EQ(target.CalendarLayout(), loMC12Month);
    EXPECT_EQ(target.CalendarBorder(), cbNone);
    EXPECT_EQ(target.Names().month(5), "mois 5");
    EXPECT_EQ(target.MainCalMonth(), 3); // date and week start are not in a style sheet
    EXPECT_EQ(target.StartOfWeek(), 2);

    // Each format refuses the other.
    source.SaveToCalendarFile(path("cal.qlf"));
    // A calendar file given to the style sheet loader.
    EXPECT_THROW(target.LoadFromStyleSheet(path("cal.qlf")), ql::Error);
    EXPECT_THROW(target.LoadFromCalendarFile(path("style.qls")), ql::Error);
    EXPECT_THROW(target.LoadFromStyleSheet(path("missing.qls")), ql::Error);
}

// Calendar files, style sheets and bitmaps that cannot be written name the
// file and the reason, keep the old file and leave no copy beside it. The
// failures are made in ways that work for root too.
TEST_F(DocumentFiles, FailedSavesNameTheReason)
{
    // Each writer is tried against four failing targets; afterwards the old files must be intact
    // and the folder must hold only the expected files.
    TCalendarPanel page;
    const QImage picture(8, 8, QImage::Format_RGB32);
    struct Writer
    {
        const char *name;
        const char *suffix;
        std::function<void(const QString &)> save; // throws ql::Error
    };
    // The lambdas capture page and picture by reference; both outlive the loop.
    const Writer writers[] = {
        {"calendar file", ".qlf", [&](const QString &p) { page.SaveToCalendarFile(p); }},
        {"style sheet", ".qls", [&](const QString &p) { page.SaveToStyleSheet(p); }},
        {"bitmap", ".bmp",
         [&](const QString &p) {
             QString error;
             if (!SaveImageFile(picture, p, error))
                 throw ql::Error(error);
         }},
    };
    // A regular file, used below as if it were a folder.
    testsupport::writeFile(path("plain"), "x");
    for (const Writer &w : writers) {
        SCOPED_TRACE(w.name);
        const QString suffix = QString::fromLatin1(w.suffix);
        // A folder that carries the writer's suffix, so it looks like a target file.
        const QString folderNamed = path("folder" + suffix);
        QDir().mkpath(folderNamed);
        const QString full = path("full" + suffix);
        testsupport::writeFile(full, "old");
        // The expected message for each target is "Unable to write to " plus the target, a colon
        // and this reason.
        const struct
        {
            QString target;
            QString reason;
            bool sizeLimit;
        } cases[] = {
            {path("plain/inside" + suffix), "a part of the path is not a folder", false},
            {folderNamed, "a folder has that name", false},
            {path("missing/page" + suffix), "the folder does not exist", false},
            {full, "the file is too large for the disk", true},
        };
        for (const auto &c : cases) {
            SCOPED_TRACE(c.target.toStdString());
            try {
                // Declared inside the try, so a limit that is set is destroyed as the exception
                // leaves the block, before the catch runs and before the next case.
                std::unique_ptr<writefailures::FileSizeLimit> limit;
                if (c.sizeLimit)
                    limit = std::make_unique<writefailures::FileSizeLimit>(64);
                w.save(c.target);
                ADD_FAILURE() << "no error";
            } catch (const ql::Error &e) {
                // The whole message is compared, so both the path and the reason must match
                // exactly.
                EXPECT_EQ(e.message(), "Unable to write to " + c.target + ": " + c.reason);
            }
        }
        // The failed size-limited save must not replace the old content.
        EXPECT_EQ(testsupport::readExistingFile(full), "old");
    }
    EXPECT_EQ(testsupport::readExistingFile(path("plain")), "x");
    // QDir::Files excludes folders, so this lists only files; any temporary copy left by a failed
    // save would appear here.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name),
              (QStringList{"full.bmp", "full.qlf", "full.qls", "plain"}));
}

// Loads sample files kept with the tests, so files written by earlier builds keep loading.
TEST_F(DocumentFiles, CommittedSamplesLoad)
{
    const QString data = QStringLiteral(QL_TEST_DATA "/documents/");
    TCalendarPanel page;
    page.LoadFromCalendarFile(data + "pictures.qlf");
    // Every fifth cell holds two paragraphs of text and a picture.
    for (int i = 1; i <= 42; ++i) {
        SCOPED_TRACE(i);
        // Cells 1, 6, 11, up to 41 hold content: for i = 6, (6 - 1) % 5 is 0, so the cell is not
        // empty; for i = 7 it is 1, so it is.
        EXPECT_EQ(page.CellStorage(i).isEmpty(), (i - 1) % 5 != 0);
    }
    EXPECT_TRUE(cellText(page, 6).startsWith(QStringLiteral("Meeting at 10")));
    EXPECT_TRUE(page.CellStorage(6).document().toHtml().contains(QLatin1String("<img")));

    page.LoadFromCalendarFile(data + "week.qlf");
    EXPECT_EQ(page.CalendarLayout(), loWeek);
    EXPECT_EQ(page.MainCalDay(), 6);
    page.LoadFromStyleSheet(data + "landscape.qls");
    page.LayoutPage(false);
    EXPECT_EQ(page.CalendarLayout(), loFC6Before6AfterLS);
    // Checked after LayoutPage, which is called first.
    EXPECT_EQ(page.PageWidth(), 1122);
}

// Cells one page read from a file are handed to a page reading the very same
// bytes next, which then holds those documents (not read again) and comes out
// as a page that read the file itself; other bytes, or an offer that failed,
// and the page reads its cells as always. An offer serves one load.
TEST_F(DocumentFiles, CellsReadOnceServeTheNextLoadOfTheSameBytes)
{
    // An open failure is recorded but the test goes on, and readAll then gives an empty array.
    const auto bytesOf = [](const char *name) {
        QFile f(QStringLiteral(QL_TEST_DATA "/documents/") + QLatin1String(name));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    };
    const QByteArray pictures = bytesOf("pictures.qlf");
    const QByteArray notes = bytesOf("notes.qlf");
    // The reference: what a page draws after reading the bytes itself, with no cells offered.
    const auto readAlone = [](const QByteArray &data) {
        TCalendarPanel page;
        page.LoadCalendarData(data);
        return page.ScreenDrawingState();
    };
    // KeepCellsRead must come before the load, or TakeCellsRead has nothing to return, as the last
    // check here shows.
    const auto readFirst = [](const QByteArray &data) {
        TCalendarPanel first;
        first.KeepCellsRead();
        first.LoadCalendarData(data);
        return first.TakeCellsRead(QThread::currentThread());
    };

    // The taken result holds the bytes it was read from, which a later load compares with its own
    // bytes.
    std::shared_ptr<TCalendarPanel::CellsRead> read = readFirst(pictures);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Data, pictures);
    // Records the address of each non-empty cell's document, so the checks below can tell a reused
    // document from one read again.
    std::vector<const QTextDocument *> documents;
    for (const CellStorage &cell : read->Cells)
        documents.push_back(cell.isEmpty() ? nullptr : &cell.document());
    TCalendarPanel page;
    // The offer is a callback the load calls; here it returns the cells read from the same bytes.
    page.OfferCellsRead([read] { return read; });
    page.LoadCalendarData(pictures);
    EXPECT_TRUE(page.ScreenDrawingState() == readAlone(pictures));
    for (int i = 1; i <= kCellCount; ++i) {
        SCOPED_TRACE(i);
        if (documents[size_t(i - 1)]) {
            // Same address means the page holds the offered document rather than a copy.
            EXPECT_EQ(&page.CellStorage(i).document(), documents[size_t(i - 1)]);
        }
    }
    // Used up: the next load reads for itself (into an emptied page, as a
    // window opens a file: cells a file leaves empty keep what they held).
    page.ClearAllContents();
    // After the page was cleared, a second load reads the notes file itself; the offer was already
    // used.
    page.LoadCalendarData(notes);
    EXPECT_TRUE(page.ScreenDrawingState() == readAlone(notes));

    struct Offer
    {
        const char *name;
        std::function<std::shared_ptr<TCalendarPanel::CellsRead>()> take;
    };
    // Three offers the load must not use: cells of other bytes, a null result, and a callback that
    // throws.
    const Offer others[] = {
        {"another file's cells", [&] { return readFirst(notes); }},
        {"nothing read", [] { return std::shared_ptr<TCalendarPanel::CellsRead>(); }},
        {"a reading that failed",
         []() -> std::shared_ptr<TCalendarPanel::CellsRead> { throw Error("unreadable"); }},
    };
    // Each load must draw as a page reading alone; a throwing offer must not stop the load, since
    // an escaping exception would fail the test.
    for (const Offer &o : others) {
        SCOPED_TRACE(o.name);
        TCalendarPanel other;
        other.OfferCellsRead(o.take);
        other.LoadCalendarData(pictures);
        EXPECT_TRUE(other.ScreenDrawingState() == readAlone(pictures));
    }
    // A page that was not asked to keep what it read has nothing to hand on.
    TCalendarPanel plain;
    plain.LoadCalendarData(pictures);
    EXPECT_FALSE(plain.TakeCellsRead(QThread::currentThread()));
}

// The cells of a page drawn on another thread come here and are drawn here,
// with this thread's fonts, as a page reading the file here draws them.
TEST_F(DocumentFiles, CellsReadOnAnotherThreadAreDrawnHere)
{
    // The sample has text and pictures in every fifth cell.
    const QString file = QStringLiteral(QL_TEST_DATA "/documents/pictures.qlf");
    // DrawPageAhead gets a callback that loads the file into the page it is given, and returns a
    // future of the result.
    std::future<PageDrawnAhead> drawn =
        DrawPageAhead([file](TCalendarPanel &page) { page.LoadFromCalendarFile(file); }, 1.0);
    // get() waits until the page on the other thread is done.
    std::shared_ptr<TCalendarPanel::CellsRead> read = drawn.get().Cells;
    ASSERT_TRUE(read);
    for (const CellStorage &cell : read->Cells) {
        if (!cell.isEmpty()) {
            // Each handed-over document already belongs to this thread.
            EXPECT_EQ(cell.document().thread(), QThread::currentThread());
        }
    }
    TCalendarPanel page;
    // Handed on as in the earlier test: an offer that returns the cells read on the other thread.
    page.OfferCellsRead([read] { return read; });
    page.LoadFromCalendarFile(file);
    TCalendarPanel alone;
    alone.LoadFromCalendarFile(file);
    // The painted images must be equal, so the handed-over cells draw as cells read here.
    EXPECT_TRUE(page.PaintImage() == alone.PaintImage());
}

// Skipped unless a small file system can be mounted.
TEST_F(DocumentFiles, FullDiskKeepsTheOldFiles)
{
    // Mounting needs root; without it mounted() is false and the test skips.
    writefailures::TinyDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << "mounting a small file system needs root";
    TCalendarPanel page;
    const QString qlf = disk.filePath(QStringLiteral("old.qlf"));
    const QString png = disk.filePath(QStringLiteral("old.png"));
    page.SaveToCalendarFile(qlf);
    QString error;
    ASSERT_TRUE(SaveImageFile(QImage(4, 4, QImage::Format_RGB32), png, error));
    const QByteArray oldQlf = testsupport::readExistingFile(qlf),
                     oldPng = testsupport::readExistingFile(png);
    // Takes 40 KiB of the small disk, so the larger page below cannot be written.
    testsupport::writeFile(disk.filePath(QStringLiteral("filler")),
                           QByteArray(qsizetype{40} * 1024, 'x'));

    // Loads a page large enough that saving it cannot fit on the disk.
    page.LoadFromCalendarFile(
        QStringLiteral(QL_TEST_DATA "/documents/pictures.qlf")); // 60 KB of cells
    EXPECT_THROW(page.SaveToCalendarFile(qlf), ql::Error);
    EXPECT_EQ(testsupport::readExistingFile(qlf), oldQlf);
    // Pixel values vary with both coordinates, so PNG compression cannot shrink the image to fit
    // in the remaining space.
    QImage noise(400, 400, QImage::Format_RGB32);
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 400; ++x)
            noise.setPixel(x, y, qRgb((x * 7919 + y * 104729) & 255, (x * y) & 255, (x ^ y) & 255));
    // Here SaveImageFile reports failure through its return value and error string, not by
    // throwing.
    EXPECT_FALSE(SaveImageFile(noise, png, error));
    EXPECT_EQ(error,
              QStringLiteral("Unable to write to ") + png + QStringLiteral(": the disk is full"));
    EXPECT_EQ(testsupport::readExistingFile(png), oldPng);
}

namespace {

// The values of a settings block as text, one entry per tagged value.
QStringList settingsValues(const PageSettings &s)
{
    // Writes the settings, then reads them back tag by tag, so the layout is seen through the
    // reader, not through ReadSettings.
    ValueWriter w;
    WriteSettings(w, s);
    const QByteArray bytes = w.data();
    ValueReader r(bytes);
    QStringList values;
    // Dispatches on the next tag without consuming it, then reads the whole value.
    while (!r.atEnd()) {
        switch (r.peekByte()) {
        case vaInt8:
        case vaInt16:
        case vaInt32:
            values << QString::number(r.readInteger());
            break;
        case vaString:
        case vaLString:
            // Strings are quoted so a string "1" never compares equal to the integer 1.
            values << QLatin1Char('"') + r.readString() + QLatin1Char('"');
            break;
        case vaFalse:
        case vaTrue:
            values << (r.readBoolean() ? QStringLiteral("true") : QStringLiteral("false"));
            break;
        default:
            // An unknown tag stops the walk and returns the values read so far; the size checks in
            // the caller then fail as well.
            ADD_FAILURE() << "unexpected tag " << int(r.peekByte());
            return values;
        }
    }
    return values;
}

} // namespace

// Each of the 49 settings is changed on its own: the change must show in the
// file exactly at that setting's place (a font is a record of 7 values) and
// survive being read back. The places are the file's layout, written out here
// independently of the code.
TEST(SettingsBlock, EveryFieldRoundTripsAtItsPlaceInTheFile)
{
    // firstValue and valueCount give the range of positions in settingsValues' list where a change
    // may appear.
    struct Field
    {
        const char *name;
        int firstValue;
        int valueCount;
        std::function<void(PageSettings &)> change;
    };
    // Builds a change for any font member; it alters name, size, style and color, so at least one
    // of the font's 7 values differs.
    auto font = [](CalFont PageSettings::*member) {
        return [member](PageSettings &s) {
            CalFont &f = s.*member;
            f.Name = QStringLiteral("Arial");
            f.Size = 33;
            f.Style = fsItalic | fsStrikeOut;
            f.Color = 0x123456;
        };
    };
    // The nine leading settings take one value each, at positions 0 to 8.
    std::vector<Field> fields = {
        {"PaperSize", 0, 1, [](PageSettings &s) { s.PaperSize = 1; }},
        {"CalendarOrientation", 1, 1, [](PageSettings &s) { s.CalendarOrientation = coLandscape; }},
        {"LeftMarginInch", 2, 1, [](PageSettings &s) { s.LeftMarginInch = 0.75f; }},
        {"TopMarginInch", 3, 1, [](PageSettings &s) { s.TopMarginInch = 0.5f; }},
        {"RightMarginInch", 4, 1, [](PageSettings &s) { s.RightMarginInch = 1.5f; }},
        {"BottomMarginInch", 5, 1, [](PageSettings &s) { s.BottomMarginInch = 1.25f; }},
        {"CalendarLayout", 6, 1, [](PageSettings &s) { s.CalendarLayout = loDay15; }},
        {"CalendarBorder", 7, 1, [](PageSettings &s) { s.CalendarBorder = cbTopBottom; }},
        {"CalendarLineLayout", 8, 1, [](PageSettings &s) { s.CalendarLineLayout = llCellsOnly; }},
    };
    // Month names take positions 9 to 20, one per month.
    for (int m = 0; m < 12; ++m) {
        fields.push_back({"month name", 9 + m, 1, [m](PageSettings &s) {
                              s.Names.Months[static_cast<size_t>(m)] =
                                  QStringLiteral("Mois %1").arg(m);
                          }});
    }
    // Day names follow at 21 to 27.
    for (int d = 0; d < 7; ++d) {
        fields.push_back({"day name", 21 + d, 1, [d](PageSettings &s) {
                              s.Names.Days[static_cast<size_t>(d)] =
                                  QStringLiteral("Jour %1").arg(d);
                          }});
    }
    // Positions count on from 28; a font takes 7 values, so TitleFont spans 29 to 35 and
    // TitleShowYear is at 36.
    const std::vector<Field> rest = {
        {"TitleBGColor", 28, 1, [](PageSettings &s) { s.TitleBGColor = 0x0000FF; }},
        {"TitleFont", 29, 7, font(&PageSettings::TitleFont)},
        {"TitleShowYear", 36, 1, [](PageSettings &s) { s.TitleShowYear = false; }},
        {"HeadersFont", 37, 7, font(&PageSettings::HeadersFont)},
        {"HeadersBorder", 44, 1, [](PageSettings &s) { s.HeadersBorder = cbTop; }},
        {"HeadersStyle", 45, 1, [](PageSettings &s) { s.HeadersStyle = dsWhole; }},
        {"HeadersBGColor", 46, 1, [](PageSettings &s) { s.HeadersBGColor = 0x00FF00; }},
        {"CellFont", 47, 7, font(&PageSettings::CellFont)},
        {"CellBorder", 54, 1, [](PageSettings &s) { s.CellBorder = cbBottom; }},
        {"MiniCalendarLineLayout", 55, 1,
         [](PageSettings &s) { s.MiniCalendarLineLayout = mllMinimal; }},
        {"MiniCalBorder", 56, 1, [](PageSettings &s) { s.MiniCalBorder = cbNone; }},
        {"MiniCalBGColor", 57, 1, [](PageSettings &s) { s.MiniCalBGColor = 0x808080; }},
        {"MiniShowYear", 58, 1, [](PageSettings &s) { s.MiniShowYear = false; }},
        {"MiniTitleFont", 59, 7, font(&PageSettings::MiniTitleFont)},
        {"MiniHeadersFont", 66, 7, font(&PageSettings::MiniHeadersFont)},
        {"MiniHeadersBGColor", 73, 1, [](PageSettings &s) { s.MiniHeadersBGColor = 0x000080; }},
        {"MiniHeadersStyle", 74, 1, [](PageSettings &s) { s.MiniHeadersStyle = dsWhole; }},
        {"MiniHeadersBorder", 75, 1, [](PageSettings &s) { s.MiniHeadersBorder = cbTopBottom; }},
        {"MiniCellBorder", 76, 1, [](PageSettings &s) { s.MiniCellBorder = cbAll; }},
        {"MiniCellFont", 77, 7, font(&PageSettings::MiniCellFont)},
        {"NumberPosition", 84, 1, [](PageSettings &s) { s.NumberPosition = cnpCenter; }},
    };
    fields.insert(fields.end(), rest.begin(), rest.end());

    // Every field is changed on its own from the same default settings.
    const PageSettings defaults;
    const QStringList before = settingsValues(defaults);
    // 43 single-value settings plus 6 fonts of 7 values makes 43 + 42 = 85.
    ASSERT_EQ(before.size(), 85); // 49 settings, six of them fonts of 7 values
    for (const Field &f : fields) {
        SCOPED_TRACE(::testing::Message() << f.name << " at value " << f.firstValue);
        PageSettings changed = defaults;
        f.change(changed);
        const QStringList after = settingsValues(changed);
        ASSERT_EQ(after.size(), before.size());
        // Counts values that changed; each one must lie inside the field's range.
        int differing = 0;
        for (int i = 0; i < before.size(); ++i) {
            if (before[i] == after[i])
                continue;
            ++differing;
            // A change before firstValue means the field is written earlier than its place.
            EXPECT_GE(i, f.firstValue)
                << before[i].toStdString() << " -> " << after[i].toStdString();
            EXPECT_LT(i, f.firstValue + f.valueCount)
                << before[i].toStdString() << " -> " << after[i].toStdString();
        }
        // At least one value must change, or the setting never reaches the file.
        EXPECT_GT(differing, 0) << "the change is not written";

        // Read back over the defaults, the change is there and written the same.
        ValueWriter w;
        WriteSettings(w, changed);
        const QByteArray bytes = w.data();
        ValueReader r(bytes);
        // Starts from the defaults, so only values written in the file can make the result equal
        // to the changed settings.
        PageSettings read = defaults;
        ReadSettings(r, read);
        EXPECT_TRUE(r.atEnd());
        // Writing the read settings again must give the same values as writing the changed ones.
        EXPECT_EQ(settingsValues(read), after);
    }
}
