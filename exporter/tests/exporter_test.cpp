// Runs the real quillon-export program and looks at what it leaves behind.
#include "calendarpanel.h"
#include "error.h"
#include "pdftools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Result of one child run: its exit status and everything it wrote to standard error, decoded from
// the local 8-bit encoding. The failure tests check the prefix, the usage text and the line breaks
// in that text.
struct ExportRun
{
    int exitCode = -1;
    QString err;
};

// The child gets a fixed locale and time zone whatever the test runs under:
// month names, the planner's times and today's date come from them.
QProcessEnvironment pinnedEnvironment()
{
    // Starts from the test support's C-locale environment, then pins the time zone. The offscreen
    // platform lets the child draw pages without a display.
    QProcessEnvironment env = testsupport::cLocaleEnvironment();
    env.insert(QStringLiteral("TZ"), QStringLiteral("UTC"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

ExportRun exportWith(const QStringList &args,
                     const QList<QPair<QString, QString>> &environment = {})
{
    QProcessEnvironment env = pinnedEnvironment();
    // insert replaces a variable that is already set, so a test can override the pinned TZ, LANG
    // or LC_ALL. The zone loop in the reproducibility test relies on this.
    for (const auto &[name, value] : environment)
        env.insert(name, value);
    QProcess p;
    p.setProcessEnvironment(env);
    // QL_EXPORTER is used inside QStringLiteral, so it must expand to a string literal naming the
    // built program.
    p.start(QStringLiteral(QL_EXPORTER), args);
    // Waits up to 30 seconds. The 366-page PDF case has to finish inside this limit, or the
    // exit-code check sees a run that never completed.
    p.waitForFinished(30000);
    return {p.exitCode(), QString::fromLocal8Bit(p.readAllStandardError())};
}

// The environment of a run under the given locale.
QList<QPair<QString, QString>> inLocale(const QString &locale)
{
    // LC_ALL takes precedence over LANG, so setting both makes the requested locale win whatever
    // the pinned base environment holds.
    return {{QStringLiteral("LANG"), locale}, {QStringLiteral("LC_ALL"), locale}};
}

} // namespace

TEST(Exporter, WritesPageImagesAtTheZoomGiven)
{
    QTemporaryDir dir;
    // Each case pairs command-line options with an output name, whose extension picks the image
    // format, and the expected pixel size. At zoom 70 each side is 70% of the default 816×1056:
    // 816×0.7≈571 and 1056×0.7≈739.
    struct Case
    {
        QStringList args;
        const char *file;
        QSize size;
    } cases[] = {
        {{}, "default.png", {816, 1056}},
        {{"--zoom", "70"}, "zoom70.png", {571, 739}},
        {{"--layout", "LOFullCalendarLS"}, "landscape.bmp", {1056, 816}},
        {{"--layout", "9", "--paper", "a4"}, "a4ls.png", {1122, 793}},
        {{"--layout", "loday15", "--day", "31", "--month", "12", "--year", "1997"},
         "day.png",
         {816, 1056}},
        {{"--week-start", "monday", "--zoom", "50"}, "monday.png", {408, 528}},
        {{"--paper", "A3"}, "a3.png", {1122, 1587}},
        {{"--layout", "loFCMinisInTitleLS", "--paper", "a5", "--week-numbers"},
         "a5ls.png",
         {793, 559}},
        {{"--layout", "loMC12Month", "--paper", "legal"}, "legal.png", {816, 1344}},
        {{"--layout", "loWeek", "--paper", "tabloid", "--week-numbers"},
         "tabloid.png",
         {1056, 1632}},
    };
    // SCOPED_TRACE puts the file name on any failure, since all cases share one loop.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        const QString out = dir.filePath(QString::fromLatin1(c.file));
        const ExportRun r = exportWith(c.args + QStringList{QStringLiteral("-o"), out});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        const QImage img(out);
        ASSERT_FALSE(img.isNull());
        EXPECT_EQ(img.size(), c.size);
        // A page was drawn: grid lines and text leave plenty of dark pixels.
        int dark = 0;
        // Samples every second pixel in both directions, a quarter of the image. More than 500
        // dark samples rules out a blank or nearly blank page.
        for (int y = 0; y < img.height(); y += 2)
            for (int x = 0; x < img.width(); x += 2)
                dark += qGray(img.pixel(x, y)) < 128;
        EXPECT_GT(dark, 500);
    }
}

TEST(Exporter, BadRequestsExitWithStatusTwoAndTheUsage)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("x.png"));
    // Every case is a command line the program must refuse before writing: values out of range, an
    // unknown option, an unsupported extension, a missing value, no output, an impossible day,
    // years just outside 1 to 9999, and a PDF-only option with a PNG output.
    const QStringList cases[] = {
        {"--layout", "22", "-o", out},
        {"--layout", "loNothing", "-o", out},
        {"--paper", "b5", "-o", out},
        {"--month", "13", "-o", out},
        {"--week-start", "friday", "-o", out},
        {"--zoom", "abc", "-o", out},
        {"--bogus", "-o", out},
        {"-o", dir.filePath("x.gif")},
        {"--layout"},
        {},
        {"--day", "30", "--month", "2", "--year", "1997", "-o", out},
        {"--year", "0", "-o", out},
        {"--year", "10000", "-o", out},
        {"--embed-fonts", "-o", out},
    };
    for (const auto &args : cases) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const ExportRun r = exportWith(args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.err.contains(QLatin1String("usage:"))) << r.err.toStdString();
        // All cases share one output path, so this also proves that no earlier refused case left a
        // file behind.
        EXPECT_FALSE(QFile::exists(out));
    }
}

TEST(Exporter, EveryFailureIsReportedOneWayWithTheStatusOfItsKind)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("x.png"));
    const QString unwritable = dir.filePath(QStringLiteral("missing/page.png"));
    // firstLine is the expected start of the message after the program's name prefix. status 2
    // marks a bad command line and status 1 a failure while running.
    struct Case
    {
        QStringList args;
        int status;
        QString firstLine;
    } cases[] = {
        {{"--bogus", "-o", out}, 2, "unknown option --bogus"},
        {{"--layout"}, 2, "missing value after '--layout'"},
        {{"--zoom", "abc", "-o", out}, 2, "bad value for --zoom: abc"},
        {{"a.qlf", "b.qlf", "-o", out}, 2, "unexpected argument b.qlf"},
        {{"--months", "2", "-o", out}, 2, "--months and --keep-contents need a .pdf output"},
        {{"--months", "367", "-o", dir.filePath(QStringLiteral("x.pdf"))},
         2,
         "bad value for --months: 367"},
        {{"--day", "31", "--month", "4", "--year", "1997", "-o", out},
         2,
         "day 31 is not in month 4 of 1997"},
        {{"-o", unwritable}, 1, "Unable to write to " + unwritable},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const ExportRun r = exportWith(c.args);
        EXPECT_EQ(r.exitCode, c.status);
        const QStringList lines = r.err.split(QLatin1Char('\n'));
        // Only the first line is compared, because status-2 runs go on with the usage text.
        EXPECT_TRUE(lines.constFirst().startsWith(QStringLiteral("quillon-export: ") + c.firstLine))
            << r.err.toStdString();
        // The usage follows a bad command line only.
        EXPECT_EQ(r.err.contains(QLatin1String("\nusage: quillon-export")), c.status == 2)
            << r.err.toStdString();
    }
}

TEST(Exporter, UnwritableOutputLeavesNoFile)
{
    QTemporaryDir dir;
    // Two directory levels are missing, so the write cannot succeed without creating folders.
    const QString out = dir.filePath(QStringLiteral("missing/folder/page.png"));
    const ExportRun r = exportWith({QStringLiteral("-o"), out});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("Unable to write to ") + out)) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(out));
    // The temporary directory stays empty: a failed write leaves no partly written or temporary
    // file beside the target.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

TEST(Exporter, CalendarFilesAndStyleSheetsInAndOut)
{
    QTemporaryDir dir;
    const QString qlf = dir.filePath(QStringLiteral("cal.qlf"));
    const QString qls = dir.filePath(QStringLiteral("style.qls"));
    // The output extension decides what is saved: .qlf writes a calendar file and .qls a style
    // sheet, with no image drawn.
    ExportRun r = exportWith(
        {"--layout", "loWeek", "--month", "3", "--year", "2027", "--day", "8", "-o", qlf});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    r = exportWith({"--layout", "LOFullCalendarLS", "--paper", "a4", "-o", qls});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();

    // The file's layout and date hold where the command line says nothing...
    const QString week = dir.filePath(QStringLiteral("week.png"));
    r = exportWith({qlf, "-o", week});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(QImage(week).size(), QSize(816, 1056));
    // ...a style sheet brings its layout and paper...
    const QString styled = dir.filePath(QStringLiteral("styled.png"));
    r = exportWith({qlf, "--style", qls, "--zoom", "50", "-o", styled});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The style sheet's A4 landscape layout at zoom 50 gives half of 1122×793, that is 561×396
    // (793/2=396.5 becomes 396), instead of the calendar file's letter portrait size.
    EXPECT_EQ(QImage(styled).size(), QSize(561, 396));
    // ...and options on the command line come last.
    const QString again = dir.filePath(QStringLiteral("again.qlf"));
    // Layout 0 given on the command line overrides the style sheet's landscape layout, while the
    // paper still comes from the style sheet.
    r = exportWith({qlf, "--style", qls, "--layout", "0", "-o", again});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    QFile f(again);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The check is on the saved file's raw leading bytes, so it depends on the calendar file's
    // on-disk layout as well as on the option order.
    EXPECT_TRUE(bytes.startsWith(QByteArray::fromHex("0102010201"
                                                     "0201"
                                                     "0200"))); // A4, portrait

    // The new papers and week numbers are saved, and taken from the file.
    const QString a5 = dir.filePath(QStringLiteral("a5.qlf"));
    r = exportWith({qlf, "--paper", "a5", "--week-numbers", "-o", a5});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    ql::TCalendarPanel page;
    page.LoadFromCalendarFile(a5);
    EXPECT_EQ(page.Paper(), ql::psA5);
    EXPECT_TRUE(page.WeekNumbers());
    const QString small = dir.filePath(QStringLiteral("a5.png"));
    r = exportWith({a5, "-o", small});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // A5 portrait at zoom 100 is the A5 landscape size from the first test with its sides swapped.
    EXPECT_EQ(QImage(small).size(), QSize(559, 793));
}

TEST(Exporter, NewPagesTakeWeekStartAndPaperFromTheLocale)
{
    QTemporaryDir dir;
    struct Case
    {
        const char *locale;
        // Values as StartOfWeek() and PaperSize() report them for a freshly made page.
        int startOfWeek; // 1 Sunday, 2 Monday
        int paperSize;   // 0 Letter, 1 A4
    } cases[] = {
        {"en_US.UTF-8", 1, 0}, {"fr_CA.UTF-8", 1, 0}, {"de_DE.UTF-8", 2, 1},
        {"en_GB.UTF-8", 2, 1}, {"C.UTF-8", 1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.locale);
        const QString out = dir.filePath(QString::fromLatin1(c.locale) + ".qlf");
        // Each run starts with no input file, so both values come from the child's locale alone.
        const ExportRun r = exportWith({"-o", out}, inLocale(QString::fromLatin1(c.locale)));
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        ql::TCalendarPanel page;
        page.LoadFromCalendarFile(out);
        EXPECT_EQ(page.StartOfWeek(), c.startOfWeek);
        EXPECT_EQ(page.PaperSize(), c.paperSize);
    }

    // A calendar file keeps its own values under any locale; options still win.
    const QString american = dir.filePath("en_US.UTF-8.qlf");
    const QString kept = dir.filePath("kept.qlf");
    // A file made under the American locale is re-exported under a German one. The loaded values
    // must stay Sunday and Letter rather than switch to the locale's defaults.
    ExportRun r = exportWith({american, "-o", kept}, inLocale(QStringLiteral("de_DE.UTF-8")));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    ql::TCalendarPanel page;
    page.LoadFromCalendarFile(kept);
    EXPECT_EQ(page.StartOfWeek(), 1);
    EXPECT_EQ(page.PaperSize(), 0);
    // This run has no input file, so without the two options the German locale would give Monday
    // and A4.
    r = exportWith({"--week-start", "sunday", "--paper", "letter", "-o", kept},
                   inLocale(QStringLiteral("de_DE.UTF-8")));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    page.LoadFromCalendarFile(kept);
    EXPECT_EQ(page.StartOfWeek(), 1);
    EXPECT_EQ(page.PaperSize(), 0);
}

TEST(Exporter, YearsOneTo9999InAndOut)
{
    QTemporaryDir dir;
    // 1 and 9999 are the ends of the accepted range; the bad-request test rejects 0 and 10000.
    // Each year must survive a save and reload, then export again from the saved file.
    for (const char *year : {"1", "99", "9999"}) {
        SCOPED_TRACE(year);
        const QString qlf = dir.filePath(QStringLiteral("year.qlf"));
        ExportRun r = exportWith({"--year", year, "--month", "1", "-o", qlf});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        ql::TCalendarPanel page;
        page.LoadFromCalendarFile(qlf);
        EXPECT_EQ(page.MainCalYear(), QByteArray(year).toInt());
        // The file it wrote is one it reads.
        r = exportWith({qlf, "-o", dir.filePath(QStringLiteral("year.png"))});
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    }
}

TEST(Exporter, UnreadableInputsSayWhich)
{
    QTemporaryDir dir;
    const QString junk = dir.filePath(QStringLiteral("junk.qlf"));
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("this is not a calendar");
    f.close();
    const QString out = dir.filePath(QStringLiteral("out.png"));
    // The second line is the reader's own reason.
    QString reason;
    // Loads the junk file in this process to learn the exact message the reader raises, which the
    // child must then print as its second line.
    try {
        ql::TCalendarPanel page;
        page.LoadFromCalendarFile(junk);
    } catch (const ql::Error &e) {
        reason = e.message();
    }
    ASSERT_FALSE(reason.isEmpty());
    ExportRun r = exportWith({junk, "-o", out});
    EXPECT_EQ(r.exitCode, 1);
    // The whole standard error, trimmed, must be exactly two lines: the program's sentence naming
    // the file, then the reader's reason, and nothing else.
    EXPECT_EQ(r.err.trimmed(), QStringLiteral("quillon-export: Unable to open %1. Possibly "
                                              "corrupted, possibly not a Calendar file\n%2")
                                   .arg(junk, reason));
    EXPECT_FALSE(QFile::exists(out));

    // The same junk bytes given as a style sheet must be reported as a bad Style file, not a bad
    // Calendar file.
    r = exportWith({"--style", junk, "-o", out});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QLatin1String("possibly not a Calendar Style file\n")))
        << r.err.toStdString();
    // A file that does not exist is also a runtime failure with status 1, and no output is made.
    r = exportWith({dir.filePath(QStringLiteral("missing.qlf")), "-o", out});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_FALSE(QFile::exists(out));
}

TEST(Exporter, PdfPagesAreSearchableAndSized)
{
    QTemporaryDir dir;
    struct Case
    {
        // size is matched as text in the PDF information dump. Letter is 612×792 points (8.5×11
        // inches at 72 points an inch), A4 landscape 842×595, tabloid 792×1224. A3 and A5 are
        // matched by the paper name the dump shows.
        QStringList args;
        const char *file;
        int pages;
        // The week cases step seven days from their start date. The day-planner cases step one day
        // across the 2028 leap day.
        const char *size;
        QStringList texts;
    } cases[] = {
        {{"--layout", "loFC12After", "--month", "1", "--year", "1997"},
         "one.pdf",
         1,
         "612 x 792",
         {"January 1997", "December 1997", "Wednesday"}},
        {{"--layout", "LOFullCalendarLS", "--paper", "a4", "--month", "11", "--year", "1997",
          "--months", "12"},
         "year.pdf",
         12,
         "842 x 595",
         {"November 1997", "December 1997", "January 1998", "October 1998"}},
        {{"--layout", "loWeek", "--month", "12", "--year", "1997", "--day", "29", "--months", "3"},
         "weeks.pdf",
         3,
         "612 x 792",
         {"December 29, 1997 - January 4, 1998", "January 5-11, 1998", "January 12-18, 1998"}},
        {{"--layout", "loDay10", "--month", "2", "--year", "2028", "--day", "28", "--months", "3"},
         "days.pdf",
         3,
         "612 x 792",
         {"Monday, February 28, 2028", "February 29, 2028", "Wednesday, March 1, 2028", "8:00 AM"}},
        {{"--layout", "loWeek", "--month", "12", "--year", "2026", "--day", "28", "--months", "2",
          "--paper", "tabloid", "--week-numbers"},
         "tabloid.pdf",
         2,
         "792 x 1224",
         {"December 28, 2026 - January 3, 2027 (Week 53)", "January 4-10, 2027 (Week 1)"}},
        {{"--layout", "loFullCalendar", "--month", "1", "--year", "2021", "--week-start", "sunday",
          "--paper", "a3", "--week-numbers"},
         "a3.pdf",
         1,
         "(A3)",
         {"January 2021", "53", "4"}},
        // A year of day pages, as many as the designer's Export PDF offers.
        {{"--layout", "loDay10", "--month", "1", "--year", "2028", "--day", "1", "--months", "366"},
         "leapyear.pdf",
         366,
         "612 x 792",
         {"Saturday, January 1, 2028", "Sunday, December 31, 2028"}},
        {{"--layout", "loMC12Month", "--month", "6", "--year", "1997", "--paper", "a5"},
         "a5.pdf",
         1,
         "(A5)",
         {"June 1997", "May 1998"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        const QString out = dir.filePath(QString::fromLatin1(c.file));
        const ExportRun r = exportWith(c.args + QStringList{QStringLiteral("-o"), out});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        // Pages and sizes are read back by an external PDF tool, so the test sees the file as a
        // reader does.
        const QString info = testsupport::pdfInfo(out);
        EXPECT_TRUE(
            info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(c.pages))))
            << info.toStdString();
        EXPECT_TRUE(info.contains(QString::fromLatin1(c.size))) << info.toStdString();
        // simplified() joins text the extractor split over several lines or spaces, so multi-word
        // titles still match.
        const QString text = testsupport::pdfText(out).simplified();
        for (const QString &t : c.texts)
            EXPECT_TRUE(text.contains(t))
                << t.toStdString() << " in " << text.left(400).toStdString();
        // Allows under 100 KiB per page. A file that embedded every page as an image instead of
        // text would be expected to exceed this.
        EXPECT_LT(QFileInfo(out).size(), 100 * 1024 * c.pages);
    }
}

namespace {

// pdffonts' rows: name, type, encoding, embedded...
QStringList pdfFonts(const QString &file)
{
    // mid(2) drops pdffonts' column heading line and the dashed line under it, leaving one row per
    // font.
    return testsupport::runPdfTool(QStringLiteral("pdffonts"), {file})
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
        .mid(2);
}

} // namespace

TEST(Exporter, PdfTextUsesTheStandardFontsUnlessItNeedsItsOwn)
{
    QTemporaryDir dir;
    // Cells in other scripts, and one in a font PDF readers do not have.
    const auto pageWith = [&](const QString &name, const QString &text, const QString &family) {
        ql::TCalendarPanel page;
        page.SetMainCalMonth(5);
        page.SetMainCalYear(2027);
        QTextCharFormat format;
        if (!family.isEmpty())
            format.setFontFamilies({family});
        QTextCursor(&page.CellStorage(12).document()).insertText(text, format);
        QString qlf = dir.filePath(name);
        page.SaveToCalendarFile(qlf);
        return qlf;
    };
    const QString notes = QStringLiteral(QL_TEST_DATA "/documents/notes.qlf");
    struct Case
    {
        const char *name;
        QStringList args;
        // Each PDF has either every font embedded or none of them; a mix fails the per-row check.
        bool embedded; // every font in the file; otherwise none
        QString text;
    } cases[] = {
        {"Liberation faces", {notes}, false, QStringLiteral("Book club")},
        {"Liberation faces, embedded on request",
         {notes, QStringLiteral("--embed-fonts")},
         true,
         QStringLiteral("Book club")},
        {"Greek",
         {pageWith(QStringLiteral("greek.qlf"), QStringLiteral("Καλημέρα σας"), {})},
         true,
         QStringLiteral("Καλημέρα σας")},
        {"Polish",
         {pageWith(QStringLiteral("polish.qlf"), QStringLiteral("Zażółć gęślą jaźń"), {})},
         true,
         QStringLiteral("Zażółć gęślą jaźń")},
        {"another font",
         {pageWith(QStringLiteral("dejavu.qlf"), QStringLiteral("Dentist at ten"),
                   QStringLiteral("DejaVu Sans"))},
         true,
         QStringLiteral("Dentist at ten")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Cases reuse one output path. Each run replaces the previous file, and each case reads
        // only its own run's output.
        const QString out = dir.filePath(QStringLiteral("fonts.pdf"));
        const ExportRun r = exportWith(c.args + QStringList{QStringLiteral("-o"), out});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        const QStringList fonts = pdfFonts(out);
        ASSERT_FALSE(fonts.isEmpty());
        for (const QString &font : fonts) {
            // pdffonts marks embedding in its own column. " yes " with surrounding spaces matches
            // that column rather than a font name.
            EXPECT_EQ(font.contains(QStringLiteral(" yes ")), c.embedded) << font.toStdString();
            if (!c.embedded) {
                // Without embedding, each font must be one of the standard PDF families,
                // optionally followed by a style suffix.
                EXPECT_TRUE(font.contains(
                    QRegularExpression(QStringLiteral("^(Helvetica|Times|Courier)[-A-Za-z]* "))))
                    << font.toStdString();
            }
        }
        EXPECT_TRUE(testsupport::pdfText(out).simplified().contains(c.text));
        // No page count is given on the command line, so each export is one page.
        EXPECT_EQ(testsupport::pdfPages(testsupport::pdfInfo(out)), 1);
    }
}

TEST(Exporter, PagesAfterTheFirstHaveEmptyCellsUnlessKept)
{
    QTemporaryDir dir;
    const QString qlf = dir.filePath(QStringLiteral("note.qlf"));
    // A calendar file whose cell 10 holds a note, made with the exporter itself.
    {
        ql::TCalendarPanel page;
        page.SetMainCalMonth(3);
        // The note goes into cell 10 of a March page and is saved, so the three-page exports start
        // with that cell filled.
        QTextCursor(&page.CellStorage(10).document()).insertText(QStringLiteral("Dentist"));
        page.SaveToCalendarFile(qlf);
    }
    const QString plain = dir.filePath(QStringLiteral("plain.pdf"));
    const QString kept = dir.filePath(QStringLiteral("kept.pdf"));
    ASSERT_EQ(exportWith({qlf, "--months", "3", "-o", plain}).exitCode, 0);
    ASSERT_EQ(exportWith({qlf, "--months", "3", "--keep-contents", "-o", kept}).exitCode, 0);
    // Without --keep-contents only the first of the three pages prints the note; with it, all
    // three do.
    EXPECT_EQ(testsupport::pdfText(plain).count(QStringLiteral("Dentist")), 1);
    EXPECT_EQ(testsupport::pdfText(kept).count(QStringLiteral("Dentist")), 3);
}

TEST(Exporter, AChangeOfLayoutClassClearsTheCells)
{
    QTemporaryDir dir;
    const QString qlf = dir.filePath(QStringLiteral("month.qlf"));
    {
        ql::TCalendarPanel page;
        page.SetMainCalMonth(3);
        page.SetMainCalYear(2027);
        QTextCursor(&page.CellStorage(10).document()).insertText(QStringLiteral("Dentist"));
        page.SaveToCalendarFile(qlf);
    }
    struct Case
    {
        const char *layout;
        bool kept;
    } cases[] = {
        {"LOFullCalendarLS", true}, // another month layout: same cells, same days
        {"loFC6Before6After", true}, {"loWeek", false}, // a month's day 10 is no week planner row
        {"lo2Week", false},          {"loDay10", false},
        {"loMC12Month", false}, // minis only: no cells at all
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.layout);
        const QString out = dir.filePath(QStringLiteral("%1.qlf").arg(QLatin1String(c.layout)));
        const ExportRun r = exportWith({qlf, "--layout", QLatin1String(c.layout), "-o", out});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        ql::TCalendarPanel saved;
        saved.LoadFromCalendarFile(out);
        // HasContents() is checked as well as cell 10, so a cleared page must have no content in
        // any cell.
        EXPECT_EQ(saved.HasContents(), c.kept);
        EXPECT_EQ(saved.CellStorage(10).document().toPlainText() == QLatin1String("Dentist"),
                  c.kept);
        const QString pdf = dir.filePath(QStringLiteral("%1.pdf").arg(QLatin1String(c.layout)));
        // The same switch written as a PDF must agree with the saved file about whether the note
        // survives.
        ASSERT_EQ(exportWith({qlf, "--layout", QLatin1String(c.layout), "-o", pdf}).exitCode, 0);
        EXPECT_EQ(testsupport::pdfText(pdf).contains(QLatin1String("Dentist")), c.kept);
    }
}

TEST(Exporter, EventsGoIntoTheCellsOfEachPagesOwnDates)
{
    QTemporaryDir dir;
    const QString holidays = QStringLiteral(QL_HOLIDAYS_SOURCE "/us.ics");
    const QString birthdays = dir.filePath(QStringLiteral("birthdays.csv"));
    {
        QFile f(birthdays);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Two birthdays in February and November: each must land only on its own month's page of
        // the year.
        f.write("date,text\n2026-02-14,Ann's birthday\n2026-11-03,Bob's birthday\n");
    }
    struct Case
    {
        const char *name;
        QStringList extra;
    };
    // With the cells kept from page to page, each page still shows only its
    // own month's events.
    const Case cases[] = {{"cells cleared after the first page", {}},
                          {"cells kept", {QStringLiteral("--keep-contents")}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString out = dir.filePath(QStringLiteral("year.pdf"));
        const ExportRun r =
            exportWith(QStringList{"--events", holidays, "--events", birthdays, "--month", "1",
                                   "--year", "2026", "--months", "12", "-o", out} +
                       c.extra);
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        // The text extractor separates pages with form feeds, so each list item is one page's
        // text, counted from 0 for January.
        QStringList pages = testsupport::pdfText(out).split(QLatin1Char('\f'));
        // At least 12 and not exactly 12, because text after the last form feed can add a further
        // item.
        ASSERT_GE(pages.size(), 12);
        // A summary may wrap in its cell.
        for (QString &p : pages)
            p = p.simplified();
        struct Expect
        {
            int page;
            const char *text;
        };
        const Expect present[] = {
            {0, "New Year's Day"},   {0, "Martin Luther King, Jr. Day"},
            {1, "Ann's birthday"},   {4, "Memorial Day"},
            {6, "Independence Day"}, {8, "Labor Day"},
            {10, "Bob's birthday"},  {10, "Thanksgiving"},
            {11, "Christmas Day"},
        };
        // Each event must appear on exactly its own page and on none of the other eleven.
        for (const Expect &e : present) {
            for (int p = 0; p < 12; ++p)
                EXPECT_EQ(pages.at(p).contains(QLatin1String(e.text)), p == e.page)
                    << e.text << " on page " << p + 1;
        }
    }
}

TEST(Exporter, ABadEventsFileLeavesNoOutput)
{
    QTemporaryDir dir;
    const QString bad = QStringLiteral(QL_EVENTS_ERRORS "/nostart.ics");
    const QString out = dir.filePath(QStringLiteral("out.pdf"));
    const ExportRun r = exportWith({"--events", bad, "-o", out});
    EXPECT_EQ(r.exitCode, 1);
    // The message names the events file and the line where reading failed.
    EXPECT_TRUE(r.err.contains(bad + QStringLiteral(", line 3:"))) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(out));
    // An events file that does not exist also fails with status 1 before any output is written.
    EXPECT_EQ(
        exportWith({"--events", dir.filePath(QStringLiteral("none.ics")), "-o", out}).exitCode, 1);
    EXPECT_FALSE(QFile::exists(out));
}

// The same command writes the same bytes, whatever the time zone it runs in,
// once SOURCE_DATE_EPOCH fixes the creation date; pictures in cells are kept
// lossless rather than turned into JPEG.
TEST(Exporter, SourceDateEpochMakesPdfsReproducible)
{
    QTemporaryDir dir;
    const QString qlf = dir.filePath(QStringLiteral("picture.qlf"));
    {
        // A photo-like picture without transparency: the kind the PDF writer
        // would store as JPEG.
        QImage picture(48, 32, QImage::Format_RGB32);
        // Smoothly varying colours with no alpha channel make a picture that a JPEG filter would
        // be chosen for, which this test must not see.
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, qRgb(x * 5, (x * y) % 256, 255 - y * 7));
        }
        ql::TCalendarPanel page;
        page.SetMainCalMonth(3);
        page.SetMainCalYear(2027);
        QTextDocument &doc = page.CellStorage(10).document();
        // The image is stored as a document resource named p, and the inserted image refers to it
        // by that name, so the saved calendar file carries the picture.
        doc.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("p")), picture);
        QTextImageFormat image;
        image.setName(QStringLiteral("p"));
        QTextCursor(&doc).insertImage(image);
        page.SaveToCalendarFile(qlf);
    }
    const QStringList args = {qlf, QStringLiteral("--months"), QStringLiteral("2"),
                              QStringLiteral("-o")};
    const QString epoch = QStringLiteral("SOURCE_DATE_EPOCH");
    QList<QByteArray> outputs;
    // Zones on both sides of UTC, with UTC repeated. Any local-time leak into the creation date or
    // other bytes would make the outputs differ.
    for (const char *zone : {"UTC", "XST-3", "UTC", "YST+10"}) {
        SCOPED_TRACE(zone);
        const QString out = dir.filePath(QStringLiteral("out%1.pdf").arg(outputs.size()));
        const ExportRun r = exportWith(args + QStringList{out},
                                       {{epoch, "1700000000"}, {"TZ", QString::fromLatin1(zone)}});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        QFile f(out);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        outputs.append(f.readAll());
        // The creation date is written in UTC with a Z suffix, whatever TZ the child ran under.
        EXPECT_TRUE(outputs.constLast().contains("/CreationDate (D:20231114221320Z)"));
        // No DCTDecode filter means the picture was not stored as JPEG; FlateDecode shows it was
        // compressed without loss.
        EXPECT_FALSE(outputs.constLast().contains("/DCTDecode"));
        EXPECT_TRUE(outputs.constLast().contains("/FlateDecode"));
        EXPECT_EQ(testsupport::pdfPages(testsupport::pdfInfo(out)), 2);
    }
    // All four files must be byte-for-byte equal to the first one, not just hold the same creation
    // date.
    for (const QByteArray &o : outputs)
        EXPECT_TRUE(o == outputs.constFirst());

    // Rejected forms of SOURCE_DATE_EPOCH: words, a negative value, hexadecimal, a leading space,
    // exponent notation, and a number too large for the program to accept.
    for (const char *bad : {"soon", "-5", "0x10", " 12", "1e9", "99999999999999"}) {
        SCOPED_TRACE(bad);
        const QString out = dir.filePath(QStringLiteral("bad.pdf"));
        const ExportRun r =
            exportWith(args + QStringList{out}, {{epoch, QString::fromLatin1(bad)}});
        // A bad epoch counts as a bad request (status 2) and is reported before any file is
        // written.
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.err.startsWith(
            QStringLiteral("quillon-export: SOURCE_DATE_EPOCH must be whole seconds since 1970: ")))
            << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(out));
    }
}
