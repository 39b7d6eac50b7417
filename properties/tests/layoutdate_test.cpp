// The Layout and Date pages: list entries and orientation give the layout,
// the controls follow the layout, the date picker's steps and the erase
// question at OK.
#include "calendarpanelwidget.h"
#include "layoutchoice.h"
#include "propertiestest.h"
#include "radiogroup.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QSignalSpy>

using namespace ql;

using LayoutPage = PropertiesTest;

// Each case first shows entry 0, then sets the orientation, then picks the entry under test, so
// the orientation is in force before the entry is chosen.
TEST_F(LayoutPage, EveryEntryAndOrientationGivesItsLayout)
{
    open();
    // The list's texts must equal LayoutListEntries() exactly, trailing spaces included, before
    // any entry is picked.
    auto *list = child<QListWidget>("LayoutList");
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    EXPECT_EQ(texts, LayoutListEntries());
    EXPECT_EQ(texts.at(0), QStringLiteral("1 Month Calendar "));
    EXPECT_EQ(texts.at(2), QStringLiteral("1 Month Calendar, 6 Mini Calendars Before & After "));
    // Entries 9 to 12 are the planners; entry 12 is the last of them.
    EXPECT_EQ(texts.at(12), QStringLiteral("Day Planner (15 hours) "));

    struct Case
    {
        int entry;
        int orientation;
        TCalendarLayout layout;
    };
    // Month entries 0 to 8 appear twice, once as portrait (0) and once as landscape (1). Planners
    // appear only as portrait, because their orientation group is disabled.
    const Case cases[] = {
        {0, 0, loFullCalendar},
        {0, 1, LOFullCalendarLS},
        {1, 0, loFCMinisInTitle},
        {1, 1, loFCMinisInTitleLS},
        {2, 0, loFC6Before6After},
        {2, 1, loFC6Before6AfterLS},
        {3, 0, loFC12After},
        {3, 1, loFC12AfterLS},
        {4, 0, lopMC6Month},
        {4, 1, lopMC6MonthLS},
        {5, 0, loMC12Month},
        {5, 1, loMC12MonthLS},
        {6, 0, loMC24Month},
        {6, 1, loMC24MonthLS},
        {7, 0, loMC48Month},
        {7, 1, loMC48MonthLS},
        {8, 0, loMC60Month},
        {8, 1, loMC60MonthLS},
        {9, 0, loWeek},
        {10, 0, lo2Week},
        {11, 0, loDay10},
        {12, 0, loDay15},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "entry " << c.entry << " orientation " << c.orientation);
        // The orientation is picked while a month entry is shown (the group
        // is disabled for planners), then the entry.
        clickLayoutEntry(0);
        clickRadio("rOrientation", c.orientation);
        clickLayoutEntry(c.entry);
        EXPECT_EQ(example().CalendarLayout(), c.layout);
        // The expected orientation is derived from the enum order: below loWeek, odd layout values
        // are taken to be landscape. Planners always expect portrait.
        const bool landscape = c.layout < loWeek && c.layout % 2 == 1;
        EXPECT_EQ(example().CalendarOrientation(), landscape ? coLandscape : coPortrait);
        // Entries from 9 upward are planners. They disable the orientation and week-start groups
        // and change the date caption to a starting date.
        const bool planner = c.entry >= 9;
        EXPECT_EQ(child("rOrientation")->isEnabled(), !planner);
        EXPECT_EQ(child("WeekStartsOn")->isEnabled(), !planner);
        EXPECT_EQ(child<QLabel>("SelectMonthYearLabel")->text(),
                  planner ? QStringLiteral("Select Starting Date")
                          : QStringLiteral("Select Month & Year"));
    }
}

TEST_F(LayoutPage, PaperAndOrientationSurviveAPlanner)
{
    open();
    // Landscape applied to the entry the page opens on gives loFCMinisInTitleLS, the landscape
    // form of entry 1.
    clickRadio("rOrientation", 1);
    clickRadio("PaperSize", 1);
    EXPECT_EQ(example().PaperSize(), 1);
    EXPECT_EQ(example().CalendarLayout(), loFCMinisInTitleLS);
    // Picking a planner disables the orientation group but keeps the choice made before.
    clickLayoutEntry(9);
    EXPECT_EQ(example().CalendarLayout(), loWeek);
    // Back to a month entry: the orientation selected meanwhile still counts.
    clickLayoutEntry(4);
    // Entry 4 comes back in landscape, so the orientation held through the planner.
    EXPECT_EQ(example().CalendarLayout(), lopMC6MonthLS);
    clickRadio("PaperSize", 0);
    EXPECT_EQ(example().PaperSize(), 0);
}

// The page opens on Tabloid to check that the radio group shows the stored paper before any click.
TEST_F(LayoutPage, EveryPaperSizesThePageAndItsMinis)
{
    m_page.SetPaper(psTabloid);
    open();
    EXPECT_EQ(child<TRadioGroup>("PaperSize")->ItemIndex(), psTabloid);
    // Entry 1 is needed because MiniTitleFont's size follows the paper only when minis sit in the
    // title.
    clickLayoutEntry(1); // minis in the title: 10-point minis on Letter and A4
    // Page sizes are paper inches times 96. Letter is 8.5 × 96 = 816 wide and 11 × 96 = 1056 high.
    // A4's 210 mm is about 8.27 in, which gives 793 after truncation.
    struct Case
    {
        TPaperSize paper;
        int width, height, miniTitleSize;
    } cases[] = {
        {psLetter, 816, 1056, 10}, {psA4, 793, 1122, 10},    {psA3, 1122, 1587, 15},
        {psA5, 559, 793, 8},       {psLegal, 816, 1344, 13}, {psTabloid, 1056, 1632, 15},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.paper);
        clickRadio("PaperSize", c.paper);
        EXPECT_EQ(example().Paper(), c.paper);
        EXPECT_EQ(example().PageWidth(), c.width);
        EXPECT_EQ(example().PageHeight(), c.height);
        EXPECT_EQ(example().MiniTitleFont().Size, c.miniTitleSize);
    }
}

// Each control is enabled exactly when the chosen layout contains one of the parts in its scope.
TEST_F(LayoutPage, ControlsAreEnabledByTheLayoutsParts)
{
    open();
    // main: a month calendar; minis: mini calendars; planner; day planner.
    struct Control
    {
        const char *name;
        const char *scope;
    };
    // A scope joined with '|' means "any of these parts".
    const Control controls[] = {
        {"TitleShowYearCheck", "main"},      {"TitleBGColor", "main"},
        {"NumberFontButton", "main"},        {"CalendarLineLayoutCombo", "main"},
        {"TitleFontbutton", "main|planner"}, {"HeaderFontButton", "main|planner"},
        {"HeaderBGColor", "main|planner"},   {"CalHeaderStyleCombo", "main|planner"},
        {"MiniShowYearCheck", "minis"},      {"Minititlefontbutton", "minis"},
        {"MiniHeaderFontButton", "minis"},   {"MiniHeadersBGColorButton", "minis"},
        {"MiniCellFontButton", "minis"},     {"MiniCalBGColorButton", "minis"},
        {"MiniHeadersStyleCombo", "minis"},  {"MiniCalendarLineLayoutCombo", "minis"},
        {"StartingtimeButton", "day"},
    };
    struct Layout
    {
        int entry;
        const char *parts;
    };
    // Parts are space-separated. Entry 5 has only minis, and the day planners 11 and 12 add "day"
    // to "planner".
    const Layout layouts[] = {
        {0, "main"},    {1, "main minis"}, {3, "main minis"},   {5, "minis"},
        {9, "planner"}, {10, "planner"},   {11, "planner day"}, {12, "planner day"},
    };
    for (const Layout &l : layouts) {
        clickLayoutEntry(l.entry);
        const QString parts = QString::fromLatin1(l.parts);
        for (const Control &c : controls) {
            SCOPED_TRACE(testing::Message() << "entry " << l.entry << " " << c.name);
            bool expected = false;
            // For example, TitleFontbutton has scope "main|planner": on entry 5 ("minis") neither
            // part is found, so it must be disabled; on entry 9 ("planner") it must be enabled.
            for (const QString &scope : QString::fromLatin1(c.scope).split(u'|'))
                expected = expected || parts.split(u' ').contains(scope);
            EXPECT_EQ(child(c.name)->isEnabled(), expected);
        }
    }
}

using DatePage = PropertiesTest;

namespace {
// Comparing ISO strings makes a failing date print as readable text.
std::string iso(const QDate &d)
{
    return d.toString(Qt::ISODate).toStdString();
}
} // namespace

// Stepping moves month or year and clamps the day to the length of the target month.
TEST_F(DatePage, PickerButtonsKeepTheDayWhereTheMonthHasIt)
{
    m_page.SetMainCalYear(2000);
    m_page.SetMainCalMonth(1);
    m_page.SetMainCalDay(31);
    open();
    auto *picker = child<QCalendarWidget>("Calendar");
    EXPECT_EQ(picker->selectedDate(), QDate(2000, 1, 31));
    struct Step
    {
        const char *button;
        QDate expected;
    };
    // The clamped day is not restored later: after Feb 28 the backward steps stay on the 28th.
    // "Now" expects the test clock's today, 10 December 1997.
    const Step steps[] = {
        {"Button11", QDate(2000, 2, 29)},  // > : the last day of February
        {"Button12", QDate(2001, 2, 28)},  // >> : 29 February becomes the 28th
        {"Button9", QDate(2001, 1, 28)},   // <
        {"Button8", QDate(2000, 1, 28)},   // <<
        {"Button10", QDate(1997, 12, 10)}, // Now
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.button);
        click(s.button);
        EXPECT_EQ(picker->selectedDate(), s.expected);
        // Every change of the picker reaches the working copy.
        EXPECT_EQ(QDate(example().MainCalYear(), example().MainCalMonth(), example().MainCalDay()),
                  s.expected);
    }
    // The caption shows month and year only, because the layout is a month calendar.
    EXPECT_EQ(child<QLabel>("DateLabel")->text(), QStringLiteral("December 1997"));
}

TEST_F(DatePage, PlannersShowTheFullDateAndADayZeroTakesThePickersDay)
{
    // Day 0 is no day of the month: the picker keeps its own day (today's).
    m_page.SetMainCalDay(0);
    m_page.SetMainCalMonth(2);
    m_page.SetMainCalYear(1998);
    open();
    // Day 10 is the test clock's today, and it is written back into the working copy.
    EXPECT_EQ(child<QCalendarWidget>("Calendar")->selectedDate(), QDate(1998, 2, 10));
    EXPECT_EQ(example().MainCalDay(), 10);
    EXPECT_EQ(child<QLabel>("DateLabel")->text(), QStringLiteral("February 1998"));
    clickLayoutEntry(9);
    // A planner switches the caption to weekday, month, day and year, and puts the dialog into
    // starting-date mode.
    EXPECT_EQ(child<QLabel>("DateLabel")->text(), QStringLiteral("Tuesday, February 10, 1998"));
    EXPECT_TRUE(dialog().StartingDateMode());
}

// Each year from 1 to 9999 must open in the picker and come back unchanged after OK. Captions pad
// the year to four digits, so year 1 shows as "0001".
TEST_F(DatePage, OkWithoutAChangeKeepsEveryYearAFileCanHold)
{
    struct Case
    {
        int year;
        TCalendarLayout layout;
        const char *label;
    } cases[] = {
        {1, loFCMinisInTitle, "March 0001"},       {5, loFCMinisInTitle, "March 0005"},
        {99, loWeek, "Sunday, March 15, 0099"},    {100, loFCMinisInTitle, "March 0100"},
        {9999, loDay10, "Monday, March 15, 9999"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.year);
        m_page.SetCalendarLayout(c.layout);
        m_page.SetMainCalYear(c.year);
        m_page.SetMainCalMonth(3);
        m_page.SetMainCalDay(15);
        open();
        EXPECT_EQ(iso(child<QCalendarWidget>("Calendar")->selectedDate()),
                  iso(QDate(c.year, 3, 15)));
        EXPECT_EQ(child<QLabel>("DateLabel")->text().toStdString(), c.label);
        // The spy is created before OK so that it counts only this press.
        QSignalSpy accepted(&dialog(), &QDialog::accepted);
        click("OkButton");
        EXPECT_EQ(accepted.count(), 1);
        EXPECT_EQ(
            iso(QDate(example().MainCalYear(), example().MainCalMonth(), example().MainCalDay())),
            iso(QDate(c.year, 3, 15)));
        // SettingsEqual confirms that OK with nothing touched wrote back exactly the page's own
        // settings.
        EXPECT_TRUE(example().SettingsEqual(m_page));
    }

    // A year no file holds, given to the page by a program: the picker cannot
    // show it, and OK leaves it as it was rather than write the picker's date.
    for (int year : {0, 10000}) {
        SCOPED_TRACE(year);
        // Month 3 and day 15 remain on m_page from the loop above; only the layout and the year
        // are set here.
        m_page.SetCalendarLayout(loFCMinisInTitle);
        m_page.SetMainCalYear(year);
        open();
        click("OkButton");
        EXPECT_EQ(example().MainCalYear(), year);
        EXPECT_TRUE(example().SettingsEqual(m_page));
    }
}

// Steps that would leave years 1 to 9999 do nothing. A step that stays inside is still taken:
// 0002-01-15 with << goes to 0001-01-15.
TEST_F(DatePage, PickerStaysWithinTheYearsAFileCanHold)
{
    struct Case
    {
        QDate from;
        const char *button;
        QDate to;
    } cases[] = {
        {QDate(1, 3, 15), "Button8", QDate(1, 3, 15)}, // << has no year 0 to go to
        {QDate(1, 1, 15), "Button9", QDate(1, 1, 15)}, // < neither
        {QDate(2, 1, 15), "Button8", QDate(1, 1, 15)},
        {QDate(9999, 12, 15), "Button11", QDate(9999, 12, 15)}, // > has no year 10000
        {QDate(9999, 3, 15), "Button12", QDate(9999, 3, 15)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.from.toString(Qt::ISODate).toStdString() << " " << c.button);
        m_page.SetMainCalYear(c.from.year());
        m_page.SetMainCalMonth(c.from.month());
        m_page.SetMainCalDay(c.from.day());
        open();
        click(c.button);
        EXPECT_EQ(iso(child<QCalendarWidget>("Calendar")->selectedDate()), iso(c.to));
        EXPECT_EQ(
            iso(QDate(example().MainCalYear(), example().MainCalMonth(), example().MainCalDay())),
            iso(c.to));
    }
}

TEST_F(DatePage, WeekStartAndShowYearChecks)
{
    // Value 7 is shown as index 1. Clicking index 0 writes 1, and clicking index 1 writes 2.
    m_page.SetStartOfWeek(7); // from an old file: anything but 1 is Monday
    m_page.SetTitleShowYear(false);
    open();
    EXPECT_EQ(child<TRadioGroup>("WeekStartsOn")->ItemIndex(), 1);
    EXPECT_FALSE(child<QCheckBox>("TitleShowYearCheck")->isChecked());
    clickRadio("WeekStartsOn", 0);
    EXPECT_EQ(example().StartOfWeek(), 1);
    clickRadio("WeekStartsOn", 1);
    EXPECT_EQ(example().StartOfWeek(), 2);
    // The title checkbox started unchecked, so one click turns TitleShowYear on. The mini checkbox
    // starts checked, so one click turns it off.
    click("TitleShowYearCheck");
    EXPECT_TRUE(example().TitleShowYear());
    click("MiniShowYearCheck");
    EXPECT_FALSE(example().MiniShowYear());
}

TEST_F(DatePage, WeekNumbersCheck)
{
    m_page.SetWeekNumbers(true);
    open();
    EXPECT_TRUE(child<QCheckBox>("WeekNumbersCheck")->isChecked());
    // Each click toggles WeekNumbers in the working copy at once, without waiting for OK.
    click("WeekNumbersCheck");
    EXPECT_FALSE(example().WeekNumbers());
    click("WeekNumbersCheck");
    EXPECT_TRUE(example().WeekNumbers());
}

using EraseQuestion = PropertiesTest;

// The erase question is asked only at OK, only when warnings are on, only when the page is not
// new, and only when the final class differs from the class the dialog opened with.
TEST_F(EraseQuestion, AskedAtOkOnlyForAnotherClassWithContents)
{
    struct Case
    {
        const char *name;
        bool warn;
        bool newCalendar;
        QList<int> entries; // picked in this order
        QList<bool> answers;
        bool asked;
        bool accepted;
    };
    // Picking 9 and then 3 ends in the starting class, so the detour through a planner raises no
    // question. ApplyDefaultStyle marks a new calendar, which is never asked.
    const Case cases[] = {
        {"other class, No keeps the dialog open", true, false, {5}, {false}, true, false},
        {"other class, Yes closes it", true, false, {5}, {true}, true, true},
        {"same class (portrait to landscape)", true, false, {0}, {}, false, true},
        {"away and back to the page's class", true, false, {9, 3}, {}, false, true},
        {"no contents on the page", false, false, {9}, {}, false, true},
        {"new calendar", false, true, {11}, {}, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Prompts are reset for each case so that questions from the previous case are not
        // counted.
        m_prompts = FakePrompts();
        m_prompts.questionAnswers = c.answers;
        Options options;
        options.WarnOnLayoutChange = c.warn;
        options.ApplyDefaultStyle = c.newCalendar;
        options.InitialLayoutClass = m_page.LayoutClass();
        open(options);
        for (int entry : c.entries)
            clickLayoutEntry(entry);
        // Picking entries must never ask on its own; the question waits for OK.
        EXPECT_TRUE(m_prompts.questions.isEmpty()) << "asked before OK";
        QSignalSpy accepted(&dialog(), &QDialog::accepted);
        click("OkButton");
        EXPECT_EQ(m_prompts.questions.size(), c.asked ? 1 : 0);
        if (c.asked) {
            EXPECT_EQ(
                m_prompts.questions.constFirst(),
                QStringLiteral("WARNING: Warning: changing to this type of layout\rwill erase "
                               "all text and icons from the current\rcalendar. Proceed?"));
        }
        EXPECT_EQ(accepted.count(), c.accepted ? 1 : 0);
        EXPECT_EQ(dialog().isVisible(), !c.accepted);
        if (!c.accepted) { // No: everything as it was picked
            // After No the dialog stays open and the working copy keeps entry 5's class, which is
            // 1.
            EXPECT_EQ(example().LayoutClass(), 1);
        }
    }
}
