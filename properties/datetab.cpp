/*
 * Builds the Date page: a month picker with five step buttons, a week-start choice and three year
 * and week-number checks. load fills the controls from a page, and each user change is written
 * into the shared working copy, m_state.Example, unless m_state.Updating is set. m_pageDateShown
 * records whether the picker shows the page's own date, so a page date outside
 * kFirstYear..kLastYear is not overwritten by the picker's date.
 */
#include "datetab.h"

#include "calendardates.h"
#include "calendarpanel.h"
#include "clock.h"
#include "dialogtexts.h"
#include "propertiesstate.h"
#include "radiogroup.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace ql {

namespace {

// The picker's buttons keep the day of the month where the new month has
// it and take the month's last day otherwise (31 January steps to the end of
// February; 29 February 2000 steps a year to 28 February 2001).
QDate previousYear(const QDate &d)
{
    return d.addYears(-1);
}
QDate previousMonth(const QDate &d)
{
    return d.addMonths(-1);
}
// The argument is ignored; it is taken only so the function fits the PickerButton move pointer.
QDate today(const QDate &)
{
    return CurrentDate();
}
QDate nextMonth(const QDate &d)
{
    return d.addMonths(1);
}
QDate nextYear(const QDate &d)
{
    return d.addYears(1);
}

// One step button: its object name, caption, tooltip and the function that maps the picker's
// selected date to the new one.
struct PickerButton
{
    const char *name;
    const char *caption;
    const char *hint;
    QDate (*move)(const QDate &);
};

// The buttons are laid out left to right in this order.
const PickerButton kPickerButtons[] = {
    {"Button8", "<<", "Click for the previous year", previousYear},
    {"Button9", "<", "Click for the previous month", previousMonth},
    {"Button10", "&Now", "Click for today's date", today},
    {"Button11", ">", "Click for the next month", nextMonth},
    {"Button12", ">>", "Click for the next year", nextYear},
};

} // namespace

DateTab::DateTab(PropertiesState &state, QWidget *parent)
    : PropertiesTab(QStringLiteral("Select Month && Year"), state, parent)
{
    headingLabel()->setObjectName(QStringLiteral("SelectMonthYearLabel"));

    auto *box = new QFrame(this);
    box->setFrameShape(QFrame::StyledPanel);
    auto *boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(4, 4, 4, 4);
    m_dateLabel = new QLabel(box);
    m_dateLabel->setObjectName(QStringLiteral("DateLabel"));
    m_dateLabel->setAlignment(Qt::AlignCenter);
    boxLayout->addWidget(m_dateLabel);

    m_calendar = new QCalendarWidget(box);
    m_calendar->setObjectName(QStringLiteral("Calendar"));
    m_calendar->setToolTip(QStringLiteral("Click on a date to select it"));
    // The grid always starts its weeks on Sunday; the Week Starts On choice changes only the
    // working copy, not this grid.
    m_calendar->setFirstDayOfWeek(Qt::Sunday);
    // With the navigation bar hidden, the month and year change only through the step buttons
    // below and through clicks on days.
    m_calendar->setNavigationBarVisible(false);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    // setPickerDate and step both check dates against this range before selecting them.
    m_calendar->setDateRange(QDate(kFirstYear, 1, 1), QDate(kLastYear, 12, 31));
    // Today stands until load selects the page's date.
    m_calendar->setSelectedDate(CurrentDate());
    boxLayout->addWidget(m_calendar, 1);

    auto *buttons = new QHBoxLayout;
    for (const PickerButton &b : kPickerButtons) {
        auto *button = new QPushButton(QString::fromLatin1(b.caption), box);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setToolTip(QString::fromLatin1(b.hint));
        // Keeps Enter in the dialog from pressing a step button that has focus.
        button->setAutoDefault(false);
        button->setMinimumWidth(30);
        // The function pointer is captured by value so each lambda steps with its own row's
        // function.
        const auto move = b.move;
        connect(button, &QPushButton::clicked, this, [this, move] { step(move); });
        buttons->addWidget(button);
    }
    boxLayout->addLayout(buttons);
    body()->addWidget(box, 1);

    m_weekStartsOn = new TRadioGroup(QStringLiteral("Week Starts On"),
                                     {QStringLiteral("&Sunday"), QStringLiteral("&Monday")}, this);
    m_weekStartsOn->setObjectName(QStringLiteral("WeekStartsOn"));
    m_weekStartsOn->setToolTip(QStringLiteral("Select the day that the calendar week starts on"));
    setScope(m_weekStartsOn, ControlScope::NotPlanner);

    m_titleShowYear = new QCheckBox(QStringLiteral("Show &Year in Title"), this);
    m_titleShowYear->setObjectName(QStringLiteral("TitleShowYearCheck"));
    m_titleShowYear->setToolTip(HintText(
        QStringLiteral("For full calendars, show the year as well\ras the month in the title")));
    setScope(m_titleShowYear, ControlScope::MainCalendar);
    m_miniShowYear = new QCheckBox(QStringLiteral("Show Year in M&ini Title"), this);
    m_miniShowYear->setObjectName(QStringLiteral("MiniShowYearCheck"));
    m_miniShowYear->setToolTip(HintText(
        QStringLiteral("For mini calendars, show the year as well\ras the month in the title")));
    setScope(m_miniShowYear, ControlScope::MiniCalendars);

    m_weekNumbers = new QCheckBox(QStringLiteral("Show &Week Numbers"), this);
    m_weekNumbers->setObjectName(QStringLiteral("WeekNumbersCheck"));
    m_weekNumbers->setToolTip(
        HintText(QStringLiteral("Show the ISO week number beside each week of the\rmonth calendars "
                                "and in week planner titles")));

    auto *checks = new QVBoxLayout;
    checks->addWidget(m_titleShowYear);
    checks->addWidget(m_miniShowYear);
    checks->addWidget(m_weekNumbers);
    checks->addStretch();
    auto *row = new QHBoxLayout;
    row->addWidget(m_weekStartsOn);
    row->addLayout(checks);
    body()->addLayout(row);

    // When the selection is changed from code while the dialog is updating, the flag keeps what
    // setPickerDate decided.
    connect(m_calendar, &QCalendarWidget::selectionChanged, this, [this] {
        // From now on the picker's date is one the user chose.
        if (!m_state.Updating)
            m_pageDateShown = true;
        CalendarChange();
    });
    connect(m_weekStartsOn, &TRadioGroup::Clicked, this, &DateTab::WeekStartsOnClick);
    // clicked is raised by the user's click, not by setChecked in load, so loading never writes
    // back into the working copy.
    connect(m_titleShowYear, &QCheckBox::clicked, this, [this](bool checked) {
        if (!m_state.Updating)
            m_state.Example.SetTitleShowYear(checked);
    });
    connect(m_miniShowYear, &QCheckBox::clicked, this, [this](bool checked) {
        if (!m_state.Updating)
            m_state.Example.SetMiniShowYear(checked);
    });
    connect(m_weekNumbers, &QCheckBox::clicked, this, [this](bool checked) {
        if (!m_state.Updating)
            m_state.Example.SetWeekNumbers(checked);
    });
}

void DateTab::load(const TCalendarPanel &page)
{
    setPickerDate(page.MainCalMonth(), page.MainCalYear(), page.MainCalDay());
    // Every value other than Sunday's 1 means Monday, also 0 or 7 from a file.
    m_weekStartsOn->SetItemIndex(page.StartOfWeek() == 1 ? 0 : 1);
    m_titleShowYear->setChecked(page.TitleShowYear());
    m_miniShowYear->setChecked(page.MiniShowYear());
    m_weekNumbers->setChecked(page.WeekNumbers());
    // Called directly because setSelectedDate raises selectionChanged only when the date actually
    // changes, and not at all when setPickerDate returns early; the label must still be refreshed.
    CalendarChange();
}

void DateTab::setButtons(const EnabledControls &enabled)
{
    PropertiesTab::setButtons(enabled);
    // The heading follows the layout: a planner asks for a starting date, and every other layout
    // asks for a month and year.
    headingLabel()->setText(LabelText(enabled.dateHeading()));
}

QDate DateTab::pickerDate() const
{
    return m_calendar->selectedDate();
}

void DateTab::setPickerDate(int month, int year, int day)
{
    // Only the first of the month is tested, so a bad day still lets the month and year through;
    // month 13 or year kLastYear + 1 clears the flag and leaves the picker as it was.
    const QDate first(year, month, 1);
    m_pageDateShown =
        first.isValid() && first >= m_calendar->minimumDate() && first <= m_calendar->maximumDate();
    if (!m_pageDateShown)
        return; // a date the picker cannot show leaves the picker's own
    const int length = MonthLength(year, month);
    // Example: a day of 0 for February 2023 with the picker on the 31st gives min(31, 28) = 28.
    if (day < 1 || day > length)
        day = std::min(m_calendar->selectedDate().day(), length);
    m_calendar->setSelectedDate(QDate(year, month, day));
}

void DateTab::CalendarChange()
{
    const QDate d = m_calendar->selectedDate();
    const QLocale locale;
    // In starting-date mode the label shows the full long date; otherwise it shows only the month
    // and year.
    m_dateLabel->setText(m_state.StartingDateMode
                             ? locale.toString(d, QLocale::LongFormat)
                             : locale.toString(d, QStringLiteral("MMMM yyyy")));
    // The picker's own date is no choice of the user's while the page holds
    // one the picker could not show.
    if (m_state.Updating || !m_pageDateShown)
        return;
    m_state.Example.SetMainCalMonth(d.month());
    m_state.Example.SetMainCalYear(d.year());
    m_state.Example.SetMainCalDay(d.day());
}

void DateTab::step(QDate (*move)(const QDate &))
{
    // A step past the first or the last year leaves the date as it is; the
    // picker would take the nearest day it has instead, another month.
    const QDate d = move(m_calendar->selectedDate());
    if (d.isValid() && d >= m_calendar->minimumDate() && d <= m_calendar->maximumDate())
        m_calendar->setSelectedDate(d);
}

void DateTab::WeekStartsOnClick(int index)
{
    if (!m_state.Updating)
        m_state.Example.SetStartOfWeek(index + 1);
}

} // namespace ql
