// File > Export PDF driven through the main window with scripted dialogs:
// what ends up in the PDF, that the document on screen is left alone, and
// that a cancelled or failed export leaves no file behind.
#include "calendarpanel.h"
#include "designertestutil.h"
#include "filedialogs.h"
#include "pdfexport.h"
#include "pdfexportcommand.h"
#include "pdfexportdialog.h"
#include "pdftools.h"
#include "testfiles.h"
#include "writefailures.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>

using namespace ql;

namespace {

// The file dialog is recorded as title, proposed path, filter and default suffix joined by " | ",
// so the filter has to match this text exactly.
const QString kPdfFilter = QStringLiteral("PDF File (*.pdf)");

// Each test builds one untitled page, scripts the export dialogs through m_dialogs, runs the menu
// command, and then checks both the written file and the page left on screen.
class PdfExport : public DesignerTest
{
protected:
    // An untitled A4 page of the layout showing March 2003, with "Dentist" in
    // cell 2 (a day of a month, a week or an hour row), left unmodified.
    void newPage(TCalendarLayout layout)
    {
        // start() comes first because propertiesEdit and newCalendar() work on the window that
        // start() opens.
        start();
        // The scripted properties dialog applies this edit to the page during newCalendar(); paper
        // size 1 is A4, as the 595 x 842 pts sheet size in the tests shows.
        m_dialogs.propertiesEdit = [layout](TCalendarPanel &page) {
            page.SetCalendarLayout(layout);
            page.SetPaperSize(1);
            page.SetMainCalYear(2003);
            page.SetMainCalMonth(3);
            page.SetMainCalDay(3);
        };
        newCalendar();
        clickCell(2);
        typeText(QStringLiteral("Dentist"));
        // The typed text is committed into cell 2 before the modified flag is cleared, so a later
        // Modified() of true can only come from the export.
        window().DoSaveRichtext();
        window().SetModified(false);
    }

    // Exports with the dialog's answer, saving to file.
    bool exportPdf(PdfExportChoice choice, const QString &file)
    {
        // One answer is queued for the options dialog and one path for the file dialog; the click
        // returns true only when a file was written, and false on a cancel or a failed write.
        m_dialogs.exportAnswers << choice;
        m_dialogs.saveAnswers << file;
        return window().mnuExportPdfClick();
    }

    // The page on screen is the one the user left.
    void expectDocumentUnchanged()
    {
        // Date, cell text, modified flag and file name are all checked, because the export must
        // neither move the page to the exported dates nor save it.
        TCalendarPanel &page = window().CalendarPanel();
        EXPECT_EQ(page.MainCalYear(), 2003);
        EXPECT_EQ(page.MainCalMonth(), 3);
        EXPECT_EQ(page.MainCalDay(), 3);
        EXPECT_EQ(cellText(2), QStringLiteral("Dentist"));
        EXPECT_FALSE(window().Modified());
        EXPECT_TRUE(window().FileName().isEmpty());
    }

    // The files beside the exports, temporary copies included; the
    // settings file aside.
    QStringList filesInFolder() const
    {
        // QDir::Hidden also lists hidden temporary files, so a left-over copy would show up; the
        // settings file lives in the same folder and is removed from the list.
        QStringList files = QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden);
        files.removeAll(QStringLiteral("QL.ini"));
        return files;
    }
};

TEST_F(PdfExport, AYearOfMonthsIsTextOnTwelvePagesAndTheDocumentStaysAsItWas)
{
    newPage(loFullCalendar);
    const QString file = path(QStringLiteral("year.pdf"));
    // The folder is read before the export, because the export is expected to change it to the
    // folder of the chosen file.
    const QString firstFolder = LastFolder(FileKind::Pdf);

    // Twelve consecutive pages, with the cells not repeated.
    ASSERT_TRUE(exportPdf({12, false}, file));

    EXPECT_EQ(m_dialogs.exportDialogs, QList<int>{loFullCalendar});
    // The proposed name is the page's month and year, Mar2003, placed in the last PDF folder.
    EXPECT_EQ(m_dialogs.fileDialogs.constLast(),
              QStringLiteral("Export PDF | ") + firstFolder + QStringLiteral("Mar2003.pdf") +
                  QStringLiteral(" | ") + kPdfFilter + QStringLiteral(" | pdf"));
    // The next export starts where this one went.
    EXPECT_EQ(LastFolder(FileKind::Pdf), QFileInfo(file).absolutePath() + u'/');
    // One progress window is opened for all twelve pages, and it is told about each page in turn.
    EXPECT_EQ(m_dialogs.progressWindows, QList<int>{12});
    EXPECT_EQ(m_dialogs.pagesDone, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_TRUE(m_dialogs.informations.isEmpty()) << m_dialogs.informations.join('|').toStdString();

    const QString info = testsupport::pdfInfo(file);
    EXPECT_EQ(testsupport::pdfPages(info), 12);
    EXPECT_TRUE(info.contains(QStringLiteral("Page size:       595 x 842 pts (A4)")))
        << info.toStdString();
    // The text reads the same on any machine: the page's Liberation faces are
    // PDF's standard fonts, which every reader has, and any other is in the file.
    const QStringList fonts = testsupport::runPdfTool(QStringLiteral("pdffonts"), {file})
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                                  .mid(2);
    // The first two lines of pdffonts output are its column headings, which is why .mid(2) drops
    // them; an empty list would make the loop below pass without checking anything.
    ASSERT_FALSE(fonts.isEmpty());
    // A line passes when it starts with a base-14 family name or when it contains " yes ", which
    // is taken as embedded.
    const QRegularExpression standard(QStringLiteral("^(Helvetica|Times|Courier)[-A-Za-z]* "));
    for (const QString &font : fonts)
        EXPECT_TRUE(font.contains(standard) || font.contains(QStringLiteral(" yes ")))
            << font.toStdString();
    const QString text = testsupport::pdfText(file);
    // pdftotext separates pages with form feeds, and a trailing form feed can add one more, empty
    // piece, hence the at-least check.
    const QStringList pages = text.split(QLatin1Char('\f'));
    ASSERT_GE(pages.size(), 12);
    const char *months[] = {"March",     "April",   "May",      "June",     "July",    "August",
                            "September", "October", "November", "December", "January", "February"};
    // The pages run from March 2003, so indices 0 to 9 are March to December 2003 and indices 10
    // and 11 are January and February 2004.
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_TRUE(pages[i].contains(QLatin1String(months[i]))) << pages[i].toStdString();
        EXPECT_TRUE(pages[i].contains(i < 10 ? QStringLiteral("2003") : QStringLiteral("2004")));
    }
    // Cells belong to the dates of the first page.
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Dentist")));
    // Without repeating, the cell text belongs to one date only, so exactly one of the twelve
    // pages shows it.
    EXPECT_EQ(text.count(QStringLiteral("Dentist")), 1);
    expectDocumentUnchanged();
}

// The export draws the page as it is, down to the settings a page keeps as
// its own (borders, the number's position): the file is the one the writer
// makes of the window's page itself, save for the time it was made.
TEST_F(PdfExport, WritesThePageWithItsOwnBordersAndNumbers)
{
    newPage(loFCMinisInTitle);
    TCalendarPanel &page = window().CalendarPanel();
    // These settings are kept by the page itself, so a matching file shows that the export draws
    // from this page and not from defaults.
    page.SetMiniCellBorder(cbNone);
    page.SetMiniHeadersBorder(cbTop);
    page.SetNumberPosition(cnpCenter);
    const QString exported = path(QStringLiteral("minis.pdf"));
    ASSERT_TRUE(exportPdf({1, false}, exported));

    const QString direct = path(QStringLiteral("direct.pdf"));
    // The direct write is called with the same page count and the same repeat flag as the exported
    // choice.
    ASSERT_TRUE(WritePdf(page, direct, 1, false));
    // Both files get the same creation date, because that date is the one part of the files
    // allowed to differ.
    const QDateTime when(QDate(2003, 3, 3), QTime(12, 0), Qt::UTC);
    QByteArray a = testsupport::readExistingFile(exported);
    QByteArray b = testsupport::readExistingFile(direct);
    ASSERT_TRUE(SetPdfCreationDate(a, when));
    ASSERT_TRUE(SetPdfCreationDate(b, when));
    EXPECT_TRUE(a == b);
}

TEST_F(PdfExport, PagesAndCellsFollowTheChoiceAndTheLayout)
{
    struct Case
    {
        const char *name;
        TCalendarLayout layout;
        PdfExportChoice choice;
        int pages;
        int dentists; // pages repeating the cell
        bool progress;
        const char *sheet; // as pdfinfo reports it
    };
    // The repeat flag decides the Dentist count: it equals the page count when cells are kept, and
    // is 1 otherwise. Whether a progress window appears is fixed case by case in this table.
    const Case cases[] = {
        {"this page", loFullCalendar, {1, false}, 1, 1, false, "595 x 842 pts (A4)"},
        {"three months, no progress window",
         LOFullCalendarLS,
         {3, false},
         3,
         1,
         false,
         "842 x 595 pts (A4)"},
        {"months repeating the cells", loFullCalendar, {4, true}, 4, 4, true, "595 x 842 pts (A4)"},
        {"weeks", loWeek, {5, false}, 5, 1, true, "595 x 842 pts (A4)"},
        {"days repeating the cells", loDay10, {2, true}, 2, 2, false, "595 x 842 pts (A4)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from fresh scripted dialogs and a closed window, because newPage()
        // calls start() again.
        m_dialogs = FakeDialogs();
        if (m_window) {
            m_window->close();
            m_window.reset();
        }
        // newPage() always uses paper size 1, so the landscape layout is what turns the case's A4
        // sheet to 842 x 595.
        newPage(c.layout);
        const QString file = path(QStringLiteral("out.pdf"));
        ASSERT_TRUE(exportPdf(c.choice, file));
        const QString info = testsupport::pdfInfo(file);
        EXPECT_EQ(testsupport::pdfPages(info), c.pages);
        EXPECT_TRUE(info.contains(QLatin1String(c.sheet))) << info.toStdString();
        EXPECT_EQ(testsupport::pdfText(file).count(QStringLiteral("Dentist")), c.dentists);
        EXPECT_EQ(m_dialogs.progressWindows.size(), c.progress ? 1 : 0);
        expectDocumentUnchanged();
    }
}

TEST_F(PdfExport, CancellingLeavesNoFileAndAnOlderOneAsItWas)
{
    newPage(loFullCalendar);
    const QString older = path(QStringLiteral("older.pdf"));
    testsupport::writeFile(older, "the export of last year");
    const QString fresh = path(QStringLiteral("fresh.pdf"));
    // The scripted progress window reports a cancel once page 5 is done.
    m_dialogs.cancelAfterPages = 5;

    // The export is cancelled once over an existing file and once to a new name, and each run
    // stops after page 5.
    for (const QString &file : {older, fresh}) {
        SCOPED_TRACE(file.toStdString());
        m_dialogs.pagesDone.clear();
        EXPECT_FALSE(exportPdf({12, false}, file));
        EXPECT_EQ(m_dialogs.pagesDone, (QList<int>{1, 2, 3, 4, 5}));
    }
    EXPECT_EQ(testsupport::readFile(older), QByteArray("the export of last year"));
    // Only the older file remains, so a cancelled export leaves neither the new file nor any
    // temporary copy in the folder.
    EXPECT_EQ(filesInFolder(), QStringList{QStringLiteral("older.pdf")})
        << "neither the new file nor a temporary copy is left";
    EXPECT_TRUE(m_dialogs.informations.isEmpty()) << "cancelling is not a failure";
    expectDocumentUnchanged();
}

TEST_F(PdfExport, CancelledDialogsWriteNothing)
{
    newPage(loFullCalendar);
    // The options dialog cancelled: no file dialog either.
    EXPECT_FALSE(window().mnuExportPdfClick());
    EXPECT_EQ(m_dialogs.exportDialogs.size(), 1);
    EXPECT_TRUE(m_dialogs.fileDialogs.isEmpty());
    // The file dialog cancelled.
    m_dialogs.exportAnswers << PdfExportChoice{12, false};
    EXPECT_FALSE(window().mnuExportPdfClick());
    EXPECT_EQ(m_dialogs.fileDialogs.size(), 1);
    EXPECT_TRUE(m_dialogs.progressWindows.isEmpty());
    // No progress window and no PDF file, because nothing is written once either dialog is
    // cancelled.
    EXPECT_TRUE(QDir(m_dir.path()).entryList({QStringLiteral("*.pdf")}).isEmpty());
    expectDocumentUnchanged();
}

TEST_F(PdfExport, AFailedWriteIsReportedAndLeavesTheOlderFile)
{
    newPage(loFullCalendar);
    const QString older = path(QStringLiteral("older.pdf"));
    testsupport::writeFile(older, "the export of last year");

    // A folder that is not there.
    const QString missing = path(QStringLiteral("missing/year.pdf"));
    // The missing folder is reported through an information box whose text begins with the path.
    EXPECT_FALSE(exportPdf({2, false}, missing));
    ASSERT_EQ(m_dialogs.informations.size(), 1);
    EXPECT_TRUE(
        m_dialogs.informations[0].startsWith(QStringLiteral("Unable to write to ") + missing))
        << m_dialogs.informations[0].toStdString();

    // A disk that refuses the bytes past the first kilobyte.
    {
        // The limit holds only until the end of this block; active() confirms that the limit took
        // effect, otherwise the write would succeed and the test would prove nothing.
        writefailures::FileSizeLimit full(1024);
        ASSERT_TRUE(full.active());
        // Here the export targets the existing file, so a failure must leave its old bytes in
        // place.
        EXPECT_FALSE(exportPdf({12, false}, older));
    }
    ASSERT_EQ(m_dialogs.informations.size(), 2);
    EXPECT_TRUE(m_dialogs.informations[1].startsWith(QStringLiteral("Unable to write to ") + older))
        << m_dialogs.informations[1].toStdString();
    // The old contents are intact and no partial or temporary file remains beside it.
    EXPECT_EQ(testsupport::readFile(older), QByteArray("the export of last year"));
    EXPECT_EQ(filesInFolder(), QStringList{QStringLiteral("older.pdf")});
    expectDocumentUnchanged();
}

TEST_F(PdfExport, TheMenuItemNeedsAPage)
{
    TCalendarMain &w = start();
    auto *exportItem = w.findChild<QAction *>(QStringLiteral("mnuExportPdf"));
    ASSERT_NE(exportItem, nullptr);
    // Without a page the item is disabled, and calling the handler directly still returns false
    // without opening any dialog.
    EXPECT_FALSE(exportItem->isEnabled());
    EXPECT_FALSE(w.mnuExportPdfClick());
    EXPECT_TRUE(m_dialogs.exportDialogs.isEmpty()) << "no page, no dialog";
    newCalendar();
    // newCalendar() provides a page, which enables the item; triggering it then reaches the
    // options dialog.
    EXPECT_TRUE(exportItem->isEnabled());
    exportItem->trigger();
    EXPECT_EQ(m_dialogs.exportDialogs.size(), 1);
}

// These tests drive the dialog on its own, through its child widgets found by object name.
TEST(PdfExportWindow, OffersThisPageOrARunInTheLayoutsUnit)
{
    struct Case
    {
        const char *name;
        TCalendarLayout layout;
        const char *unit;
        int proposed;
    };
    // The proposed run is 12 for month layouts, mini grid included, and 2 for the week, two-week
    // and day layouts.
    const Case cases[] = {
        {"month", loFullCalendar, "months", 12},
        {"mini grid", loMC12Month, "months", 12},
        {"week", loWeek, "weeks", 2},
        {"two weeks", lo2Week, "two-week periods", 2},
        {"day", loDay15, "days", 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // PdfExportUnit gives the same unit text that the dialog's label shows.
        EXPECT_EQ(PdfExportUnit(c.layout), QLatin1String(c.unit));
        PdfExportDialog dialog(c.layout);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Export PDF"));
        auto *unit = dialog.findChild<QLabel *>(QStringLiteral("unit"));
        auto *thisPage = dialog.findChild<QRadioButton *>(QStringLiteral("thisPage"));
        auto *run = dialog.findChild<QRadioButton *>(QStringLiteral("consecutive"));
        auto *pages = dialog.findChild<QSpinBox *>(QStringLiteral("pages"));
        auto *keep = dialog.findChild<QCheckBox *>(QStringLiteral("keepContents"));
        ASSERT_TRUE(unit && thisPage && run && pages && keep);
        EXPECT_EQ(unit->text(), QLatin1String(c.unit));
        EXPECT_EQ(pages->value(), c.proposed);

        // This page, whatever the number says: nothing to repeat cells on.
        EXPECT_TRUE(thisPage->isChecked());
        EXPECT_FALSE(keep->isEnabled());
        // With "this page" chosen, the choice is one page without repeated cells, whatever the
        // spin box holds.
        EXPECT_EQ(dialog.choice(), (PdfExportChoice{1, false}));

        // Changing the number chooses the run.
        pages->setValue(24);
        EXPECT_TRUE(run->isChecked());
        EXPECT_TRUE(keep->isEnabled());
        keep->setChecked(true);
        EXPECT_EQ(dialog.choice(), (PdfExportChoice{24, true}));
        // A value past the maximum is clamped, so the choice never asks for more than
        // kMaxPdfExportPages pages.
        pages->setValue(kMaxPdfExportPages + 1);
        EXPECT_EQ(dialog.choice().Pages, kMaxPdfExportPages);

        thisPage->setChecked(true);
        EXPECT_EQ(dialog.choice(), (PdfExportChoice{1, false}));

        // Embedding every font goes with either answer.
        auto *embed = dialog.findChild<QCheckBox *>(QStringLiteral("embedFonts"));
        ASSERT_TRUE(embed);
        EXPECT_FALSE(embed->isChecked());
        embed->setChecked(true);
        // The third member is EmbedFonts; it is set even when "this page" is chosen.
        EXPECT_EQ(dialog.choice(), (PdfExportChoice{1, false, true}));
        run->setChecked(true);
        // Back on the run, the clamped count and the keep box that was checked earlier return
        // unchanged.
        EXPECT_EQ(dialog.choice(), (PdfExportChoice{kMaxPdfExportPages, true, true}));
    }
    // The dialog starts with the answer it is given (the last one).
    PdfExportDialog remembered(loFullCalendar, true);
    auto *embed = remembered.findChild<QCheckBox *>(QStringLiteral("embedFonts"));
    ASSERT_TRUE(embed);
    EXPECT_TRUE(embed->isChecked());
    EXPECT_TRUE(remembered.choice().EmbedFonts);
}

TEST_F(PdfExport, EveryFontIsEmbeddedWhenAskedAndTheAnswerIsRemembered)
{
    newPage(loFullCalendar);
    // For each font line that pdffonts lists, this records whether it reads " yes ".
    const auto embedded = [](const QString &file) {
        const QStringList fonts = testsupport::runPdfTool(QStringLiteral("pdffonts"), {file})
                                      .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                                      .mid(2);
        std::vector<bool> each;
        for (const QString &font : fonts)
            each.push_back(font.contains(QStringLiteral(" yes ")));
        return each;
    };
    // The remembered answer is false before this test's first export.
    EXPECT_FALSE(PdfExportCommand::embedFontsChosen());
    const QString all = path(QStringLiteral("all.pdf"));
    ASSERT_TRUE(exportPdf({1, false, true}, all));
    const std::vector<bool> allFonts = embedded(all);
    ASSERT_FALSE(allFonts.empty());
    EXPECT_EQ(allFonts, std::vector<bool>(allFonts.size(), true));
    // An embedding export is remembered, and the next export without embedding resets the memory
    // to false.
    EXPECT_TRUE(PdfExportCommand::embedFontsChosen());

    const QString standard = path(QStringLiteral("standard.pdf"));
    ASSERT_TRUE(exportPdf({1, false, false}, standard));
    const std::vector<bool> standardFonts = embedded(standard);
    ASSERT_FALSE(standardFonts.empty());
    EXPECT_EQ(standardFonts, std::vector<bool>(standardFonts.size(), false));
    EXPECT_FALSE(PdfExportCommand::embedFontsChosen());
    // Without embedding the standard fonts are used, and the text can still be extracted.
    EXPECT_TRUE(testsupport::pdfText(standard).contains(QStringLiteral("Dentist")));
    expectDocumentUnchanged();
}

} // namespace
