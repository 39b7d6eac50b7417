/*
 * Provides the fakes and fixture steps the designer tests use to drive the main window.
 * FakeDialogs records each dialog request in its public lists and answers from queues or callbacks
 * the test fills in; when nothing is queued, a dialog counts as cancelled. DesignerTest points the
 * program folders at a temporary directory in SetUp, builds the window with those fakes in start,
 * and clears the modified flag in TearDown so closing asks nothing. The input helpers go through
 * window(), so start must have run first. WriteFullCalendarFile builds a file without any window.
 */
#include "designertestutil.h"

#include "calendarpanel.h"
#include "calendarpanelwidget.h"
#include "celleditor.h"
#include "firstpageahead.h"
#include "pagestyles.h"
#include "programfolders.h"

#include <QApplication>
#include <QFile>
#include <QPrinter>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <utility>

namespace ql {

void FakeDialogs::information(QWidget *parent, const QString &text)
{
    ScriptedPrompts::information(parent, text);
    // std::exchange empties duringInformation before the call, so the callback runs once only, and
    // an information box raised from inside it does not run it again.
    if (duringInformation)
        std::exchange(duringInformation, nullptr)();
}

std::optional<CalFont> FakeDialogs::chooseFont(QWidget *, const CalFont &initial)
{
    ++fontRuns;
    fontDialogs << initial;
    return fontAnswer;
}

bool FakeDialogs::runProperties(QWidget *, TCalendarPanel &example,
                                const PropertiesOptions &options)
{
    propertiesRuns << options;
    if (options.ApplyDefaultStyle)
        example.ResetToDefaultStyle();
    if (propertiesEdit)
        propertiesEdit(example);
    // Answers are taken front first, one per dialog; an empty queue returns false, the same as the
    // user pressing Cancel.
    return propertiesAnswers.isEmpty() ? false : propertiesAnswers.takeFirst();
}

namespace {

QString printerPaper(const QPrinter &printer)
{
    return printer.pageLayout().pageSize().key();
}

} // namespace

bool FakeDialogs::print(QWidget *, QPrinter &printer)
{
    printDialogs << QStringLiteral("print | ") + printerPaper(printer);
    // The callback may change the printer, as a user would in the dialog, before it says whether
    // they confirmed.
    return printAnswer ? printAnswer(printer) : false;
}

bool FakeDialogs::printSetup(QWidget *, QPrinter &printer)
{
    printDialogs << QStringLiteral("setup | ") + printerPaper(printer);
    return printSetupAnswer ? printSetupAnswer(printer) : false;
}

std::optional<PdfExportChoice> FakeDialogs::exportPdf(QWidget *, int layout)
{
    exportDialogs << layout;
    if (exportAnswers.isEmpty())
        return std::nullopt;
    return exportAnswers.takeFirst();
}

PdfPageProgress FakeDialogs::exportProgress(QWidget *, int pages)
{
    progressWindows << pages;
    // The lambda captures this, so each report lands in this object's pagesDone. Returning false
    // stands for the user's Cancel: with cancelAfterPages 3, reports 1 and 2 return true and
    // report 3 returns false; with 0, every report returns true.
    return [this](int done) {
        pagesDone << done;
        return cancelAfterPages == 0 || done < cancelAfterPages;
    };
}

void DesignerTest::SetUp()
{
    ASSERT_TRUE(m_dir.isValid());
    // The test's folder holds the icon libraries and the settings file, as a
    // portable copy's folder does.
    SetProgramFolders(ProgramFolders(m_dir.path(), m_dir.path()));
}

void DesignerTest::TearDown()
{
    if (m_window) {
        // Closing must not ask anything the test did not script.
        m_window->SetModified(false);
        m_window->close();
        m_window.reset();
    }
}

TCalendarMain &DesignerTest::start(const QString &startupFile)
{
    // As the program starts: its first page drawn on another thread
    // meanwhile, and shown if the window's page turns out the same.
    std::future<PageDrawnAhead> firstPage = DrawFirstPageAhead(startupFile, 1.0);
    // m_window is declared after m_dialogs and m_printers, so it is destroyed before the fakes it
    // was given.
    m_window = std::make_unique<TCalendarMain>(m_dialogs, m_printers);
    // Only a valid future is handed to the page widget; otherwise the window draws its first page
    // itself.
    if (firstPage.valid())
        m_window->pageWidget()->offerDrawnAhead(std::move(firstPage));
    m_window->FormActivate(startupFile);
    m_window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    // As in the running program, the event loop prepares printing after the
    // first frame.
    EXPECT_TRUE(QTest::qWaitFor([this] { return m_window->PrintingPrepared(); }));
    return *m_window;
}

TCalendarMain &DesignerTest::restart()
{
    // The flag is not cleared, so a save prompt on close is answered from the script. start() then
    // names no file, and the tests rely on the new window reopening the last saved file.
    if (m_window) {
        m_window->close();
        m_window.reset();
    }
    return start();
}

QString DesignerTest::path(const QString &name) const
{
    return m_dir.path() + QLatin1Char('/') + name;
}

QString DesignerTest::settingsText() const
{
    QFile f(path(QStringLiteral("QL.ini")));
    // A missing or unreadable settings file gives an empty string.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

void DesignerTest::newCalendar()
{
    // Queued before New so that its properties dialog is accepted and a page appears.
    m_dialogs.propertiesAnswers << true;
    window().New1Click();
    ASSERT_FALSE(window().pageWidget()->isHidden());
}

void DesignerTest::clickCell(int i)
{
    // The page is laid out first so that the cell rectangles read next are current.
    window().pageWidget()->ensureComposed();
    const TRect r =
        window().CalendarPanel().MainAttributes().Cells[static_cast<size_t>(i - 1)].Rect;
    ASSERT_FALSE(r.isAllZero()) << "cell " << i << " is not on the page";
    // Integer centre: Left 10, Right 31, Top 20, Bottom 40 gives (20, 30).
    const QPoint centre((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    QTest::mouseClick(window().pageWidget(), Qt::LeftButton, Qt::NoModifier, centre);
}

void DesignerTest::pressKey(int key, Qt::KeyboardModifiers modifiers)
{
    QWidget *target = QApplication::focusWidget();
    // With no focus widget, the key goes to the window itself.
    QTest::keyClick(target ? target : m_window.get(), static_cast<Qt::Key>(key), modifiers);
}

void DesignerTest::typeText(const QString &text)
{
    // Characters go where the user's typing goes: the editor's text.
    QTest::keyClicks(window().editor()->textEdit(), text);
}

QString DesignerTest::cellText(int i)
{
    // Reads the stored cell, not the editor, so typing that is not yet committed does not show
    // here.
    return window().CalendarPanel().CellStorage(i).document().toPlainText();
}

void WriteFullCalendarFile(const QString &path)
{
    TCalendarPanel page;
    page.ResetToDefaultStyle();
    ApplyDesignerStyle(page, PageRole::MainWindow);
    // Cells are filled 1 through 42, each text starting "Cell i:", a prefix that the tests check.
    for (int i = 1; i <= 42; ++i) {
        QTextDocument doc;
        QTextCursor c(&doc);
        QTextCharFormat f;
        // A fixed family and size, so the file's contents do not depend on the default character
        // format.
        f.setFontFamilies({QStringLiteral("Arial")});
        f.setFontPointSize(10);
        c.insertText(QStringLiteral("Cell %1: meeting at ten, lunch with the team").arg(i), f);
        page.CellStorage(i).assign(doc);
    }
    page.SaveToCalendarFile(path);
}

} // namespace ql
