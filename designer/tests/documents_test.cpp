// Document commands end to end: editing, saving and reopening, the recent
// files, the save prompt, failed saves and opens, properties and reverting.
#include "calendarpanel.h"
#include "calendarpanelwidget.h"
#include "celleditor.h"
#include "designertestutil.h"
#include "error.h"
#include "events/holidaycalendars.h"
#include "events/pageevents.h"
#include "filedialogs.h"
#include "importeventsdialog.h"
#include "inifile.h"
#include "programfolders.h"
#include "testfiles.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>

using namespace ql;

namespace {

// The captions the File menu shows after "E&xit".
QStringList recentCaptions(TCalendarMain &w)
{
    // The first action of the menu bar is taken as the File menu.
    const auto actions = w.menuBar()->actions().constFirst()->menu()->actions();
    QStringList captions;
    bool afterExit = false;
    for (QAction *a : actions) {
        if (afterExit && !a->isSeparator())
            captions << a->text();
        // The flag is set only after the check, so "E&xit" itself is never counted; separators
        // after it are skipped.
        afterExit = afterExit || a->text() == QStringLiteral("E&xit");
    }
    return captions;
}

} // namespace

using Documents = DesignerTest;

TEST_F(Documents, TextTypedInACellIsSavedAndReopened)
{
    TCalendarMain &w = start();
    newCalendar();
    // New leaves the document modified; the flag is cleared so the next checks show what clicks
    // and typing do on their own.
    EXPECT_TRUE(w.Modified());
    EXPECT_EQ(m_dialogs.propertiesRuns.constLast().ApplyDefaultStyle, true);
    w.SetModified(false);

    clickCell(3);
    EXPECT_EQ(w.CurrentCell(), 3);
    EXPECT_FALSE(w.Modified()) << "loading a cell is no edit";
    typeText(QStringLiteral("Dentist at 9"));
    EXPECT_TRUE(w.Modified());
    // Typing goes to the editor; the cell is written when the edit is committed, here by clicking
    // another cell.
    EXPECT_TRUE(cellText(3).isEmpty()) << "the cell changes only when the edit is committed";
    clickCell(10);
    EXPECT_EQ(cellText(3), QStringLiteral("Dentist at 9"));
    EXPECT_EQ(w.CurrentCell(), 10);
    EXPECT_TRUE(w.editor()->isVisible());

    const QString file = path(QStringLiteral("Dec1997.QLF"));
    m_dialogs.saveAnswers << file;
    // With no file name, Save opens the Save As dialog. The fake records it as "title | proposed
    // path | filter | default extension".
    w.SavebuttonClick(); // untitled: Save As
    EXPECT_EQ(m_dialogs.fileDialogs.constLast(),
              QStringLiteral("Save Calendar File | ") + DataFolder() +
                  QStringLiteral("Dec1997.QLF | Calendar File (*.QLF) | QLF"));
    EXPECT_EQ(w.FileName(), file);
    EXPECT_FALSE(w.Modified());
    // The title shows the file's name and the page's zoom.
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Quillon  [Dec1997.QLF]    [60%]"));
    EXPECT_TRUE(w.findChild<QAction *>(QStringLiteral("mnuSave"))->isEnabled());

    // Restarting names no file, so the saved file comes back from the window's own startup, and no
    // prompt is needed because nothing was left unsaved.
    TCalendarMain &again = restart();
    EXPECT_EQ(again.FileName(), file);
    EXPECT_FALSE(again.pageWidget()->isHidden());
    EXPECT_EQ(cellText(3), QStringLiteral("Dentist at 9"));
    EXPECT_TRUE(cellText(10).isEmpty());
    EXPECT_TRUE(m_dialogs.questions.isEmpty()) << "nothing was left unsaved";
}

TEST_F(Documents, RecentFilesOrderAndTheSixthEntry)
{
    TCalendarMain &w = start();
    newCalendar();
    QStringList files;
    for (int i = 1; i <= 6; ++i) {
        files << path(QStringLiteral("cal%1.QLF").arg(i));
        m_dialogs.saveAnswers << files.constLast();
        // Each Save As puts its file at the head of the recent list.
        ASSERT_TRUE(w.mnuSaveAsClick());
    }
    // Six saves and five entries, newest first: cal1 drops off, and each caption is "&n" followed
    // by the full path.
    EXPECT_EQ(recentCaptions(w), (QStringList{"&1 " + files[5], "&2 " + files[4], "&3 " + files[3],
                                              "&4 " + files[2], "&5 " + files[1]}));
    IniFile ini(SettingsFileName());
    // The settings keep the list under MRU as F0 to F4, with F0 the newest, so F4 holds files[1],
    // the oldest one that is left.
    EXPECT_EQ(ini.sectionKeys(QStringLiteral("MRU")), (QStringList{"F0", "F1", "F2", "F3", "F4"}));
    EXPECT_EQ(ini.readString(QStringLiteral("MRU"), QStringLiteral("F4"), {}), files[1]);

    // Choosing "&4" opens it and moves it to "&1".
    const auto actions = w.menuBar()->actions().constFirst()->menu()->actions();
    for (QAction *a : actions) {
        // This triggers the entry for cal3.QLF, shown fourth.
        if (a->text() == QStringLiteral("&4 ") + files[2])
            a->trigger();
    }
    EXPECT_EQ(w.FileName(), files[2]);
    EXPECT_EQ(recentCaptions(w).constFirst(), QStringLiteral("&1 ") + files[2]);
    EXPECT_EQ(recentCaptions(w).size(), 5);
    // The new order is written to the settings at once.
    EXPECT_EQ(ini.readString(QStringLiteral("MRU"), QStringLiteral("F0"), {}), files[2]);
}

TEST_F(Documents, AFailedSaveIsReportedAndChangesNothing)
{
    TCalendarMain &w = start();
    newCalendar();
    const QString good = path(QStringLiteral("good.QLF"));
    m_dialogs.saveAnswers << good;
    ASSERT_TRUE(w.mnuSaveAsClick());
    // The good file's bytes are kept, to show that a failed Save As later leaves it untouched.
    const QByteArray saved = testsupport::readFile(good);
    clickCell(9);
    typeText(QStringLiteral("unsaved"));
    ASSERT_TRUE(w.Modified());

    // A folder that does not exist cannot take the file.
    const QString bad = path(QStringLiteral("no such folder/bad.QLF"));
    m_dialogs.saveAnswers << bad;
    // mnuSaveAsClick returns false when the write fails.
    EXPECT_FALSE(w.mnuSaveAsClick());
    ASSERT_EQ(m_dialogs.informations.size(), 1);
    EXPECT_TRUE(m_dialogs.informations[0].startsWith(QStringLiteral("Unable to save ") + bad))
        << m_dialogs.informations[0].toStdString();
    // Longer than the prefix plus a few characters, so a reason follows the path.
    EXPECT_GT(m_dialogs.informations[0].size(),
              (QStringLiteral("Unable to save ") + bad).size() + 3)
        << "the reason is given";
    EXPECT_EQ(w.FileName(), good);
    EXPECT_TRUE(w.Modified());
    EXPECT_FALSE(QFile::exists(bad));
    EXPECT_EQ(testsupport::readFile(good), saved);
    // The failed file never reaches the recent list.
    EXPECT_EQ(w.recentFiles().entries().constFirst(), good);

    // The same for Save to a file whose folder has gone.
    const QString gone = path(QStringLiteral("gone/cal.QLF"));
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("gone")));
    m_dialogs.saveAnswers << gone;
    // The Save As into "gone" gives the document that name; the folder is then removed so that a
    // plain Save has nowhere to write.
    ASSERT_TRUE(w.mnuSaveAsClick());
    ASSERT_TRUE(QDir(path(QStringLiteral("gone"))).removeRecursively());
    // The Save As just cleared the flag, so it is set again before the plain Save.
    w.SetModified(true);
    w.mnuSaveClick();
    // The second message is this failure; the window keeps the name and the unsaved state.
    EXPECT_EQ(m_dialogs.informations.size(), 2);
    EXPECT_EQ(w.FileName(), gone);
    EXPECT_TRUE(w.Modified());
}

TEST_F(Documents, YesToSaveChangesThatDoesNotSaveStopsTheCommand)
{
    struct Case
    {
        const char *name;
        std::function<void(TCalendarMain &)> command;
    };
    const Case cases[] = {
        {"close", [](TCalendarMain &w) { EXPECT_FALSE(w.close()); }},
        {"new", [](TCalendarMain &w) { w.New1Click(); }},
        {"open", [](TCalendarMain &w) { w.Open1Click(); }},
    };
    // Two ways Yes can fail to save: an untitled document whose Save As is cancelled, or a named
    // document whose folder has been removed.
    for (bool failingSave : {false, true}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.name) +
                         (failingSave ? ", save fails" : ", Save As cancelled"));
            // Fresh fakes for each case, so every count starts at zero; the window itself is
            // reused across cases.
            m_dialogs = FakeDialogs();
            // Each case leaves the window open, so only the first case starts one.
            TCalendarMain &w = m_window ? window() : start();
            // Clears the last case's edit so that newCalendar is not stopped by a save prompt.
            w.SetModified(false); // the last case's unsaved text goes
            newCalendar();
            if (failingSave) {
                m_dialogs.saveAnswers << path(QStringLiteral("f/x.QLF"));
                ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("f")));
                ASSERT_TRUE(w.mnuSaveAsClick());
                // The document keeps the name "f/x.QLF" while its folder is gone, so Yes tries a
                // plain save that fails.
                ASSERT_TRUE(QDir(path(QStringLiteral("f"))).removeRecursively());
            }
            clickCell(20);
            typeText(QStringLiteral("keep me"));
            const QString fileName = w.FileName();
            const int propertiesRuns = m_dialogs.propertiesRuns.size();
            const int fileDialogs = m_dialogs.fileDialogs.size();
            // Only the Yes is queued; no save answer follows, so in the untitled case the Save As
            // the prompt opens is cancelled.
            m_dialogs.choiceAnswers << Answer::Yes; // then Save As is cancelled or fails
            c.command(w);
            EXPECT_EQ(m_dialogs.questions.constLast(), QStringLiteral("Save: Save changes?"));
            EXPECT_TRUE(w.Modified());
            EXPECT_EQ(w.FileName(), fileName);
            EXPECT_TRUE(w.isVisible());
            EXPECT_EQ(cellText(20), QStringLiteral("keep me"));
            // A New that went on would have run the properties dialog again.
            EXPECT_EQ(m_dialogs.propertiesRuns.size(), propertiesRuns) << "New went on";
            // Only the Save As dialog of the prompt, no Open dialog.
            EXPECT_EQ(m_dialogs.fileDialogs.size(), fileDialogs + (failingSave ? 0 : 1));
            if (failingSave) {
                EXPECT_EQ(m_dialogs.informations.size(), 1);
            }
        }
    }
}

// Esc and the close button of "Save changes?" answer Cancel: whatever asked
// stops and the unsaved work stays; No goes on without saving.
TEST_F(Documents, CancelAtSaveChangesKeepsTheDocumentNoGoesOn)
{
    TCalendarMain &w = start();
    newCalendar();
    const QString other = path(QStringLiteral("other.QLF"));
    const QString file = path(QStringLiteral("keep.QLF"));
    // Two Save As calls make the recent list keep.QLF, then other.QLF, so other.QLF is "&2".
    m_dialogs.saveAnswers << other << file;
    ASSERT_TRUE(w.mnuSaveAsClick());
    ASSERT_TRUE(w.mnuSaveAsClick());
    auto openRecent = [other](TCalendarMain &window) {
        const auto actions = window.menuBar()->actions().constFirst()->menu()->actions();
        for (QAction *a : actions) {
            if (a->text() == QStringLiteral("&2 ") + other)
                a->trigger();
        }
    };
    struct Case
    {
        const char *name;
        std::function<void(TCalendarMain &)> command;
        // What the command does after a No: it asks for a file, runs the
        // properties dialog, opens the recent file or closes the window.
        std::function<bool(TCalendarMain &)> wentOn;
    };
    const Case cases[] = {
        {"close", [](TCalendarMain &window) { window.close(); },
         [](TCalendarMain &window) { return !window.isVisible(); }},
        {"new", [](TCalendarMain &window) { window.New1Click(); },
         [this](TCalendarMain &) { return !m_dialogs.propertiesRuns.isEmpty(); }},
        {"open", [](TCalendarMain &window) { window.Open1Click(); },
         [this](TCalendarMain &) { return !m_dialogs.fileDialogs.isEmpty(); }},
        {"recent file", openRecent,
         [other](TCalendarMain &window) { return window.FileName() == other; }},
    };
    // All cases run with Cancel first, then with No; a No on close hides the window, and the next
    // case starts a new one.
    for (const Answer answer : {Answer::Cancel, Answer::No}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.name) + (answer == Answer::No ? ", No" : ", Cancel"));
            TCalendarMain &window = m_window ? *m_window : start();
            window.SetModified(false);
            // Each case begins from keep.QLF as saved, whose cell 20 is empty.
            ASSERT_TRUE(window.OpenCalendarFile(file));
            clickCell(20);
            typeText(QStringLiteral("keep me"));
            // The fakes are reset after the setup, so only what the command asks is recorded.
            m_dialogs = FakeDialogs();
            m_dialogs.choiceAnswers << answer;
            c.command(window);
            EXPECT_EQ(m_dialogs.questions, QStringList{QStringLiteral("Save: Save changes?")});
            // The queued answer was taken, so the prompt was shown exactly once.
            EXPECT_TRUE(m_dialogs.choiceAnswers.isEmpty());
            if (answer == Answer::Cancel) {
                EXPECT_FALSE(c.wentOn(window));
                EXPECT_TRUE(window.isVisible());
                EXPECT_TRUE(window.Modified());
                EXPECT_EQ(window.FileName(), file);
                EXPECT_EQ(cellText(20), QStringLiteral("keep me"));
                EXPECT_TRUE(m_dialogs.fileDialogs.isEmpty());
                // A cancelled recent-file open leaves the list order as it was.
                EXPECT_EQ(window.recentFiles().entries(), (QStringList{file, other}));
            } else {
                EXPECT_TRUE(c.wentOn(window));
            }
            if (!window.isVisible())
                m_window.reset();
            // Nothing was ever saved after the first "keep me".
            TCalendarPanel saved;
            saved.LoadFromCalendarFile(file);
            // Neither answer saves, so the file's cell 20 stays empty in every case.
            EXPECT_TRUE(saved.CellStorage(20).document().isEmpty());
        }
    }
}

TEST_F(Documents, NoToSaveChangesGoesOnAndClosingSaves)
{
    TCalendarMain &w = start();
    newCalendar();
    const QString file = path(QStringLiteral("a.QLF"));
    m_dialogs.saveAnswers << file;
    ASSERT_TRUE(w.mnuSaveAsClick());
    clickCell(15);
    typeText(QStringLiteral("late"));
    // With Yes at the prompt, the close saves "late" into a.QLF and returns true.
    m_dialogs.choiceAnswers << Answer::Yes;
    EXPECT_TRUE(w.close());
    // The closed window is dropped before a new start.
    m_window.reset();
    TCalendarMain &again = start();
    EXPECT_EQ(again.FileName(), file);
    // The fresh start reopens a.QLF with the text saved by the close.
    EXPECT_EQ(cellText(15), QStringLiteral("late"));
}

TEST_F(Documents, UnreadableFilesLeaveNoDocument)
{
    TCalendarMain &w = start();
    newCalendar();
    clickCell(5);
    typeText(QStringLiteral("old"));

    const QString corrupt = path(QStringLiteral("corrupt.QLF"));
    QFile f(corrupt);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("this is not a calendar file at all");
    f.close();
    // This No discards the unsaved "old" so that the open can go ahead.
    m_dialogs.choiceAnswers << Answer::No; // do not save the open calendar
    m_dialogs.openAnswers << corrupt;
    w.Open1Click();
    // An open dialog is recorded as "title | folder | filter", with no default extension.
    EXPECT_EQ(m_dialogs.fileDialogs.constLast(), QStringLiteral("Open Calendar File | ") +
                                                     DataFolder() +
                                                     QStringLiteral(" | Calendar File (*.QLF)"));
    ASSERT_EQ(m_dialogs.informations.size(), 1);
    // The box ends with the reader's own reason.
    QString reason;
    try {
        // The reader's own error message is fetched directly, to check that the box ends with
        // exactly that text.
        TCalendarPanel().LoadFromCalendarFile(corrupt);
    } catch (const Error &e) {
        reason = e.message();
    }
    ASSERT_FALSE(reason.isEmpty());
    EXPECT_EQ(m_dialogs.informations[0], QStringLiteral("Unable to open ") + corrupt +
                                             QStringLiteral(". Possibly \rcorrupted, possibly "
                                                            "not a Calendar file\r\r") +
                                             reason);
    // A failed open leaves no document: hidden page, no name, no contents, an untouched recent
    // list and Save As disabled.
    EXPECT_TRUE(w.pageWidget()->isHidden());
    EXPECT_TRUE(w.FileName().isEmpty());
    EXPECT_FALSE(w.Modified());
    EXPECT_FALSE(w.CalendarPanel().HasContents());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Quillon    [60%]"));
    EXPECT_TRUE(w.recentFiles().isEmpty());
    EXPECT_FALSE(w.findChild<QAction *>(QStringLiteral("mnuSaveAs"))->isEnabled());

    // Another extension is refused before anything is read.
    m_dialogs.openAnswers << path(QStringLiteral("style.QLS"));
    w.Open1Click();
    EXPECT_EQ(m_dialogs.informations.constLast(),
              QStringLiteral("Must be a Calendar file (*.QLF)"));

    // A recent file that has gone.
    const QString gone = path(QStringLiteral("gone.QLF"));
    // OpenCalendarFile returns false for a missing file and names it in the message.
    EXPECT_FALSE(w.OpenCalendarFile(gone));
    EXPECT_EQ(m_dialogs.informations.constLast(),
              QStringLiteral("File ") + gone + QStringLiteral(" no longer exists"));
}

TEST_F(Documents, PropertiesApplyToThePage)
{
    TCalendarMain &w = start();
    newCalendar();
    const QString file = path(QStringLiteral("p.QLF"));
    m_dialogs.saveAnswers << file;
    ASSERT_TRUE(w.mnuSaveAsClick());
    clickCell(8);
    typeText(QStringLiteral("stay"));
    // Commits cell 8's edit to storage before the properties dialog, then clears the flag to see
    // what the dialog alone does.
    w.DoSaveRichtext();
    w.SetModified(false);

    // Cancel: nothing changes but the example page's zoom.
    m_dialogs.propertiesEdit = [](TCalendarPanel &example) {
        EXPECT_EQ(example.Magnification(), 30);
        example.SetMagnification(40);
        example.SetMainCalMonth(3);
    };
    m_dialogs.propertiesAnswers << false;
    w.mnuPropertiesClick();
    EXPECT_EQ(m_dialogs.propertiesRuns.constLast(),
              (PropertiesOptions{false, true, w.CalendarPanel().LayoutClass()}));
    EXPECT_EQ(w.CalendarPanel().MainCalMonth(), 12);
    EXPECT_FALSE(w.Modified());
    EXPECT_EQ(w.preferences().PropertiesZoom, 40);

    // Another month: modified, cell texts stay where they were.
    m_dialogs.propertiesEdit = [](TCalendarPanel &example) { example.SetMainCalMonth(3); };
    m_dialogs.propertiesAnswers << true;
    w.mnuPropertiesClick();
    EXPECT_EQ(w.CalendarPanel().MainCalMonth(), 3);
    EXPECT_TRUE(w.Modified());
    // A month change keeps the cell texts.
    EXPECT_EQ(cellText(8), QStringLiteral("stay"));

    // Another layout class: the cells are emptied.
    m_dialogs.propertiesEdit = [](TCalendarPanel &example) { example.SetCalendarLayout(loWeek); };
    m_dialogs.propertiesAnswers << true;
    w.mnuPropertiesClick();
    EXPECT_FALSE(w.CalendarPanel().HasContents());

    // New, then Cancel: the document stays as it was.
    m_dialogs.choiceAnswers << Answer::No;
    m_dialogs.propertiesEdit = nullptr;
    m_dialogs.propertiesAnswers << false;
    w.New1Click();
    EXPECT_EQ(w.FileName(), file);
    EXPECT_TRUE(w.Modified());
    EXPECT_EQ(w.CalendarPanel().CalendarLayout(), loWeek);
}

TEST_F(Documents, CancelChangesRestoresTheSavedFile)
{
    TCalendarMain &w = start();
    newCalendar();
    clickCell(11);
    typeText(QStringLiteral("saved text"));
    m_dialogs.saveAnswers << path(QStringLiteral("c.QLF"));
    ASSERT_TRUE(w.mnuSaveAsClick());
    clickCell(11);
    typeText(QStringLiteral(" and more"));
    clickCell(12);
    // Leaving cell 11 committed the appended text; "new" in cell 12 is still only in the editor.
    EXPECT_EQ(cellText(11), QStringLiteral("saved text and more"));
    typeText(QStringLiteral("new"));
    EXPECT_TRUE(w.findChild<QWidget *>(QStringLiteral("CancelButton"))->isVisible());

    // Declining the question keeps all changes.
    m_dialogs.questionAnswers << false;
    w.mnuCancelChangesClick();
    EXPECT_EQ(m_dialogs.questions.constLast(), QStringLiteral("CANCEL: Cancel all changes?"));
    EXPECT_TRUE(w.Modified());

    // Accepting reloads the saved file: cell 11 goes back to the saved text, cell 12 is empty, the
    // editor closes and no message is shown.
    m_dialogs.questionAnswers << true;
    w.mnuCancelChangesClick();
    EXPECT_FALSE(w.Modified());
    EXPECT_EQ(cellText(11), QStringLiteral("saved text"));
    EXPECT_TRUE(cellText(12).isEmpty());
    EXPECT_FALSE(w.editor()->isVisible());
    EXPECT_EQ(m_dialogs.informations.size(), 0);
}

TEST_F(Documents, ClearAllCellContentsEmptiesEveryCell)
{
    TCalendarMain &w = start();
    newCalendar();
    clickCell(4);
    typeText(QStringLiteral("x"));
    w.SetModified(false);
    w.mnuClearAllCellContentsClick();
    EXPECT_FALSE(w.CalendarPanel().HasContents());
    EXPECT_TRUE(w.Modified());
    // Clearing closes the editor.
    EXPECT_FALSE(w.editor()->isVisible());
    // The page is drawn again before the next click finds its cells.
    clickCell(4);
    EXPECT_EQ(w.CurrentCell(), 4);
}

TEST_F(Documents, ClearAllNeedsAPageAndIsUndoneByCtrlZ)
{
    TCalendarMain &w = start();
    QAction *clearAll = w.findChild<QAction *>(QStringLiteral("mnuClearAllCellContents"));
    // No page: nothing to clear, and nothing the user cannot see becomes
    // modified or saved.
    EXPECT_FALSE(clearAll->isEnabled());
    // With no page, neither the action nor a direct call to the slot changes anything.
    clearAll->trigger();
    w.mnuClearAllCellContentsClick();
    EXPECT_FALSE(w.Modified());
    EXPECT_TRUE(w.findChild<QWidget *>(QStringLiteral("Savebutton"))->isHidden());

    newCalendar();
    EXPECT_TRUE(clearAll->isEnabled());
    clickCell(4);
    typeText(QStringLiteral("four"));
    clickCell(9);
    typeText(QStringLiteral("nine"));
    m_dialogs.saveAnswers << path(QStringLiteral("u.QLF"));
    ASSERT_TRUE(w.mnuSaveAsClick());
    ASSERT_FALSE(w.Modified());

    clearAll->trigger();
    EXPECT_FALSE(w.CalendarPanel().HasContents());
    EXPECT_TRUE(w.Modified());
    // Ctrl+Z goes to the focus widget and undoes the clear; the cells then match the file again,
    // so the document is no longer modified.
    pressKey(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(cellText(4), QStringLiteral("four"));
    EXPECT_EQ(cellText(9), QStringLiteral("nine"));
    EXPECT_FALSE(w.Modified()) << "back to the saved state";
    // The cells are drawn again and can be clicked.
    clickCell(9);
    EXPECT_EQ(w.CurrentCell(), 9);
    EXPECT_EQ(w.editor()->textEdit()->toPlainText(), QStringLiteral("nine"));

    // Saved after the clear, the file holds empty cells: the cells come
    // back as a change.
    clearAll->trigger();
    // Saved after the clear, the file now holds empty cells, so undoing the clear makes the
    // document differ from the file.
    w.mnuSaveClick();
    ASSERT_FALSE(w.Modified());
    pressKey(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(cellText(4), QStringLiteral("four"));
    EXPECT_TRUE(w.Modified());

    // A change after the clear is not thrown away by a later Ctrl+Z.
    clearAll->trigger();
    clickCell(4);
    typeText(QStringLiteral("new"));
    // Zooming commits "new" and moves the focus to the page, so the Ctrl+Z that follows goes to
    // the page rather than to the editor's text.
    w.ZoomPlusButtonClick(); // commits the edit; the page has the focus
    pressKey(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(cellText(4), QStringLiteral("new"));
    // The clear was not undone: cell 9 stays empty and cell 4 keeps the newer text.
    EXPECT_TRUE(cellText(9).isEmpty());
    EXPECT_TRUE(w.Modified());
}

// Calendars and bitmaps each come back to the folder last used for them; a
// cancelled dialog moves nothing.
TEST_F(Documents, DialogsStartInTheFolderLastUsedForTheirKindOfFile)
{
    TCalendarMain &w = start();
    newCalendar();
    // Before anything is saved, both the calendar and the bitmap dialogs propose the documents
    // folder.
    const QString documents = CurrentProgramFolders().documentsFolder();
    const QString calendars = path(QStringLiteral("calendars/"));
    ASSERT_TRUE(QDir().mkpath(calendars));
    m_dialogs.saveAnswers << calendars + QStringLiteral("Dec1997.QLF");
    w.mnuSaveAsClick();
    EXPECT_EQ(m_dialogs.fileDialogs.constLast(),
              QStringLiteral("Save Calendar File | ") + documents +
                  QStringLiteral("Dec1997.QLF | Calendar File (*.QLF) | QLF"));

    w.Open1Click(); // cancelled
    // After the save into "calendars", the open dialog starts there even though it is cancelled.
    EXPECT_EQ(m_dialogs.fileDialogs.constLast(), QStringLiteral("Open Calendar File | ") +
                                                     calendars +
                                                     QStringLiteral(" | Calendar File (*.QLF)"));
    w.mnuSaveAsBitmapClick(); // cancelled
    // Bitmaps have their own folder, still the documents folder, with the calendar's name given a
    // .BMP extension.
    EXPECT_EQ(m_dialogs.fileDialogs.constLast(),
              QStringLiteral("Save Calendar As Bitmap | ") + documents +
                  QStringLiteral("Dec1997.BMP | Bitmap File (*.BMP);;PNG File (*.PNG) | BMP"));

    // The next start remembers too.
    TCalendarMain &again = restart();
    again.mnuSaveAsClick(); // cancelled
    // The calendars folder comes back after a restart, so it is stored between runs.
    EXPECT_EQ(m_dialogs.fileDialogs.constLast(),
              QStringLiteral("Save Calendar File | ") + calendars +
                  QStringLiteral("Dec1997.QLF | Calendar File (*.QLF) | QLF"));
}

TEST_F(Documents, SaveAsBitmapWritesThePageAsShown)
{
    TCalendarMain &w = start();
    newCalendar();
    const QString file = path(QStringLiteral("page.BMP"));
    m_dialogs.saveAnswers << file;
    w.mnuSaveAsBitmapClick();
    EXPECT_EQ(m_dialogs.fileDialogs.constLast(),
              QStringLiteral("Save Calendar As Bitmap | ") +
                  CurrentProgramFolders().documentsFolder() +
                  QStringLiteral("Dec1997.BMP | Bitmap File (*.BMP);;PNG File (*.PNG) | BMP"));
    const QImage image(file, "BMP");
    // The bitmap has the page widget's size.
    EXPECT_EQ(image.size(), w.pageWidget()->size());

    // A PNG is drawn and written in bands: the same pixels.
    const QString png = path(QStringLiteral("page.PNG"));
    m_dialogs.saveAnswers << png;
    m_dialogs.saveFilterAnswers << QStringLiteral("PNG File (*.PNG)");
    w.mnuSaveAsBitmapClick();
    const QImage pngImage(png, "PNG");
    ASSERT_FALSE(pngImage.isNull());
    // Both images are compared in one pixel format, so only the pixels count.
    EXPECT_TRUE(pngImage.convertToFormat(QImage::Format_RGB32) ==
                image.convertToFormat(QImage::Format_RGB32));

    m_dialogs.saveAnswers << path(QStringLiteral("missing/page.BMP"));
    w.mnuSaveAsBitmapClick();
    ASSERT_EQ(m_dialogs.informations.size(), 1);
    // A missing folder is reported once, naming the path.
    EXPECT_TRUE(m_dialogs.informations[0].contains(QStringLiteral("missing/page.BMP")));
}

// What the properties dialog is told depends only on the command that opened
// it: New starts from the default style without the layout warning, also when
// the page has contents; Properties warns about a layout change only when the
// page has contents, also right after a New whose dialog was cancelled.
TEST_F(Documents, PropertiesDialogIsToldWhetherItSetsUpANewCalendar)
{
    TCalendarMain &w = start();
    newCalendar();
    const int layoutClass = w.CalendarPanel().LayoutClass();
    PropertiesOptions newCalendarRun;
    newCalendarRun.ApplyDefaultStyle = true;
    PropertiesOptions emptyPage;
    emptyPage.InitialLayoutClass = layoutClass;
    PropertiesOptions pageWithText = emptyPage;
    pageWithText.WarnOnLayoutChange = true;
    // New asks for the default style with no layout warning and no initial layout class.
    EXPECT_TRUE(m_dialogs.propertiesRuns.constLast() == newCalendarRun);

    w.mnuPropertiesClick();
    EXPECT_TRUE(m_dialogs.propertiesRuns.constLast() == emptyPage);

    clickCell(3);
    typeText(QStringLiteral("Dentist at 9"));
    w.mnuPropertiesClick();
    // With text on the page, Properties warns about a layout change.
    EXPECT_TRUE(m_dialogs.propertiesRuns.constLast() == pageWithText);

    // No at the prompt; the New's properties dialog then has no answer queued, so it is cancelled
    // and the page is kept.
    m_dialogs.choiceAnswers << Answer::No;
    w.New1Click();
    EXPECT_TRUE(m_dialogs.propertiesRuns.constLast() == newCalendarRun);
    EXPECT_EQ(cellText(3), QStringLiteral("Dentist at 9")) << "the cancelled New changed nothing";

    w.mnuPropertiesClick();
    EXPECT_TRUE(m_dialogs.propertiesRuns.constLast() == pageWithText);
    // Five runs: the first New, two Properties, the cancelled New and this Properties.
    EXPECT_EQ(m_dialogs.propertiesRuns.size(), 5);
}

TEST_F(Documents, ImportedEventsJoinTheTypedTextAndCtrlZTakesThemBack)
{
    TCalendarMain &w = start();
    newCalendar();
    const TCalendarPanel &page = w.CalendarPanel();
    // Maps a day of the main month to its cell on the page; 0 means that day has no cell.
    auto cellOf = [&](int day) {
        for (const PageDay &d : PageEventDays(page.Settings()))
            if (d.Date.day() == day)
                return d.Cell;
        return 0;
    };
    const QDate first(page.MainCalYear(), page.MainCalMonth(), 1);
    const int third = cellOf(3), tenth = cellOf(10);
    ASSERT_NE(third, 0);
    clickCell(third);
    typeText(QStringLiteral("mine"));
    m_dialogs.saveAnswers << path(QStringLiteral("e.QLF"));
    ASSERT_TRUE(w.mnuSaveAsClick());
    ASSERT_FALSE(w.Modified());

    const QString csv = path(QStringLiteral("dates.csv"));
    // Dated first + 2 and first + 9, that is the 3rd and the 10th of the main month.
    testsupport::writeFile(csv, QStringLiteral("date,text\n%1,Party\n%2,Trip\n")
                                    .arg(first.addDays(2).toString(Qt::ISODate),
                                         first.addDays(9).toString(Qt::ISODate))
                                    .toUtf8());
    const QString bad = path(QStringLiteral("bad.ics"));
    testsupport::writeFile(bad, "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nSUMMARY:x\r\nEND:VEVENT\r\n"
                                "END:VCALENDAR\r\n");

    // One bad file among good ones: it is named, and nothing changes.
    w.importEventFiles({csv, bad});
    ASSERT_EQ(m_dialogs.informations.size(), 1);
    EXPECT_TRUE(m_dialogs.informations.constLast().contains(QDir::toNativeSeparators(bad) +
                                                            QStringLiteral(", line 2:")))
        << m_dialogs.informations.constLast().toStdString();
    EXPECT_EQ(cellText(third), QStringLiteral("mine"));
    EXPECT_TRUE(cellText(tenth).isEmpty());
    EXPECT_FALSE(w.Modified());

    w.importEventFiles({csv});
    // An imported event goes on a new line after the text already in the cell.
    EXPECT_EQ(cellText(third), QStringLiteral("mine\nParty"));
    EXPECT_EQ(cellText(tenth), QStringLiteral("Trip"));
    EXPECT_TRUE(w.Modified());
    // The same file again adds nothing and says so.
    w.importEventFiles({csv});
    EXPECT_EQ(cellText(third), QStringLiteral("mine\nParty"));
    EXPECT_EQ(m_dialogs.informations.size(), 2);

    // One Ctrl+Z takes back the whole import, which returns the document to its saved state.
    pressKey(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(cellText(third), QStringLiteral("mine"));
    EXPECT_TRUE(cellText(tenth).isEmpty());
    EXPECT_FALSE(w.Modified()) << "back to the saved state";
}

TEST_F(Documents, ImportEventsDialogOffersHolidaysAndAddedFiles)
{
    TCalendarMain &w = start();
    newCalendar();
    EXPECT_TRUE(w.findChild<QAction *>(QStringLiteral("mnuImportEvents"))->isEnabled());
    ImportEventsDialog dialog(m_dialogs, &w);
    auto *holidays = dialog.findChild<QListWidget *>(QStringLiteral("HolidayList"));
    auto *ok = dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
    ASSERT_EQ(holidays->count(), ShippedHolidayCalendars().size());
    // OK stays disabled until a holiday calendar is checked or a file is added.
    EXPECT_FALSE(ok->isEnabled()) << "nothing chosen yet";

    const QList<QListWidgetItem *> us =
        holidays->findItems(QStringLiteral("United States"), Qt::MatchExactly);
    ASSERT_EQ(us.size(), 1);
    us.constFirst()->setCheckState(Qt::Checked);
    EXPECT_TRUE(ok->isEnabled());
    const QString csv = path(QStringLiteral("birthdays.csv"));
    // The second answer is empty, and the third repeats the first, so only one file is added.
    m_dialogs.openAnswers << csv << QString() << csv;
    dialog.addFile();
    dialog.addFile(); // cancelled
    dialog.addFile(); // the same file once more
    const QString usFile = QDir(HolidayCalendarFolder()).filePath(QStringLiteral("us.ics"));
    // The checked holiday calendar comes first, then the added file.
    EXPECT_EQ(dialog.files(), (QStringList{usFile, csv}));
    // The next Add File starts where this file was found.
    EXPECT_EQ(LastFolder(FileKind::Events), QFileInfo(csv).absolutePath() + u'/');

    dialog.findChild<QPushButton *>(QStringLiteral("RemoveFileButton"))->click();
    us.constFirst()->setCheckState(Qt::Unchecked);
    // With the file removed and the holiday calendar unchecked, the list is empty and OK is
    // disabled again.
    EXPECT_TRUE(dialog.files().isEmpty());
    EXPECT_FALSE(ok->isEnabled());
}

TEST_F(Documents, AFileNamedAtStartOpensInsteadOfTheRecentOne)
{
    const QString calendar = path(QStringLiteral("Full.QLF"));
    WriteFullCalendarFile(calendar);
    const QString lowerCase = path(QStringLiteral("full copy.qlf"));
    // A copy with a lower-case extension checks that the extension is matched regardless of case.
    ASSERT_TRUE(QFile::copy(calendar, lowerCase));
    const QString style = path(QStringLiteral("Weekly.QLS"));
    {
        TCalendarPanel styled;
        styled.ResetToDefaultStyle();
        styled.SetCalendarLayout(loWeek);
        styled.SaveToStyleSheet(style);
    }
    const QString corruptCalendar = path(QStringLiteral("corrupt.QLF"));
    const QString corruptStyle = path(QStringLiteral("corrupt.QLS"));
    for (const QString &name : {corruptCalendar, corruptStyle}) {
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("neither a calendar file nor a style sheet");
    }
    const QString missing = path(QStringLiteral("missing.QLF"));
    TCalendarPanel standardPage;
    standardPage.ResetToDefaultStyle();
    // A file that cannot be read leaves the default layout, which is kept here for comparison.
    const TCalendarLayout standard = standardPage.CalendarLayout();

    struct Case
    {
        const char *what;
        QString file;
        QString openedAs; // the window's file name afterwards
        bool modified;    // a style sheet's new calendar is unsaved work
        bool contents;    // the cells have text
        QString message;  // the start of the one message shown, if any
        TCalendarLayout layout;
    };
    const Case cases[] = {
        // The first start also puts the file on the recent list, which the
        // later starts must not open in place of the file they name.
        {"calendar file", calendar, calendar, false, true, {}, standard},
        {"lower-case extension", lowerCase, lowerCase, false, true, {}, standard},
        {"style sheet", style, {}, true, false, {}, loWeek},
        {"missing file",
         missing,
         {},
         false,
         false,
         QStringLiteral("File ") + missing + QStringLiteral(" no longer exists"),
         standard},
        {"corrupt calendar file",
         corruptCalendar,
         {},
         false,
         false,
         QStringLiteral("Unable to open ") + corruptCalendar +
             QStringLiteral(". Possibly \rcorrupted, possibly not a Calendar file\r\r"),
         standard},
        {"corrupt style sheet",
         corruptStyle,
         {},
         false,
         false,
         QStringLiteral("Unable to open ") + corruptStyle +
             QStringLiteral(". Possibly \rcorrupted, possibly not a Calendar Style file\r\r"),
         standard},
        {"another kind of file",
         path(QStringLiteral("notes.txt")),
         {},
         false,
         false,
         QStringLiteral("Must be a Calendar file (*.QLF)"),
         standard},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Messages are cleared for each case, but questions are not, so no start in the run may
        // ask anything.
        m_dialogs.informations.clear();
        if (m_window) {
            // Clears the style sheet case's unsaved state so that closing asks nothing; start then
            // replaces the window.
            m_window->SetModified(false);
            m_window->close();
        }
        TCalendarMain &w = start(c.file);
        EXPECT_EQ(w.FileName(), c.openedAs);
        EXPECT_EQ(w.Modified(), c.modified);
        EXPECT_EQ(w.CalendarPanel().HasContents(), c.contents);
        EXPECT_EQ(w.CalendarPanel().CalendarLayout(), c.layout);
        // A file that could not be read still leaves a calendar to work on.
        EXPECT_FALSE(w.pageWidget()->isHidden());
        EXPECT_TRUE(w.findChild<QAction *>(QStringLiteral("mnuSaveAs"))->isEnabled());
        if (c.message.isEmpty()) {
            EXPECT_TRUE(m_dialogs.informations.isEmpty())
                << m_dialogs.informations.join(u'|').toStdString();
        } else {
            ASSERT_EQ(m_dialogs.informations.size(), 1);
            EXPECT_TRUE(m_dialogs.informations[0].startsWith(c.message))
                << m_dialogs.informations[0].toStdString();
        }
        EXPECT_TRUE(m_dialogs.questions.isEmpty());
    }
}

TEST_F(Documents, AFileHandedInAsksAboutUnsavedChangesFirst)
{
    const QString calendar = path(QStringLiteral("Full.QLF"));
    WriteFullCalendarFile(calendar);
    TCalendarMain &w = start();
    newCalendar();
    clickCell(5);
    typeText(QStringLiteral("unsaved"));

    // Cancel keeps the calendar on screen as it was, its text committed.
    m_dialogs.choiceAnswers << Answer::Cancel;
    w.openFromOutside(calendar);
    EXPECT_EQ(m_dialogs.questions, QStringList{QStringLiteral("Save: Save changes?")});
    EXPECT_TRUE(w.FileName().isEmpty());
    EXPECT_TRUE(w.Modified());
    EXPECT_EQ(cellText(5), QStringLiteral("unsaved"));

    // No lets the file replace it.
    m_dialogs.choiceAnswers << Answer::No;
    // No lets the file replace the calendar; its cell 5 holds the file's own text.
    w.openFromOutside(calendar);
    EXPECT_EQ(m_dialogs.questions.size(), 2);
    EXPECT_EQ(w.FileName(), calendar);
    EXPECT_FALSE(w.Modified());
    EXPECT_TRUE(cellText(5).startsWith(QStringLiteral("Cell 5:")));
    EXPECT_TRUE(m_dialogs.informations.isEmpty());
}

TEST_F(Documents, AFileHandedInWhileStartingOpensOnceTheStartIsDone)
{
    const QString calendar = path(QStringLiteral("Full.QLF"));
    WriteFullCalendarFile(calendar);
    // The start-up file is missing; while its message is up, a second start
    // hands in another file.
    m_dialogs.duringInformation = [this, calendar] { m_window->openFromOutside(calendar); };
    TCalendarMain &w = start(path(QStringLiteral("missing.QLF")));
    ASSERT_EQ(m_dialogs.informations.size(), 1);
    // The handed-in file opens once the start is done, with no save question because nothing was
    // modified.
    EXPECT_EQ(w.FileName(), calendar);
    EXPECT_FALSE(w.Modified());
    EXPECT_TRUE(cellText(9).startsWith(QStringLiteral("Cell 9:")));
    EXPECT_TRUE(m_dialogs.questions.isEmpty());
}
