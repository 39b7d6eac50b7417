/*
 * Builds and drives the calendar properties dialog: nine pages in a stacked widget chosen by a tab
 * bar, a zoomable example page beside them, and a row of command buttons. Every page shares one
 * state with the example page, the working copy that the controls edit. The Updating flag in that
 * state gates the work: it stays set from construction until the first show fills the controls,
 * and again while a default style or a style sheet is applied, so layout clicks raised by loading
 * controls are ignored and the layout is applied once afterwards.
 */
#include "calendarproperties.h"

#include "buttonpictures.h"
#include "calendarpanelwidget.h"
#include "datetab.h"
#include "dayplannertab.h"
#include "dialogtexts.h"
#include "enabledcontrols.h"
#include "error.h"
#include "fontscolorstab.h"
#include "languagetab.h"
#include "layoutkinds.h"
#include "layouttab.h"
#include "marginstab.h"
#include "pagestyles.h"
#include "propertieswidgetprompts.h"
#include "stylelisttab.h"
#include "stylesheetcommands.h"
#include "windowplacement.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace ql {

namespace {

// One caption for each entry of m_pages, in the same order, because a tab's index selects the
// notebook page at that index; && shows a single ampersand.
const char *const kTabCaptions[] = {
    "Layout",        "Date",        "Fonts && Colors", "Mini Fonts && Colors",
    "Header Styles", "Line Styles", "Day Planner",     "Language",
    "Margins",
};

const QString kEraseQuestion = QStringLiteral(
    "Warning: changing to this type of layout\rwill erase all text and icons from the "
    "current\rcalendar. Proceed?");

} // namespace

// The state is bound to the caller's prompts when there are any, otherwise to prompts the dialog
// owns.
TCalendarProperties::TCalendarProperties(QWidget *parent, PropertiesPrompts *prompts)
    : QDialog(parent),
      m_ownPrompts(prompts ? nullptr : std::make_unique<PropertiesWidgetPrompts>()),
      m_state(m_example, prompts ? *prompts : *m_ownPrompts)
{
    // The example page's creation values; AssignSettings leaves the number
    // position and the borders outside the line presets as they are here.
    ApplyDesignerStyle(m_example, PageRole::Example);
    m_example.SetCalendarLayout(loFCMinisInTitleLS);
    m_example.SetMainCalMonth(12);
    m_example.SetMainCalYear(1997);
    m_example.SetMainCalDay(0);
    m_example.SetMagnification(30);

    // FormCreate
    m_state.Updating = true;
    m_state.StartingDateMode = false;
    buildFrame();
}

TCalendarProperties::~TCalendarProperties()
{
    // The pages and the example's widget go first: the dialog hides itself
    // only in QDialog's destructor, after the working copy is gone, and a
    // name box losing the focus then would write into it.
    m_pages.clear();
    delete m_notebook;
    // Deleting the scroll box also deletes the example widget inside it while m_example, which
    // that widget refers to, still exists.
    delete m_scrollBox;
}

void TCalendarProperties::buildFrame()
{
    setWindowTitle(QStringLiteral("Calendar Properties"));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    setFont(font);

    m_notebook = new QStackedWidget(this);
    m_notebook->setObjectName(QStringLiteral("Notebook"));
    m_notebook->setFixedWidth(300);
    m_layoutPage = new LayoutTab(m_state);
    m_datePage = new DateTab(m_state);
    m_languagePage = new LanguageTab(m_state);
    // Nine pages in the order of kTabCaptions; the Layout, Date and Language pages are also kept
    // in their own members because the dialog calls them directly.
    m_pages = {m_layoutPage,
               m_datePage,
               FontsColorsTab::mainCalendarPage(m_state),
               FontsColorsTab::miniCalendarPage(m_state),
               StyleListTab::headerStylesPage(m_state),
               StyleListTab::lineStylesPage(m_state),
               new DayPlannerTab(m_state),
               m_languagePage,
               new MarginsTab(m_state)};
    for (PropertiesTab *page : std::as_const(m_pages))
        m_notebook->addWidget(page);
    connect(m_layoutPage, &LayoutTab::layoutClicked, this, &TCalendarProperties::LayoutListClick);

    // The example calendar in its grey scroll box, at (2, 2) with a single border.
    const QString exampleHint = QStringLiteral("This is an example calendar");
    m_scrollBox = new QScrollArea(this);
    m_scrollBox->setObjectName(QStringLiteral("ScrollBox"));
    m_scrollBox->setToolTip(exampleHint);
    m_scrollBox->setMinimumSize(340, 330);
    // The holder's grey shows around the page, and the viewport is painted the same grey so the
    // space beyond the holder matches it.
    auto *holder = new QWidget;
    holder->setAutoFillBackground(true);
    QPalette grey = holder->palette();
    grey.setColor(QPalette::Window, QColor(0x8E, 0x8E, 0x8E));
    holder->setPalette(grey);
    m_scrollBox->viewport()->setPalette(grey);
    m_scrollBox->viewport()->setAutoFillBackground(true);
    auto *border = new QFrame(holder);
    border->setFrameStyle(QFrame::Box | QFrame::Plain);
    border->setLineWidth(1);
    auto *borderLayout = new QVBoxLayout(border);
    borderLayout->setContentsMargins(0, 0, 0, 0);
    m_exampleWidget = new CalendarPanelWidget(m_example, border);
    m_exampleWidget->setObjectName(QStringLiteral("ExampleCalendar"));
    m_exampleWidget->setToolTip(exampleHint);
    borderLayout->addWidget(m_exampleWidget);
    auto *holderLayout = new QVBoxLayout(holder);
    holderLayout->setContentsMargins(2, 2, 2, 2);
    holderLayout->addWidget(border);
    m_scrollBox->setWidget(holder);
    // The scrolled area follows the page's size at once, not after the
    // layouts between them have caught up, so the scroll bars are right
    // straight after a zoom step.
    const QSize frame(2 * 2 + 2 * border->lineWidth(), 2 * 2 + 2 * border->lineWidth());
    holder->resize(m_example.ControlSize() + frame);
    connect(&m_example, &TCalendarPanel::SizeChanged, holder,
            [holder, frame](QSize size) { holder->resize(size + frame); });

    m_zoomIn = new QToolButton(this);
    m_zoomIn->setObjectName(QStringLiteral("ZoomInButton"));
    m_zoomIn->setToolTip(QStringLiteral("Click to zoom in (make the calendar larger)"));
    m_zoomIn->setIcon(PictureIcon(ButtonPicture::ZoomIn));
    m_zoomOut = new QToolButton(this);
    m_zoomOut->setObjectName(QStringLiteral("ZoomOutbutton"));
    m_zoomOut->setToolTip(QStringLiteral("Click to zoom out (make the calendar smaller)"));
    m_zoomOut->setIcon(PictureIcon(ButtonPicture::ZoomOut));
    m_zoomLabel = new QLabel(QStringLiteral("100%"), this);
    m_zoomLabel->setObjectName(QStringLiteral("ZoomLabel"));
    auto *zoomBar = new QHBoxLayout;
    zoomBar->addWidget(m_zoomIn);
    zoomBar->addWidget(m_zoomOut);
    zoomBar->addWidget(m_zoomLabel);
    zoomBar->addStretch();
    connect(m_zoomIn, &QToolButton::clicked, this, &TCalendarProperties::ZoomInButtonClick);
    connect(m_zoomOut, &QToolButton::clicked, this, &TCalendarProperties::ZoomOutbuttonClick);

    auto *exampleColumn = new QVBoxLayout;
    exampleColumn->addWidget(m_scrollBox, 1);
    exampleColumn->addLayout(zoomBar);
    auto *top = new QHBoxLayout;
    top->addWidget(m_notebook);
    top->addLayout(exampleColumn, 1);

    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("TabSet1"));
    m_tabs->setShape(QTabBar::RoundedSouth);
    m_tabs->setToolTip(HintText(QStringLiteral(
        "Click a tab to work with a different aspect of \rthis calendar's properties")));
    // Tabs keep their own widths and scroll when they do not fit, rather than stretching across
    // the bar.
    m_tabs->setExpanding(false);
    m_tabs->setUsesScrollButtons(true);
    for (const char *caption : kTabCaptions)
        m_tabs->addTab(QString::fromLatin1(caption));
    m_tabs->setCurrentIndex(0);
    m_notebook->setCurrentIndex(0);
    // The connection is made after both widgets are set to index 0, so they start in step; from
    // here every tab change, including those from the shortcuts, switches the notebook.
    connect(m_tabs, &QTabBar::currentChanged, this, &TCalendarProperties::TabSet1Click);
    // Ctrl+Tab and Ctrl+Shift+Tab step through the pages, round and round,
    // wherever the focus is, as in every tabbed dialog.
    const auto stepPage = [this](int step) {
        const int count = m_tabs->count();
        // Adding count keeps the sum from going negative: with 9 tabs, stepping back from 0 gives
        // (0 − 1 + 9) % 9 = 8, the last page.
        m_tabs->setCurrentIndex((m_tabs->currentIndex() + step + count) % count);
    };
    // Shift+Tab can arrive either as Backtab or as Tab with Shift, so both sequences step back.
    for (const auto &keyStep : {std::pair{QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
                                std::pair{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1},
                                std::pair{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1}}) {
        auto *shortcut = new QShortcut(keyStep.first, this);
        // A copy: C++17 lambdas cannot capture a structured binding.
        const int step = keyStep.second;
        connect(shortcut, &QShortcut::activated, this, [stepPage, step] { stepPage(step); });
    }

    struct Button
    {
        const char *name;
        const char *caption;
        const char *hint;
        void (TCalendarProperties::*click)();
    };
    // Each button is wired to a member function; Cancel uses QDialog::reject, which converts
    // because the dialog derives from QDialog.
    const Button buttons[] = {
        {"OkButton", "&OK", "Click to save changes", &TCalendarProperties::OkButtonClick},
        {"CancelButton", "&Cancel", "Click to cancel changes", &QDialog::reject},
        {"SaveAsStyleSheetButton", "Sa&ve As Style Sheet",
         "Click to save these settings as a style sheet, \rwhich may be applied to other calendars "
         "you\rcreate.",
         &TCalendarProperties::SaveAsStyleSheetButtonClick},
        {"LoadStyleSheetButton", "&Load Style Sheet",
         "Click to load a previously saved style sheet and\rapply the settings to this calendar",
         &TCalendarProperties::LoadStyleSheetButtonClick},
        {"Defaultbutton", "Defaul&t Style",
         "Click to apply the default style settings to\rthis calendar",
         &TCalendarProperties::DefaultbuttonClick},
        {"Helpbutton", "&Help", "Click for help with Properties ",
         &TCalendarProperties::HelpbuttonClick},
    };
    auto *buttonRow = new QHBoxLayout;
    for (const Button &b : buttons) {
        auto *button = new QPushButton(QString::fromLatin1(b.caption), this);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setToolTip(HintText(QString::fromLatin1(b.hint)));
        // No button becomes the default just by taking the focus; OK is the only default, so Enter
        // means OK.
        button->setAutoDefault(false);
        button->setDefault(b.click == &TCalendarProperties::OkButtonClick);
        connect(button, &QPushButton::clicked, this, b.click);
        buttonRow->addWidget(button);
    }

    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(6, 6, 6, 6);
    main->addLayout(top, 1);
    main->addWidget(m_tabs);
    main->addLayout(buttonRow);
    // The dialog takes the size of its layout and cannot be resized.
    main->setSizeConstraint(QLayout::SetFixedSize);
}

void TCalendarProperties::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Every show calls FormActivate, but only the first does any work.
    FormActivate();
}

void TCalendarProperties::FormActivate()
{
    // Only the first activation after creation fills the controls.
    if (!m_state.Updating)
        return;
    // A zoom out of the dialog's range (a hand-edited settings file) would
    // give an empty or enormous example page.
    m_example.SetMagnification(std::clamp(m_example.Magnification(), kMinZoom, kMaxZoom));
    // The label starts from the clamped magnification instead of the 100% it was built with.
    showZoom();
    try {
        // A failure to restore the placement is reported, and the dialog still opens.
        LoadWindowPlacement(this);
    } catch (const Error &e) {
        showError(e.message());
    }
    // The default style is applied before the controls are filled, so they show it.
    if (m_applyDefaultStyle)
        m_example.ResetToDefaultStyle();
    DetermineSettings();
    m_state.Updating = false;
    // With Updating cleared, the layout chosen in the filled controls is applied to the example
    // once.
    LayoutListClick();
}

void TCalendarProperties::DetermineSettings()
{
    // The date mode follows whether the example's layout is a planner, and it is set before the
    // pages load.
    m_state.StartingDateMode = IsPlanner(m_example.CalendarLayout());
    for (PropertiesTab *page : std::as_const(m_pages))
        page->load(m_example);
    SetButtons();
}

void TCalendarProperties::SetButtons()
{
    // Which controls are enabled depends only on the example's layout, and every page gets the
    // same set.
    const EnabledControls enabled = ControlsFor(m_example.CalendarLayout());
    for (PropertiesTab *page : std::as_const(m_pages))
        page->setButtons(enabled);
}

void TCalendarProperties::LayoutListClick()
{
    // Ignored while the pages are being filled or a style is being applied; FormActivate and
    // refreshAfter call it once when that is done.
    if (m_state.Updating)
        return;
    m_state.StartingDateMode = false;
    // The paper is applied first, then the layout is read from the list, with the example's
    // current layout passed in.
    m_example.SetPaper(m_layoutPage->chosenPaper());
    const TCalendarLayout layout = m_layoutPage->chosenLayout(m_example.CalendarLayout());
    m_state.StartingDateMode = IsPlanner(layout);
    // The Date page hears of the change after the mode for the new layout is set and before the
    // example takes that layout.
    m_datePage->CalendarChange();
    m_example.SetCalendarLayout(layout);
    // Always, also when the layout stayed: the mini fonts go back to the
    // layout's sizes.
    m_example.LayoutPage(true);
    SetButtons();
}

void TCalendarProperties::TabSet1Click(int index)
{
    m_notebook->setCurrentIndex(index);
}

void TCalendarProperties::showZoom()
{
    m_zoomLabel->setText(QString::number(m_example.Magnification()) + u'%');
}

void TCalendarProperties::ZoomInButtonClick()
{
    // Steps of 10 that stop at the bound: a step that would pass kMaxZoom lands on it, and at
    // kMaxZoom nothing changes; the label is refreshed either way.
    if (m_example.Magnification() < kMaxZoom)
        m_example.SetMagnification(std::min(m_example.Magnification() + 10, kMaxZoom));
    showZoom();
}

void TCalendarProperties::ZoomOutbuttonClick()
{
    // The same steps downward, stopping at kMinZoom.
    if (m_example.Magnification() > kMinZoom)
        m_example.SetMagnification(std::max(m_example.Magnification() - 10, kMinZoom));
    showZoom();
}

void TCalendarProperties::OkButtonClick()
{
    // Names typed into a box count even when OK was reached without the box
    // losing the focus (Enter, or a click that takes no focus).
    m_languagePage->commitEdits();
    // The user is asked only when the caller wants a warning and the layout class differs from the
    // one the dialog opened with; answering no leaves the dialog open with its changes kept.
    if (m_warnOnLayoutChange && m_example.LayoutClass() != m_initialLayoutClass &&
        !m_state.Prompts.question(this, kEraseQuestion, QStringLiteral("WARNING"))) {
        return;
    }
    accept();
}

void TCalendarProperties::HelpbuttonClick()
{
    // The help topic follows the page shown: the Language page, at index 7, gives
    // kFirstHelpContext + 7.
    m_state.Prompts.help(this, kFirstHelpContext + m_notebook->currentIndex());
}

// Applies a change to the example with Updating set, so the pages reloading raise no layout
// clicks, then refills every page and applies the layout once with Updating cleared.
template <typename Change> void TCalendarProperties::refreshAfter(Change change)
{
    m_state.Updating = true;
    change();
    DetermineSettings();
    m_state.Updating = false;
    LayoutListClick();
}

void TCalendarProperties::DefaultbuttonClick()
{
    refreshAfter([this] { m_example.ResetToDefaultStyle(); });
}

void TCalendarProperties::SaveAsStyleSheetButtonClick()
{
    // Names typed but not yet committed go into the example before it is saved.
    m_languagePage->commitEdits();
    StyleSheetCommands(m_example, m_state.Prompts, this).save();
}

void TCalendarProperties::LoadStyleSheetButtonClick()
{
    StyleSheetCommands commands(m_example, m_state.Prompts, this);
    const QString name = commands.chooseFileToLoad();
    // An empty name means no file was chosen, and the example stays as it was.
    if (name.isEmpty())
        return;
    // The lambda holds references to locals; refreshAfter calls it before returning, while they
    // still exist.
    refreshAfter([&commands, &name] { commands.load(name); });
}

void TCalendarProperties::showError(const QString &message)
{
    m_state.Prompts.information(this, message);
}

void TCalendarProperties::done(int result)
{
    // FormClose
    try {
        // The placement is saved whether the dialog was accepted or rejected; a failure is
        // reported and the dialog still closes.
        SaveWindowPlacement(this);
    } catch (const Error &e) {
        showError(e.message());
    }
    QDialog::done(result);
}

} // namespace ql
