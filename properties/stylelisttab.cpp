/*
 * Builds the header-style and line-style pages from a table of lists, each a labelled combo box
 * whose entry index is cast straight to a page enum. The two factory functions describe their
 * lists. The constructor turns each list into a label, a combo and spacing, and wires the combo to
 * write the user's pick into the shared working copy. load later sets every combo from a page
 * through the getters kept with them.
 */
#include "stylelisttab.h"

#include "calendarpanel.h"
#include "dialogtexts.h"
#include "propertiesstate.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

namespace ql {

namespace {

// Shared by both header lists, so entry i means the same header style for the main and the mini
// calendars.
const QStringList kHeaderStyles{QStringLiteral("First Character"),
                                QStringLiteral("First Three Characters"),
                                QStringLiteral("Whole Word")};

} // namespace

StyleListTab *StyleListTab::headerStylesPage(PropertiesState &state, QWidget *parent)
{
    // Each entry gives the label with its access-key ampersand, the object name, the hint (its \r
    // breaks become line breaks in the tooltip), the entries in enum order, the scope that decides
    // when the combo is active, and a getter and setter that cast between combo index and enum.
    const std::vector<List> lists{
        {"H&eader Style", "CalHeaderStyleCombo",
         "Select a Header Style for the calendar\r(the header is the part of the calendar showing "
         "\rthe names of the days)",
         kHeaderStyles, ControlScope::MainOrPlanner,
         [](const TCalendarPanel &p) { return static_cast<int>(p.HeadersStyle()); },
         [](TCalendarPanel &p, int v) { p.SetHeadersStyle(static_cast<TCalHeadersStyle>(v)); }},
        {"&Mini Header Style", "MiniHeadersStyleCombo",
         "Select a Header Style for the Mini calendars\r(the header is the part of the calendar "
         "showing \rthe names of the days)",
         kHeaderStyles, ControlScope::MiniCalendars,
         [](const TCalendarPanel &p) { return static_cast<int>(p.MiniHeadersStyle()); },
         [](TCalendarPanel &p, int v) { p.SetMiniHeadersStyle(static_cast<TCalHeadersStyle>(v)); }},
    };
    return new StyleListTab(QStringLiteral("Header Styles"), lists, state, parent);
}

StyleListTab *StyleListTab::lineStylesPage(PropertiesState &state, QWidget *parent)
{
    // The entries must follow the enum order because the setter casts the index directly: index 1
    // is "Headers & Cells" for the main calendar but "Boxed" for the minis.
    const std::vector<List> lists{
        {"C&alendar Line Style",
         "CalendarLineLayoutCombo",
         "Select a Line Style for the calendar",
         {QStringLiteral("Full"), QStringLiteral("Headers & Cells"), QStringLiteral("Cells Only")},
         ControlScope::MainCalendar,
         [](const TCalendarPanel &p) { return static_cast<int>(p.CalendarLineLayout()); },
         [](TCalendarPanel &p, int v) {
             p.SetCalendarLineLayout(static_cast<TCalendarLineLayout>(v));
         }},
        {"&Mini-Calendar Line Style",
         "MiniCalendarLineLayoutCombo",
         "Select a Line Style for the Mini calendars",
         {QStringLiteral("Full"), QStringLiteral("Boxed"), QStringLiteral("Minimal")},
         ControlScope::MiniCalendars,
         [](const TCalendarPanel &p) { return static_cast<int>(p.MiniCalendarLineLayout()); },
         [](TCalendarPanel &p, int v) {
             p.SetMiniCalendarLineLayout(static_cast<TMiniCalendarLineLayout>(v));
         }},
    };
    return new StyleListTab(QStringLiteral("Line Styles"), lists, state, parent);
}

StyleListTab::StyleListTab(const QString &heading, const std::vector<List> &lists,
                           PropertiesState &state, QWidget *parent)
    : PropertiesTab(heading, state, parent)
{
    // Each list adds its label, then its combo, then 8 pixels of space, top to bottom in table
    // order.
    for (const List &l : lists) {
        auto *combo = new QComboBox(this);
        combo->setObjectName(QString::fromLatin1(l.Name));
        combo->setToolTip(HintText(QString::fromLatin1(l.Hint)));
        combo->addItems(l.Entries);
        setScope(combo, l.Scope);
        auto *label = new QLabel(QString::fromLatin1(l.Label), this);
        // The buddy lets the label's access key move the focus to the combo.
        label->setBuddy(combo);
        body()->addWidget(label);
        body()->addWidget(combo);
        body()->addSpacing(8);
        // The setter is copied into the lambda because lists is only borrowed for the
        // constructor's duration.
        const auto set = l.Set;
        // activated fires on user picks only, not on setCurrentIndex in load; writes are still
        // skipped while the state is Updating, and index -1 (no selection) is ignored.
        connect(combo, &QComboBox::activated, this, [this, set](int index) {
            if (!m_state.Updating && index >= 0)
                set(m_state.Example, index);
        });
        // Only the getter is kept, paired with its combo for load.
        m_lists.emplace_back(combo, l.Get);
    }
    // The stretch keeps the lists packed at the top of the page.
    body()->addStretch();
}

void StyleListTab::load(const TCalendarPanel &page)
{
    // Each combo shows the page's enum value as its index.
    for (const auto &[combo, get] : m_lists)
        combo->setCurrentIndex(get(page));
}

} // namespace ql
