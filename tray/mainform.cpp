/*
 * Builds and runs the calendar window: a painted month grid, a navigation bar, the notes box for
 * the selected date, a date bar, the tray icon and the menus. m_attributes holds everything the
 * grid painter draws from, and m_loadedDate is the date whose note sits in the notes box. Every
 * move to another date first calls CheckSaveDay to write the pending note, then showDate updates
 * m_attributes and loads the new date's note through CheckLoadDay. Typing starts a two-second
 * single-shot autosave. Preferences are read from the settings file into m_preferences, copied
 * into the attributes and menu marks by applyPreferences, and written back after each change. Both
 * ways of ending, closeEvent and endBySignal, save the note and placement, set m_ended and emit
 * closed.
 */
#include "mainform.h"

#include "autostartentry.h"
#include "buttonglyphs.h"
#include "calendardates.h"
#include "canvaspanel.h"
#include "dayicon.h"
#include "error.h"
#include "gridkeys.h"
#include "monthgridlayout.h"
#include "monthgridpainter.h"
#include "notesmemo.h"
#include "programfolders.h"
#include "singleinstance.h"
#include "traydialogs.h"
#include "traywidgetdialogs.h"
#include "windowplacement.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QShortcut>
#include <QSystemTrayIcon>
#include <QTextDocument>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <cstdio>

namespace ql {

// The window is the one place where the tray's own grid and dates meet the
// program's services.
using namespace osprel;

namespace {

// The designed client area in pixels; the canvas's minimum height is what remains after the three
// fixed bars: 356 - 33 - 124 - 31 = 168.
constexpr int kClientWidth = 332;
constexpr int kClientHeight = 356;
constexpr int kNavigationBarHeight = 33;
constexpr int kNotesHeight = 124;
constexpr int kDateBarHeight = 31;
// Passed to the help viewer when F1 is pressed anywhere in the window.
constexpr int kHelpContext = 1000;
// Every 20 seconds Timer1Timer compares today's day with the icon's, so the tray icon and today's
// mark follow midnight within that time.
constexpr int kDayTimerMs = 20000;
// Each text change restarts this single-shot delay, so a note is written 2 seconds after the last
// keystroke rather than on every one.
constexpr int kAutosaveDelayMs = 2000;

// A bar of buttons: four pixels round them, its height at least the one
// the bar has always had, higher when the desktop's font makes the buttons
// higher.
QHBoxLayout *bar(QWidget *parent, QVBoxLayout *column, int minimumHeight)
{
    // The panel owns the row layout; callers reach the panel again through the row's
    // parentWidget(). The fixed vertical policy keeps the bar from taking the grid's spare height.
    auto *panel = new QWidget(parent);
    panel->setMinimumHeight(minimumHeight);
    panel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(4, 4, 4, 4);
    row->setSpacing(0);
    column->addWidget(panel);
    return row;
}

// At least the size the button has always had, larger when its text needs
// more at the desktop's font.
QToolButton *newSpeedButton(QWidget *panel, const QSize &minimum, const QString &hint)
{
    auto *button = new QToolButton(panel);
    button->setMinimumSize(minimum);
    // With the Minimum policy the layout may grow the button past the given size when its size
    // hint asks for more, but never shrink it below.
    button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    button->setToolTip(hint);
    // Tab reaches the buttons; a click leaves the focus in the notes box.
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

// Folds the four boolean style choices into one bit set; for example Bold and Underline give
// fsBold | fsUnderline with the other bits clear.
std::uint8_t styleBits(const CalendarFontChoice &font)
{
    return (font.Bold ? fsBold : 0) | (font.Italic ? fsItalic : 0) |
           (font.Underline ? fsUnderline : 0) | (font.StrikeOut ? fsStrikeOut : 0);
}

} // namespace

// Uses TrayWidgetDialogs when the environment supplies no dialogs, so m_dialogs is never null
// afterwards. The three setup steps run in this order because FormCreate uses the panel, tray icon
// and menu actions that the first two create.
TMainForm::TMainForm(MainFormEnvironment environment, QWidget *parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_environment(std::move(environment)),
      m_dialogs(m_environment.dialogs ? m_environment.dialogs
                                      : std::make_shared<TrayWidgetDialogs>()),
      m_notes(DataFolder() + QStringLiteral("Notes/"))
{
    m_pixelsPerInch = m_environment.pixelsPerInch;
    // A value of zero or less from the environment means it is read from the primary screen and
    // rounded; with no screen at all, 96 is used.
    if (m_pixelsPerInch <= 0) {
        const QScreen *screen = QGuiApplication::primaryScreen();
        m_pixelsPerInch = screen ? qRound(screen->logicalDotsPerInchY()) : 96;
    }
    setWindowTitle(QStringLiteral("Osprel - Month Calendar and Notes"));
    createControls();
    createMenus();
    FormCreate();
}

TMainForm::~TMainForm()
{
    // The menu is not the window's child and goes first.
    m_trayIcon->setContextMenu(nullptr);
}

void TMainForm::createControls()
{
    auto *client = new QWidget(this);
    // The designed size is the smallest; the desktop's font may need more.
    client->setMinimumSize(kClientWidth, kClientHeight);
    auto *layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // Painting and key handling are forwarded to this window's methods, so the panel draws
    // whatever m_attributes holds at the time.
    m_canvasPanel = new TCanvasPanel(client);
    m_canvasPanel->setColor(Qt::white);
    m_canvasPanel->setMinimumHeight(kClientHeight - kNavigationBarHeight - kNotesHeight -
                                    kDateBarHeight);
    m_canvasPanel->setPaintHandler(
        [this](QPainter &painter, const QSize &size) { CanvasPanelPaint(painter, size); });
    m_canvasPanel->setKeyHandler(
        [this](const QKeyEvent &event) { return CanvasPanelKeyPress(event); });
    connect(m_canvasPanel, &TCanvasPanel::clicked, this, &TMainForm::CanvasPanelClick);
    // Stretch 1 gives the canvas all the height left over by the bars and the fixed-height notes
    // box.
    layout->addWidget(m_canvasPanel, 1);

    QHBoxLayout *navigation = bar(client, layout, kNavigationBarHeight);
    QWidget *navigationBar = navigation->parentWidget();
    const QSize arrow(25, 25);
    // The array is indexed by the click handlers' numbers minus one, not by position in the bar:
    // index 0 is SpeedButton1Click (previous month), index 2 previous year and index 4 Today.
    m_speedButtons[2] = newSpeedButton(navigationBar, arrow, QStringLiteral("Previous year"));
    m_speedButtons[2]->setIcon(TriangleGlyph(GlyphDirection::Left, false));
    m_speedButtons[0] = newSpeedButton(navigationBar, arrow, QStringLiteral("Previous month"));
    m_speedButtons[0]->setIcon(TriangleGlyph(GlyphDirection::Left, true));
    m_speedButtons[4] = newSpeedButton(navigationBar, {48, 25}, QStringLiteral("Today's date"));
    m_speedButtons[4]->setText(QStringLiteral("Today"));
    m_speedButtons[1] = newSpeedButton(navigationBar, arrow, QStringLiteral("Next month"));
    m_speedButtons[1]->setIcon(TriangleGlyph(GlyphDirection::Right, true));
    m_speedButtons[3] = newSpeedButton(navigationBar, arrow, QStringLiteral("Next year"));
    m_speedButtons[3]->setIcon(TriangleGlyph(GlyphDirection::Right, false));
    // Year and month buttons close together, the Today button apart.
    navigation->addStretch(1);
    navigation->addWidget(m_speedButtons[2]);
    navigation->addSpacing(5);
    navigation->addWidget(m_speedButtons[0]);
    navigation->addSpacing(22);
    navigation->addWidget(m_speedButtons[4]);
    navigation->addSpacing(22);
    navigation->addWidget(m_speedButtons[1]);
    navigation->addSpacing(5);
    navigation->addWidget(m_speedButtons[3]);
    navigation->addStretch(1);
    // Screen readers read the hints as the arrow buttons' names.
    for (const int arrow : {0, 1, 2, 3})
        m_speedButtons[arrow]->setAccessibleName(m_speedButtons[arrow]->toolTip());
    // The Today button already shows its name as text, so its hint becomes a description instead.
    m_speedButtons[4]->setAccessibleDescription(m_speedButtons[4]->toolTip());
    connect(m_speedButtons[0], &QToolButton::clicked, this, &TMainForm::SpeedButton1Click);
    connect(m_speedButtons[1], &QToolButton::clicked, this, &TMainForm::SpeedButton2Click);
    connect(m_speedButtons[2], &QToolButton::clicked, this, &TMainForm::SpeedButton3Click);
    connect(m_speedButtons[3], &QToolButton::clicked, this, &TMainForm::SpeedButton4Click);
    connect(m_speedButtons[4], &QToolButton::clicked, this, &TMainForm::SpeedButton5Click);

    m_notesMemo = new TNotesMemo(client);
    // The notes box checks NoteStore::fits before accepting text and emits refused when the text
    // would grow too long.
    m_notesMemo->setFitsCheck(&NoteStore::fits);
    connect(m_notesMemo, &TNotesMemo::refused, this, &TMainForm::noteRefused);
    m_notesMemo->setFixedHeight(kNotesHeight);
    m_notesMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_notesMemo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    layout->addWidget(m_notesMemo);

    QHBoxLayout *dateBar = bar(client, layout, kDateBarHeight);
    m_dateButton =
        newSpeedButton(dateBar->parentWidget(), {179, 23}, QStringLiteral("Copy to clipboard"));
    // Expanding lets the date button take the bar's spare width beside the Minimize button.
    m_dateButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    connect(m_dateButton, &QToolButton::clicked, this, &TMainForm::DateButtonClick);
    m_minimizeButton = newSpeedButton(dateBar->parentWidget(), {123, 23},
                                      QStringLiteral("Minimize to system tray"));
    m_minimizeButton->setText(QStringLiteral("Minimize"));
    m_minimizeButton->setIcon(MinimizeGlyph());
    m_minimizeButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    connect(m_minimizeButton, &QToolButton::clicked, this, &TMainForm::MinimizeButtonClick);
    m_dateButton->setAccessibleDescription(m_dateButton->toolTip());
    m_minimizeButton->setAccessibleDescription(m_minimizeButton->toolTip());
    dateBar->addWidget(m_dateButton);
    dateBar->addSpacing(22);
    dateBar->addWidget(m_minimizeButton);
    // Runs once the button exists with its final font and before any date is shown.
    fitDateButton();

    setCentralWidget(client);

    // Tab goes round the grid, the navigation buttons from left to right,
    // the notes box (where Ctrl+Tab leaves it) and the date bar.
    QWidget *order[] = {m_canvasPanel,     m_speedButtons[2], m_speedButtons[0],
                        m_speedButtons[4], m_speedButtons[1], m_speedButtons[3],
                        m_notesMemo,       m_dateButton,      m_minimizeButton};
    // Consecutive pairs chain the tab order: order[0] to order[1], order[1] to order[2], and so on
    // up to the Minimize button.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    auto *help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [this] { m_dialogs->help(this, kHelpContext); });

    // The menu has no parent widget, so this unique_ptr owns it rather than Qt's parent chain.
    m_popupMenu = std::make_unique<QMenu>();
    connect(m_popupMenu->addAction(QStringLiteral("&Show Calendar")), &QAction::triggered, this,
            &TMainForm::TrayIconClick);
    m_popupMenu->addSeparator();
    connect(m_popupMenu->addAction(QStringLiteral("E&xit")), &QAction::triggered, this,
            &TMainForm::Exit);

    m_trayIcon = new QSystemTrayIcon(this);
    m_trayIcon->setContextMenu(m_popupMenu.get());
    connect(m_trayIcon, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                // A single click (Trigger) and a double click both bring the window up; any other
                // activation reason is left to the tray's context menu.
                if (reason == QSystemTrayIcon::Trigger)
                    TrayIconClick();
                else if (reason == QSystemTrayIcon::DoubleClick)
                    TrayIconDblClick();
            });

    m_autosaveTimer.setSingleShot(true);
    m_autosaveTimer.setInterval(kAutosaveDelayMs);
    connect(&m_autosaveTimer, &QTimer::timeout, this, &TMainForm::AutosaveTimerTimer);
    // Every text change, including the one setPlainText causes when a note loads, reaches
    // noteEdited, which starts the delay only while the document is marked modified.
    connect(m_notesMemo, &QPlainTextEdit::textChanged, this, &TMainForm::noteEdited);

    // Started only by startMinimized, and only when no tray exists yet.
    m_trayWaitTimer.setInterval(kTrayWaitIntervalMs);
    connect(&m_trayWaitTimer, &QTimer::timeout, this, &TMainForm::TrayWaitTimerTimer);

    // Started in FormCreate and stopped when the program ends.
    m_timer.setInterval(kDayTimerMs);
    connect(&m_timer, &QTimer::timeout, this, &TMainForm::Timer1Timer);
}

void TMainForm::createMenus()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("&File"));
    connect(file->addAction(QStringLiteral("E&xit")), &QAction::triggered, this, &TMainForm::Exit);
    file->addSeparator();
    QMenu *settings = file->addMenu(QStringLiteral("&Settings"));
    connect(settings->addAction(QStringLiteral("Calendar &Background Color")), &QAction::triggered,
            this, &TMainForm::CalendarColor1Click);
    connect(settings->addAction(QStringLiteral("Calendar &Font")), &QAction::triggered, this,
            &TMainForm::CalendarFont1Click);
    connect(settings->addAction(QStringLiteral("&Color For Days With Notes")), &QAction::triggered,
            this, &TMainForm::DaysWithNotesFont1Click);
    settings->addSeparator();
    m_mnuWeekStartsOnSunday = settings->addAction(QStringLiteral("Week Starts On &Sunday"));
    m_mnuWeekStartsOnSunday->setCheckable(true);
    // Sunday is the checked default only until applyPreferences sets both marks from the stored
    // preference.
    m_mnuWeekStartsOnSunday->setChecked(true);
    connect(m_mnuWeekStartsOnSunday, &QAction::triggered, this,
            &TMainForm::mnuWeekStartsOnSundayClick);
    m_mnuWeekStartsOnMonday = settings->addAction(QStringLiteral("Week Starts On &Monday"));
    m_mnuWeekStartsOnMonday->setCheckable(true);
    connect(m_mnuWeekStartsOnMonday, &QAction::triggered, this,
            &TMainForm::mnuWeekStartsOnMondayClick);
    m_mnuWeekNumbers = settings->addAction(QStringLiteral("Week &Numbers"));
    m_mnuWeekNumbers->setCheckable(true);
    connect(m_mnuWeekNumbers, &QAction::triggered, this, &TMainForm::mnuWeekNumbersClick);
    connect(file->addAction(QStringLiteral("&Minimize")), &QAction::triggered, this,
            &TMainForm::MinimizeButtonClick);
    file->addSeparator();
    m_mnuStartAtLogin = file->addAction(QStringLiteral("Start at &Login"));
    m_mnuStartAtLogin->setCheckable(true);
    // The mark starts from whether the autostart entry exists right now, not from any stored
    // preference.
    m_mnuStartAtLogin->setChecked(autostartEntry().isEnabled());
    connect(m_mnuStartAtLogin, &QAction::triggered, this, &TMainForm::mnuStartAtLoginClick);

    QMenu *help = menuBar()->addMenu(QStringLiteral("&Help"));
    connect(help->addAction(QStringLiteral("&Contents")), &QAction::triggered, this,
            &TMainForm::Contents1Click);
    connect(help->addAction(QStringLiteral("&About")), &QAction::triggered, this,
            &TMainForm::About1Click);
}

// Runs once, at the end of construction, after the controls and menus exist.
void TMainForm::FormCreate()
{
    // The window's size is its client area plus the menu bar, and it never
    // changes.
    setFixedSize(sizeHint());
    try {
        // A placement error is reported and startup continues with the window where Qt puts it.
        LoadWindowPlacement(this);
    } catch (const Error &e) {
        reportError(e.message());
    }
    // Has to follow createMenus, because applyPreferences sets the week menu marks.
    LoadPreferences();

    // A single reading of today's date serves the icon, the welcome note and the first month
    // shown, so they agree even across midnight.
    const QDate now = today();
    Findicon();
    m_trayIcon->show();
    m_timer.start();

    // Only when createFolder reports true does today's date get the welcome note; a failure
    // writing it is reported and startup continues.
    if (m_notes.createFolder()) {
        try {
            m_notes.save(now, welcomeNote().join(u'\n'));
        } catch (const Error &e) {
            reportError(e.message());
        }
    }

    const QLocale locale;
    for (int m = 1; m <= 12; ++m)
        m_attributes.MonthNames[m - 1] = locale.standaloneMonthName(m, QLocale::LongFormat);
    // For example d = 1 asks QLocale for 7 (Sunday) and d = 2 for 1 (Monday), so DayNames runs
    // from Sunday to Saturday.
    for (int d = 1; d <= 7; ++d) // 1 = Sunday here, 7 = Sunday for QLocale
        m_attributes.DayNames[d - 1] = locale.dayName(d == 1 ? 7 : d - 1, QLocale::LongFormat);
    m_attributes.MinTitleHeight = MinimumTitleHeight(m_pixelsPerInch);
    // Rect starts at the panel's current client size; CanvasPanelPaint refreshes it on every
    // paint.
    const QSize client = m_canvasPanel->clientSize();
    m_attributes.Rect = {0, 0, client.width(), client.height()};
    m_attributes.Year = now.year();
    m_attributes.Month = now.month();
    m_attributes.SelectedDay = now.day();

    // Tooltips across the whole application get black text on white.
    QPalette hints = QToolTip::palette();
    hints.setColor(QPalette::ToolTipBase, Qt::white);
    hints.setColor(QPalette::ToolTipText, Qt::black);
    QToolTip::setPalette(hints);

    // Shows today and loads its note, which may be the welcome note just written.
    showDate(TrayDate::fromQDate(now));
    // The window opens ready for typing the note; Tab reaches the grid.
    m_notesMemo->setFocus();
}

void TMainForm::LoadPreferences()
{
    // Preferences come from a snapshot of the settings file; applyPreferences then pushes them
    // into the grid attributes and menu marks.
    m_preferences = ql::LoadPreferences(SettingsFile().snapshot());
    applyPreferences();
}

void TMainForm::applyPreferences()
{
    // One chosen font serves the title, the headers and the cells.
    const CalendarFontChoice &font = m_preferences.Font;
    const std::uint8_t style = styleBits(font);
    m_attributes.TitleFontName = m_attributes.HeadersFontName = m_attributes.CellFontName =
        font.Name;
    m_attributes.TitleFontStyle = m_attributes.HeadersFontStyle = m_attributes.CellFontStyle =
        style;
    m_attributes.TitleFontColor = m_attributes.CellFontColor = font.Color;
    m_canvasPanel->setColor(m_preferences.CalendarColor);
    // The calendar colour fills both the background and the title band; the panel keeps it too,
    // and PaintTheCalendar reads it back from there.
    m_attributes.BackgroundColor = m_attributes.TitleBGColor = m_preferences.CalendarColor;
    m_attributes.NotesColor = m_preferences.NotesColor;
    m_attributes.StartOfWeek = m_preferences.WeekStart;
    // WeekStart 1 means Sunday and 2 means Monday; for these two values exactly one mark ends up
    // set.
    m_mnuWeekStartsOnSunday->setChecked(m_preferences.WeekStart == 1);
    m_mnuWeekStartsOnMonday->setChecked(m_preferences.WeekStart == 2);
    m_attributes.WeekNumbers = m_preferences.WeekNumbers;
    m_mnuWeekNumbers->setChecked(m_preferences.WeekNumbers);
}

void TMainForm::SavePreferences()
{
    // Writes all preferences at once; a failure is reported, and m_preferences keeps the new
    // values for the rest of the run.
    try {
        IniFile file = SettingsFile();
        ql::SavePreferences(file, m_preferences);
    } catch (const Error &e) {
        reportError(e.message());
    }
}

// With a tray present the window is simply never shown and counts as in the tray. Otherwise
// TrayWaitTimerTimer keeps looking for a tray that may appear later.
void TMainForm::startMinimized()
{
    if (trayAvailable()) {
        m_inTray = true;
        return;
    }
    m_trayWaitLooks = 0;
    m_trayWaitTimer.start();
}

// Called every kTrayWaitIntervalMs until a tray appears or kTrayWaitLooks calls have all found
// none.
void TMainForm::TrayWaitTimerTimer()
{
    if (trayAvailable()) {
        m_trayWaitTimer.stop();
        // Shown again so that the icon docks into the tray that just came.
        m_trayIcon->hide();
        m_trayIcon->show();
        m_inTray = true;
        return;
    }
    // The pre-increment counts this call, so the kTrayWaitLooks-th failed look ends the wait.
    if (++m_trayWaitLooks < kTrayWaitLooks)
        return;
    m_trayWaitTimer.stop();
    // No tray after all: an ordinary minimised window, reachable from the
    // taskbar. Nobody asked for it, so no message explains it at login.
    m_noTrayExplained = true;
    // The flag is set before this call on purpose: minimising reaches changeEvent, and
    // explainNoTray there then stays silent.
    showMinimized();
}

QDate TMainForm::today() const
{
    // An injected clock in the environment replaces the system date; every today() call in this
    // window goes through here.
    return m_environment.today ? m_environment.today() : QDate::currentDate();
}

bool TMainForm::trayAvailable() const
{
    return m_environment.trayAvailable ? m_environment.trayAvailable()
                                       : QSystemTrayIcon::isSystemTrayAvailable();
}

QDate TMainForm::selectedDate() const
{
    // Can be an invalid QDate while SelectedDay exceeds the month's length, for example 31 in a
    // 30-day month; UpdateDateCaption checks for that.
    return QDate(m_attributes.Year, m_attributes.Month, m_attributes.SelectedDay);
}

QString TMainForm::longDate(const QDate &date)
{
    // Uses the default locale's long format, as do the tray tooltip, the date button and the
    // measuring in fitDateButton.
    return QLocale().toString(date, QLocale::LongFormat);
}

QStringList TMainForm::welcomeNote()
{
    // FormCreate joins these with newlines; the empty entry becomes a blank line.
    return {QStringLiteral("Welcome!"), QString(),
            QStringLiteral("To enter notes for a date, click on the date and type your notes."),
            QStringLiteral("Days with notes attached are shown in red."),
            QStringLiteral("To delete the notes for a date, simply erase them from this box")};
}

QString TMainForm::noTrayMessage()
{
    // Lines are separated by \r here, as in the other messages this window builds.
    return QStringLiteral("This desktop has no system tray, so Osprel cannot hide there.\r"
                          "Minimizing puts it on the taskbar instead.");
}

QString TMainForm::noteFullMessage()
{
    // The limit is shown in whole kilobytes; integer division rounds down.
    return QStringLiteral("This note has reached the most text Osprel can keep for one date "
                          "(%1 KB).\rText that would make it longer is not added.")
        .arg(NoteStore::kMaxNoteBytes / 1024);
}

void TMainForm::reportError(const QString &message)
{
    // Every user-facing error goes through the dialogs object with the program's name as the
    // title.
    m_dialogs->error(this, message, QStringLiteral("Osprel"));
}

// --- grid and dates ---------------------------------------------------------

void TMainForm::CanvasPanelPaint(QPainter &painter, const QSize &clientSize)
{
    // The rect is taken from each paint's size, so a resized panel lays the grid out afresh.
    m_attributes.Rect = {0, 0, clientSize.width(), clientSize.height()};
    // Note marks are rebuilt from the store on every paint, so a note written or removed shows its
    // change at the next repaint.
    CheckExistDays();
    PaintTheCalendar(painter);
}

void TMainForm::PaintTheCalendar(QPainter &painter)
{
    // Clamping keeps the selection inside the month; for example day 31 in a 30-day month draws as
    // day 30 and stays 30 from then on.
    m_attributes.SelectedDay =
        std::clamp(m_attributes.SelectedDay, 1, MonthLength(m_attributes.Year, m_attributes.Month));
    m_attributes.BackgroundColor = m_canvasPanel->color();
    const QDate now = today();
    // A value of 0 means today is not in the shown month, so no today mark is drawn.
    m_attributes.TodayDay =
        now.year() == m_attributes.Year && now.month() == m_attributes.Month ? now.day() : 0;
    DrawTrayCalendar(painter, m_attributes, m_pixelsPerInch);
    if (m_canvasPanel->hasFocus()) {
        // The keyboard's place: a dotted line just inside the selection frame.
        for (const TCalendarCellInfo &cell : m_attributes.Cells) {
            // Only the selected day's cell gets the dotted keyboard frame, and only while the grid
            // has focus.
            if (cell.Day != m_attributes.SelectedDay)
                continue;
            const TRect &r = cell.Rect;
            painter.setPen(QPen(m_attributes.CellFontColor, 1, Qt::DotLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(r.Left + 3, r.Top + 3, r.Right - r.Left - 7, r.Bottom - r.Top - 7);
        }
    }
}

void TMainForm::fitDateButton()
{
    // Wide enough for the widest date of a leap year in the user's long
    // date format (every month name and day name occurs in one), so the
    // button never cuts a date nor changes size from date to date.
    const QFontMetrics metrics(m_dateButton->font());
    QString widest;
    int widestAdvance = -1;
    // The loop stops when addDays carries into 2001, after all 366 dates of the leap year.
    for (QDate d(2000, 1, 1); d.year() == 2000; d = d.addDays(1)) {
        const QString text = longDate(d);
        const int advance = metrics.horizontalAdvance(text);
        if (advance > widestAdvance) {
            widestAdvance = advance;
            widest = text;
        }
    }
    // The shown text is swapped out only long enough to take the size hint of the widest date,
    // then put back.
    const QString shown = m_dateButton->text();
    m_dateButton->setText(widest);
    // 179 is the designed minimum width; the measured hint wins when the font needs more.
    m_dateButton->setMinimumWidth(std::max(179, m_dateButton->sizeHint().width()));
    m_dateButton->setText(shown);
}

void TMainForm::UpdateDateCaption()
{
    QDate date;
    // Only days 1 to 31 are tried, but selectedDate can still be invalid, for example 30 February,
    // and then today's date is captioned instead.
    if (m_attributes.SelectedDay >= 1 && m_attributes.SelectedDay <= 31)
        date = selectedDate();
    if (!date.isValid())
        date = today();
    m_dateButton->setText(longDate(date));
    m_canvasPanel->setAccessibleValue(QStringLiteral("Calendar"), longDate(date));
    m_notesMemo->setAccessibleName(QStringLiteral("Note for ") + longDate(date));
}

// Reloads the note only when the date differs from the loaded one, so showing the same date again
// keeps unsaved typing in the box. The callers save the current note through CheckSaveDay first,
// except at startup.
void TMainForm::showDate(const TrayDate &date)
{
    m_attributes.Year = date.Year;
    m_attributes.Month = date.Month;
    m_attributes.SelectedDay = date.Day;
    UpdateDateCaption();
    if (selectedDate() != m_loadedDate)
        CheckLoadDay();
    m_canvasPanel->update();
}

void TMainForm::CanvasPanelClick(const QPoint &clientPosition)
{
    // The save comes first, so a click whose save fails leaves the date unchanged; even a click on
    // the selected day or outside the days writes the pending note.
    if (!CheckSaveDay())
        return;
    const int day = DayAtPoint(m_attributes.Cells, clientPosition);
    // DayAtPoint returns 0 for a point outside every day cell.
    if (day == 0 || day == m_attributes.SelectedDay)
        return;
    showDate({m_attributes.Year, m_attributes.Month, day});
}

bool TMainForm::CanvasPanelKeyPress(const QKeyEvent &event)
{
    const TrayDate selected{m_attributes.Year, m_attributes.Month, m_attributes.SelectedDay};
    const std::optional<TrayDate> next =
        DateAfterGridKey(selected, event.key(), event.modifiers(), today());
    // A key the grid does not handle returns false so the panel can deal with it; a handled key
    // returns true even when the date stays, because the save failed or the key changed nothing.
    if (!next)
        return false;
    // The save is tried only when the key leads to a different date.
    if (*next != selected && CheckSaveDay())
        showDate(*next);
    return true;
}

// Takes one of the calendar step functions, such as PreviousMonth, and applies it to the current
// selection once the note has been saved.
void TMainForm::navigate(TrayDate (*step)(TrayDate))
{
    if (!CheckSaveDay())
        return;
    showDate(step({m_attributes.Year, m_attributes.Month, m_attributes.SelectedDay}));
}

void TMainForm::SpeedButton1Click()
{
    navigate(PreviousMonth);
}

void TMainForm::SpeedButton2Click()
{
    navigate(NextMonth);
}

void TMainForm::SpeedButton3Click()
{
    navigate(PreviousYear);
}

void TMainForm::SpeedButton4Click()
{
    navigate(NextYear);
}

void TMainForm::SpeedButton5Click()
{
    // Today follows the same save-first rule as the arrow buttons.
    if (!CheckSaveDay())
        return;
    showDate(TrayDate::fromQDate(today()));
}

void TMainForm::DateButtonClick()
{
    // Copies the caption exactly as shown, in the long date format.
    QGuiApplication::clipboard()->setText(m_dateButton->text());
}

// --- notes ------------------------------------------------------------------

QString TMainForm::notesText() const
{
    return m_notesMemo->noteText();
}

void TMainForm::CheckExistDays()
{
    // Sets flags only for the shown month's days, 28 to 31 entries; any later entries of
    // NotesFlags are left as they were.
    const int days = MonthLength(m_attributes.Year, m_attributes.Month);
    for (int d = 1; d <= days; ++d)
        m_attributes.NotesFlags[d - 1] =
            m_notes.hasNote(QDate(m_attributes.Year, m_attributes.Month, d));
}

void TMainForm::CheckLoadDay()
{
    // m_loadedDate changes before the read, so a date whose note failed to load is still the one
    // that writeNote and the exit question refer to.
    m_loadedDate = selectedDate();
    // Each date gets one note-full explanation of its own.
    m_noteFullExplained = false;
    NoteStore::NoteText note;
    QString failure;
    try {
        note = m_notes.read(m_loadedDate);
        // An incomplete read counts as unreadable: the partial text is shown, but the box is
        // locked.
        if (!note.complete)
            failure = NoteStore::tooLargeMessage(m_notes.fileName(m_loadedDate));
    } catch (const Error &e) {
        failure = e.message();
    }
    // While this is set, writeNote writes nothing for the date.
    m_noteUnreadable = !failure.isEmpty();
    m_notesMemo->setPlainText(note.text);
    QString why = failure;
    // The lock reason uses \n for its line breaks in the box, while the message passed to
    // reportError keeps \r.
    why.replace(u'\r', u'\n');
    m_notesMemo->setLocked(m_noteUnreadable, why);
    // Loading counts as no edit: the modified flag is cleared and any pending autosave for the
    // previous date is stopped, so writeNote never writes the loaded text back.
    m_notesMemo->document()->setModified(false);
    m_autosaveTimer.stop();
    // Clearing the last failure lets the new date report its first autosave failure.
    m_lastAutosaveFailure.clear();
    if (m_noteUnreadable)
        reportError(failure);
}

void TMainForm::noteEdited()
{
    if (m_notesMemo->document()->isModified())
        m_autosaveTimer.start();
}

void TMainForm::AutosaveTimerTimer()
{
    // Stopped first because the session manager's commit request calls this method directly, not
    // only the timer.
    m_autosaveTimer.stop();
    const std::optional<QString> failure = writeNote();
    if (!failure) {
        m_lastAutosaveFailure.clear();
        return;
    }
    // The typing stays in the box, marked modified; leaving the date or
    // exiting tries again and reports again.
    if (*failure != m_lastAutosaveFailure)
        reportError(*failure);
    m_lastAutosaveFailure = *failure;
}

void TMainForm::noteRefused()
{
    // Every refusal beeps; the dialog appears only once per loaded date.
    QApplication::beep();
    if (m_noteFullExplained)
        return;
    m_noteFullExplained = true;
    m_dialogs->information(this, noteFullMessage());
}

bool TMainForm::CheckSaveDay()
{
    // Returns false when the pending note could not be written, and callers then keep the current
    // date.
    m_autosaveTimer.stop();
    if (const std::optional<QString> failure = writeNote()) {
        // The date stays, and so does the typing, still marked as modified.
        reportError(*failure);
        return false;
    }
    return true;
}

std::optional<QString> TMainForm::writeNote()
{
    // There is nothing to write when the note is locked, when no date has been loaded yet, or when
    // the text is unchanged since loading or the last write.
    if (m_noteUnreadable || !m_loadedDate.isValid() || !m_notesMemo->document()->isModified())
        return std::nullopt;
    const QString text = notesText();
    try {
        // Blank text removes the stored note instead of saving an empty one, so the day loses its
        // mark.
        if (NoteStore::isBlank(text)) {
            // A note that cannot be deleted keeps its mark; nothing to report.
            if (m_notes.hasNote(m_loadedDate))
                m_notes.remove(m_loadedDate);
        } else {
            m_notes.save(m_loadedDate, text);
        }
    } catch (const Error &e) {
        // The modified flag stays set on failure, so the next attempt writes the note again.
        return e.message();
    }
    m_notesMemo->document()->setModified(false);
    // Repaints so the day's note mark follows the save or the removal.
    m_canvasPanel->update();
    return std::nullopt;
}

// --- tray -------------------------------------------------------------------

const QIcon &TMainForm::dayIcon(int day)
{
    // Icons are built on first use and cached in slot day - 1, so each day from 1 to 31 is built
    // at most once.
    QIcon &icon = m_dayIcons[day - 1];
    if (icon.isNull())
        icon = DayPageIcon(day);
    return icon;
}

void TMainForm::Findicon()
{
    const QDate now = today();
    m_trayIcon->setToolTip(longDate(now));
    // Remembering the day lets Timer1Timer notice midnight.
    m_lastIconDay = now.day();
    m_trayIcon->setIcon(dayIcon(now.day()));
    // The window icon shows the same day as the tray icon.
    setWindowIcon(dayIcon(now.day()));
}

void TMainForm::Timer1Timer()
{
    if (today().day() != m_lastIconDay) {
        Findicon();
        m_canvasPanel->update(); // today's mark moves too
    }
}

void TMainForm::showWindow()
{
    // The tray state is cleared before the window is brought forward; a second start's activation
    // request also ends here, through TrayIconDblClick.
    m_inTray = false;
    SingleInstance::bringToFront(this);
}

void TMainForm::TrayIconClick()
{
    showWindow();
}

void TMainForm::TrayIconDblClick()
{
    showWindow();
}

void TMainForm::TrayIconAppMinimize()
{
    // A failed save has been reported; the window goes to the tray anyway
    // with the typing kept in the box.
    CheckSaveDay();
}

void TMainForm::MinimizeButtonClick()
{
    if (trayAvailable()) {
        TrayIconAppMinimize();
        hideToTray();
    } else {
        // changeEvent saves the note and explains the missing tray.
        setWindowState(windowState() | Qt::WindowMinimized);
    }
}

void TMainForm::hideToTray()
{
    // m_inTray also feeds the session's restart command, which adds --minimized while it is set.
    m_inTray = true;
    hide();
}

void TMainForm::explainNoTray()
{
    // Explains the missing tray at most once per run.
    if (m_noTrayExplained)
        return;
    m_noTrayExplained = true;
    m_dialogs->information(this, noTrayMessage());
}

void TMainForm::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // m_hidingToTray keeps the deferred restore-and-hide below from being started a second time
    // while one is still pending.
    if (event->type() != QEvent::WindowStateChange || !isMinimized() || m_hidingToTray)
        return;
    // The window manager's minimise button, or a minimised start without a
    // tray: every way of minimising saves the note.
    TrayIconAppMinimize();
    if (trayAvailable()) {
        // Leaving the minimised state is done after the window manager has
        // finished minimising, from the event loop.
        m_hidingToTray = true;
        QTimer::singleShot(0, this, [this] {
            // Clearing the minimised state before hiding means a later show from the tray opens a
            // normal window.
            setWindowState(windowState() & ~Qt::WindowMinimized);
            hideToTray();
            m_hidingToTray = false;
        });
    } else {
        explainNoTray();
    }
}

void TMainForm::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) &&
        (event->modifiers() & Qt::ControlModifier)) {
        // Shift with Ctrl+Tab, or Backtab, walks the tab order backwards.
        const bool back =
            event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier);
        focusNextPrevChild(!back);
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void TMainForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Only a show of the program's own leaves the tray. The window system
    // reports a restore from minimised as a spontaneous show, and it may
    // report it late: after the minimise button's restore-and-hide has put the
    // window in the tray already.
    if (!event->spontaneous())
        m_inTray = false;
    // Brought up (a second start) while waiting for the tray: stay shown.
    if (!isMinimized())
        m_trayWaitTimer.stop();
}

// --- settings ---------------------------------------------------------------

void TMainForm::CalendarColor1Click()
{
    // The dialog returns no value on cancel; the panel repaints either way.
    if (const auto color = m_dialogs->chooseColor(this, m_canvasPanel->color(),
                                                  QStringLiteral("Calendar Background Color"))) {
        m_preferences.CalendarColor = *color;
        applyPreferences();
        SavePreferences();
    }
    m_canvasPanel->update();
}

void TMainForm::CalendarFont1Click()
{
    // The stored choice is converted to the dialog's font-and-colour form and back, so the name,
    // style bits and colour all come from one dialog.
    const auto font = m_dialogs->chooseFontAndColor(this, ToFontAndColor(m_preferences.Font),
                                                    QStringLiteral("Calendar Font"));
    if (!font)
        return;
    m_preferences.Font = ToCalendarFontChoice(*font);
    applyPreferences();
    SavePreferences();
    m_canvasPanel->update();
}

void TMainForm::DaysWithNotesFont1Click()
{
    if (const auto color = m_dialogs->chooseColor(this, m_preferences.NotesColor,
                                                  QStringLiteral("Color For Days With Notes"))) {
        m_preferences.NotesColor = *color;
        applyPreferences();
        SavePreferences();
    }
    m_canvasPanel->update();
}

void TMainForm::mnuWeekStartsOnSundayClick()
{
    // A click on either week-start item gives the other the opposite mark; for example clicking a
    // checked Sunday unchecks it, checks Monday, and the week then starts on Monday.
    m_mnuWeekStartsOnMonday->setChecked(!m_mnuWeekStartsOnSunday->isChecked());
    SetWeekStartsOn();
}

void TMainForm::mnuWeekStartsOnMondayClick()
{
    m_mnuWeekStartsOnSunday->setChecked(!m_mnuWeekStartsOnMonday->isChecked());
    SetWeekStartsOn();
}

void TMainForm::SetWeekStartsOn()
{
    // Sunday is 1 and Monday 2, the same values applyPreferences turns back into marks.
    m_preferences.WeekStart = m_mnuWeekStartsOnSunday->isChecked() ? 1 : 2;
    m_attributes.StartOfWeek = m_preferences.WeekStart;
    SavePreferences();
    m_canvasPanel->update();
}

void TMainForm::mnuWeekNumbersClick()
{
    // The action's new check state becomes the preference directly.
    m_preferences.WeekNumbers = m_mnuWeekNumbers->isChecked();
    m_attributes.WeekNumbers = m_preferences.WeekNumbers;
    SavePreferences();
    m_canvasPanel->update();
}

AutostartEntry TMainForm::autostartEntry() const
{
    // An empty folder in the environment means the current user's standard entry; otherwise the
    // entry is made in the given folder for this program's executable.
    if (m_environment.autostartFolder.isEmpty())
        return AutostartEntry::forCurrentUser();
    return AutostartEntry(m_environment.autostartFolder, QCoreApplication::applicationFilePath());
}

void TMainForm::mnuStartAtLoginClick()
{
    const AutostartEntry entry = autostartEntry();
    try {
        if (m_mnuStartAtLogin->isChecked())
            entry.enable();
        else
            entry.disable();
    } catch (const Error &e) {
        reportError(e.message());
    }
    // The mark shows what the next login will do, also after a failure.
    m_mnuStartAtLogin->setChecked(entry.isEnabled());
}

void TMainForm::Contents1Click()
{
    m_dialogs->helpContents(this);
}

void TMainForm::About1Click()
{
    m_dialogs->about(this);
}

// --- ending -----------------------------------------------------------------

void TMainForm::Exit()
{
    // close() goes through closeEvent, which may refuse to end.
    close();
}

QString TMainForm::exitWithoutSavingQuestion(const QDate &date, const QString &failure)
{
    // Line breaks in the failure become spaces so it reads as one line inside the question; both
    // %1 markers take the date.
    QString reason = failure;
    reason.replace(u'\r', u' ');
    return QStringLiteral("The note for %1 cannot be saved:\r%2\r\r"
                          "To keep it, choose No, then make the notes folder writable (or free "
                          "some space) and exit again. To end Osprel without this note, erase "
                          "its text or choose Yes.\r\r"
                          "Quit without saving the note for %1?")
        .arg(longDate(date), reason);
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    // After an ending, any further close is accepted without saving or asking again.
    if (m_ended) {
        event->accept();
        return;
    }
    m_autosaveTimer.stop();
    if (const std::optional<QString> failure = writeNote()) {
        // Ending now would lose the typing the error is about: say how to
        // keep it, and let the user end without it only when asked plainly.
        showWindow();
        if (!m_dialogs->question(this, exitWithoutSavingQuestion(m_loadedDate, *failure),
                                 QStringLiteral("Note Not Saved"))) {
            // A No answer ignores the close: the window stays open with the typing kept, and the
            // placement is not saved.
            event->ignore();
            return;
        }
    }
    try {
        // Placement is saved only once the note question, if any, has allowed the program to end.
        SaveWindowPlacement(this);
    } catch (const Error &e) {
        reportError(e.message());
    }
    m_ended = true;
    m_timer.stop();
    m_trayIcon->hide();
    event->accept();
    // closed ends the event loop through main's connection to quit.
    emit closed();
}

void TMainForm::endBySignal(int signalNumber)
{
    // A close or earlier signal has already ended the program; a further signal does nothing.
    if (m_ended)
        return;
    m_autosaveTimer.stop();
    // Nobody may be there to answer a message box: failures go to the error
    // stream, and the program ends as the signal asked.
    if (const std::optional<QString> failure = writeNote())
        std::fprintf(stderr, "osprel: %s\n", qPrintable(*failure));
    try {
        SaveWindowPlacement(this);
    } catch (const Error &e) {
        std::fprintf(stderr, "osprel: %s\n", qPrintable(e.message()));
    }
    std::fprintf(stderr, "osprel: ending on signal %d\n", signalNumber);
    // closed is emitted without going through close(), so closeEvent's question never appears;
    // m_ended then makes any later close accept at once.
    m_ended = true;
    m_timer.stop();
    m_trayIcon->hide();
    emit closed();
}

} // namespace ql
