// Save As Style Sheet and Load Style Sheet: the file dialogs, the extension
// checks, the messages, and what a loaded or rejected file does.
#include "error.h"
#include "programfolders.h"
#include "propertiestest.h"
#include "radiogroup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>

using namespace ql;

using StyleSheets = PropertiesTest;

TEST_F(StyleSheets, SaveChecksTheExtensionAndWritesUnderTheNameAsTyped)
{
    open();
    struct Case
    {
        const char *name;
        bool written;
    };
    const Case cases[] = {
        {"MyStyle.QLS", true},   {"lower.qls", true}, {"Notes.txt", false},
        {"dots.QLS.bak", false}, {"noext", false}, // the real dialog adds QLS; a name without it is
                                                   // refused
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so the check below sees only that case's message.
        m_prompts.informations.clear();
        const QString file = path(QString::fromLatin1(c.name));
        // Each case queues one answer for the save dialog that the click opens.
        m_prompts.saveAnswers << file;
        click("SaveAsStyleSheetButton");
        EXPECT_EQ(QFileInfo::exists(file), c.written);
        EXPECT_EQ(m_prompts.informations,
                  c.written ? QStringList()
                            : QStringList{"Must save as a Calendar Style Sheet (*.QLS)"});
    }
    // The first dialog records its title, the data folder with MyStyle.QLS as the proposed name,
    // the filter and the default extension, separated by " | ".
    EXPECT_EQ(m_prompts.fileDialogs.constFirst(),
              QStringLiteral("Save As Calendar Style Sheet | ") + DataFolder() +
                  QStringLiteral("MyStyle.QLS | Calendar Style Sheet (*.QLS) | QLS"));
    click("SaveAsStyleSheetButton"); // cancelled: nothing
    // The last case left one message. A cancelled dialog adds none, so the count stays at most
    // one.
    EXPECT_TRUE(m_prompts.informations.size() <= 1);
}

TEST_F(StyleSheets, AFailedSaveIsReportedAndLeavesWhatWasThere)
{
    open();
    // A folder stands where the file would go: the write cannot replace it.
    const QString file = path(QStringLiteral("Kept.QLS"));
    // mkpath turns Kept.QLS into a folder. The file inside lets the test check afterwards that the
    // folder's contents were left alone.
    ASSERT_TRUE(QDir().mkpath(file));
    {
        QFile inside(file + QStringLiteral("/inside.txt"));
        ASSERT_TRUE(inside.open(QIODevice::WriteOnly));
        inside.write("old");
    }
    m_prompts.saveAnswers << file;
    click("SaveAsStyleSheetButton");
    ASSERT_EQ(m_prompts.informations.size(), 1);
    EXPECT_TRUE(m_prompts.informations.constFirst().contains(QStringLiteral("Kept.QLS")))
        << m_prompts.informations.constFirst().toStdString();
    EXPECT_TRUE(QFileInfo(file).isDir());
    EXPECT_TRUE(QFileInfo::exists(file + QStringLiteral("/inside.txt")));
    // The dialog goes on working.
    clickLayoutEntry(0);
    EXPECT_EQ(example().CalendarLayout(), loFullCalendar);
}

TEST_F(StyleSheets, LoadAppliesTheLooksButNotTheDate)
{
    // The styled page differs from m_page in its looks and also in its date and start of week, so
    // the checks can tell which settings a load copies.
    TCalendarPanel styled;
    styled.SetCalendarLayout(loDay10);
    styled.SetPaperSize(1);
    styled.SetHeadersBGColor(ColorFromRgb(10, 20, 30));
    styled.SetMonthName(1, QStringLiteral("Janvier"));
    styled.SetTopMarginInch(1.25f);
    styled.SetMainCalMonth(5);
    styled.SetStartOfWeek(2);
    const QString file = path(QStringLiteral("Planner.qls"));
    styled.SaveToStyleSheet(file);

    open();
    // The queued answer is what the open dialog returns. The prompts record the dialog's title,
    // folder, filter and extension.
    m_prompts.openAnswers << file;
    click("LoadStyleSheetButton");
    EXPECT_TRUE(m_prompts.informations.isEmpty())
        << m_prompts.informations.join(u'|').toStdString();
    EXPECT_EQ(m_prompts.fileDialogs.constLast(),
              QStringLiteral("Open Calendar Style Sheet | ") + DataFolder() +
                  QStringLiteral(" | Calendar Style Sheet (*.QLS) | QLS"));
    EXPECT_EQ(example().CalendarLayout(), loDay10);
    EXPECT_EQ(example().PaperSize(), 1);
    EXPECT_EQ(example().HeadersBGColor(), ColorFromRgb(10, 20, 30));
    EXPECT_EQ(example().Names().month(1), QStringLiteral("Janvier"));
    EXPECT_EQ(example().MainCalMonth(), 12); // the date is not part of a style
    // Week start 2 is in the file, yet the example keeps 1, just as it keeps the date.
    EXPECT_EQ(example().StartOfWeek(), 1);
    // The controls follow the loaded settings.
    EXPECT_EQ(child<QListWidget>("LayoutList")->currentRow(), 11);
    EXPECT_EQ(child<TRadioGroup>("PaperSize")->ItemIndex(), 1);
    // A planner layout relabels the date picker and turns off orientation, which planners ignore.
    // It also turns on the starting time button.
    EXPECT_EQ(child<QLabel>("SelectMonthYearLabel")->text(),
              QStringLiteral("Select Starting Date"));
    EXPECT_FALSE(child("rOrientation")->isEnabled());
    EXPECT_TRUE(child("StartingtimeButton")->isEnabled());
    EXPECT_FALSE(dialog().Updating());
}

TEST_F(StyleSheets, ARejectedFileIsReportedAndChangesNothing)
{
    open();
    const QString corrupt = path(QStringLiteral("Broken.QLS"));
    {
        QFile f(corrupt);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The header and the first items of a settings block, then nothing.
        f.write(QByteArray::fromHex("01020102020200020102"));
    }
    const QString calendarFile = path(QStringLiteral("Calendar.QLS"));
    TCalendarPanel other;
    other.SetCalendarLayout(loMC60Month);
    other.SetTitleBGColor(ColorFromRgb(1, 2, 3));
    // Calendar.QLS passes the extension check but holds a calendar file, so the reader itself must
    // reject its content.
    other.SaveToCalendarFile(calendarFile); // a calendar file under a style sheet's name
    // Gone.QLS is never created, so this case covers a file that cannot be opened.
    const QString missing = path(QStringLiteral("Gone.QLS"));

    // All three files get past the extension check and fail in the reader, so each one must
    // produce the long message.
    for (const QString &file : {corrupt, calendarFile, missing}) {
        SCOPED_TRACE(file.toStdString());
        m_prompts.informations.clear();
        // Taken before the click, so the layout, title colour, border and number position can be
        // compared after it.
        const PageSettings before = example().Settings();
        m_prompts.openAnswers << file;
        click("LoadStyleSheetButton");
        ASSERT_EQ(m_prompts.informations.size(), 1);
        // The box ends with the reader's own reason.
        QString reason;
        // The expected reason comes from reading the same file into a fresh panel and catching the
        // Error it throws.
        try {
            TCalendarPanel().LoadFromStyleSheet(file);
        } catch (const Error &e) {
            reason = e.message();
        }
        ASSERT_FALSE(reason.isEmpty());
        EXPECT_EQ(
            m_prompts.informations.constFirst(),
            QStringLiteral("Unable to open ") + QFileInfo(file).absoluteFilePath() +
                QStringLiteral(". Possibly \rcorrupted, possibly not a Calendar Style file\r\r") +
                reason);
        EXPECT_TRUE(example().SettingsEqual(m_page));
        EXPECT_EQ(example().CalendarLayout(), before.CalendarLayout);
        EXPECT_EQ(example().TitleBGColor(), before.TitleBGColor);
        EXPECT_EQ(example().CalendarBorder(), before.CalendarBorder);
        EXPECT_EQ(example().NumberPosition(), before.NumberPosition);
    }
    // The dialog still reacts to changes.
    clickLayoutEntry(5);
    EXPECT_EQ(example().CalendarLayout(), loMC12Month);
}

TEST_F(StyleSheets, WrongExtensionOnLoadReadsNothing)
{
    // loWeek lets the final check show that nothing from the file was applied.
    m_page.SetCalendarLayout(loWeek);
    open();
    TCalendarPanel other;
    const QString file = path(QStringLiteral("Style.txt"));
    // A real style sheet saved under a .txt name, so the extension is the only possible reason for
    // the refusal.
    other.SaveToStyleSheet(file);
    CalFont miniTitle = example().MiniTitleFont();
    // Set directly on the example, not through the controls, as a marker that stays at 14 only if
    // the refused load refreshed nothing.
    miniTitle.Size = 14;
    example().SetMiniTitleFont(miniTitle);
    m_prompts.openAnswers << file;
    click("LoadStyleSheetButton");
    EXPECT_EQ(m_prompts.informations, QStringList{"Must be a Calendar Style Sheet (*.QLS)"});
    EXPECT_EQ(example().CalendarLayout(), loWeek);
    // Nothing was refreshed either: no layout pass reset the chosen size.
    EXPECT_EQ(example().MiniTitleFont().Size, 14);
}
