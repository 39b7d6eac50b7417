// Drives the real tray window under the offscreen platform: every dialog and
// message box goes through a recording stand-in, today's date is pinned and
// the data folder is a temporary folder per test.
#include "canvaspanel.h"
#include "dayicon.h"
#include "eyes.h"
#include "inifile.h"
#include "mainform.h"
#include "notesmemo.h"
#include "notestore.h"
#include "programfolders.h"
#include "scriptedprompts.h"
#include "splashform.h"
#include "terminationsignals.h"
#include "traydialogs.h"
#include "traytestutil.h"
#include "traywidgetdialogs.h"
#include "writefailures.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDir>
#include <QFontDialog>
#include <QFontInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <csignal>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace ql;
using namespace osprel;
using testsupport::readFile;
using testsupport::writeFile;

namespace {

// Counts About calls itself; the other recorded lists and queued answers used below (errors,
// questions, informations, colour and font answers) come from the base classes.
class RecordingDialogs : public TrayDialogs, public testsupport::ScriptedPrompts
{
public:
    void about(QWidget *) override { ++abouts; }

    int abouts = 0;
};

class TrayWindow : public testing::Test
{
protected:
    // Runs before each test, so every test starts from an empty temporary folder.
    void SetUp() override
    {
        // Both folders are the per-test temporary folder, so the settings file and the Notes
        // folder land inside m_dir and disappear with it.
        SetProgramFolders(ProgramFolders(m_dir.path(), m_dir.path()));
        // A fresh recorder for each test, shared with the form through the environment.
        dialogs = std::make_shared<RecordingDialogs>();
    }
    // The window is destroyed first, so whatever it writes while closing lands while the folder
    // and the recorder still exist.
    void TearDown() override { form.reset(); }

    // Ends in '/', like NoteStore::folder(), so noteFile can append a file name directly.
    QString notesFolder() const { return m_dir.filePath(QStringLiteral("Notes")) + u'/'; }
    QString noteFile(const QDate &d) const
    {
        // yyyyMMdd turns 15 January 1997 into 19970115.txt, the store's file naming.
        return notesFolder() + d.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".txt");
    }
    QString settingsFile() const { return m_dir.filePath(QStringLiteral("OSPRL.INI")); }
    // Handed to the form as its autostart folder, so no test touches the user's own login entries.
    QString autostartFolder() const { return m_dir.filePath(QStringLiteral("config/autostart")); }
    // Later starts: the notes folder exists, so no welcome note is written.
    void makeNotesFolder() { QDir().mkpath(notesFolder()); }

    // Builds a form whose clock, tray availability and dialogs belong to the fixture.
    void start(bool show = true)
    {
        MainFormEnvironment env;
        // The lambda reads today at each call, so a test can move the date after start and the
        // form sees the new value.
        env.today = [this] { return today; };
        // A fixed 96 pixels per inch, so the designed pixel sizes checked below hold on any
        // machine.
        env.pixelsPerInch = 96;
        // Also read at each call, so a tray can appear or vanish in the middle of a test.
        env.trayAvailable = [this] { return tray; };
        env.dialogs = dialogs;
        env.autostartFolder = autostartFolder();
        form = std::make_unique<TMainForm>(env);
        if (show) {
            form->show();
            // An ASSERT inside a void helper only returns from start; the calling test goes on
            // with a form that exists but was not shown.
            ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
            // A synchronous paint fills attributes() with the cell rectangles that the click
            // helpers look up.
            form->canvasPanel()->repaint();
        }
    }

    void repaint() { form->canvasPanel()->repaint(); }

    // Repaints first, so Cells describes the month shown now and not the previous one.
    QPoint centreOfDay(int day)
    {
        repaint();
        for (const TCalendarCellInfo &cell : form->attributes().Cells) {
            if (cell.Day == day)
                return cell.Rect.toQRect().center();
        }
        // After recording the failure it returns (0, 0), so the caller's click still happens, at
        // the panel's corner.
        ADD_FAILURE() << "day " << day << " is not in the grid";
        return {};
    }

    void clickDay(int day)
    {
        const QPoint client = centreOfDay(day);
        // Cell rectangles are relative to the panel's contents, so the frame offset is added to
        // get widget coordinates.
        QTest::mouseClick(form->canvasPanel(), Qt::LeftButton, {},
                          client + form->canvasPanel()->contentsRect().topLeft());
    }

    void click(QToolButton *button) { QTest::mouseClick(button, Qt::LeftButton); }

    // Key presses with their text, as a keyboard sends them; QTest's own
    // keyClicks knows ASCII only.
    void type(const QString &text)
    {
        for (const QChar c : text) {
            // QTest turns an ASCII char into both key and text; anything else goes as Key_unknown
            // carrying the character as its text, which the edit inserts.
            if (c.unicode() < 128)
                QTest::keyClick(form->notesMemo(), c.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, form->notesMemo(), Qt::Key_unknown, QString(c),
                                    Qt::NoModifier);
        }
    }

    void eraseAll()
    {
        // Select-all and Delete is a real edit that marks the document modified, unlike
        // setPlainText, after which the tests set the flag by hand.
        form->notesMemo()->selectAll();
        QTest::keyClick(form->notesMemo(), Qt::Key_Delete);
    }

    bool noteFlag(int day)
    {
        repaint();
        // NotesFlags counts from 0, so day 15 is NotesFlags[14]; the repaint recomputes the
        // attributes before they are read.
        return form->attributes().NotesFlags[day - 1];
    }

    QTemporaryDir m_dir;
    // 15 January 1997 is a Wednesday, and so is 1 January 1997, which the week-start test relies
    // on.
    QDate today{1997, 1, 15};
    // False by default: the form sees no system tray unless a test sets this.
    bool tray = false;
    std::shared_ptr<RecordingDialogs> dialogs;
    std::unique_ptr<TMainForm> form;
};

} // namespace

TEST_F(TrayWindow, FirstStartWritesTheWelcomeNoteOnlyOnce)
{
    start();
    // The file holds CR LF line breaks while the memo holds '\n', as the note format requires.
    const QString expected = TMainForm::welcomeNote().join(QStringLiteral("\r\n"));
    EXPECT_EQ(readFile(noteFile(today)), expected.toLatin1());
    EXPECT_EQ(form->notesText(), TMainForm::welcomeNote().join(u'\n'));
    EXPECT_TRUE(noteFlag(15));
    EXPECT_EQ(form->selectedDate(), today);
    EXPECT_EQ(form->dateButton()->text(), QStringLiteral("Wednesday, January 15, 1997"));
    // 332 x 356, or wider when the longest date needs more at this font.
    const int width = form->centralWidget()->width();
    EXPECT_GE(width, 332);
    EXPECT_EQ(form->centralWidget()->height(), 356);
    EXPECT_EQ(form->attributes().Rect, (TRect{0, 0, width - 4, 164}));
    // The settings file, with the window placement, is written already by the first start.
    EXPECT_TRUE(IniFile(settingsFile()).sectionExists(QStringLiteral("TMainForm_Placement")));
    EXPECT_TRUE(dialogs->errors.isEmpty());

    // Second start after the welcome note was deleted: none is written again.
    form.reset();
    QFile::remove(noteFile(today));
    start();
    EXPECT_FALSE(QFileInfo::exists(noteFile(today)));
    EXPECT_EQ(form->notesText(), QString());
}

TEST_F(TrayWindow, ControlsCarryTheirCaptionsHintsAndPlaces)
{
    makeNotesFolder();
    start();
    // The designed sizes and gaps at 96 pixels per inch with the default
    // font: 25-pixel arrows, year and month 5 apart, Today 22 from either,
    // centred in a 33-pixel bar; the date bar 31 high.
    struct Case
    {
        // Button numbers: 1 previous month, 2 next month, 3 previous year, 4 next year, 5 Today,
        // as the hints show.
        int number;
        QString hint;
    } cases[] = {
        {1, "Previous month"}, {2, "Next month"},   {3, "Previous year"},
        {4, "Next year"},      {5, "Today's date"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(form->speedButton(c.number)->toolTip(), c.hint);
        EXPECT_EQ(form->speedButton(c.number)->y(), 4);
        EXPECT_EQ(form->speedButton(c.number)->height(), 25);
        // Today is wider than the arrows, at least 48 pixels, as checked below.
        if (c.number != 5) {
            EXPECT_EQ(form->speedButton(c.number)->width(), 25);
        }
    }
    const auto left = [&](int n) { return form->speedButton(n)->geometry().left(); };
    // right() is the button's last pixel column, so adding 1 gives the edge just past it, and the
    // differences below are true gaps.
    const auto right = [&](int n) { return form->speedButton(n)->geometry().right() + 1; };
    // Left to right the bar reads 3, 1, 5, 2, 4: previous year, previous month, Today, next month,
    // next year.
    EXPECT_EQ(left(1) - right(3), 5);
    EXPECT_EQ(left(5) - right(1), 22);
    EXPECT_EQ(left(2) - right(5), 22);
    EXPECT_EQ(left(4) - right(2), 5);
    // Centred to within one pixel, because an odd amount of leftover width cannot be split evenly.
    EXPECT_LE(std::abs(left(3) - (form->centralWidget()->width() - right(4))), 1);
    EXPECT_GE(form->speedButton(5)->width(), 48);
    EXPECT_EQ(form->speedButton(5)->text(), QStringLiteral("Today"));
    EXPECT_EQ(form->dateButton()->geometry().topLeft(), QPoint(4, 4));
    EXPECT_EQ(form->dateButton()->height(), 23);
    EXPECT_GE(form->dateButton()->width(), 179);
    EXPECT_EQ(form->dateButton()->toolTip(), QStringLiteral("Copy to clipboard"));
    EXPECT_EQ(
        form->minimizeButton()->geometry().left() - form->dateButton()->geometry().right() - 1, 22);
    // Minimize ends 4 pixels short of the window's right edge, mirroring the date button's 4-pixel
    // left margin.
    EXPECT_EQ(form->minimizeButton()->geometry().right() + 1, form->centralWidget()->width() - 4);
    EXPECT_GE(form->minimizeButton()->width(), 123);
    EXPECT_EQ(form->minimizeButton()->text(), QStringLiteral("Minimize"));
    EXPECT_EQ(form->minimizeButton()->toolTip(), QStringLiteral("Minimize to system tray"));
    EXPECT_EQ(form->notesMemo()->height(), 124);

    QStringList menus;
    for (QAction *a : form->menuBar()->actions())
        menus << a->text();
    EXPECT_EQ(menus, (QStringList{"&File", "&Help"}));
    QStringList file;
    // The File menu's first entry is its first action; actions()[2] below is Settings, after Exit
    // and a separator.
    for (QAction *a : form->menuBar()->actions()[0]->menu()->actions())
        file << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(file, (QStringList{"E&xit", "-", "&Settings", "&Minimize", "-", "Start at &Login"}));
    QStringList settings;
    for (QAction *a : form->menuBar()->actions()[0]->menu()->actions()[2]->menu()->actions())
        settings << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(settings, (QStringList{"Calendar &Background Color", "Calendar &Font",
                                     "&Color For Days With Notes", "-", "Week Starts On &Sunday",
                                     "Week Starts On &Monday", "Week &Numbers"}));
    QStringList help;
    for (QAction *a : form->menuBar()->actions()[1]->menu()->actions())
        help << a->text();
    EXPECT_EQ(help, (QStringList{"&Contents", "&About"}));
    QStringList tray;
    for (QAction *a : form->trayMenu()->actions())
        tray << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(tray, (QStringList{"&Show Calendar", "-", "E&xit"}));
    EXPECT_FALSE(form->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(form->windowTitle().startsWith(QStringLiteral("Osprel")));
}

// Every button shows its whole text at the desktop's font, and the window
// grows to hold them instead of cutting them: the widest date of the year,
// "Today", "Minimize", at the default font and at a large one.
TEST_F(TrayWindow, ButtonsFitTheirTextAndTheWindowGrowsToHoldThem)
{
    makeNotesFolder();
    const QFont original = QApplication::font();
    // Puts the application font back even when an ASSERT inside start() returns early, so later
    // tests see the default font.
    struct Restore
    {
        QFont font;
        ~Restore() { QApplication::setFont(font); }
    } restore{original};
    // 0 keeps the default font; 22 pixels is the large one.
    for (const int pixels : {0, 22}) {
        SCOPED_TRACE(pixels);
        if (pixels > 0) {
            QFont large = original;
            large.setPixelSize(pixels);
            QApplication::setFont(large);
        }
        start();
        const QFontMetrics metrics(form->dateButton()->font());
        int widest = 0;
        // Walks every date of 1997 to find the widest long date at this font.
        for (QDate d(1997, 1, 1); d.year() == 1997; d = d.addDays(1))
            widest = std::max(widest, metrics.horizontalAdvance(TMainForm::longDate(d)));
        // Strictly wider than the bare text, leaving room for the button's frame.
        EXPECT_GT(form->dateButton()->width(), widest);
        for (QToolButton *button :
             {form->speedButton(5), form->minimizeButton(), form->dateButton()}) {
            SCOPED_TRACE(button->text().toStdString());
            EXPECT_GE(button->width(), button->sizeHint().width());
            EXPECT_GE(button->height(), button->sizeHint().height());
        }
        // Nothing sticks out of the window.
        const QRect inside = form->centralWidget()->rect();
        for (QWidget *w : form->centralWidget()->findChildren<QWidget *>()) {
            // Hidden children are skipped, since they may lie anywhere.
            if (!w->isVisible())
                continue;
            // mapTo gives the child's offset in the central widget's coordinates, nested children
            // included.
            const QRect r(w->mapTo(form->centralWidget(), QPoint(0, 0)), w->size());
            EXPECT_TRUE(inside.contains(r)) << w->metaObject()->className();
        }
        EXPECT_GE(form->centralWidget()->width(), 332);
        EXPECT_GE(form->centralWidget()->height(), 356);
        if (pixels > 0) {
            // A larger font must make the window taller; the default font gives exactly the
            // designed 356.
            EXPECT_GT(form->centralWidget()->height(), 356);
        } else {
            EXPECT_EQ(form->centralWidget()->height(), 356);
        }
        // Each pass destroys its form, so the next start reads the newly set application font.
        form.reset();
    }
}

TEST_F(TrayWindow, TypedNoteIsSavedOnLeavingAndShownOnComingBack)
{
    makeNotesFolder();
    start();
    type(QStringLiteral("Dentist 10:30"));
    // Selecting another day saves the note typed for the day being left.
    clickDay(16);
    EXPECT_EQ(form->selectedDate(), QDate(1997, 1, 16));
    // Text without line breaks is stored as exactly its bytes, with nothing added.
    EXPECT_EQ(readFile(noteFile(today)), QByteArray("Dentist 10:30"));
    EXPECT_TRUE(noteFlag(15));
    EXPECT_EQ(form->notesText(), QString());

    // Leaving a date without typing creates nothing.
    clickDay(17);
    EXPECT_FALSE(QFileInfo::exists(noteFile(QDate(1997, 1, 16))));

    clickDay(15);
    EXPECT_EQ(form->notesText(), QStringLiteral("Dentist 10:30"));
    EXPECT_FALSE(form->notesMemo()->document()->isModified());
    form->notesMemo()->moveCursor(QTextCursor::End);

    // Clicking the selected day, a blank cell or the title changes nothing
    // but still saves.
    type(QStringLiteral("!"));
    // Point (160, 10) lies in the title area at the top of the grid, not in a day cell.
    QTest::mouseClick(form->canvasPanel(), Qt::LeftButton, {}, QPoint(160, 10));
    EXPECT_EQ(form->selectedDate(), today);
    EXPECT_EQ(readFile(noteFile(today)), QByteArray("Dentist 10:30!"));
}

TEST_F(TrayWindow, ErasedNotesLoseTheirFileAndTheirMark)
{
    makeNotesFolder();
    writeFile(noteFile(QDate(1997, 1, 16)), "old note");
    start();
    EXPECT_TRUE(noteFlag(16));
    clickDay(16);
    EXPECT_EQ(form->notesText(), QStringLiteral("old note"));
    eraseAll();
    // Blanks, a tab and then a line break leave no character above code 32, so leaving the date
    // deletes the file.
    type(QStringLiteral("  \t"));
    QTest::keyClick(form->notesMemo(), Qt::Key_Return);
    clickDay(17);
    EXPECT_FALSE(QFileInfo::exists(noteFile(QDate(1997, 1, 16))));
    EXPECT_FALSE(noteFlag(16));

    // Typed and erased again on a date without a note: nothing at all.
    type(QStringLiteral("x"));
    eraseAll();
    clickDay(18);
    EXPECT_FALSE(QFileInfo::exists(noteFile(QDate(1997, 1, 17))));
}

TEST_F(TrayWindow, NavigationButtonsLimitTheDay)
{
    makeNotesFolder();
    // 31 January 2000 falls in a leap year, and its day gets clamped by every shorter month.
    today = QDate(2000, 1, 31);
    start();
    struct Step
    {
        int button;
        QDate expected;
    } steps[] = {
        {2, {2000, 2, 29}}, // 31 January, next month, leap year
        {4, {2001, 2, 28}}, // 29 February, next year
        {3, {2000, 2, 28}}, // the day stays limited
        {5, {2000, 1, 31}}, // today
        {1, {1999, 12, 31}}, {2, {2000, 1, 31}},
        {2, {2000, 2, 29}},  {3, {1999, 2, 28}}, // 29 February, previous year
    };
    // The clamped day is kept: after 29 February 2000 comes 28 February 2001, and a year back from
    // that gives 28 February 2000, not the 29th.
    for (const Step &s : steps) {
        SCOPED_TRACE(testing::Message() << "button " << s.button << " to "
                                        << s.expected.toString(Qt::ISODate).toStdString());
        click(form->speedButton(s.button));
        EXPECT_EQ(form->selectedDate(), s.expected);
        EXPECT_EQ(form->dateButton()->text(), TMainForm::longDate(s.expected));
    }
}

TEST_F(TrayWindow, WeekStartItemsSwitchTheGridAndTheSettingsFile)
{
    makeNotesFolder();
    start();
    QAction *sunday = form->weekStartsOnSundayItem();
    QAction *monday = form->weekStartsOnMondayItem();
    EXPECT_TRUE(sunday->isChecked());
    EXPECT_FALSE(monday->isChecked());
    // Cells[3] is the fourth column; with Sunday first, Wednesday 1 January sits there.
    EXPECT_EQ(centreOfDay(1), form->attributes().Cells[3].Rect.toQRect().center()); // Wednesday

    // Choosing the checked item switches to the other week start.
    sunday->trigger();
    EXPECT_FALSE(sunday->isChecked());
    EXPECT_TRUE(monday->isChecked());
    // WSO holds 1 for Sunday and 2 for Monday, as the reads below show.
    EXPECT_EQ(IniFile(settingsFile()).readInteger("Settings", "WSO", 0), 2);
    repaint();
    // With Monday first, Wednesday moves to the third column, Cells[2].
    EXPECT_EQ(form->attributes().Cells[2].Day, 1);

    monday->trigger();
    EXPECT_TRUE(sunday->isChecked());
    EXPECT_EQ(IniFile(settingsFile()).readInteger("Settings", "WSO", 0), 1);
    repaint();
    EXPECT_EQ(form->attributes().Cells[3].Day, 1);

    // A file saying Monday starts the grid on Monday.
    form.reset();
    // Written while no form exists, so nothing overwrites it before the next start reads it.
    IniFile(settingsFile()).writeInteger("Settings", "WSO", 2);
    start();
    EXPECT_TRUE(form->weekStartsOnMondayItem()->isChecked());
    EXPECT_FALSE(form->weekStartsOnSundayItem()->isChecked());
    EXPECT_EQ(form->attributes().Cells[2].Day, 1);
}

TEST_F(TrayWindow, WeekNumbersItemSwitchesTheColumnAndTheSettingsFile)
{
    makeNotesFolder();
    start();
    QAction *weekNumbers = form->weekNumbersItem();
    EXPECT_FALSE(weekNumbers->isChecked());
    repaint();
    // The first cell before week numbers are on, kept for comparison.
    const QRect firstCell = form->attributes().Cells[0].Rect.toQRect();

    weekNumbers->trigger();
    EXPECT_TRUE(weekNumbers->isChecked());
    EXPECT_TRUE(IniFile(settingsFile()).readBool("Settings", "Week Numbers", false));
    repaint();
    // The days move right of the week numbers, and a click finds them there.
    const QRect narrower = form->attributes().Cells[0].Rect.toQRect();
    // The week-number column takes room on the left, so the day cells move right and get narrower.
    EXPECT_GT(narrower.left(), firstCell.left());
    EXPECT_LT(narrower.width(), firstCell.width());

    // The choice is read back at the next start.
    form.reset();
    start();
    EXPECT_TRUE(form->weekNumbersItem()->isChecked());
    EXPECT_TRUE(form->attributes().WeekNumbers);
    form->weekNumbersItem()->trigger();
    // Reading with a default of true shows that the key was written as false, not merely left out.
    EXPECT_FALSE(IniFile(settingsFile()).readBool("Settings", "Week Numbers", true));
}

TEST_F(TrayWindow, RepaintsNeverThrowAwayTyping)
{
    makeNotesFolder();
    writeFile(noteFile(today), "stored");
    start();
    form->notesMemo()->moveCursor(QTextCursor::End);
    type(QStringLiteral(" and typed"));
    // Another program changes the file, and windows uncover the grid.
    writeFile(noteFile(today), "changed elsewhere");
    repaint();
    form->canvasPanel()->update();
    QApplication::processEvents();
    // A synchronous repaint, a queued update run by the event loop, and another repaint: neither
    // paint path may replace the unsaved text.
    repaint();
    EXPECT_EQ(form->notesText(), QStringLiteral("stored and typed"));
    EXPECT_TRUE(form->notesMemo()->document()->isModified());
    clickDay(16);
    // Leaving the date saves the memo's text over the outside change.
    EXPECT_EQ(readFile(noteFile(today)), QByteArray("stored and typed"));
}

TEST_F(TrayWindow, AFailedWriteKeepsTheOldNoteTheTypingAndTheDate)
{
    makeNotesFolder();
    writeFile(noteFile(today), "the old note");
    start();
    // 8 KiB of text, more than writefailures::FileSizeLimit lets through, as the failed saves
    // below show.
    const QString big(qsizetype(8) * 1024, u'n');
    form->notesMemo()->setPlainText(big);
    // setPlainText leaves the document unmodified, so the flag is set by hand to make the text
    // count as typing.
    form->notesMemo()->document()->setModified(true);
    {
        // The limit lasts only for this block and is lifted when it ends.
        writefailures::FileSizeLimit full;
        ASSERT_TRUE(full.active());
        clickDay(16);
        click(form->speedButton(2));
        // Three tries to leave the date: a day click, the next-month button and closing; the first
        // two report the failure and stay on today, the close asks a question instead.
        form->close();
    }
    // The reason is named, from the system's error.
    const QString failure = QStringLiteral("Unable to write to ") + noteFile(today) +
                            QStringLiteral(": the file is too large for the disk");
    EXPECT_EQ(dialogs->errors, (QStringList{failure, failure}));
    // Exit says how to keep the note and asks before ending without it; No
    // keeps the window and the typing.
    ASSERT_EQ(dialogs->questions.size(), 1);
    EXPECT_EQ(dialogs->questions[0], QStringLiteral("Note Not Saved: ") +
                                         TMainForm::exitWithoutSavingQuestion(today, failure));
    EXPECT_TRUE(dialogs->questions[0].contains(failure));
    EXPECT_TRUE(dialogs->questions[0].contains(QStringLiteral("erase")));
    EXPECT_TRUE(form->isVisible()); // the close was refused rather than lose the note
    EXPECT_EQ(form->selectedDate(), today);
    EXPECT_EQ(form->notesText(), big);
    EXPECT_TRUE(form->notesMemo()->document()->isModified());
    // The failed saves never touched the old note.
    EXPECT_EQ(readFile(noteFile(today)), QByteArray("the old note"));

    // With room again, leaving the date saves the typing.
    clickDay(16);
    // 8 KiB of 'n' is plain ASCII, so the stored bytes equal toLatin1.
    EXPECT_EQ(readFile(noteFile(today)), big.toLatin1());
    EXPECT_EQ(form->selectedDate(), QDate(1997, 1, 16));
}

TEST_F(TrayWindow, ExitWithANoteThatCannotBeSavedEndsOnlyOnYes)
{
    makeNotesFolder();
    writeFile(noteFile(today), "the old note");
    start();
    form->notesMemo()->moveCursor(QTextCursor::End);
    type(QStringLiteral(" and new"));
    QSignalSpy closed(form.get(), &TMainForm::closed);
    // The notes folder stays read-only for the rest of the test, so every save fails.
    writefailures::ReadOnly readOnly(QDir(notesFolder()).absolutePath());
    ASSERT_TRUE(readOnly.active());

    // Erasing the note is one way out: nothing is left to save.
    const QString typed = form->notesText();
    eraseAll();
    form->close();
    EXPECT_EQ(closed.count(), 1);
    EXPECT_TRUE(dialogs->questions.isEmpty());

    // Yes ends without the note, from the tray menu as well.
    form.reset();
    start();
    form->notesMemo()->setPlainText(typed);
    form->notesMemo()->document()->setModified(true);
    QSignalSpy closedAgain(form.get(), &TMainForm::closed);
    // Queues a yes for the exit-without-saving question.
    dialogs->questionAnswers << true;
    // The tray menu's last item is Exit.
    form->trayMenu()->actions().last()->trigger();
    EXPECT_EQ(closedAgain.count(), 1);
    EXPECT_EQ(dialogs->questions.size(), 1);
    // On exit the question alone reports the failure; no separate error box appears.
    EXPECT_TRUE(dialogs->errors.isEmpty());
    EXPECT_EQ(readFile(noteFile(today)), QByteArray("the old note"));
}

TEST_F(TrayWindow, APauseInTypingSavesTheNoteAndAFailureIsReportedOnce)
{
    makeNotesFolder();
    start();
    // Nothing typed yet, so no save is pending.
    EXPECT_FALSE(form->autosaveTimer().isActive());
    type(QStringLiteral("Dentist"));
    EXPECT_TRUE(form->autosaveTimer().isActive());
    EXPECT_EQ(form->autosaveTimer().interval(), 2000);
    // Single-shot, so a pause gives one save, not a save every two seconds.
    EXPECT_TRUE(form->autosaveTimer().isSingleShot());
    // The slot is called directly instead of waiting two seconds.
    form->AutosaveTimerTimer();
    EXPECT_EQ(readFile(noteFile(today)), QByteArray("Dentist"));
    EXPECT_FALSE(form->notesMemo()->document()->isModified());
    EXPECT_TRUE(noteFlag(15));

    // Selecting another date loads without starting a save.
    clickDay(16);
    EXPECT_FALSE(form->autosaveTimer().isActive());

    // A disk that refuses the note: reported at the first pause only, the
    // typing kept; leaving the date reports again.
    const QString big(qsizetype(8) * 1024, u'n');
    form->notesMemo()->setPlainText(big);
    form->notesMemo()->document()->setModified(true);
    {
        writefailures::FileSizeLimit full;
        ASSERT_TRUE(full.active());
        form->AutosaveTimerTimer();
        form->notesMemo()->moveCursor(QTextCursor::End);
        type(QStringLiteral("m"));
        form->AutosaveTimerTimer();
        // The second failing autosave, after more typing, adds no second error box.
        EXPECT_EQ(dialogs->errors.size(), 1);
        click(form->speedButton(2));
        EXPECT_EQ(dialogs->errors.size(), 2);
    }
    // Compared with == inside EXPECT_TRUE, so a failure does not print 8 KiB.
    EXPECT_TRUE(form->notesText() == big + u'm');
    EXPECT_TRUE(form->notesMemo()->document()->isModified());
    // Every save failed, so the 16th, still the selected date, has no file yet.
    EXPECT_FALSE(QFileInfo::exists(noteFile(QDate(1997, 1, 16))));
    form->AutosaveTimerTimer();
    // With the limit gone, one autosave writes the kept typing to the 16th.
    EXPECT_TRUE(readFile(noteFile(QDate(1997, 1, 16))) == (big + u'm').toLatin1());
}

TEST_F(TrayWindow, TerminationSignalsSaveTheTypingAndEnd)
{
    // Each signal gets a fresh form and a fresh handler object, because only one
    // TerminationSignals may exist at a time.
    for (const int signalNumber : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(signalNumber);
        makeNotesFolder();
        QFile::remove(noteFile(today));
        start();
        form->move(60, 70);
        // Destroyed at the end of each pass, so the next pass can install its handlers.
        TerminationSignals handlers;
        ASSERT_TRUE(handlers.isActive());
        QObject::connect(&handlers, &TerminationSignals::received, form.get(),
                         &TMainForm::endBySignal);
        QSignalSpy closed(form.get(), &TMainForm::closed);
        type(QStringLiteral("typed before the end"));
        // The signal goes to this process; the handler writes into the pipe, and the event loop
        // that QTRY_COMPARE keeps running delivers received().
        ASSERT_EQ(::kill(::getpid(), signalNumber), 0);
        QTRY_COMPARE(closed.count(), 1);
        EXPECT_EQ(readFile(noteFile(today)), QByteArray("typed before the end"));
        // The placement written on the way out matches the window's normal geometry.
        EXPECT_EQ(IniFile(settingsFile()).readInteger("TMainForm_Placement", "Left", -1),
                  form->normalGeometry().x());
        EXPECT_TRUE(dialogs->errors.isEmpty());
        form.reset();
    }
}

TEST_F(TrayWindow, NotesOutsideWindows1252AreWrittenAsUtf8)
{
    makeNotesFolder();
    start();
    // These characters are not in Windows-1252, so the note is stored as UTF-8 with a byte-order
    // mark.
    type(QStringLiteral("\u0417\u0432\u043E\u043D\u043E\u043A \u2192 \u65E5\u672C"));
    clickDay(16);
    const QByteArray bytes = readFile(noteFile(today));
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    // Reading it back gives the same characters, without the mark.
    clickDay(15);
    EXPECT_EQ(form->notesText(),
              QStringLiteral("\u0417\u0432\u043E\u043D\u043E\u043A \u2192 \u65E5\u672C"));

    eraseAll();
    type(QStringLiteral("caf\u00E9 \u20AC"));
    clickDay(16);
    // é and € both exist in Windows-1252, so the note goes back to single bytes: é as E9 and € as
    // 80.
    EXPECT_EQ(readFile(noteFile(today)), QByteArray("caf\xE9 \x80"));
}

TEST_F(TrayWindow, AnOversizedNoteIsShownReadOnlyNamedOnceAndNeverOverwritten)
{
    makeNotesFolder();
    const QDate hugeDate(1997, 1, 16);
    {
        QFile huge(noteFile(hugeDate));
        ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
        ASSERT_TRUE(huge.write("A note made elsewhere\n"));
        // resize grows the file to 512 MiB after its short first line without writing the rest,
        // far above kMaxNoteBytes.
        ASSERT_TRUE(huge.resize(512LL * 1024 * 1024));
    }
    start();
    const QPalette editable = form->notesMemo()->palette();
    // Opening it reports once, shows only the beginning and makes the box read-only.
    clickDay(16);
    const QString message = NoteStore::tooLargeMessage(noteFile(hugeDate));
    EXPECT_EQ(dialogs->errors, QStringList{message});
    EXPECT_TRUE(message.contains(noteFile(hugeDate)));
    // Its beginning is there to read, in a box that looks read-only.
    EXPECT_TRUE(form->notesText().startsWith(QStringLiteral("A note made elsewhere\n")));
    EXPECT_TRUE(form->notesMemo()->isReadOnly());
    EXPECT_NE(form->notesMemo()->palette().color(QPalette::Base), editable.color(QPalette::Base));
    EXPECT_TRUE(form->notesMemo()->toolTip().contains(noteFile(hugeDate)));
    type(QStringLiteral("typing"));
    repaint();
    // Typing into the read-only box and two repaints must not raise a second report.
    repaint();
    EXPECT_EQ(dialogs->errors.size(), 1);
    clickDay(17);
    // Leaving the date never saves over the large file: its size is unchanged.
    EXPECT_EQ(QFileInfo(noteFile(hugeDate)).size(), 512LL * 1024 * 1024);
    // The next date's box is editable again, with the ordinary palette and no tooltip.
    EXPECT_FALSE(form->notesMemo()->isReadOnly());
    EXPECT_EQ(form->notesMemo()->palette().color(QPalette::Base), editable.color(QPalette::Base));
    EXPECT_TRUE(form->notesMemo()->toolTip().isEmpty());
}

// A note of `bytes` bytes as stored, in lines of a readable length (one long
// line would make the box lay out slowly).
QString noteOfBytes(qint64 bytes)
{
    // 62 x's plus '\n' make 64 bytes once '\n' is stored as CR LF. For kMaxNoteBytes - 1 = 262143
    // bytes: 4095 lines give 262080 bytes, plus 63 more x's.
    const QString line = QString(62, u'x') + u'\n'; // 64 bytes stored
    QString text = line.repeated(int(bytes / 64));
    return text + QString(int(bytes % 64), u'x');
}

TEST_F(TrayWindow, TheNotesBoxTakesNoMoreThanASaveCanOpenAgain)
{
    makeNotesFolder();
    start();
    const QString almost = noteOfBytes(NoteStore::kMaxNoteBytes - 1);
    // Checks the helper's arithmetic: the stored form is one byte short of the limit.
    ASSERT_EQ(NoteStore::encodeText(almost).size(), NoteStore::kMaxNoteBytes - 1);
    form->notesMemo()->setPlainText(almost);
    form->notesMemo()->moveCursor(QTextCursor::End);
    // 'a' fills the last free byte; 'b' is refused, and the user is told once.
    type(QStringLiteral("ab"));
    // Compared as truths: a failure would print a quarter megabyte.
    EXPECT_TRUE(form->notesText() == almost + u'a');
    EXPECT_EQ(dialogs->informations, QStringList{TMainForm::noteFullMessage()});

    // Pasting, a line break (two bytes stored) and a character that needs
    // UTF-8 are refused too, without telling the user again.
    QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
    // Ctrl+V and Return are refused at the full limit.
    QTest::keyClick(form->notesMemo(), Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(form->notesMemo(), Qt::Key_Return);
    form->notesMemo()->moveCursor(QTextCursor::Start);
    QTest::keyClick(form->notesMemo(), Qt::Key_Delete);
    // The Delete freed one byte, yet this character still does not fit: it forces UTF-8, adding a
    // 3-byte mark plus 3 bytes for the character itself.
    type(QStringLiteral("\u65E5"));
    EXPECT_TRUE(form->notesText() == almost.mid(1) + u'a');
    EXPECT_EQ(dialogs->informations.size(), 1);

    // Replacing a selection counts what is left: this fits.
    form->notesMemo()->selectAll();
    QTest::keyClick(form->notesMemo(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(form->notesText(), QStringLiteral("pasted"));
    form->notesMemo()->setPlainText(almost);
    form->notesMemo()->document()->setModified(true);
    form->notesMemo()->moveCursor(QTextCursor::End);
    // 'z' fills the last byte, so the note is exactly kMaxNoteBytes long.
    type(QStringLiteral("z"));

    // The full note is saved and opens again, editable.
    clickDay(16);
    // Leaving saves the full note and coming back loads it, so a note of exactly the limit must
    // read back complete and editable.
    clickDay(15);
    EXPECT_TRUE(form->notesText() == almost + u'z');
    EXPECT_FALSE(form->notesMemo()->isReadOnly());
    EXPECT_TRUE(dialogs->errors.isEmpty());
}

TEST_F(TrayWindow, MinimisingHidesToTheTrayAndSavesTheNote)
{
    makeNotesFolder();
    tray = true;
    start();
    type(QStringLiteral("before the tray"));
    // Minimize saves the note before hiding.
    click(form->minimizeButton());
    EXPECT_EQ(readFile(noteFile(today)), QByteArray("before the tray"));
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(form->isInTray());

    // Calls the tray click slot directly; it brings the window back, not minimised.
    form->TrayIconClick();
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->isMinimized());
    EXPECT_FALSE(form->isInTray());

    // The window manager's minimise button does the same.
    eraseAll();
    // Sets the minimised state, as the window manager's button does; the erase is saved first, so
    // the file is deleted.
    form->setWindowState(form->windowState() | Qt::WindowMinimized);
    EXPECT_FALSE(QFileInfo::exists(noteFile(today)));
    // The hiding follows the state change later, hence QTRY_VERIFY.
    QTRY_VERIFY(!form->isVisible());
    EXPECT_TRUE(form->isInTray());
    form->TrayIconDblClick();
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->isMinimized());
    EXPECT_TRUE(dialogs->informations.isEmpty());
}

TEST_F(TrayWindow, WithoutATrayMinimisingIsOrdinaryAndExplainedOnce)
{
    makeNotesFolder();
    start();
    type(QStringLiteral("no tray here"));
    click(form->minimizeButton());
    // Without a tray, Minimize leaves an ordinary minimised window and still saves.
    EXPECT_TRUE(form->isMinimized());
    EXPECT_EQ(readFile(noteFile(today)), QByteArray("no tray here"));
    form->TrayIconClick();
    EXPECT_FALSE(form->isMinimized());
    form->setWindowState(form->windowState() | Qt::WindowMinimized);
    // The button and the window-manager state change together produce one explanation only.
    EXPECT_EQ(dialogs->informations, QStringList{TMainForm::noTrayMessage()});
}

TEST_F(TrayWindow, MinimisedStartShowsOnlyTheTrayIcon)
{
    makeNotesFolder();
    tray = true;
    start(false);
    // Called on a form that was never shown.
    form->startMinimized();
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(form->isInTray());
    form->TrayIconClick();
    EXPECT_TRUE(form->isVisible());

    // At login the tray comes up after the program: it waits, hidden, and
    // hides into the tray once there is one.
    form.reset();
    tray = false;
    start(false);
    form->startMinimized();
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(form->trayWaitTimer().isActive());
    // kTrayWaitLooks looks, one interval apart, add up to 30 seconds.
    EXPECT_EQ(form->trayWaitTimer().interval() * TMainForm::kTrayWaitLooks, 30000);
    for (int look = 0; look < 5; ++look)
        form->TrayWaitTimerTimer();
    EXPECT_FALSE(form->isVisible());
    tray = true;
    // Once a tray is there, the next look hides the form into it and stops the timer.
    form->TrayWaitTimerTimer();
    EXPECT_FALSE(form->trayWaitTimer().isActive());
    EXPECT_TRUE(form->isInTray());
    EXPECT_FALSE(form->isVisible());

    // No tray ever: an ordinary minimised window, without a message box.
    form.reset();
    tray = false;
    start(false);
    form->startMinimized();
    // After the last allowed look without a tray, the wait ends in an ordinary minimised window.
    for (int look = 0; look < TMainForm::kTrayWaitLooks; ++look) {
        EXPECT_FALSE(form->isVisible()) << look;
        form->TrayWaitTimerTimer();
    }
    EXPECT_FALSE(form->trayWaitTimer().isActive());
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->isMinimized());
    EXPECT_FALSE(form->isInTray());
    EXPECT_TRUE(dialogs->informations.isEmpty());

    // A second start while waiting brings the window up and ends the wait.
    form.reset();
    start(false);
    form->startMinimized();
    form->TrayIconDblClick();
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->trayWaitTimer().isActive());
}

TEST_F(TrayWindow, TrayIconFollowsMidnight)
{
    makeNotesFolder();
    // 31 January, so the day change crosses into February.
    today = QDate(1997, 1, 31);
    start();
    EXPECT_EQ(form->lastIconDay(), 31);
    EXPECT_EQ(form->trayIcon()->toolTip(), QStringLiteral("Friday, January 31, 1997"));
    // The day is checked every 20 seconds.
    EXPECT_EQ(form->dayTimer().interval(), 20000);
    EXPECT_TRUE(form->dayTimer().isActive());
    repaint();
    EXPECT_EQ(form->attributes().TodayDay, 31); // today is marked in the grid
    click(form->speedButton(4));                // the grid shows another year
    repaint();
    // TodayDay 0 means that today is not in the month shown.
    EXPECT_EQ(form->attributes().TodayDay, 0);

    today = QDate(1997, 2, 1);
    // Timer1Timer is the day check, called directly after today moves on.
    form->Timer1Timer();
    EXPECT_EQ(form->lastIconDay(), 1);
    EXPECT_EQ(form->trayIcon()->toolTip(), QStringLiteral("Saturday, February 1, 1997"));
    // The 16-pixel pixmap is exactly the page drawn for day 1.
    const QImage shown = form->trayIcon()->icon().pixmap(16, 16).toImage();
    EXPECT_EQ(shown.convertToFormat(QImage::Format_ARGB32),
              DayPageImage(1, 16).convertToFormat(QImage::Format_ARGB32));
    EXPECT_EQ(form->selectedDate(), QDate(1998, 1, 31)); // the grid keeps its date

    today = QDate(1997, 1, 31); // a clock set back also changes the icon
    form->Timer1Timer();
    // A change of day redraws in either direction.
    EXPECT_EQ(form->lastIconDay(), 31);
}

TEST_F(TrayWindow, DateButtonCopiesTheLongDate)
{
    makeNotesFolder();
    start();
    // 9 January 1997 is a Thursday.
    clickDay(9);
    click(form->dateButton());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Thursday, January 9, 1997"));
}

TEST_F(TrayWindow, ExitFromTheTraySavesTheNoteAndThePlacement)
{
    makeNotesFolder();
    tray = true;
    start();
    form->move(40, 50);
    type(QStringLiteral("last words"));
    click(form->minimizeButton());
    // The file is removed, so whatever exists afterwards comes from the exit's own save.
    QFile::remove(noteFile(today));
    type(QStringLiteral(" and more")); // typing cannot happen while hidden, but a box edit can
    QSignalSpy closed(form.get(), &TMainForm::closed);
    form->trayMenu()->actions().last()->trigger();
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(readFile(noteFile(today)), QByteArray("last words and more"));
    const IniFile settings(settingsFile());
    EXPECT_EQ(settings.readInteger("TMainForm_Placement", "Left", -1), form->normalGeometry().x());
    // A nonzero Bottom shows that a real placement was written.
    EXPECT_NE(settings.readInteger("TMainForm_Placement", "Bottom", 0), 0);
}

TEST_F(TrayWindow, SettingsDialogsApplyAndStoreOnlyConfirmedChoices)
{
    makeNotesFolder();
    start();
    const QByteArray before = readFile(settingsFile());
    form->CalendarColor1Click();
    form->CalendarFont1Click();
    form->DaysWithNotesFont1Click();
    // With no queued answers every dialog is cancelled, and the settings file stays byte for byte
    // the same.
    EXPECT_EQ(readFile(settingsFile()), before); // all three cancelled
    // Calendar Font opens no colour dialog, so only two titles are recorded.
    EXPECT_EQ(dialogs->colorTitles,
              (QStringList{"Calendar Background Color", "Color For Days With Notes"}));

    dialogs->colorAnswers << QColor(0x11, 0x22, 0x33);
    form->CalendarColor1Click();
    EXPECT_EQ(form->canvasPanel()->color(), QColor(0x11, 0x22, 0x33));
    repaint();
    EXPECT_EQ(form->attributes().BackgroundColor, QColor(0x11, 0x22, 0x33));
    // The stored integer is 0x00BBGGRR: red 0x11, green 0x22, blue 0x33 become 0x332211.
    EXPECT_EQ(IniFile(settingsFile()).readInteger("Settings", "Calendar Color", 0), 0x332211);

    dialogs->colorAnswers << QColor(0, 0, 0xFF);
    form->DaysWithNotesFont1Click();
    // The notes colour dialog opens on the current notes colour, red.
    EXPECT_EQ(dialogs->colorsOffered.constLast(), QColor(Qt::red));
    EXPECT_EQ(form->attributes().NotesColor, QColor(0, 0, 0xFF));

    // Fields in order: face, size, bold, italic, underline, a last flag false, then the colour.
    dialogs->fontAnswers << FontAndColor{"Arial", 10, true, true, true, false, QColor(0, 0x80, 0)};
    form->CalendarFont1Click();
    const TCalendarAttributes &a = form->attributes();
    EXPECT_EQ(a.TitleFontName, QStringLiteral("Arial"));
    EXPECT_EQ(a.CellFontName, QStringLiteral("Arial"));
    EXPECT_EQ(a.CellFontStyle, fsBold | fsItalic | fsUnderline);
    EXPECT_EQ(a.CellFontColor, QColor(0, 0x80, 0));
    EXPECT_EQ(a.HeadersFontColor, QColor(Qt::white)); // day names stay white on black
    EXPECT_EQ(a.HeadersBGColor, QColor(Qt::black));
    EXPECT_EQ(a.TitleFontSize, 16);

    form.reset();
    start();
    // Underline applies for the session but is not restored at the next start.
    EXPECT_EQ(form->attributes().CellFontStyle, fsBold | fsItalic); // no underline after a restart
    // The chosen colour also comes back as the title colour.
    EXPECT_EQ(form->attributes().TitleFontColor, QColor(0, 0x80, 0));
    EXPECT_EQ(form->attributes().NotesColor, QColor(0, 0, 0xFF));
    EXPECT_EQ(form->canvasPanel()->color(), QColor(0x11, 0x22, 0x33));
}

// The real Calendar Font dialog: it opens on the stored face (shown as the
// installed face that stands in for one this machine lacks), bold and
// italic as stored, and OK without a change keeps the stored face exactly.
TEST_F(TrayWindow, TheCalendarFontDialogOpensOnTheStoredFontAndOkKeepsIt)
{
    struct Case
    {
        const char *name;
        QString face;
        bool bold;
        bool italic;
    } cases[] = {
        {"the default face", QStringLiteral("Times New Roman"), true, false},
        {"a face no machine has", QStringLiteral("No Such Face 1997"), false, true},
        {"an installed face", QFontInfo(QFont(QStringLiteral("Serif"))).family(), true, true},
    };
    makeNotesFolder();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        IniFile ini(settingsFile());
        ini.writeString("Settings", "Font Name", c.face);
        ini.writeBool("Settings", "Font Bold", c.bold);
        ini.writeBool("Settings", "Font Italic", c.italic);
        // Drops the recorder: this test uses the real widget dialogs.
        dialogs.reset();
        MainFormEnvironment env;
        env.today = [this] { return today; };
        env.pixelsPerInch = 96;
        env.trayAvailable = [this] { return tray; };
        env.dialogs = std::make_shared<TrayWidgetDialogs>();
        env.autostartFolder = autostartFolder();
        form = std::make_unique<TMainForm>(env);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        const CalendarFontChoice stored = form->preferences().Font;
        ASSERT_EQ(stored.Name, c.face);

        QFont shown;
        QString caption;
        bool answered = false;
        // Queued for the event loop that runs inside the modal dialog; it reads the shown font and
        // presses OK.
        QTimer::singleShot(0, [&] {
            auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            // An ASSERT in the lambda leaves only the lambda; answered then stays false and the
            // ASSERT after the call fails.
            ASSERT_NE(d, nullptr);
            caption = d->windowTitle();
            auto *chooser = d->findChild<QFontDialog *>();
            ASSERT_NE(chooser, nullptr);
            shown = chooser->currentFont();
            d->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
            answered = true;
        });
        form->CalendarFont1Click();
        ASSERT_TRUE(answered);
        EXPECT_EQ(caption, QStringLiteral("Calendar Font"));
        // Compared through QFontInfo, the face actually used for the stored name.
        EXPECT_EQ(shown.family(), QFontInfo(QFont(c.face)).family());
        EXPECT_EQ(shown.bold(), c.bold);
        EXPECT_EQ(shown.italic(), c.italic);
        EXPECT_EQ(form->preferences().Font, stored);
        EXPECT_EQ(IniFile(settingsFile()).readString("Settings", "Font Name", QString()), c.face);
        form.reset();
    }
}

TEST_F(TrayWindow, AltWithAnAccessKeyOpensItsMenuInsteadOfTyping)
{
    makeNotesFolder();
    start();
    form->activateWindow();
    form->notesMemo()->setFocus();
    QTRY_VERIFY(form->notesMemo()->hasFocus());
    QMenu *fileMenu = form->menuBar()->actions()[0]->menu();
    QMenu *helpMenu = form->menuBar()->actions()[1]->menu();
    for (const auto &[key, menu] :
         {std::pair{Qt::Key_F, fileMenu}, std::pair{Qt::Key_H, helpMenu}}) {
        SCOPED_TRACE(menu->title().toStdString());
        // Sent to the memo, which holds the focus.
        QTest::keyClick(form->notesMemo(), key, Qt::AltModifier);
        QTRY_VERIFY(menu->isVisible());
        // The memo received no letter from the access key.
        EXPECT_EQ(form->notesText(), QString());
        menu->close();
        QTRY_VERIFY(!menu->isVisible());
    }
}

TEST_F(TrayWindow, TheKeyboardMovesTheDateAndTabGoesRoundTheControls)
{
    makeNotesFolder();
    start();
    form->activateWindow();
    form->canvasPanel()->setFocus();
    QTRY_VERIFY(form->canvasPanel()->hasFocus());
    form->notesMemo()->setFocus();
    type(QStringLiteral("typed on the 15th")); // the notes box had the focus
    form->canvasPanel()->setFocus();
    QTest::keyClick(form->canvasPanel(), Qt::Key_Right);
    EXPECT_EQ(form->selectedDate(), QDate(1997, 1, 16));
    EXPECT_EQ(readFile(noteFile(today)), QByteArray("typed on the 15th")); // saved on leaving
    QTest::keyClick(form->canvasPanel(), Qt::Key_Down);
    QTest::keyClick(form->canvasPanel(), Qt::Key_PageDown);
    QTest::keyClick(form->canvasPanel(), Qt::Key_PageUp, Qt::ControlModifier);
    // 15 January, Right to the 16th, Down to the 23rd, PageDown to 23 February 1997, Ctrl+PageUp
    // to 23 February 1996.
    EXPECT_EQ(form->selectedDate(), QDate(1996, 2, 23));
    EXPECT_EQ(form->dateButton()->text(), TMainForm::longDate(QDate(1996, 2, 23)));
    QTest::keyClick(form->canvasPanel(), Qt::Key_Home);
    EXPECT_EQ(form->selectedDate(), today);
    EXPECT_EQ(form->notesText(), QStringLiteral("typed on the 15th"));

    // Tab order: grid, the five buttons left to right, notes, date bar.
    const QList<QWidget *> expected = {
        form->canvasPanel(),  form->speedButton(3), form->speedButton(1),
        form->speedButton(5), form->speedButton(2), form->speedButton(4),
        form->notesMemo(),    form->dateButton(),   form->minimizeButton()};
    form->canvasPanel()->setFocus();
    for (int i = 1; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        // Leaving the notes box needs Ctrl+Tab, because plain Tab types a tab there.
        if (expected[i - 1] == form->notesMemo())
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), expected[i]);
    }
    // Plain Tab in the notes box types a tab; Ctrl+Shift+Tab goes back.
    form->notesMemo()->setFocus();
    form->notesMemo()->moveCursor(QTextCursor::End);
    QTest::keyClick(form->notesMemo(), Qt::Key_Tab);
    EXPECT_EQ(form->notesText(), QStringLiteral("typed on the 15th\t"));
    QTest::keyClick(form->notesMemo(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    // Going back from the memo lands on the last of the five buttons, next year.
    EXPECT_EQ(QApplication::focusWidget(), form->speedButton(4));
    // Ctrl+Tab works from the other controls too.
    QTest::keyClick(form->speedButton(4), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), form->speedButton(2));
    QTest::keyClick(form->speedButton(2), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), form->speedButton(4));
    // A button with the focus works with the space bar; a click on the grid
    // leaves the focus where it was.
    QTest::keyClick(form->speedButton(4), Qt::Key_Space);
    // Space on next year moves 15 January 1997 to 15 January 1998.
    EXPECT_EQ(form->selectedDate(), QDate(1998, 1, 15));
    form->notesMemo()->setFocus();
    clickDay(20);
    // The click moved the date but left the focus in the memo.
    EXPECT_TRUE(form->notesMemo()->hasFocus());
}

TEST_F(TrayWindow, ScreenReadersGetANameForEveryControlAndTheSelectedDate)
{
    makeNotesFolder();
    start();
    struct Case
    {
        QWidget *widget;
        QString name;
    } cases[] = {
        {form->speedButton(1), "Previous month"},
        {form->speedButton(2), "Next month"},
        {form->speedButton(3), "Previous year"},
        {form->speedButton(4), "Next year"},
        {form->speedButton(5), "Today"},
        {form->minimizeButton(), "Minimize"},
        {form->dateButton(), "Wednesday, January 15, 1997"},
        {form->notesMemo(), "Note for Wednesday, January 15, 1997"},
        {form->canvasPanel(), "Calendar, Wednesday, January 15, 1997"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(c.widget);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->text(QAccessible::Name), c.name);
    }
    QAccessibleInterface *grid = QAccessible::queryAccessibleInterface(form->canvasPanel());
    // The grid's value is the selected long date; its name puts "Calendar, " in front of it.
    EXPECT_EQ(grid->text(QAccessible::Value), QStringLiteral("Wednesday, January 15, 1997"));

    // Moving the date changes the grid's name and value. (The change events
    // reach only a running accessibility bridge, which the offscreen
    // platform does not have.)
    click(form->speedButton(2));
    EXPECT_EQ(grid->text(QAccessible::Value), QStringLiteral("Saturday, February 15, 1997"));
    EXPECT_EQ(grid->text(QAccessible::Name),
              QStringLiteral("Calendar, Saturday, February 15, 1997"));
}

TEST_F(TrayWindow, StartAtLoginWritesAndRemovesTheUsersAutostartEntry)
{
    makeNotesFolder();
    start();
    QAction *item = form->startAtLoginItem();
    ASSERT_TRUE(item->isCheckable());
    EXPECT_FALSE(item->isChecked());
    const QString entry = autostartFolder() + QStringLiteral("/osprel.desktop");

    item->trigger();
    EXPECT_TRUE(item->isChecked());
    const QByteArray text = readFile(entry);
    // Made from the autostart launcher: the same entry, starting in the tray.
    EXPECT_TRUE(text.startsWith("[Desktop Entry]"));
    EXPECT_TRUE(text.contains("Type=Application"));
    QByteArray exec;
    // If there were several Exec= lines, the last one counts.
    for (const QByteArray &line : text.split('\n'))
        if (line.startsWith("Exec="))
            exec = line;
    EXPECT_TRUE(exec.endsWith(" --minimized")) << exec.constData();
    // The tests are no installed program: the entry names this one by path.
    EXPECT_TRUE(exec.startsWith("Exec=" + QCoreApplication::applicationFilePath().toUtf8()))
        << exec.constData();

    // The next start shows the mark from the file; switching off removes it.
    form.reset();
    start();
    EXPECT_TRUE(form->startAtLoginItem()->isChecked());
    form->startAtLoginItem()->trigger();
    EXPECT_FALSE(form->startAtLoginItem()->isChecked());
    EXPECT_FALSE(QFileInfo::exists(entry));

    // An entry switched off by a settings tool counts as off.
    writeFile(entry, "[Desktop Entry]\nType=Application\nExec=osprel --minimized\nHidden=true\n");
    form.reset();
    start();
    EXPECT_FALSE(form->startAtLoginItem()->isChecked());

    // A folder that cannot be written: the error names it and the mark stays off.
    QFile::remove(entry);
    {
        // The folder is read-only only inside this block.
        writefailures::ReadOnly readOnly(autostartFolder());
        ASSERT_TRUE(readOnly.active());
        form->startAtLoginItem()->trigger();
    }
    EXPECT_FALSE(form->startAtLoginItem()->isChecked());
    ASSERT_EQ(dialogs->errors.size(), 1);
    EXPECT_TRUE(dialogs->errors[0].startsWith(QStringLiteral("Unable to write to ") + entry));
}

TEST_F(TrayWindow, HelpAndAboutGoThroughTheirCommands)
{
    makeNotesFolder();
    start();
    // F1 on the window passes help context 1000 to the dialogs.
    QTest::keyClick(form.get(), Qt::Key_F1);
    EXPECT_EQ(dialogs->helpContexts, QList<int>{1000});
    form->Contents1Click();
    EXPECT_EQ(dialogs->helpContentsShown, 1);
    form->About1Click();
    EXPECT_EQ(dialogs->abouts, 1);
}

// With the real boxes: while one is open, the tray menu still answers a
// click (Show Calendar), since the boxes are modal to the window only.
TEST_F(TrayWindow, TheTrayMenuWorksWhileABoxIsOpen)
{
    makeNotesFolder();
    tray = true;
    start();
    click(form->minimizeButton());
    ASSERT_TRUE(form->isInTray());
    // Without a parent the tray menu is a window of its own, so the window-modal box does not
    // block it.
    EXPECT_EQ(form->trayMenu()->parent(), nullptr);
    bool boxWasOpen = false;
    // Runs inside the box's event loop; without a modal box it returns, and boxWasOpen then fails
    // the test.
    QTimer::singleShot(0, form.get(), [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        boxWasOpen = true;
        EXPECT_EQ(box->windowModality(), Qt::WindowModal);
        QMenu *menu = form->trayMenu();
        menu->popup(QPoint(20, 20));
        EXPECT_TRUE(QTest::qWaitForWindowExposed(menu));
        QAction *show = menu->actions().first();
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(show).center());
        EXPECT_TRUE(form->isVisible()); // the menu answered
        box->done(QMessageBox::Ok);
    });
    // The real error box, opened modal to the form while the form sits in the tray.
    TrayWidgetDialogs().error(form.get(), QStringLiteral("a box"), QStringLiteral("Osprel"));
    EXPECT_TRUE(boxWasOpen);
    // Show Calendar took the form out of the tray while the box was open.
    EXPECT_FALSE(form->isInTray());
}

// The help names what the program really uses: its data folder and the
// menu item that starts it at login.
TEST_F(TrayWindow, TheHelpNamesTheRealDataFolderAndTheLoginItem)
{
    // The help page is read from the source tree, relative to the test's source folder.
    const QByteArray page = readFile(
        QStringLiteral(QT_TESTCASE_SOURCEDIR "/../../resources/help/osprel-contents.html"));
    ASSERT_FALSE(page.isEmpty());
    const QString name = QCoreApplication::applicationName();
    // AppDataLocation depends on the application name, so the program's name is set for this one
    // query and then put back.
    QCoreApplication::setApplicationName(QStringLiteral("osprel")); // as the program sets it
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QCoreApplication::setApplicationName(name);
    const QString home = QDir::homePath();
    ASSERT_TRUE(data.startsWith(home));
    // The page names the data folder relative to the home folder, written as ~/… inside a code
    // element.
    EXPECT_TRUE(page.contains(QStringLiteral("~%1</code>").arg(data.mid(home.size())).toUtf8()));

    makeNotesFolder();
    start();
    const QString item = form->startAtLoginItem()->text().remove(u'&');
    EXPECT_TRUE(page.contains(QStringLiteral("File &gt; %1").arg(item).toUtf8()));
}

TEST(AboutBox, ShowsVersionPlatformFoldersAndClosesWithOk)
{
    QTemporaryDir dir;
    // Settings and notes in different folders, as in an installed copy.
    SetProgramFolders(
        ProgramFolders({dir.filePath("bin"), dir.filePath("config/osprel"),
                        dir.filePath("share/osprel"), dir.filePath("old"), dir.path()},
                       QStringLiteral("OSPRL.INI")));
    TSplashform box;
    EXPECT_EQ(box.windowTitle(), QStringLiteral("About Osprel"));
    EXPECT_EQ(box.size(), QSize(337, 236));
    const QStringList texts = [&] {
        QStringList t;
        for (const QLabel *label : box.findChildren<QLabel *>())
            t << label->text();
        return t;
    }();
    EXPECT_TRUE(texts.contains(QStringLiteral("Osprel ")));
    EXPECT_TRUE(texts.contains(TSplashform::versionText()));
    EXPECT_TRUE(TSplashform::versionText().startsWith(QStringLiteral("Version ")));
    EXPECT_TRUE(texts.contains(QStringLiteral("for Linux desktops (Qt 6)")));
    EXPECT_EQ(box.settingsFileLabel()->text(), dir.filePath("config/osprel/OSPRL.INI"));
    EXPECT_EQ(box.notesFolderLabel()->text(), dir.filePath("share/osprel/Notes/"));
    EXPECT_TRUE(box.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(box.okButton()->size(), QSize(89, 33));

    // The real command's box, closed by its OK button from the event loop.
    QTimer::singleShot(0, [] {
        auto *shown = qobject_cast<TSplashform *>(QApplication::activeModalWidget());
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->eyes(0)->isVisible());
        EXPECT_TRUE(shown->eyes(1)->isVisible());
        QTest::mouseClick(shown->okButton(), Qt::LeftButton);
    });
    // Returns only after the OK click has closed the box.
    TrayWidgetDialogs().about(nullptr);
}

TEST(Eyes, PupilsLookTowardThePointerAndStayInside)
{
    const QRectF eye(0, 0, 20, 30); // centre (10, 15), room of 7 x 12 for a pupil of 3
    struct Case
    {
        const char *name;
        QPointF target, pupil;
    } cases[] = {
        {"at the centre", {10, 15}, {10, 15}}, {"inside reach", {12, 18}, {12, 18}},
        {"far right", {1000, 15}, {17, 15}},   {"far above", {10, -500}, {10, 3}},
        {"far left", {-90, 15}, {3, 15}},
    };
    // Far right: the pupil stops at x 10 + 7 = 17; far above: at y 15 - 12 = 3; inside reach it
    // sits on the target.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QPointF p = TEyes::pupilCentre(eye, 3, c.target);
        EXPECT_NEAR(p.x(), c.pupil.x(), 1e-9);
        EXPECT_NEAR(p.y(), c.pupil.y(), 1e-9);
    }
    TEyes eyes;
    eyes.resize(44, 30);
    // A point far to the right of both eyes moves each pupil right of its eye's centre.
    eyes.lookAt(eyes.mapToGlobal(QPoint(1000, 15)));
    EXPECT_GT(eyes.pupil(0).x(), eyes.eyeRect(0).center().x());
    EXPECT_GT(eyes.pupil(1).x(), eyes.eyeRect(1).center().x());
}
