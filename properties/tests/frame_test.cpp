// The dialog's frame: first activation, tabs, zoom, help, hints, placement,
// Default Style, and the contract with the Properties command.
#include "calendardates.h"
#include "inifile.h"
#include "pagestyles.h"
#include "programfolders.h"
#include "propertiescommand.h"
#include "propertiestest.h"
#include "radiogroup.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <QTimer>

using namespace ql;

using Frame = PropertiesTest;

TEST_F(Frame, FirstActivationFillsTheControlsAndResetsTheMiniFontSizes)
{
    // A mini title size other than the layout's, so the reset on first opening shows.
    CalFont miniTitle = m_page.MiniTitleFont();
    miniTitle.Size = 14;
    m_page.SetMiniTitleFont(miniTitle);
    open();
    EXPECT_EQ(dialog().windowTitle(), QStringLiteral("Calendar Properties"));
    EXPECT_EQ(child<QLabel>("ZoomLabel")->text(), QStringLiteral("30%"));
    // OK untouched still applies the layout pass: the layout's mini sizes.
    TCalendarPanel fresh;
    fresh.SetCalendarLayout(loFCMinisInTitle);
    fresh.LayoutPage(true);
    EXPECT_EQ(example().MiniTitleFont().Size, fresh.MiniTitleFont().Size);
    EXPECT_NE(example().MiniTitleFont().Size, 14);
    // Nothing else moved.
    for (auto [get, set] :
         {std::pair{&TCalendarPanel::MiniTitleFont, &TCalendarPanel::SetMiniTitleFont},
          std::pair{&TCalendarPanel::MiniHeadersFont, &TCalendarPanel::SetMiniHeadersFont},
          std::pair{&TCalendarPanel::MiniCellFont, &TCalendarPanel::SetMiniCellFont}}) {
        CalFont f = (m_page.*get)();
        f.Size = (example().*get)().Size;
        (m_page.*set)(f);
    }
    EXPECT_TRUE(example().SettingsEqual(m_page));
}

TEST_F(Frame, NewCalendarStartsFromTheDefaultStyle)
{
    // A layout and margin that the default style must replace.
    m_page.SetCalendarLayout(loWeek);
    m_page.SetLeftMarginInch(1.5f);
    Options options;
    options.ApplyDefaultStyle = true;
    open(options);
    EXPECT_EQ(example().CalendarLayout(), loFCMinisInTitleLS);
    EXPECT_EQ(example().LeftMarginInch(), 0.5f);
    EXPECT_EQ(QDate(example().MainCalYear(), example().MainCalMonth(), example().MainCalDay()),
              QDate(1997, 12, 10));
    EXPECT_EQ(example().MiniCalendarLineLayout(), mllBoxed);
    EXPECT_EQ(child<QLabel>("SelectMonthYearLabel")->text(), QStringLiteral("Select Month & Year"));
}

TEST_F(Frame, TabsShowTheirPagesAndHelpOpensThePagesContext)
{
    open();
    auto *tabs = child<QTabBar>("TabSet1");
    QStringList captions;
    for (int i = 0; i < tabs->count(); ++i)
        captions << tabs->tabText(i);
    // A doubled ampersand in a tab caption shows as one ampersand.
    EXPECT_EQ(captions,
              (QStringList{"Layout", "Date", "Fonts && Colors", "Mini Fonts && Colors",
                           "Header Styles", "Line Styles", "Day Planner", "Language", "Margins"}));
    const char *headings[] = {"Select Layout",       "Select Month & Year", "Fonts & Colors",
                              "Mini Fonts & Colors", "Header Styles",       "Line Styles",
                              "Day Planner",         "Month and Day Names", "Margins"};
    auto *notebook = child<QStackedWidget>("Notebook");
    for (int i = 0; i < tabs->count(); ++i) {
        SCOPED_TRACE(i);
        showPage(i);
        EXPECT_EQ(notebook->currentIndex(), i);
        // The first QLabel child of each page is taken as its heading.
        auto *heading = notebook->currentWidget()->findChildren<QLabel *>().constFirst();
        EXPECT_EQ(heading->text(), QString::fromUtf8(headings[i]));
        click("Helpbutton");
        // Help contexts run from 2100 by tab index, so the last page, index 8, opens 2108.
        EXPECT_EQ(m_prompts.helpContexts.constLast(), 2100 + i);
    }
}

TEST_F(Frame, ZoomStopsAt100And20)
{
    open();
    QStringList seen;
    // From the opening 30%, seven clicks reach 100%; the last two leave it there.
    for (int i = 0; i < 9; ++i) {
        click("ZoomInButton");
        seen << child<QLabel>("ZoomLabel")->text();
    }
    EXPECT_EQ(seen.join(u' '), QStringLiteral("40% 50% 60% 70% 80% 90% 100% 100% 100%"));
    EXPECT_EQ(child("ExampleCalendar")->size(), example().ControlSize());
    // The scroll box scrolls over the whole page, its border and the margin.
    QCoreApplication::processEvents();
    auto *box = child<QScrollArea>("ScrollBox");
    // 6 pixels more each way than the page, 3 on each side.
    EXPECT_EQ(box->widget()->size(), example().ControlSize() + QSize(6, 6));
    EXPECT_TRUE(box->verticalScrollBar()->isVisible());
    seen.clear();
    // From 100, eight clicks step down to 20; the last two stay at that floor.
    for (int i = 0; i < 10; ++i) {
        click("ZoomOutbutton");
        seen << QString::number(example().Magnification());
    }
    EXPECT_EQ(seen.join(u' '), QStringLiteral("90 80 70 60 50 40 30 20 20 20"));
    // A portrait Letter page at 96 pixels per inch, at 20 percent.
    EXPECT_EQ(child("ExampleCalendar")->size(), QSize(163, 211));
}

TEST_F(Frame, ZoomOutsideTheRangeIsBroughtIntoIt)
{
    // Built directly rather than through open(), so the magnification is set before the first
    // show.
    m_dialog = std::make_unique<TCalendarProperties>(nullptr, &m_prompts);
    m_dialog->ExampleCalendar().SetMagnification(0); // a hand-edited settings file
    m_dialog->show();
    // Showing raises the 0 to the floor of 20.
    EXPECT_EQ(example().Magnification(), 20);
    EXPECT_EQ(child<QLabel>("ZoomLabel")->text(), QStringLiteral("20%"));
}

TEST_F(Frame, HintsOfTheControls)
{
    open();
    struct Hint
    {
        const char *name;
        const char *text;
    };
    // Tooltips must match character for character, including breaks and the trailing space in
    // Help's text.
    const Hint hints[] = {
        {"TabSet1", "Click a tab to work with a different aspect of \nthis calendar's properties"},
        {"ExampleCalendar", "This is an example calendar"},
        {"ScrollBox", "This is an example calendar"},
        {"ZoomInButton", "Click to zoom in (make the calendar larger)"},
        {"ZoomOutbutton", "Click to zoom out (make the calendar smaller)"},
        {"OkButton", "Click to save changes"},
        {"CancelButton", "Click to cancel changes"},
        {"Helpbutton", "Click for help with Properties "},
        {"SaveAsStyleSheetButton", "Click to save these settings as a style sheet, \nwhich may be "
                                   "applied to other calendars you\ncreate."},
        {"LoadStyleSheetButton", "Click to load a previously saved style sheet and\napply the "
                                 "settings to this calendar"},
        {"Defaultbutton", "Click to apply the default style settings to\nthis calendar"},
        {"LayoutList", "Select a layout for the calendar from this list"},
        {"rOrientation", "Choose Portrait or Landscape orientation"},
        {"PaperSize", "Choose the paper size"},
        {"Calendar", "Click on a date to select it"},
        {"Button8", "Click for the previous year"},
        {"Button10", "Click for today's date"},
        {"Button12", "Click for the next year"},
        {"WeekStartsOn", "Select the day that the calendar week starts on"},
        {"TitleShowYearCheck",
         "For full calendars, show the year as well\nas the month in the title"},
        {"MiniShowYearCheck",
         "For mini calendars, show the year as well\nas the month in the title"},
        {"TitleFontbutton", "Select the Title font\n(the title is the part of the calendar showing "
                            "\nthe month and year)"},
        {"NumberFontButton", "Select theNumber Cells font\n(the number cells are the part of the "
                             "calendar \nshowing the individual days by number)"},
        {"MiniHeadersBGColorButton",
         "Select the Mini Calendar Header background color\n(the header "
         "is the part of the calendar showing \nthe names of the days)"},
        {"MiniCalBGColorButton",
         "Select the color for the background of the \nentire Mini Calendar"},
        {"CalHeaderStyleCombo",
         "Select a Header Style for the calendar\n(the header is the part of "
         "the calendar showing \nthe names of the days)"},
        {"CalendarLineLayoutCombo", "Select a Line Style for the calendar"},
        {"MiniCalendarLineLayoutCombo", "Select a Line Style for the Mini calendars"},
        {"StartingtimeButton", "Select a starting time by clicking here"},
        {"MonthNames", "Type in the month names, starting with January,\nor click one of the "
                       "buttons below"},
        {"DayNames", "Type in the day names, starting with Sunday, or \nclick one of the buttons "
                     "below."},
        {"German", "Use German names for the months \nand days of the week."},
        {"LeftMarginInchcombo", "Select the left margin for the printed calendar"},
        {"BottomMarginInchcombo", "Select the bottom margin for the printed calendar"},
        {"useInches", "Click to see measurements in inches"},
        {"UseMillimeters", "Click to see measurements in millimeters"},
    };
    for (const Hint &h : hints) {
        SCOPED_TRACE(h.name);
        EXPECT_EQ(child(h.name)->toolTip(), QString::fromUtf8(h.text));
    }
}

TEST_F(Frame, PlacementIsKeptUnderTheClassName)
{
    open();
    const IniFile settings = SettingsFile();
    EXPECT_TRUE(settings.sectionExists(QStringLiteral("TCalendarProperties_Placement")));
    dialog().move(40, 30);
    // Rejecting the dialog stores its placement; the default of -1 fails the check when no Left
    // was written.
    dialog().reject();
    const int left = settings.readInteger(QStringLiteral("TCalendarProperties_Placement"),
                                          QStringLiteral("Left"), -1);
    EXPECT_EQ(left, dialog().normalGeometry().left());
    // The next dialog comes back where this one was.
    const QRect was = dialog().normalGeometry();
    // A second dialog reads the stored placement back.
    open();
    EXPECT_EQ(dialog().normalGeometry().topLeft(), was.topLeft());
}

TEST_F(Frame, DefaultStyleResetsTheWorkingCopyAndTheControls)
{
    // Settings from three different pages that Default Style must reset.
    m_page.SetCalendarLayout(loDay10);
    m_page.SetTopMarginInch(1.25f);
    m_page.SetMonthName(1, QStringLiteral("Jan"));
    open();
    CalFont miniTitle = example().MiniTitleFont();
    miniTitle.Size = 14;
    // The scripted font answer: the mini title font at size 14, in the form the font prompt sees.
    m_prompts.fontAnswers << ToFontAndColor(miniTitle);
    clickLayoutEntry(1);
    click("Minititlefontbutton");
    EXPECT_EQ(example().MiniTitleFont().Size, 14);
    click("Defaultbutton");
    EXPECT_EQ(example().CalendarLayout(), loFCMinisInTitleLS);
    EXPECT_EQ(example().TopMarginInch(), 0.5f);
    QString january;
    example().GetMonthName(1, january);
    EXPECT_EQ(january, QStringLiteral("January"));
    EXPECT_NE(example().MiniTitleFont().Size, 14); // the layout's size again
    // The controls follow the reset working copy, and no update is left in progress.
    EXPECT_EQ(child<QListWidget>("LayoutList")->currentRow(), 1);
    EXPECT_EQ(child<TRadioGroup>("rOrientation")->ItemIndex(), 1);
    EXPECT_EQ(child<QComboBox>("TopMarginInchcombo")->currentIndex(), 1);
    EXPECT_TRUE(child("rOrientation")->isEnabled());
    EXPECT_FALSE(dialog().Updating());
}

namespace {

// Drives the modal dialog the Properties command runs, once it is up.
void whenDialogIsUp(const std::function<void(TCalendarProperties &)> &act)
{
    // singleShot(0) runs once an event loop spins, which is inside the modal dialog's own loop, so
    // the active modal widget is the dialog.
    QTimer::singleShot(0, [act] {
        auto *dialog = qobject_cast<TCalendarProperties *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        act(*dialog);
        // Rejects a dialog that act left open, so RunCalendarProperties returns.
        if (dialog->isVisible())
            dialog->reject();
    });
}

} // namespace

TEST_F(Frame, CommandGetsTheSettingsOnOkAndKeepsItsOwnOnCancel)
{
    // The caller's working copy, as the main window prepares it.
    TCalendarPanel callers;
    // Prepares callers as the main window prepares its working copy, then gives it m_page's
    // settings.
    ApplyDesignerStyle(callers, PageRole::Example);
    callers.SetMagnification(50);
    callers.AssignSettings(m_page);

    // A style sheet with other looks, loaded and then cancelled.
    TCalendarPanel other;
    other.SetCalendarLayout(loMC24Month);
    other.SetTitleBGColor(ColorFromRgb(255, 0, 0));
    other.SetMonthName(3, QStringLiteral("Mars"));
    other.SetLeftMarginInch(1.5f);
    // The saved sheet is scripted as the answer to the open prompt that the Load button shows.
    const QString sheet = path(QStringLiteral("Other.QLS"));
    other.SaveToStyleSheet(sheet);
    m_prompts.openAnswers << sheet;

    whenDialogIsUp([](TCalendarProperties &d) {
        d.ZoomInButtonClick();
        d.LoadStyleSheetButtonClick();
        EXPECT_EQ(d.ExampleCalendar().CalendarLayout(), loMC24Month);
        d.reject();
    });
    // Cancel returns false and leaves callers equal to m_page, though the sheet was loaded into
    // the dialog's working copy.
    EXPECT_FALSE(RunCalendarProperties(nullptr, callers, {}, &m_prompts));
    EXPECT_TRUE(m_prompts.informations.isEmpty())
        << m_prompts.informations.join(u'|').toStdString();
    EXPECT_TRUE(callers.SettingsEqual(m_page));
    EXPECT_EQ(callers.TitleBGColor(), clWhite);
    EXPECT_EQ(callers.Magnification(), 60); // the zoom is kept either way

    whenDialogIsUp([](TCalendarProperties &d) {
        d.ExampleCalendar().SetMainCalMonth(3);
        d.OkButtonClick();
    });
    EXPECT_TRUE(RunCalendarProperties(nullptr, callers, {}, &m_prompts));
    // OK copies the working copy back, so the month change reaches callers.
    EXPECT_EQ(callers.MainCalMonth(), 3);
    EXPECT_FALSE(callers.SettingsEqual(m_page));
}

// Ctrl+Tab and Ctrl+Shift+Tab change pages wherever the focus is, also in
// a text box that takes plain Tab for itself.
TEST_F(Frame, CtrlTabStepsThroughThePages)
{
    open();
    auto *notebook = child<QStackedWidget>("Notebook");
    auto *tabs = child<QTabBar>("TabSet1");
    child("LayoutList")->setFocus();
    // Nine Ctrl+Tab presses from page 0 step through pages 1 to 8 and wrap to 0 on the ninth,
    // hence i % 9.
    for (int i = 1; i <= 9; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(notebook->currentIndex(), i % 9);
        EXPECT_EQ(tabs->currentIndex(), i % 9);
    }
    showPage(7);
    // DayNames is a text box on page 7; Ctrl+Shift+Tab still goes back to 6 and Ctrl+Tab returns
    // to 7.
    child("DayNames")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab,
                    Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(notebook->currentIndex(), 6);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(notebook->currentIndex(), 7);
}

namespace {

// The letter after a single ampersand, or nothing.
QString accessKey(const QString &text)
{
    // Alt plus the letter after a single ampersand, as "Alt+M" for "&Mini Header Style"; a caption
    // without one gives an empty string.
    return QKeySequence::mnemonic(text).toString();
}

bool hasLetters(const QString &text)
{
    // A caption without letters needs no access key.
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
}

QGroupBox *groupOf(QWidget *w)
{
    // Walks up from the parent to the nearest enclosing group box.
    for (QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
        if (auto *box = qobject_cast<QGroupBox *>(p))
            return box;
    }
    return nullptr;
}

} // namespace

// Every control with a caption of its own (a button, a check box, a labelled
// list) is reached by an access key: its own, or its group's, which moves the
// focus into the group. On every page, together with the buttons below the
// pages, no key is used twice.
TEST_F(Frame, EveryCaptionedControlHasAnAccessKeyUniqueOnItsPage)
{
    open();
    auto *notebook = child<QStackedWidget>("Notebook");
    for (int page = 0; page < notebook->count(); ++page) {
        SCOPED_TRACE(page);
        showPage(page);
        QStringList keys;
        // Records each key once per page and fails on a repeat; controls without a key of their
        // own are never noted.
        auto note = [&keys](const QString &text) {
            const QString key = accessKey(text);
            EXPECT_FALSE(keys.contains(key))
                << text.toStdString() << " repeats " << key.toStdString();
            keys << key;
        };
        // A control counts as reached by its own key or by its nearest group box's key.
        auto reachable = [](QWidget *w, const QString &caption) {
            if (!accessKey(caption).isEmpty())
                return true;
            QGroupBox *box = groupOf(w);
            return box && !accessKey(box->title()).isEmpty();
        };
        const auto buttons = dialog().findChildren<QAbstractButton *>();
        // Only visible buttons count, so controls on hidden pages do not clash with this page's
        // keys.
        for (QAbstractButton *b : buttons) {
            if (!b->isVisible() || !hasLetters(b->text()))
                continue;
            EXPECT_TRUE(reachable(b, b->text())) << b->text().toStdString();
            if (!accessKey(b->text()).isEmpty())
                note(b->text());
        }
        const auto labels = dialog().findChildren<QLabel *>();
        for (QLabel *l : labels) {
            // Only a label with a buddy captions a control.
            if (!l->isVisible() || !l->buddy())
                continue;
            EXPECT_TRUE(reachable(l, l->text())) << l->text().toStdString();
            if (!accessKey(l->text()).isEmpty())
                note(l->text());
        }
        const auto boxes = dialog().findChildren<QGroupBox *>();
        for (QGroupBox *g : boxes) {
            if (g->isVisible() && !accessKey(g->title()).isEmpty())
                note(g->title());
        }
    }
}

// An access key does what the user expects: a button's presses it, a label's
// and a group's move the focus to their control.
TEST_F(Frame, AccessKeysReachTheirControls)
{
    open();
    showPage(8);
    // Alt+M on the Margins page selects millimetres.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_M, Qt::AltModifier);
    // A button shows itself pressed for a moment before it clicks.
    auto *millimetres = child<QRadioButton>("UseMillimeters");
    // Polls every 20 ms for up to ten seconds, since the press shows first and the click comes a
    // moment later.
    QDeadlineTimer patience(10000);
    while (!millimetres->isChecked() && !patience.hasExpired())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    EXPECT_TRUE(millimetres->isChecked());
    // Alt+B is a label's key, so it moves the focus to the label's combo.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_B, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), child("BottomMarginInchcombo"));
    showPage(2);
    // On the Fonts & Colors page, Alt+E reaches HeaderFontButton.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), child("HeaderFontButton"));
}
