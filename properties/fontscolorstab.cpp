/*
 * Builds a tab of grouped font and colour buttons from a table of Group entries, each control
 * bound to one getter/setter pair of the working copy m_state.Example. The two factories supply
 * the tables for the main and mini calendar pages and the constructor turns each entry into a
 * QGroupBox through addGroup. Font buttons read and write the working copy only when clicked.
 * Colour buttons write on every ColorChange unless the shared Updating flag is set, and are
 * remembered in m_colorButtons so load can set them from a page.
 */
#include "fontscolorstab.h"

#include "calendarpanel.h"
#include "colorbutton.h"
#include "dialogtexts.h"
#include "propertiesprompts.h"
#include "propertiesstate.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ql {

namespace {

using P = TCalendarPanel;

} // namespace

// An empty {} for a control leaves its Name null, so that group gets no button of that kind; the
// Number Cells group has only a font button.
FontsColorsTab *FontsColorsTab::mainCalendarPage(PropertiesState &state, QWidget *parent)
{
    const std::vector<Group> groups{
        {"T&itle",
         {"TitleFontbutton",
          "Select the Title font\r(the title is the part of the calendar showing \rthe month and "
          "year)",
          ControlScope::MainOrPlanner, &P::TitleFont, &P::SetTitleFont},
         {"TitleBGColor",
          "Select the title background color\r(the title is the part of the calendar showing \rthe "
          "month and year)",
          ControlScope::MainCalendar, &P::TitleBGColor, &P::SetTitleBGColor}},
        {"H&eader",
         {"HeaderFontButton",
          "Select the Header font\r(the header is the part of the calendar showing \rthe names of "
          "the days)",
          ControlScope::MainOrPlanner, &P::HeadersFont, &P::SetHeadersFont},
         {"HeaderBGColor",
          "Select the Header background color\r(the header is the part of the calendar showing "
          "\rthe names of the days)",
          ControlScope::MainOrPlanner, &P::HeadersBGColor, &P::SetHeadersBGColor}},
        {"&Number Cells",
         {"NumberFontButton",
          "Select theNumber Cells font\r(the number cells are the part of the calendar \rshowing "
          "the individual days by number)",
          ControlScope::MainCalendar, &P::CellFont, &P::SetCellFont},
         {}},
    };
    return new FontsColorsTab(QStringLiteral("Fonts && Colors"), groups, state, parent);
}

FontsColorsTab *FontsColorsTab::miniCalendarPage(PropertiesState &state, QWidget *parent)
{
    // The Mini Header colour button shows the default label but turns custom colours off. The last
    // group has no font and an empty label, so it shows only a colour button.
    const std::vector<Group> groups{
        {"Mini T&itle",
         {"Minititlefontbutton",
          "Select the Mini Calendar Title font\r(the title is the part of the calendar showing "
          "\rthe month and year)",
          ControlScope::MiniCalendars, &P::MiniTitleFont, &P::SetMiniTitleFont},
         {}},
        {"Mini H&eader",
         {"MiniHeaderFontButton",
          "Select the Mini Calendar Header font\r(the header is the part of the calendar showing "
          "\rthe names of the days)",
          ControlScope::MiniCalendars, &P::MiniHeadersFont, &P::SetMiniHeadersFont},
         {"MiniHeadersBGColorButton",
          "Select the Mini Calendar Header background color\r(the header is the part of the "
          "calendar showing \rthe names of the days)",
          ControlScope::MiniCalendars, &P::MiniHeadersBGColor, &P::SetMiniHeadersBGColor,
          "Background Color", false}},
        {"Mini &Number Cells",
         {"MiniCellFontButton",
          "Select the Mini Calendar Number Cells font\r(the number cells are the part of the "
          "calendar \rshowing the individual days by number)",
          ControlScope::MiniCalendars, &P::MiniCellFont, &P::SetMiniCellFont},
         {}},
        {"Mini Calendar &Background Color",
         {},
         {"MiniCalBGColorButton",
          "Select the color for the background of the \rentire Mini Calendar",
          ControlScope::MiniCalendars, &P::MiniCalBGColor, &P::SetMiniCalBGColor, "", true}},
    };
    return new FontsColorsTab(QStringLiteral("Mini Fonts && Colors"), groups, state, parent);
}

// The groups are laid out top to bottom in table order; the closing stretch keeps them packed at
// the top of the tab.
FontsColorsTab::FontsColorsTab(const QString &heading, const std::vector<Group> &groups,
                               PropertiesState &state, QWidget *parent)
    : PropertiesTab(heading, state, parent)
{
    for (const Group &g : groups)
        addGroup(g);
    body()->addStretch();
}

// Each group is one row: the font button, then a stretch, then an optional label and the colour
// button, so the colour button always sits at the right edge.
void FontsColorsTab::addGroup(const Group &group)
{
    auto *box = new QGroupBox(QString::fromLatin1(group.Caption), this);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(8, 2, 8, 4);
    if (group.Font.Name) {
        auto *button = new QPushButton(QStringLiteral("Font"), box);
        button->setObjectName(QString::fromLatin1(group.Font.Name));
        button->setToolTip(HintText(QString::fromLatin1(group.Font.Hint)));
        // Without this, Enter pressed elsewhere in the dialog could open the font dialog instead
        // of reaching the dialog's default button.
        button->setAutoDefault(false);
        setScope(button, group.Font.Scope);
        row->addWidget(button);
        // The control is copied into the lambda because the Group table is a local vector in the
        // factory and is gone once the tab is built.
        const FontControl f = group.Font;
        // Font buttons are only reachable by the user, so they are not
        // guarded by the updating flag.
        connect(button, &QPushButton::clicked, this, [this, f] {
            // The current font is read at click time, so the dialog always starts from the working
            // copy as it is now. On cancel chooseFont gives no value and nothing is set.
            const std::optional<CalFont> chosen =
                m_state.Prompts.chooseFont(this, (m_state.Example.*f.Get)());
            if (chosen)
                (m_state.Example.*f.Set)(*chosen);
        });
    }
    row->addStretch();
    if (group.Color.Name) {
        auto *button = new TColorButton(m_state.Prompts, box);
        button->setObjectName(QString::fromLatin1(group.Color.Name));
        button->setToolTip(HintText(QString::fromLatin1(group.Color.Hint)));
        button->SetCustomColors(group.Color.CustomColors);
        setScope(button, group.Color.Scope);
        // Label is tested by its first character: the mini calendar background entry passes "" and
        // so gets no label, while an entry that omits Label gets "Background Color".
        if (*group.Color.Label) {
            auto *label = new QLabel(QString::fromLatin1(group.Color.Label), box);
            label->setBuddy(button);
            row->addWidget(label);
        }
        row->addWidget(button);
        const ColorSetter set = group.Color.Set;
        connect(button, &TColorButton::ColorChange, this, [this, set](TColor color) {
            // While m_state.Updating is set, a colour change is not written to the working copy.
            if (!m_state.Updating)
                (m_state.Example.*set)(color);
        });
        // Only colour buttons are kept, because only they show a value that load must refresh;
        // font buttons hold no state of their own.
        m_colorButtons.emplace_back(button, group.Color.Get);
    }
    body()->addWidget(box);
}

// Sets each colour button from the page through its stored getter, in the order the buttons were
// added.
void FontsColorsTab::load(const TCalendarPanel &page)
{
    for (const auto &[button, get] : m_colorButtons)
        button->SetColor((page.*get)());
}

} // namespace ql
