// Print, Print Setup, the printer margin check and Save As Bitmap, driven
// through the main window. Printing goes to PDF files chosen in the (scripted)
// print dialog; the margin check is given printers of known numbers.
#include "busycursor.h"
#include "calendardates.h"
#include "calendarpanel.h"
#include "calendarpanelwidget.h"
#include "celleditor.h"
#include "designertestutil.h"
#include "error.h"
#include "pdftools.h"
#include "printergeometrysource.h"
#include "printsetupdialog.h"
#include "programfolders.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPrinter>
#include <QRegularExpression>
#include <QTest>
#include <QTextEdit>
#include <array>

using namespace ql;

namespace {

// The horizontal middle, in points, of the first "first ... last" run of
// words in the PDF; -1 when they are not there.
double wordsMiddle(const QString &file, const QString &first, const QString &last)
{
    // The regex picks xMin, xMax and the text of each word element in the word-box output; the y
    // values are matched but not captured.
    const QString html = testsupport::pdfWordBoxes(file);
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"[\\d.]+\" xMax=\"([\\d.]+)\" "
                       "yMax=\"[\\d.]+\">([^<]*)</word>"));
    // The left edge comes from the first match of `first` and the right edge from the first `last`
    // after it. For example, xMin 250 and xMax 362 give 306, the middle of a 612-point Letter
    // sheet.
    double left = -1;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // When `first` and `last` are the same word, one match sets the left edge and returns its
        // own middle.
        if (left < 0 && m.captured(3) == first)
            left = m.captured(1).toDouble();
        // A `last` word that comes before any `first` is skipped, because left is still negative.
        if (left >= 0 && m.captured(3) == last)
            return (left + m.captured(2).toDouble()) / 2;
    }
    return -1;
}

// A Letter sheet at 600 dpi with unprintable strips of the given widths in
// printer pixels.
PrinterPageGeometry letterSheet(bool landscape, int left, int top, int right, int bottom)
{
    // Letter is 8.5 by 11 inches, so at 600 dpi it is 5100 by 6600 pixels, and the two are swapped
    // for landscape. Strips of 150 leave a printable area of 4800 by 6300.
    PrinterPageGeometry g;
    g.DpiX = g.DpiY = 600;
    g.PhysicalWidth = landscape ? 6600 : 5100;
    g.PhysicalHeight = landscape ? 5100 : 6600;
    g.OffsetX = left;
    g.OffsetY = top;
    g.PrintableWidth = g.PhysicalWidth - left - right;
    g.PrintableHeight = g.PhysicalHeight - top - bottom;
    return g;
}

// A printer whose sheet the test knows, in both orientations; it notes the
// orientation the printer was in when asked.
class FakeSheets : public PrinterGeometrySource
{
public:
    // 150 pixels at 600 dpi is a quarter inch on every side, in both orientations, unless a test
    // replaces the geometry.
    PrinterPageGeometry portrait = letterSheet(false, 150, 150, 150, 150);
    PrinterPageGeometry landscape = letterSheet(true, 150, 150, 150, 150);
    bool fails = false;
    // The list is mutable so that the const override can record the orientation of each call.
    mutable QList<QPageLayout::Orientation> asked;

    PrinterPageGeometry pageGeometry(const QPrinter &printer) const override
    {
        asked << printer.pageLayout().orientation();
        // Throwing stands in for a printer whose sheet cannot be read; the tests expect printing
        // to go on without any margin question.
        if (fails)
            throw Error(QStringLiteral("no such printer"));
        return printer.pageLayout().orientation() == QPageLayout::Landscape ? landscape : portrait;
    }
};

class Printing : public DesignerTest
{
protected:
    QString pdf() const { return path(QStringLiteral("page.pdf")); }

    // The user picks "print to file" in the print dialog, with copies.
    void answerPrintToPdf(const QString &file, int copies = 1)
    {
        // The lambda acts as the user accepting the print dialog: it turns the printer to PDF
        // output, sets the file and copies, and returns true for OK.
        m_dialogs.printAnswer = [file, copies](QPrinter &printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(file);
            printer.setCopyCount(copies);
            return true;
        };
    }

    // A new untitled calendar of the layout and paper, left unmodified.
    void newPage(TCalendarLayout layout, int paperSize)
    {
        m_dialogs.propertiesEdit = [layout, paperSize](TCalendarPanel &page) {
            page.SetCalendarLayout(layout);
            page.SetPaperSize(paperSize);
        };
        // Clearing the flag before newCalendar() keeps a previous case's edits from raising the
        // save question, and clearing it afterwards leaves the new page unmodified.
        window().SetModified(false);
        newCalendar();
        window().SetModified(false);
    }

    void setMargins(float left, float top, float right, float bottom)
    {
        TCalendarPanel &page = window().CalendarPanel();
        // Margins are given in inches, in the order left, top, right, bottom.
        page.SetLeftMarginInch(left);
        page.SetTopMarginInch(top);
        page.SetRightMarginInch(right);
        page.SetBottomMarginInch(bottom);
    }

    QAction *action(const char *name)
    {
        auto *a = window().findChild<QAction *>(QString::fromLatin1(name));
        EXPECT_NE(a, nullptr) << name;
        return a;
    }

    QAbstractButton *printButton()
    {
        return window().findChild<QAbstractButton *>(QStringLiteral("Printbutton"));
    }

    TRect screenCell(int i)
    {
        // Cells are numbered from 1 while the vector starts at 0, so cell 10 is Cells[9].
        return window().CalendarPanel().MainAttributes().Cells[static_cast<size_t>(i - 1)].Rect;
    }
};

} // namespace

TEST_F(Printing, PrintsThePageOnItsPaperAndOrientationToAPdfFile)
{
    TCalendarMain &w = start();
    struct Case
    {
        const char *name;
        TCalendarLayout layout;
        int paperSize;
        int copies;
        const char *paperInDialog;
        const char *pdfSize;
        double pageWidth; // points
    } cases[] = {
        {"Letter portrait", loFullCalendar, 0, 1, "print | Letter", "612 x 792 pts (letter)", 612},
        {"A4 landscape", LOFullCalendarLS, 1, 1, "print | A4", "842 x 595 pts (A4)", 841.9},
        {"two copies on A4 portrait", loFullCalendar, 1, 2, "print | A4", "595 x 842 pts (A4)",
         595.3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The old file is removed so that the existence check belongs to this case only.
        QFile::remove(pdf());
        newPage(c.layout, c.paperSize);
        ASSERT_TRUE(action("mnuPrintCalendar")->isEnabled());
        clickCell(10);
        typeText(QStringLiteral("Dentist"));
        m_dialogs.printDialogs.clear();
        m_dialogs.questions.clear();
        // The layout is composed first, so the cell rectangle recorded on the next line is the
        // screen one.
        w.pageWidget()->ensureComposed();
        const TRect cellOnScreen = screenCell(10);
        answerPrintToPdf(pdf(), c.copies);

        // The text typed into cell 10 is still in the editor when printing starts, and the PDF is
        // checked for it.
        action("mnuPrintCalendar")->trigger();

        // The printer had the page's paper when the dialog opened; the
        // margins fit the PDF writer's printable area, so nothing was asked.
        EXPECT_EQ(m_dialogs.printDialogs, QStringList{QString::fromLatin1(c.paperInDialog)});
        EXPECT_TRUE(m_dialogs.questions.isEmpty()) << m_dialogs.questions.join('|').toStdString();
        EXPECT_TRUE(m_dialogs.informations.isEmpty())
            << m_dialogs.informations.join('|').toStdString();
        ASSERT_TRUE(QFileInfo::exists(pdf()));
        const QString info = testsupport::pdfInfo(pdf());
        // Each copy is one page of the PDF, so the page count equals the number of copies.
        EXPECT_EQ(testsupport::pdfPages(info), c.copies) << info.toStdString();
        EXPECT_TRUE(info.contains(QString::fromLatin1(c.pdfSize))) << info.toStdString();
        // The month title, and the edit committed before printing.
        const QString text = testsupport::pdfText(pdf()).simplified();
        EXPECT_TRUE(text.contains(QStringLiteral("December 1997"))) << text.toStdString();
        // Page positions are measured from the paper's edge, not from the
        // printable area's: with equal left and right margins the title
        // sits in the middle of the sheet.
        EXPECT_NEAR(wordsMiddle(pdf(), QStringLiteral("December"), QStringLiteral("1997")),
                    c.pageWidth / 2, 2.0);
        EXPECT_EQ(text.count(QStringLiteral("Dentist")), c.copies) << text.toStdString();
        EXPECT_EQ(cellText(10), QStringLiteral("Dentist"));
        // Hit testing finds the screen's cells again, not the printer's.
        EXPECT_EQ(screenCell(10), cellOnScreen);
        // A depth of 0 means every busy cursor set during printing was taken back.
        EXPECT_EQ(BusyCursorDepth(), 0);
    }
}

TEST_F(Printing, TheJobHasThePagesPaperWhateverTheDialogLoadedAndTheFileNameAsTitle)
{
    TCalendarMain &w = start();
    newPage(LOFullCalendarLS, 1); // A4 landscape
    // The print dialog loads the queue's own default paper, as a real one
    // does when it opens a Letter queue.
    m_dialogs.printAnswer = [this](QPrinter &printer) {
        printer.setPageSize(QPageSize(QPageSize::Letter));
        printer.setPageOrientation(QPageLayout::Portrait);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf());
        return true;
    };
    struct Case
    {
        const char *name;
        QString fileName;
        const char *title;
    } cases[] = {
        {"untitled", QString(), "Quillon"},
        {"saved", path(QStringLiteral("Holidays.QLF")), "Holidays.QLF"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.fileName.isEmpty()) {
            // Saving gives the window a file name, which then appears as the PDF title in place of
            // the program name.
            ASSERT_TRUE(w.SaveCalendarFile(c.fileName));
        }
        QFile::remove(pdf());
        action("mnuPrintCalendar")->trigger();
        EXPECT_TRUE(m_dialogs.informations.isEmpty())
            << m_dialogs.informations.join('|').toStdString();
        const QString info = testsupport::pdfInfo(pdf());
        EXPECT_TRUE(info.contains(QStringLiteral("842 x 595 pts (A4)"))) << info.toStdString();
        EXPECT_TRUE(info.contains(
            QRegularExpression(QStringLiteral("Title:\\s+%1\\n").arg(QLatin1String(c.title)))))
            << info.toStdString();
        // The bottom row of the month is on the sheet: December 1997 ends on
        // the 31st, in the grid's fifth row.
        EXPECT_TRUE(testsupport::pdfText(pdf()).simplified().contains(QStringLiteral("31")))
            << testsupport::pdfText(pdf()).simplified().toStdString();
    }
}

TEST_F(Printing, MarginCheckAsksBeforePrintingWhatThePrinterCannotReach)
{
    TCalendarMain &w = start();
    FakeSheets sheets;
    w.setPrinterGeometrySource(&sheets);
    // 150 printer pixels at 600 dpi: the printer's minimum is 0.25 inch a side.
    const QString leftOnly = QStringLiteral("Margin Warning: Margin Warning:\r"
                                            "\rLeft Margin is outside of Printer printable area"
                                            "\r\rAdjust Calendar to fit printer?");
    // Every side that is outside gets its own line, in the order left, top, right, bottom, all
    // joined by \r.
    const QString allSides = QStringLiteral("Margin Warning: Margin Warning:\r"
                                            "\rLeft Margin is outside of Printer printable area"
                                            "\rTop Margin is outside of Printer printable area"
                                            "\rRight Margin is outside of Printer printable area"
                                            "\rBottom Margin is outside of Printer printable area"
                                            "\r\rAdjust Calendar to fit printer?");
    // This second question is asked only after the user declines to adjust the margins.
    const QString goOn = QStringLiteral("Margin Warning: Continue Printing?");
    // Answers are used in order; marginsAfter shows that adjusting raises each side to the
    // printer's minimum, and modified is true only when margins were adjusted.
    struct Case
    {
        const char *name;
        TCalendarLayout layout;
        std::array<float, 4> margins;
        bool unreadable;
        QList<bool> answers;
        QStringList questions;
        bool printed;
        std::array<float, 4> marginsAfter;
        bool modified;
    } cases[] = {
        {"margins inside the printable area",
         loFullCalendar,
         {0.5f, 0.5f, 0.5f, 0.5f},
         false,
         {},
         {},
         true,
         {0.5f, 0.5f, 0.5f, 0.5f},
         false},
        {"margins exactly at the printer's minimum",
         loFullCalendar,
         {0.25f, 0.25f, 0.25f, 0.25f},
         false,
         {},
         {},
         true,
         {0.25f, 0.25f, 0.25f, 0.25f},
         false},
        {"left outside, adjusted",
         loFullCalendar,
         {0.2f, 0.5f, 0.5f, 0.5f},
         false,
         {true},
         {leftOnly},
         true,
         {0.25f, 0.5f, 0.5f, 0.5f},
         true},
        {"left outside, kept and printed",
         loFullCalendar,
         {0.2f, 0.5f, 0.5f, 0.5f},
         false,
         {false, true},
         {leftOnly, goOn},
         true,
         {0.2f, 0.5f, 0.5f, 0.5f},
         false},
        {"left outside, kept and not printed",
         loFullCalendar,
         {0.2f, 0.5f, 0.5f, 0.5f},
         false,
         {false, false},
         {leftOnly, goOn},
         false,
         {0.2f, 0.5f, 0.5f, 0.5f},
         false},
        {"every side outside, adjusted",
         loFullCalendar,
         {0.1f, 0.1f, 0.1f, 0.1f},
         false,
         {true},
         {allSides},
         true,
         {0.25f, 0.25f, 0.25f, 0.25f},
         true},
        {"printer that cannot be read",
         loFullCalendar,
         {0.0f, 0.0f, 0.0f, 0.0f},
         true,
         {},
         {},
         true,
         {0.0f, 0.0f, 0.0f, 0.0f},
         false},
        // The landscape sheet's left strip is an inch, its top a quarter:
        // only a printer turned to landscape puts the fault on the left.
        {"landscape page on the turned sheet",
         LOFullCalendarLS,
         {0.5f, 0.5f, 0.5f, 0.5f},
         false,
         {true},
         {leftOnly},
         true,
         {1.0f, 0.5f, 0.5f, 0.5f},
         true},
    };
    // The new landscape geometry has a 600-pixel, one-inch left strip. Only the landscape case
    // reads it, where a 0.5 inch left margin becomes 1.0; the quarter-inch portrait sheet would
    // find nothing wrong.
    sheets.landscape = letterSheet(true, 600, 150, 150, 150);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case uses Letter paper, which is 0 in the paper table.
        newPage(c.layout, 0);
        setMargins(c.margins[0], c.margins[1], c.margins[2], c.margins[3]);
        // The flag is cleared after setting the margins, so a modified page afterwards can come
        // only from an adjustment.
        w.SetModified(false);
        sheets.fails = c.unreadable;
        sheets.asked.clear();
        m_dialogs.questions.clear();
        m_dialogs.questionAnswers = c.answers;
        QFile::remove(pdf());
        answerPrintToPdf(pdf());

        w.mnuPrintCalendarClick();

        EXPECT_EQ(m_dialogs.questions, c.questions);
        // Every scripted answer must have been used, so no question was skipped.
        EXPECT_TRUE(m_dialogs.questionAnswers.isEmpty());
        // The printer's sheet is read exactly once, in the orientation of the page's layout.
        ASSERT_EQ(sheets.asked.size(), 1);
        EXPECT_EQ(sheets.asked[0],
                  c.layout == LOFullCalendarLS ? QPageLayout::Landscape : QPageLayout::Portrait);
        EXPECT_EQ(QFileInfo::exists(pdf()), c.printed);
        const TCalendarPanel &page = w.CalendarPanel();
        EXPECT_EQ(page.LeftMarginInch(), c.marginsAfter[0]);
        EXPECT_EQ(page.TopMarginInch(), c.marginsAfter[1]);
        EXPECT_EQ(page.RightMarginInch(), c.marginsAfter[2]);
        EXPECT_EQ(page.BottomMarginInch(), c.marginsAfter[3]);
        EXPECT_EQ(w.Modified(), c.modified);
        EXPECT_TRUE(m_dialogs.informations.isEmpty())
            << m_dialogs.informations.join('|').toStdString();
    }
}

TEST_F(Printing, CellEditResumesAfterPrintingWithItsTextAndCaret)
{
    TCalendarMain &w = start();
    newPage(loFullCalendar, 0);
    clickCell(12);
    typeText(QStringLiteral("Dentist"));
    // The editor's position before printing is recorded, so the test can check that it comes back
    // to the same place.
    const QPoint editorAt = w.editor()->pos();
    // Home puts the caret before "Dentist", which is why "Dr " is expected at the start.
    QTest::keyClick(w.editor()->textEdit(), Qt::Key_Home);
    answerPrintToPdf(pdf());

    printButton()->click();

    ASSERT_TRUE(QFileInfo::exists(pdf()));
    EXPECT_TRUE(testsupport::pdfText(pdf()).simplified().contains(QStringLiteral("Dentist")));
    EXPECT_EQ(cellText(12), QStringLiteral("Dentist"));
    EXPECT_TRUE(w.editor()->isVisible());
    EXPECT_TRUE(w.editor()->hasEditorFocus());
    EXPECT_TRUE(w.EditorInUse());
    EXPECT_EQ(w.CurrentCell(), 12);
    EXPECT_EQ(w.editor()->pos(), editorAt);
    EXPECT_EQ(w.editor()->textEdit()->toPlainText(), QStringLiteral("Dentist"));
    // Typing goes on into the same cell, where the caret was.
    typeText(QStringLiteral("Dr "));
    // The edit is committed so that the cell text can be read back.
    w.DoSaveRichtext();
    EXPECT_EQ(cellText(12), QStringLiteral("Dr Dentist"));
    EXPECT_TRUE(w.Modified());

    // Margins widened for the printer move the cells: the editor follows.
    FakeSheets sheets;
    // 600 pixels is an inch of unprintable strip on the left, so the default left margin is
    // outside it.
    sheets.portrait = letterSheet(false, 600, 150, 150, 150); // an inch on the left
    w.setPrinterGeometrySource(&sheets);
    clickCell(8); // first column: it moves with the left margin
    const QPoint firstColumnAt = w.editor()->pos();
    // The one question asked, whether to adjust, is answered Yes, which moves the left margin to
    // 1.0 inch.
    m_dialogs.questionAnswers = {true};
    w.mnuPrintCalendarClick();
    EXPECT_TRUE(m_dialogs.questionAnswers.isEmpty());
    EXPECT_EQ(w.CalendarPanel().LeftMarginInch(), 1.0f);
    ASSERT_TRUE(w.editor()->isVisible());
    EXPECT_TRUE(w.editor()->hasEditorFocus());
    EXPECT_EQ(w.CurrentCell(), 8);
    // Cells[7] is cell 8; the editor is expected at the page widget's position plus the top-left
    // corner of the cell's free rectangle.
    const TRect free = w.CalendarPanel().MainAttributes().Cells[7].FreeRect;
    EXPECT_EQ(w.editor()->pos(), w.pageWidget()->pos() + QPoint(free.Left, free.Top));
    EXPECT_GT(w.editor()->pos().x(), firstColumnAt.x());
}

TEST_F(Printing, CancelledPrintDialogPrintsNothingAndLeavesTheEditCommitted)
{
    TCalendarMain &w = start();
    FakeSheets sheets;
    // One-inch strips on all four sides, which would fail every side if the check were reached.
    sheets.portrait = letterSheet(false, 600, 600, 600, 600); // would ask about every side
    w.setPrinterGeometrySource(&sheets);
    newPage(loFullCalendar, 0);
    clickCell(5);
    typeText(QStringLiteral("x"));
    // A null answer is the user cancelling the print dialog.
    m_dialogs.printAnswer = nullptr; // the user cancels

    w.mnuPrintCalendarClick();

    EXPECT_EQ(m_dialogs.printDialogs, QStringList{QStringLiteral("print | Letter")});
    // No sheet was read and no question asked, so the margin check comes only after the dialog is
    // accepted.
    EXPECT_TRUE(sheets.asked.isEmpty());
    EXPECT_TRUE(m_dialogs.questions.isEmpty());
    EXPECT_EQ(cellText(5), QStringLiteral("x"));
    // The typed text is committed and the editor closed even though nothing was printed.
    EXPECT_FALSE(w.editor()->isVisible());
    EXPECT_FALSE(w.EditorInUse());
    EXPECT_TRUE(QDir(m_dir.path()).entryList({QStringLiteral("*.pdf")}).isEmpty());
}

TEST_F(Printing, FailureToStartPrintingIsShownAndTheCellsStayOnScreen)
{
    TCalendarMain &w = start();
    newPage(loFullCalendar, 0);
    w.pageWidget()->ensureComposed();
    const TRect cellOnScreen = screenCell(5);
    clickCell(5);
    typeText(QStringLiteral("x"));
    // The folder does not exist, so the PDF writer cannot start.
    const QString unwritable = path(QStringLiteral("missing/page.pdf"));
    answerPrintToPdf(unwritable);

    w.mnuPrintCalendarClick();

    // The failure produces exactly one message, naming the path.
    EXPECT_EQ(m_dialogs.informations,
              QStringList{QStringLiteral("Unable to write to ") + unwritable});
    EXPECT_EQ(BusyCursorDepth(), 0);
    EXPECT_FALSE(w.editor()->isVisible());
    EXPECT_EQ(cellText(5), QStringLiteral("x"));
    // The cells are back at their screen geometry after the failed start.
    EXPECT_EQ(screenCell(5), cellOnScreen);
}

TEST_F(Printing, PrintSetupFollowsThePrintersThatAreThere)
{
    TCalendarMain &w = start();
    EXPECT_FALSE(action("mnuPrintSetup")->isEnabled()); // no page yet
    EXPECT_FALSE(action("mnuPrintCalendar")->isEnabled());
    newPage(LOFullCalendarLS, 1);
    EXPECT_TRUE(action("mnuPrintSetup")->isEnabled());
    EXPECT_TRUE(action("mnuPrintCalendar")->isEnabled());
    EXPECT_TRUE(printButton()->isEnabled());

    // The printers went away since the start: nothing to tell, printing
    // now goes to a PDF file.
    m_printers.installed.clear();
    action("mnuPrintSetup")->trigger();
    // Print Setup is recorded with the page's paper, A4 here.
    EXPECT_EQ(m_dialogs.printDialogs, QStringList{QStringLiteral("setup | A4")});
    EXPECT_TRUE(m_dialogs.informations.isEmpty());
    EXPECT_TRUE(action("mnuPrintCalendar")->isEnabled());
    EXPECT_TRUE(printButton()->isEnabled());
    // The dialog notes the output format it was given and returns false, so nothing is printed.
    QPrinter::OutputFormat offered = QPrinter::NativeFormat;
    m_dialogs.printAnswer = [&offered](QPrinter &printer) {
        offered = printer.outputFormat();
        return false;
    };
    w.mnuPrintCalendarClick();
    EXPECT_EQ(m_dialogs.printDialogs.size(), 2);
    // With no queues left, the printer handed to the dialog is already set to PDF output.
    EXPECT_EQ(offered, QPrinter::PdfFormat);
    EXPECT_TRUE(m_dialogs.informations.isEmpty());
}

TEST_F(Printing, WithoutPrintQueuesPrintWritesAPdfFileAndNothingIsReported)
{
    m_printers.installed.clear();
    m_printers.defaultName.clear();
    TCalendarMain &w = start();
    EXPECT_TRUE(m_dialogs.informations.isEmpty()) << "no box at start";
    newPage(loFullCalendar, 0);
    EXPECT_TRUE(action("mnuPrintCalendar")->isEnabled());
    EXPECT_TRUE(printButton()->isEnabled());
    EXPECT_TRUE(action("mnuPrintSetup")->isEnabled());

    // The print dialog opens on a PDF file named like an export; the user
    // takes another name. The margin check runs against the PDF printer's
    // real sheet, which has room for every margin.
    QString proposed;
    // The proposed file name is recorded only when the printer is in PDF mode; either way the
    // lambda sets the test's file.
    m_dialogs.printAnswer = [&proposed, file = pdf()](QPrinter &printer) {
        if (printer.outputFormat() == QPrinter::PdfFormat)
            proposed = printer.outputFileName();
        printer.setOutputFileName(file);
        return true;
    };
    w.mnuPrintCalendarClick();

    // The proposed name lies in the user's data folder and ends in .pdf.
    EXPECT_TRUE(proposed.startsWith(DataFolder())) << proposed.toStdString();
    EXPECT_TRUE(proposed.endsWith(QStringLiteral(".pdf"))) << proposed.toStdString();
    EXPECT_TRUE(m_dialogs.questions.isEmpty()) << m_dialogs.questions.join('|').toStdString();
    EXPECT_TRUE(m_dialogs.informations.isEmpty()) << m_dialogs.informations.join('|').toStdString();
    EXPECT_EQ(testsupport::pdfPages(testsupport::pdfInfo(pdf())), 1);
    // The month's name comes from the page's own name table, so the check does not depend on one
    // language.
    const QString month = w.CalendarPanel().Names().month(w.CalendarPanel().MainCalMonth());
    EXPECT_TRUE(testsupport::pdfText(pdf()).contains(month)) << month.toStdString();
}

TEST(PrintSetupWindow, OffersThePrinterAndShowsThePaperItCannotChange)
{
    // The constructor takes the printer names, the current printer and a paper text; paperText
    // with true produces text beginning "A4, landscape".
    PrintSetupDialog dialog({QStringLiteral("Office"), QStringLiteral("Lab")},
                            QStringLiteral("Lab"),
                            PrintSetupDialog::paperText(QStringLiteral("A4"), true));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Print Setup"));
    const auto combos = dialog.findChildren<QComboBox *>();
    ASSERT_EQ(combos.size(), 1);
    EXPECT_EQ(combos.first()->count(), 2);
    EXPECT_EQ(dialog.selectedPrinter(), QStringLiteral("Lab"));
    combos.first()->setCurrentIndex(0);
    EXPECT_EQ(dialog.selectedPrinter(), QStringLiteral("Office"));
    // Nothing else to set: paper, orientation and margins are the calendar's.
    EXPECT_TRUE(dialog.findChildren<QAbstractSpinBox *>().isEmpty());
    // Besides the combo box, the dialog holds at most two buttons and no spin boxes.
    EXPECT_TRUE(
        dialog.findChildren<QAbstractButton *>(QString(), Qt::FindChildrenRecursively).size() <= 2);
    const auto *paper = dialog.findChild<QLabel *>(QStringLiteral("paper"));
    ASSERT_NE(paper, nullptr);
    EXPECT_TRUE(paper->text().startsWith(QStringLiteral("A4, landscape")));
}

using BitmapExport = Printing;

TEST_F(BitmapExport, ProposesTheMonthOrTheFileNameInTheDataFolder)
{
    // An installed program cannot write beside itself: the user's data
    // folder is where the bitmap goes.
    SetProgramFolders(
        ProgramFolders(path(QStringLiteral("installed/bin")), path(QStringLiteral("user"))));
    TCalendarMain &w = start();
    m_dialogs.propertiesEdit = [](TCalendarPanel &page) {
        page.SetMainCalMonth(1);
        page.SetMainCalYear(1998);
    };
    newCalendar();
    // The recorded dialog line ends with the filters joined by ";;" and the default suffix BMP.
    const QString filter = QStringLiteral(" | Bitmap File (*.BMP);;PNG File (*.PNG) | BMP");
    w.mnuSaveAsBitmapClick();
    // The proposed name is the month and year of January 1998 in the user folder; once the
    // calendar is saved, it becomes the file's base name instead.
    EXPECT_EQ(m_dialogs.fileDialogs.constLast(), QStringLiteral("Save Calendar As Bitmap | ") +
                                                     path(QStringLiteral("user/Jan1998.BMP")) +
                                                     filter);

    ASSERT_TRUE(w.SaveCalendarFile(path(QStringLiteral("Holidays.QLF"))));
    w.mnuSaveAsBitmapClick();
    EXPECT_EQ(m_dialogs.fileDialogs.constLast(), QStringLiteral("Save Calendar As Bitmap | ") +
                                                     path(QStringLiteral("user/Holidays.BMP")) +
                                                     filter);
}

TEST_F(BitmapExport, ImageHasThePageSizeAtTheCurrentZoom)
{
    TCalendarMain &w = start();
    newPage(loFullCalendar, 0);
    // 816 by 1056 is Letter at 96 pixels per inch at 100%; at 70% the sizes are 571.2 and 739.2,
    // shown as 571 and 739.
    struct Case
    {
        int zoom;
        const char *file;
        const char *format;
        QSize size;
    } cases[] = {
        {70, "at70.BMP", "BMP", QSize(571, 739)},
        {100, "at100.BMP", "BMP", QSize(816, 1056)},
        {100, "at100.PNG", "PNG", QSize(816, 1056)},
    };
    const QString png = QStringLiteral("PNG File (*.PNG)"),
                  bmp = QStringLiteral("Bitmap File (*.BMP)");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        // The zoom only ever goes up here, so the cases are listed in rising zoom, starting from
        // the 60% at start.
        while (w.CalendarPanel().Magnification() < c.zoom)
            w.ZoomPlusButtonClick();
        ASSERT_EQ(w.CalendarPanel().Magnification(), c.zoom);
        const QString file = path(QString::fromLatin1(c.file));
        m_dialogs.saveAnswers << file;
        // The chosen filter, not the file name, decides the format.
        m_dialogs.saveFilterAnswers << (qstrcmp(c.format, "PNG") == 0 ? png : bmp);
        w.mnuSaveAsBitmapClick();
        const QImage image(file, c.format);
        EXPECT_EQ(image.size(), c.size);
    }
}

TEST_F(BitmapExport, TheChosenFilterDecidesFormatAndExtension)
{
    TCalendarMain &w = start();
    newPage(loFullCalendar, 0);
    const QString png = QStringLiteral("PNG File (*.PNG)"),
                  bmp = QStringLiteral("Bitmap File (*.BMP)");
    // An extension of the other format is replaced (BMP to PNG, PNG to BMP), a matching one is
    // kept in any case (shot.png), and any other name gets the format's extension added
    // (plain.PNG, my.plan.PNG).
    struct Case
    {
        const char *answer; // the name the dialog returned
        QString filter;
        const char *written;
        const char *format;
    } cases[] = {
        {"Jan1998.BMP", png, "Jan1998.PNG", "png"}, // the proposed name, PNG picked
        {"plain", png, "plain.PNG", "png"},         {"plain2", bmp, "plain2.BMP", "bmp"},
        {"shot.png", png, "shot.png", "png"},       {"my.plan", png, "my.plan.PNG", "png"},
        {"back.PNG", bmp, "back.BMP", "bmp"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer);
        m_dialogs.saveAnswers << path(QString::fromLatin1(c.answer));
        m_dialogs.saveFilterAnswers << c.filter;
        w.mnuSaveAsBitmapClick();
        const QString written = path(QString::fromLatin1(c.written));
        ASSERT_TRUE(QFileInfo::exists(written));
        QImageReader reader(written);
        // The format is read from the bytes, so the file's extension cannot decide the result.
        reader.setDecideFormatFromContent(true);
        EXPECT_EQ(reader.format(), QByteArray(c.format));
        // When the name was changed, the name the dialog returned is not written as well.
        if (written != path(QString::fromLatin1(c.answer))) {
            EXPECT_FALSE(QFileInfo::exists(path(QString::fromLatin1(c.answer))));
        }
    }
    // None of these names existed before, so no overwrite question was asked.
    EXPECT_TRUE(m_dialogs.questions.isEmpty()) << m_dialogs.questions.join('|').toStdString();

    // A name the filter changed is not replaced without asking; No keeps it.
    const QByteArray before = [&] {
        QFile f(path(QStringLiteral("Jan1998.PNG")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    // Zooming changes the image size, so replacing the file would change its bytes, and equal
    // bytes prove it was kept.
    w.ZoomPlusButtonClick();
    // Jan1998.BMP with the PNG filter becomes Jan1998.PNG, which the first case already wrote.
    m_dialogs.saveAnswers << path(QStringLiteral("Jan1998.BMP"));
    m_dialogs.saveFilterAnswers << png;
    m_dialogs.questionAnswers << false;
    w.mnuSaveAsBitmapClick();
    ASSERT_EQ(m_dialogs.questions.size(), 1);
    EXPECT_TRUE(
        m_dialogs.questions.constFirst().contains(QStringLiteral("Jan1998.PNG already exists")));
    QFile f(path(QStringLiteral("Jan1998.PNG")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
}

TEST_F(BitmapExport, DayPlannerImageStartsAtEightWhateverTheStartTime)
{
    TCalendarMain &w = start();
    newPage(loDay10, 0);
    TCalendarPanel &page = w.CalendarPanel();
    page.SetStartTime(EncodeTime(9, 0));
    // The page painted at nine shows that the saved image is not simply the page as it stands.
    const QImage atNine = page.PaintImage();
    const QString file = path(QStringLiteral("day.BMP"));
    m_dialogs.saveAnswers << file;

    w.mnuSaveAsBitmapClick();

    const QImage saved = QImage(file, "BMP").convertToFormat(QImage::Format_RGB32);
    // The export leaves the page's own start time at nine.
    EXPECT_EQ(page.StartTime(), EncodeTime(9, 0));
    page.SetStartTime(EncodeTime(8, 0));
    // The saved image has to equal the page painted with an eight o'clock start, compared in the
    // same pixel format.
    const QImage atEight = page.PaintImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(saved.size(), atEight.size());
    EXPECT_TRUE(saved == atEight);
    EXPECT_FALSE(saved == atNine.convertToFormat(QImage::Format_RGB32));
}
