/*
 * Shows the page's layout as a list entry with an orientation and a paper, and gives back the
 * user's choice through chosenLayout and chosenPaper. The tab writes nothing to the working copy
 * itself: every user pick only emits layoutClicked, leaving the caller to read the choices.
 */
#include "layouttab.h"

#include "calendarpanel.h"
#include "dialogtexts.h"
#include "radiogroup.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QVBoxLayout>

namespace ql {

LayoutTab::LayoutTab(PropertiesState &state, QWidget *parent)
    : PropertiesTab(QStringLiteral("Select Layout"), state, parent)
{
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("LayoutList"));
    m_list->setToolTip(QStringLiteral("Select a layout for the calendar from this list"));
    m_list->addItems(LayoutListEntries());
    // Row 0 is selected until load sets the page's layout.
    m_list->setCurrentRow(0);
    body()->addWidget(m_list, 1);

    m_orientation =
        new TRadioGroup(QStringLiteral("Orientation"),
                        {QStringLiteral("&Portrait"), QStringLiteral("L&andscape")}, this);
    m_orientation->setObjectName(QStringLiteral("rOrientation"));
    m_orientation->setToolTip(QStringLiteral("Choose Portrait or Landscape orientation"));
    // The orientation group is tied to a control scope, so it is not shown for every kind of
    // layout.
    setScope(m_orientation, ControlScope::MonthOrMiniClass);
    // In the order of TPaperSize, so an item's index is its paper.
    m_paper = new TRadioGroup(QStringLiteral("Paper"),
                              {QStringLiteral("L&etter"), QStringLiteral("A&4"),
                               QStringLiteral("A&3"), QStringLiteral("A&5"),
                               QStringLiteral("Le&gal"), QStringLiteral("Ta&bloid")},
                              this);
    m_paper->setObjectName(QStringLiteral("PaperSize"));
    m_paper->setToolTip(QStringLiteral("Choose the paper size"));
    auto *row = new QHBoxLayout;
    row->addWidget(m_orientation);
    row->addWidget(m_paper);
    body()->addLayout(row);

    // All three controls report through the one signal, so a listener rereads all the choices.
    connect(m_list, &QListWidget::currentRowChanged, this, &LayoutTab::layoutClicked);
    connect(m_orientation, &TRadioGroup::Clicked, this, &LayoutTab::layoutClicked);
    connect(m_paper, &TRadioGroup::Clicked, this, &LayoutTab::layoutClicked);
}

void LayoutTab::load(const TCalendarPanel &page)
{
    const LayoutChoice choice = ChoiceFromLayout(page.CalendarLayout());
    // For a planner ChoiceFromLayout gives portrait, so the orientation always shows Portrait.
    m_list->setCurrentRow(choice.Entry);
    m_orientation->SetItemIndex(choice.Landscape ? 1 : 0);
    // The paper's enum value is used directly as the radio index, which relies on the item order
    // above.
    m_paper->SetItemIndex(page.Paper());
}

TCalendarLayout LayoutTab::chosenLayout(TCalendarLayout current) const
{
    const int entry = m_list->currentRow();
    // With no row selected, currentRow is -1, so the caller's current layout is kept.
    if (entry < 0 || entry >= kLayoutEntryCount)
        return current;
    // Index 1 of the orientation group is Landscape.
    return LayoutFromChoice({entry, m_orientation->ItemIndex() == 1});
}

TPaperSize LayoutTab::chosenPaper() const
{
    const int index = m_paper->ItemIndex();
    // An index outside the paper sizes, such as -1 with nothing checked, falls back to Letter.
    return index >= psLetter && index <= kMaxPaperSize ? static_cast<TPaperSize>(index) : psLetter;
}

} // namespace ql
