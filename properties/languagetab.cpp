/*
 * Edits the month and day names of the working copy through two plain-text boxes, one name per
 * line, plus a grid of buttons that fill both boxes with a built-in language. A box's text reaches
 * the working copy when the box loses focus (seen by this tab's event filter), when a language
 * button is clicked, or when commitEdits finds it modified. Each write clears the document's
 * modified flag, so commitEdits applies only edits not yet applied, and each write ends with a
 * layout pass so the page shows the new names.
 */
#include "languagetab.h"

#include "calendarpanel.h"
#include "dialogtexts.h"
#include "propertiesstate.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

namespace ql {

namespace {

// One language button: the language it applies, its object name, caption and hint, and its cell in
// the button grid.
struct LanguageButton
{
    NameLanguage language;
    const char *name;
    const char16_t *caption;
    const char *hint;
    int row;
    int column;
};

// In focus order; German, Spanish and Italian form the left column.
const LanguageButton kLanguageButtons[] = {
    {NameLanguage::German, "German", u"De&utsch",
     "Use German names for the months \rand days of the week.", 0, 0},
    {NameLanguage::English, "English", u"&English",
     "Use the default English names for the months \rand days of the week.", 0, 1},
    {NameLanguage::Spanish, "Spanish", u"E&spa\u00f1ol",
     "Use Spanish names for the months \rand days of the week.", 1, 0},
    {NameLanguage::French, "French", u"&Fran\u00e7ais",
     "Use French names for the months \rand days of the week.", 1, 1},
    {NameLanguage::Italian, "Italian", u"L'&italiano",
     "Use Italian names for the months \rand days of the week.", 2, 0},
};

// Copies a fixed array of names into a QStringList in order, so the built-in tables can be passed
// to fill.
template <size_t N> QStringList toList(const std::array<QString, N> &names)
{
    QStringList list;
    for (const QString &n : names)
        list << n;
    return list;
}

} // namespace

LanguageTab::LanguageTab(PropertiesState &state, QWidget *parent)
    : PropertiesTab(QStringLiteral("Month and Day Names"), state, parent)
{
    // Builds one captioned box. The event filter is what lets a focus-out apply the box's names.
    auto makeBox = [this](const char *name, const char *label, const char *hint) {
        auto *box = new QPlainTextEdit(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setToolTip(HintText(QString::fromLatin1(hint)));
        // No wrapping keeps one name per visible line, matching how boxLines splits the text.
        box->setLineWrapMode(QPlainTextEdit::NoWrap);
        // Tab moves the focus rather than typing a tab character into a name, and moving the focus
        // is what applies the names.
        box->setTabChangesFocus(true);
        box->installEventFilter(this);
        auto *caption = new QLabel(QString::fromLatin1(label), this);
        caption->setBuddy(box);
        auto *column = new QVBoxLayout;
        column->addWidget(caption);
        column->addWidget(box, 1);
        return std::make_pair(box, column);
    };
    auto [months, monthColumn] = makeBox(
        "MonthNames", "&Month Names",
        "Type in the month names, starting with January,\ror click one of the buttons below");
    auto [days, dayColumn] = makeBox(
        "DayNames", "&Day Names",
        "Type in the day names, starting with Sunday, or \rclick one of the buttons below.");
    m_monthNames = months;
    m_dayNames = days;
    // The boxes show the English names until load fills them from a page.
    const MonthDayNames &english = BuiltInNames(NameLanguage::English);
    fill(m_monthNames, toList(english.Months));
    fill(m_dayNames, toList(english.Days));

    auto *buttons = new QGridLayout;
    for (const LanguageButton &b : kLanguageButtons) {
        auto *button = new QPushButton(QString::fromUtf16(b.caption), this);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setToolTip(HintText(QString::fromLatin1(b.hint)));
        button->setAutoDefault(false);
        const NameLanguage language = b.language;
        connect(button, &QPushButton::clicked, this, [this, language] { useLanguage(language); });
        buttons->addWidget(button, b.row, b.column);
    }
    // The language buttons sit under the day names box, leaving the month box to fill its column.
    dayColumn->addLayout(buttons);

    auto *row = new QHBoxLayout;
    row->addLayout(monthColumn, 1);
    row->addLayout(dayColumn, 1);
    body()->addLayout(row, 1);
}

// Splits box text into names, dropping one trailing empty line. "Jan\nFeb\n" gives ["Jan", "Feb"],
// and empty text gives an empty list rather than one empty name.
QStringList LanguageTab::boxLines(const QString &text)
{
    if (text.isEmpty())
        return {};
    QStringList lines = text.split(u'\n');
    if (lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

void LanguageTab::fill(QPlainTextEdit *box, const QStringList &lines)
{
    box->setPlainText(lines.join(u'\n'));
    // Clearing the modified flag marks the shown text as already applied, so commitEdits does not
    // write it again.
    box->document()->setModified(false);
}

// Page names are 1-based: months 1 to 12 and days 1 to 7, read into lists in that order.
void LanguageTab::load(const TCalendarPanel &page)
{
    QStringList months;
    for (int i = 1; i <= 12; ++i) {
        QString name;
        page.GetMonthName(i, name);
        months << name;
    }
    QStringList days;
    for (int i = 1; i <= 7; ++i) {
        QString name;
        page.GetDayName(i, name);
        days << name;
    }
    fill(m_monthNames, months);
    fill(m_dayNames, days);
}

// The names go in whether or not the dialog is updating: a box only loses
// the focus to the user.
void LanguageTab::MonthNamesExit()
{
    const QStringList lines = boxLines(m_monthNames->toPlainText());
    // Lines map to months in order; missing lines leave the later months unchanged and lines past
    // the twelfth are ignored. Three lines set January to March only.
    for (int i = 1; i <= 12 && i <= lines.size(); ++i)
        m_state.Example.SetMonthName(i, lines.at(i - 1));
    m_monthNames->document()->setModified(false);
    // Names change titles and the mini calendars' sizes stay: a layout pass
    // without resetting the mini fonts repaints everything that shows a name.
    m_state.Example.LayoutPage(false);
}

void LanguageTab::DayNamesExit()
{
    // As with the months, at most seven lines are used, and a short list leaves the later days as
    // they were.
    const QStringList lines = boxLines(m_dayNames->toPlainText());
    for (int i = 1; i <= 7 && i <= lines.size(); ++i)
        m_state.Example.SetDayName(i, lines.at(i - 1));
    m_dayNames->document()->setModified(false);
    m_state.Example.LayoutPage(false);
}

// Fills each box with the built-in names and applies it at once, days first, then months.
void LanguageTab::useLanguage(NameLanguage language)
{
    const MonthDayNames &names = BuiltInNames(language);
    fill(m_dayNames, toList(names.Days));
    DayNamesExit();
    fill(m_monthNames, toList(names.Months));
    MonthNamesExit();
    if (language == NameLanguage::English) {
        // For English only, both boxes are scrolled back to their first line.
        m_monthNames->moveCursor(QTextCursor::Start);
        m_dayNames->moveCursor(QTextCursor::Start);
    }
}

// Applies any box edited since it was last applied; a box that was not edited is left alone.
void LanguageTab::commitEdits()
{
    if (m_monthNames->document()->isModified())
        MonthNamesExit();
    if (m_dayNames->document()->isModified())
        DayNamesExit();
}

// On a focus-out from either box its names are applied; the event still goes on to the base
// filter.
bool LanguageTab::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        if (watched == m_monthNames)
            MonthNamesExit();
        else if (watched == m_dayNames)
            DayNamesExit();
    }
    return PropertiesTab::eventFilter(watched, event);
}

} // namespace ql
