/*
 * Edits the four page margins with combo boxes of fixed steps, in the order of kMargins, and lets
 * the user show the steps in inches or millimetres. A user's pick writes that step's value to the
 * working copy, unless the dialog is updating; load only selects the nearest step and leaves the
 * page's margin as it is. Switching units relabels every list in place and keeps each selection by
 * its position.
 */
#include "marginstab.h"

#include "calendarpanel.h"
#include "marginsteps.h"
#include "propertiesstate.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ql {

// Left, top, right, bottom: the order the lists are filled and relabelled in.
const std::array<MarginsTab::Margin, 4> MarginsTab::kMargins{{
    {"L&eft Margin", "LeftMarginInchcombo", "Select the left margin for the printed calendar",
     &TCalendarPanel::LeftMarginInch, &TCalendarPanel::SetLeftMarginInch},
    {"To&p Margin", "TopMarginInchcombo", "Select the top margin for the printed calendar",
     &TCalendarPanel::TopMarginInch, &TCalendarPanel::SetTopMarginInch},
    {"&Right Margin", "RightMarginInchcombo", "Select the right margin for the printed calendar",
     &TCalendarPanel::RightMarginInch, &TCalendarPanel::SetRightMarginInch},
    {"&Bottom Margin", "BottomMarginInchcombo", "Select the bottom margin for the printed calendar",
     &TCalendarPanel::BottomMarginInch, &TCalendarPanel::SetBottomMarginInch},
}};

// One row per margin: its label in column 0 and its combo box in column 1.
MarginsTab::MarginsTab(PropertiesState &state, QWidget *parent)
    : PropertiesTab(QStringLiteral("Margins"), state, parent)
{
    auto *box = new QGroupBox(QStringLiteral("Select Page Margins"), this);
    auto *grid = new QGridLayout(box);
    for (size_t i = 0; i < kMargins.size(); ++i) {
        const Margin &m = kMargins[i];
        auto *combo = new QComboBox(box);
        combo->setObjectName(QString::fromLatin1(m.Name));
        combo->setToolTip(QString::fromLatin1(m.Hint));
        combo->setEditable(false);
        // Six steps only: a seventh, empty entry would stand for no margin
        // at all, so it is not offered.
        combo->addItems(MarginInchEntries());
        auto *label = new QLabel(QString::fromLatin1(m.Label), box);
        label->setBuddy(combo);
        grid->addWidget(label, static_cast<int>(i), 0);
        grid->addWidget(combo, static_cast<int>(i), 1);
        const int margin = static_cast<int>(i);
        // activated fires only when the user picks an entry, so setting the index in load does not
        // change a margin.
        connect(combo, &QComboBox::activated, this,
                [this, margin](int index) { MarginComboxChange(margin, index); });
        // m_combos is indexed like kMargins, so margin i and combo i always refer to the same
        // side.
        m_combos[i] = combo;
    }
    body()->addWidget(box);

    // Inches are checked at the start, matching the inch entries each list was filled with.
    m_useInches = new QRadioButton(QStringLiteral("Use &Inches"), this);
    m_useInches->setObjectName(QStringLiteral("useInches"));
    m_useInches->setToolTip(QStringLiteral("Click to see measurements in inches"));
    m_useInches->setChecked(true);
    m_useMillimeters = new QRadioButton(QStringLiteral("Use &Millimeters"), this);
    m_useMillimeters->setObjectName(QStringLiteral("UseMillimeters"));
    m_useMillimeters->setToolTip(QStringLiteral("Click to see measurements in millimeters"));
    body()->addWidget(m_useInches);
    body()->addWidget(m_useMillimeters);
    body()->addStretch();
    connect(m_useInches, &QRadioButton::clicked, this, &MarginsTab::UseInchesClick);
    // Both buttons call the same handler, which reads which button is checked rather than which
    // was clicked.
    connect(m_useMillimeters, &QRadioButton::clicked, this, &MarginsTab::UseInchesClick);
}

void MarginsTab::load(const TCalendarPanel &page)
{
    // Shows the nearest step below; the margin itself stays as it is (0.6
    // inch shows "1/2 Inch" and is still 0.6 until the user picks an entry).
    for (size_t i = 0; i < kMargins.size(); ++i)
        m_combos[i]->setCurrentIndex(MarginStepIndex((page.*kMargins[i].Get)()));
}

void MarginsTab::MarginComboxChange(int margin, int index)
{
    if (m_state.Updating)
        return;
    // A step value of zero or less is never written, so such an entry leaves the margin unchanged.
    const float value = MarginStepValue(index);
    if (value > 0)
        (m_state.Example.*kMargins[static_cast<size_t>(margin)].Set)(value);
}

void MarginsTab::UseInchesClick()
{
    // Updating is set while the lists are rebuilt and then restored to its previous value rather
    // than cleared, so a caller that was already updating stays so.
    const bool updating = m_state.Updating;
    m_state.Updating = true;
    const QStringList &entries =
        m_useInches->isChecked() ? MarginInchEntries() : MarginMillimetreEntries();
    // clear() drops the selection, so each index is saved and reapplied; the same step stays
    // selected as long as both lists give the steps in the same order.
    for (QComboBox *combo : m_combos) {
        const int index = combo->currentIndex();
        combo->clear();
        combo->addItems(entries);
        combo->setCurrentIndex(index);
    }
    m_state.Updating = updating;
}

} // namespace ql
